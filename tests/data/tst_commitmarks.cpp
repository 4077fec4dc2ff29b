// A commit whose answer the server never gave: the transaction connects again and looks for the
// mark it wrote. Found, the commit took and returns; not found, nothing was saved and the lost
// connection is said; with the server still away, the outcome is unknown and the mark is handed
// on for a later look. A data file always knows how its commit ended and keeps no marks.
#include "CommitCut.h"
#include "TestWorkstation.h"

#include "data/CommitMarks.h"
#include "data/DataFile.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QTest>

namespace {

long long countOf(const Database& db, const QString& sql, const QVariantList& params = {}) {
    return db.value(sql, params).toLongLong();
}

long long marks(const Database& db) {
    return countOf(db, "select count(*) from commitmark");
}

// One customer row added by a transaction of its own.
void addCustomer(const Database& db, long long accno) {
    WriteTransaction transaction(db);
    db.run("insert into customer (accno, Name, Balance) values (?, 'MARKED', 0)", {accno});
    transaction.commit();
}

} // namespace

class CommitMarksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDataFileKeepsNoMarks() {
        if (TestWorkstation::onServer())
            QSKIP("the server keeps marks");
        TestWorkstation ws;
        ws.createShop();
        addCustomer(ws.db(), 901);
        QCOMPARE(countOf(ws.db(), "select count(*) from sqlite_master where name='commitmark'"),
                 0LL);
        QCOMPARE(countOf(ws.db(), "select count(*) from customer where accno=901"), 1LL);
    }

    // One mark for each transaction that commits, the joined ones inside it counting with it.
    void eachCommitLeavesOneMarkOfItsWorkstation() {
        if (!TestWorkstation::onServer())
            QSKIP("a data file keeps no marks");
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        const long long before = marks(db);
        {
            WriteTransaction outer(db);
            db.run("insert into customer (accno, Name) values (902, 'OUTER')");
            WriteTransaction inner(db);
            db.run("insert into customer (accno, Name) values (903, 'INNER')");
            inner.commit();
            outer.commit();
        }
        {
            WriteTransaction dropped(db);
            db.run("insert into customer (accno, Name) values (904, 'DROPPED')");
        }
        QCOMPARE(marks(db), before + 1);
        QCOMPARE(countOf(db, "select count(*) from commitmark where compN=?",
                         {ws.session().workstationTag()}),
                 before + 1);
    }

    void aLostAnswerSettlesByTheMark_data() { addCommitCutRows(); }
    void aLostAnswerSettlesByTheMark() {
        QFETCH(CommitCut, cut);
        if (!TestWorkstation::onServer())
            QSKIP("a data file always knows how its commit ended");
        TestWorkstation ws;
        ws.createShop();
        const ServerBackAtEnd back;
        const Database db = ws.db();
        cutNextCommit(ws, cut);
        std::optional<SqlError> failure;
        try {
            addCustomer(db, 905);
        } catch (const SqlError& error) {
            failure = error;
        }
        if (cut == CommitCut::TookServerBack) {
            QVERIFY2(!failure, failure ? qPrintable(failure->description()) : "");
        } else if (cut == CommitCut::NotTakenServerBack) {
            // The server answers again and has no mark: not saved, safe to save again.
            QVERIFY(failure && failure->meansServerGone());
            QVERIFY(failure->commitMark().isEmpty());
        } else {
            QVERIFY(failure && failure->outcomeUnknown());
            QVERIFY(!failure->commitMark().isEmpty());
            QVERIFY2(FailureCause::notSaved("The customer", db, *failure)
                         .startsWith("The customer may or may not have been saved"),
                     qPrintable(FailureCause::notSaved("The customer", db, *failure)));
            QCOMPARE(CommitMarks::lookFor(db, failure->commitMark()),
                     CommitMarks::Found::CannotTell);
            startServerAgain();
            QCOMPARE(CommitMarks::lookFor(db, failure->commitMark()),
                     commitTook(cut) ? CommitMarks::Found::Yes : CommitMarks::Found::No);
        }
        QCOMPARE(countOf(db, "select count(*) from customer where accno=905"),
                 commitTook(cut) ? 1LL : 0LL);
        // The look left nothing open: the next command writes as usual.
        addCustomer(db, 906);
        QCOMPARE(countOf(db, "select count(*) from customer where accno=906"), 1LL);
    }

    // A change run on its own commits by itself: once its answer is lost it is never run again
    // on the new connection, where it would count twice.
    void aLoneChangeIsNotRunAgainAfterItsAnswerIsLost() {
        if (!TestWorkstation::onServer())
            QSKIP("a data file always knows how its commit ended");
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        addCustomer(db, 907);
        const ServerBackAtEnd back;
        cutNextCommit(ws, CommitCut::TookServerBack);
        try {
            db.run("update customer set Balance=Balance+1 where accno=907");
            QFAIL("a change whose answer was lost counted as saved");
        } catch (const SqlError& error) {
            QVERIFY(error.outcomeUnknown());
        }
        QCOMPARE(db.value("select Balance from customer where accno=907").toDouble(), 1.0);
    }

    // A server shop made before the marks gains their table at its next start.
    void anOlderServerShopGainsTheTable() {
        if (!TestWorkstation::onServer())
            QSKIP("a data file keeps no marks");
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.runAsWritten("drop table commitmark");
        DataFile::prepare(db);
        addCustomer(db, 908);
        QCOMPARE(countOf(db, "select count(*) from customer where accno=908"), 1LL);
        QVERIFY(marks(db) > 0);
    }

    // Marks are kept a week: a window keeps one only until the server answers again.
    void oldMarksArePruned() {
        if (!TestWorkstation::onServer())
            QSKIP("a data file keeps no marks");
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("delete from commitmark");
        const QDateTime now(QDate(2026, 3, 20), QTime(9, 0));
        for (const char* made : {"2026-03-12 18:00:00", "2026-03-13 08:59:59",
                                 "2026-03-13 09:00:00", "2026-03-19 20:00:00"})
            db.run("insert into commitmark (Token, compN, Made) values (?, '', ?)",
                   {"mark " + QString(made), QString(made)});
        CommitMarks::prune(db, now);
        QCOMPARE(countOf(db, "select count(*) from commitmark"), 2LL);
        QCOMPARE(countOf(db, "select count(*) from commitmark where Made>='2026-03-13 09:00:00'"),
                 2LL);
    }
};

QTEST_GUILESS_MAIN(CommitMarksTest)
#include "tst_commitmarks.moc"
