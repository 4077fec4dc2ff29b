// "Data Update 1", "2" and "3": each brings an older file up to the layout, and a second
// run changes nothing, on a file that already has every column as on one that has not.
#include "MaintenanceShop.h"

#include "base/EventLog.h"
#include "base/OldDataMessage.h"
#include "data/DataConnection.h"
#include "data/TypedStatement.h"
#include "maintenance/DatabaseUpgrades.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace MaintenanceShop;

namespace {

// Items 10 (company 7) and 11 (company 8); invoices 1 (account 5) and -1 (account 6), with
// lines that name the items under older companies; the older program's cash details.
void fillShop(TestWorkstation& ws) {
    const Database db = ws.db();
    insertRow(db, "stock", {{"Itemcode", "10"}, {"itemname", "ZINC"}, {"cmp", 7}});
    insertRow(db, "stock", {{"Itemcode", "11"}, {"itemname", "ZANTAC"}, {"cmp", 8}});
    insertRow(db, "customer", {{"accno", 5}, {"Name", "ALI"}, {"Terr", 3}});
    insertRow(db, "customer", {{"accno", 6}, {"Name", "BILAL"}, {"Terr", 4}});
    insertRow(db, "invpar", {{"invno", 1}, {"Accno", 5}, {"Name", "ALI"}, {"Terr", 0}});
    insertRow(db, "invpar", {{"invno", -1}, {"Accno", 6}, {"Name", "BILAL"}});
    insertRow(db, "invpar", {{"invno", 2}, {"Accno", 99}, {"Name", "NOBODY"}, {"Terr", 9}});
    insertRow(db, "invoice", {{"invno", 1}, {"Nbr", 1}, {"Itemcode", "10"}, {"cmp", 0}});
    insertRow(db, "invoice", {{"invno", 1}, {"Nbr", 2}, {"Itemcode", "11"}});
    insertRow(db, "invoice", {{"invno", -1}, {"Nbr", 1}, {"Itemcode", "10"}, {"cmp", 1}});
    insertRow(db, "invoice", {{"invno", 1}, {"Nbr", 3}, {"Itemcode", "GONE"}, {"cmp", 4}});
    insertRow(db, "GRP", {{"opbal", "12"}, {"RecS", "3"}, {"opval", 1.5}});
    insertRow(db, "CashinHand", {{"SNO", 1}, {"Loc", 1}, {"Detail", "Sale Invoice No :1"}});
    insertRow(db, "CashinHand", {{"SNO", 2}, {"Loc", 4}, {"Detail", "Cash Rec In Invoice No : 2"}});
    insertRow(db, "CashinHand", {{"SNO", 3}, {"Loc", 1}, {"Detail", "Sale Invoice No :77"}});
    insertRow(db, "Expiry", {{"Itemcode", "10"}, {"Batch", "A"}, {"Exp_Date", "2024-03-27"}});
    insertRow(db, "Expiry",
              {{"Itemcode", "11"},
               {"Batch", "B"},
               {"Exp_Date", "2027-05-15"},
               {"exp", "1-May-2027"},
               {"ABC", "2027-05-01"}});
    insertRow(db, "Closing", {{"sno", 1}, {"Address", "Closing/2024-01-31-100/Voz.db"}});
    insertRow(db, "Closing",
              {{"sno", 2}, {"Address", "D:\\Shop\\Program\\Closing\\2003-1\\VOZ.mdb"}});
}

bool runPass(TestWorkstation& ws, int pass) {
    ws.prompter().queueInput(Password);
    const DatabaseUpgrades upgrades(ws.session());
    return pass == 1 ? upgrades.update1() : pass == 2 ? upgrades.update2() : upgrades.update3();
}

QVariant valueOf(TestWorkstation& ws, const QString& sql) {
    return ws.db().value(sql);
}

// The first column of every row, joined by commas; an empty value as -9.
QString columnOf(TestWorkstation& ws, const QString& sql) {
    QStringList values;
    for (const QVariantList& row : ws.db().rows(sql))
        values << (row[0].isNull() ? QString("-9") : row[0].toString());
    return values.join(',');
}

} // namespace

class DatabaseUpgradesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aSecondRunChangesNothing_data() {
        QTest::addColumn<int>("pass");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("title");
        QTest::newRow("update 1") << 1 << "Completed"
                                  << "Changes";
        QTest::newRow("update 2") << 2 << "Complete"
                                  << "";
        QTest::newRow("update 3") << 3 << "Completed"
                                  << "Update";
    }
    void aSecondRunChangesNothing() {
        QFETCH(int, pass);
        QFETCH(QString, done);
        QFETCH(QString, title);
        TestWorkstation ws;
        openShop(ws);
        fillShop(ws);
        QVERIFY(runPass(ws, pass));
        QCOMPARE(ws.prompter().last().text, done);
        QCOMPARE(ws.prompter().last().title, title);
        const QStringList first = snapshot(ws.db());
        QVERIFY(runPass(ws, pass));
        QCOMPARE(snapshot(ws.db()), first);
    }

    // The copies of `cmp` and `Terr`: every line or invoice whose item or account exists
    // takes its value; the others keep theirs.
    void copiesCompaniesAndAreas() {
        TestWorkstation ws;
        openShop(ws);
        fillShop(ws);
        QVERIFY(runPass(ws, 1));
        QCOMPARE(columnOf(ws, "select cmp from invoice order by rowid"), QString("7,8,7,4"));
        QCOMPARE(columnOf(ws, "select Terr from invpar order by rowid"), QString("3,4,9"));
    }

    // Update 2 copies only the return invoices' companies.
    void secondPassCopiesReturnLines() {
        TestWorkstation ws;
        openShop(ws);
        fillShop(ws);
        QVERIFY(runPass(ws, 2));
        QCOMPARE(columnOf(ws, "select cmp from invoice order by rowid"), QString("0,-9,7,4"));
    }

    // The six GRP columns keep their values when they are texts already; an older file's
    // number columns become texts.
    void groupColumnsKeepTheirValues() {
        TestWorkstation ws;
        openShop(ws);
        fillShop(ws);
        QVERIFY(runPass(ws, 1));
        QCOMPARE(valueOf(ws, "select opbal from GRP").toString(), QString("12"));
        QCOMPARE(valueOf(ws, "select RecS from GRP").toString(), QString("3"));
        QCOMPARE(valueOf(ws, "select opval from GRP").toDouble(), 1.5);

        ws.db().run("drop table GRP");
        const QString older = "opbal number, RecS number, SaleU number, CBal number, Ret number, "
                              "NetS number";
        if (TestWorkstation::onServer())
            ws.db().runAsWritten("create table grp (rowid bigserial primary key, " +
                                 QString(older).replace("number", "double precision") + ")");
        else
            ws.db().run("create table GRP (" + older + ")");
        QVERIFY2(runPass(ws, 1), qPrintable(ws.prompter().last().text));
        QCOMPARE(TableColumns::of(ws.db(), "GRP").join(",").toLower(),
                 QString("opbal,recs,saleu,cbal,ret,nets,opval,recval,nsalval,balval"));

        // The pass took a checked copy first, of the file as it was.
        const QDir copies(ws.session().folders().changeCopies());
        const QStringList taken = copies.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(taken.size(), 2); // one for each pass
        const QString copy = copies.filePath(taken.constLast() + "/Voz.db");
        QVERIFY(DataConnection::open("upgrade-copy", copy, DataConnection::Mode::ReadOnly).ok);
        // A server's copy is a data file of today's layout holding the server's rows.
        if (!TestWorkstation::onServer())
            QCOMPARE(TableColumns::of(Database("upgrade-copy"), "GRP").size(), 6);
        QCOMPARE(Database("upgrade-copy").value("select count(*) from stock").toInt(), 2);
        DataConnection::close("upgrade-copy");
        ws.db().run("insert into GRP (opbal) values ('A1')");
        QCOMPARE(valueOf(ws, "select opbal from GRP").toString(), QString("A1"));
    }

    // The invoice's account and name go after a cash detail once; a detail whose invoice
    // is not there stays as it is. A relative archive address keeps its whole path.
    void cashDetailsAndAddresses() {
        TestWorkstation ws;
        openShop(ws);
        fillShop(ws);
        QVERIFY(runPass(ws, 2));
        QVERIFY(runPass(ws, 2));
        QCOMPARE(valueOf(ws, "select Detail from CashinHand where SNO = 1").toString(),
                 QString("Sale Invoice No :1  (5   ALI )"));
        QCOMPARE(valueOf(ws, "select Detail from CashinHand where SNO = 2").toString(),
                 QString("Cash Rec In Invoice No : 2  (99   NOBODY )"));
        QCOMPARE(valueOf(ws, "select Detail from CashinHand where SNO = 3").toString(),
                 QString("Sale Invoice No :77"));
        QCOMPARE(valueOf(ws, "select Address from Closing where sno = 1").toString(),
                 QString("Closing/2024-01-31-100/Voz.db"));
        QCOMPARE(valueOf(ws, "select Address from Closing where sno = 2").toString(),
                 QString("D:\\Shop\\Program\\Closing\\2003-1\\VOZ.mdb").right(28));
    }

    // An older row's expiry text is made from its date once; a row that has one keeps it.
    void expiryTextsOnce() {
        TestWorkstation ws;
        openShop(ws);
        fillShop(ws);
        QVERIFY(runPass(ws, 3));
        QCOMPARE(valueOf(ws, "select exp from Expiry where Batch = 'A'").toString(),
                 QString("1-Mar-27"));
        QCOMPARE(valueOf(ws, "select ABC from Expiry where Batch = 'A'").toString(),
                 QString("2027-03-01"));
        QCOMPARE(valueOf(ws, "select exp from Expiry where Batch = 'B'").toString(),
                 QString("1-May-2027"));
        QCOMPARE(valueOf(ws, "select ABC from Expiry where Batch = 'B'").toString(),
                 QString("2027-05-01"));
    }

    void expiryTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("date");
        QTest::newRow("two digits") << "1-Mar-27"
                                    << "2027-03-01";
        QTest::newRow("last century") << "1-Dec-98"
                                      << "1998-12-01";
        QTest::newRow("four digits") << "1-Jan-2031"
                                     << "2031-01-01";
        QTest::newRow("not a month") << "1-Xyz-27"
                                     << "";
        QTest::newRow("not a text of three parts") << "Mar-27"
                                                   << "";
    }
    void expiryTexts() {
        QFETCH(QString, text);
        QFETCH(QString, date);
        QCOMPARE(DatabaseUpgrades::expiryTextDate(text), date);
    }

    // Each bulk command writes one line to the log after its commit: the command, each table
    // with the rows it changed and the copy taken before; a typed statement its tables, never
    // its text, which may hold a password.
    void bulkCommandsLogWhatTheyChanged() {
        TestWorkstation ws;
        openShop(ws);
        fillShop(ws);
        EventLog log(ws.session().folders().logs(), ws.session().workstationName());
        ws.session().setLog(&log);
        const auto lastLine = [&log] {
            QFile file(log.path());
            return file.open(QIODevice::ReadOnly)
                       ? QString::fromUtf8(file.readAll()).trimmed().section('\n', -1)
                       : QString();
        };

        QVERIFY(runPass(ws, 2));
        QString line = lastLine();
        QVERIFY2(
            line.contains("\tchange\tData Update 2: invoice 1 row, invpar 2 rows, closing 1 row, "
                          "cashinhand 2 rows changed; the copy before: '"),
            qPrintable(line));

        ws.prompter().queueInput(Password);
        QVERIFY(TypedStatement(ws.session())
                    .execute("update stock set itemname = 'x' where "
                             "Itemcode = '10'")
                    .ran);
        line = lastLine();
        QVERIFY2(line.endsWith("\tchange\tTyped statement: stock 1 row changed"), qPrintable(line));
        QVERIFY(!line.contains("itemname"));
        ws.session().setLog(nullptr);
    }

    void refusedWithoutThePasswordOrOnOldData() {
        TestWorkstation ws;
        openShop(ws);
        fillShop(ws);
        const QStringList before = snapshot(ws.db());
        for (int i = 0; i < 3; ++i)
            ws.prompter().queueInput(QString("key7"));
        QVERIFY(!DatabaseUpgrades(ws.session()).update1());
        QCOMPARE(ws.prompter().last().text, QString("Code Invalid. Data Update 1 was not run."));
        ws.session().setOldDataMode(true);
        ws.prompter().clear();
        QVERIFY(!DatabaseUpgrades(ws.session()).update3());
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, QString(OldDataMessage::Text));
        ws.session().setOldDataMode(false);
        QCOMPARE(snapshot(ws.db()), before);
    }
};

QTEST_MAIN(DatabaseUpgradesTest)
#include "tst_databaseupgrades.moc"
