// The settings the start and the login rest on: a read that fails ends the start with the
// file, the cause and the copy to put in its place; it never opens the shop without its login.
#include "DamagedFile.h"
#include "TestWorkstation.h"

#include "data/DataFile.h"
#include "data/DataFileCopy.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/StartSettings.h"

#include <QTest>

class StartSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theLockRowSaysWhetherTheLoginIsAsked_data() {
        QTest::addColumn<QString>("stored"); // null: the row is missing
        QTest::addColumn<bool>("asked");
        QTest::newRow("locked") << "1" << true;
        QTest::newRow("open") << "0" << false;
        // A fresh shop asks for it, and so does a shop that lost the row.
        QTest::newRow("row missing") << QString() << true;
    }

    void theLockRowSaysWhetherTheLoginIsAsked() {
        QFETCH(QString, stored);
        QFETCH(bool, asked);
        TestWorkstation ws;
        ws.createShop();
        if (stored.isNull())
            ws.db().run("delete from info where Nbr=?", {SettingsRow::MainPasswordLock});
        else
            SettingsStore(ws.db()).write(SettingsRow::MainPasswordLock, stored);
        const StartSettings settings(ws.session());
        QCOMPARE(settings.unreadable(), QString());
        QCOMPARE(settings.loginRequired(), asked);
    }

    void unreadableSettingsEndTheStart_data() {
        QTest::addColumn<bool>("damaged"); // else the settings table is gone
        QTest::addColumn<bool>("withCopy");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no settings table") << false << false << "it holds no settings table";
        QTest::newRow("no table, a checked copy") << false << true << "it holds no settings table";
        QTest::newRow("damaged settings page") << true << true << "it is damaged";
    }

    void unreadableSettingsEndTheStart() {
        QFETCH(bool, damaged);
        QFETCH(bool, withCopy);
        QFETCH(QString, cause);
        if (damaged && TestWorkstation::onServer())
            QSKIP("file engine only: a damaged page of the data file");
        TestWorkstation ws;
        ws.createShop();
        SettingsStore(ws.db()).write(SettingsRow::MainPasswordLock, "0");
        const QString copies = ws.home() + "/Backups/Daily";
        if (withCopy)
            QCOMPARE(DataFileCopy(copies).make(ws.db(), ws.clock().now()), QString());
        if (damaged) {
            const QString path = ws.dataFile();
            DataFile::close(ws.session());
            damageTablePage(path, "info");
            ws.joinShop(path);
        } else {
            ws.db().run("drop table info");
        }

        const StartSettings settings(ws.session());
        const QString text = settings.unreadable();
        QVERIFY2(text.contains("'" + ws.db().where() + "': " + cause), qPrintable(text));
        if (withCopy) {
            QVERIFY2(text.contains("The newest checked copy is '" + DataFileCopy(copies).path()),
                     qPrintable(text));
            QVERIFY2(text.contains(TestWorkstation::onServer() ? "copy-data" : "shopdesk restore"),
                     qPrintable(text));
        } else {
            QVERIFY2(text.contains("There is no checked copy"), qPrintable(text));
        }
        // An unread lock is a lock.
        QVERIFY(settings.loginRequired());
    }
};

QTEST_GUILESS_MAIN(StartSettingsTest)
#include "tst_startsettings.moc"
