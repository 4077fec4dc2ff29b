// A failed statement's cause as the shop keeper reads it.
#include "data/FailureCause.h"
#include "data/SqlError.h"

#include <QTest>
#include <sqlite3.h>

class FailureCauseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a result code with the words the keeper sees. Several codes can share the
    // same words, and a code with no words of its own falls back to the error's message.
    void inShopKeepersWords_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("words");
        QTest::newRow("full") << SQLITE_FULL << "the disk is full";
        QTest::newRow("read-only") << SQLITE_READONLY << "there is no permission to change it";
        QTest::newRow("busy") << SQLITE_BUSY << "it is in use by another counter";
        QTest::newRow("damaged") << SQLITE_CORRUPT << "it is damaged";
        // A file that is not a database reads the same as a corrupt one: both say it is damaged.
        QTest::newRow("not a data file") << SQLITE_NOTADB << "it is damaged";
        // A generic error has no plain wording, so the row expects the message from the SqlError
        // itself.
        QTest::newRow("other") << SQLITE_ERROR << "no such table: Gone";
    }

    void inShopKeepersWords() {
        QFETCH(int, code);
        QFETCH(QString, words);
        // Only the code changes between rows. The message and the statement stay fixed, so the
        // "other" row proves the message is what comes through.
        QCOMPARE(FailureCause::of(SqlError("no such table: Gone", "select 1", code)), words);
    }
};

QTEST_GUILESS_MAIN(FailureCauseTest)
#include "tst_failurecause.moc"
