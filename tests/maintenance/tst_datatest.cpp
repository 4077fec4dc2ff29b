// "Test  and Correct the Data": the field rules of the fourteen tables, run as one task that
// is either done whole or leaves the shop as it was.
#include "MaintenanceShop.h"

#include "base/OldDataMessage.h"
#include "maintenance/DataTest.h"

#include <QDir>
#include <QStandardPaths>

using namespace MaintenanceShop;

namespace {

// Sixty characters, longer than both the 49 and the 40 that names are cut to.
const QString Long60 = QString("ABCDEFGHIJ").repeated(6);

// Runs the command with the password and Yes to its question.
bool runTest(TestWorkstation& ws) {
    // The password and the Yes are queued before the run, because the prompter answers from its
    // queues. run() returns true only when the task finished.
    ws.prompter().queueInput(Password);
    ws.prompter().queueAnswer(Prompter::Answer::Yes);
    return DataTest(ws.session()).run();
}

// A small untidy shop: a row in most tables with something to correct.
void fillUntidy(TestWorkstation& ws) {
    // Each row below carries at least one value a rule corrects: padded or blank names,
    // three-decimal prices, a zero cost, Track 0.
    const Database db = ws.db();
    insertRow(db, "stock",
              {{"Itemcode", "1"},
               {"itemname", "  Zinc  "},
               {"TradePrice", 12.345},
               {"perpr", 0},
               {"Track", 0}});
    insertRow(db, "invoice", {{"invno", 1}, {"Nbr", 1}, {"itemname", Long60}, {"per", 7.126}});
    insertRow(db, "customer", {{"accno", 5}, {"Name", ""}, {"Balance", 1234.5}});
    insertRow(db, "Company", {{"SNO", 1}, {"Name", " Abbott "}});
    insertRow(db, "Exp", {{"SNo", 1}, {"Detail", " rent "}, {"Amount", 99.5}});
    insertRow(db, "StCard", {{"Nbr", 1}, {"sno", 1}, {"itemname", "x"}, {"TP", 4.5}});
}

} // namespace

class DataTestTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void rules_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("expected");
        // A null QVariant inserts SQL NULL, which is how the "empty" rows differ from the
        // blank-string ones.
        const QVariant none;
        QTest::newRow("stock name empty")
            << "stock" << QVariantMap{{"itemname", none}} << "itemname" << QVariant("Unknown");
        QTest::newRow("stock name blank")
            << "stock" << QVariantMap{{"itemname", "   "}} << "itemname" << QVariant("Unknown");
        QTest::newRow("stock name padded")
            << "stock" << QVariantMap{{"itemname", " Zinc  "}} << "itemname" << QVariant("Zinc");
        QTest::newRow("stock name too long") << "stock" << QVariantMap{{"itemname", Long60}}
                                             << "itemname" << QVariant(Long60.left(49));
        QTest::newRow("stock batch empty")
            << "stock" << QVariantMap{{"Batch", ""}} << "Batch" << QVariant(" ");
        // A zero cost is replaced by the trade price rounded to two decimals, so 12.345 becomes
        // 12.35.
        QTest::newRow("stock cost 0 takes the trade price")
            << "stock" << QVariantMap{{"perpr", 0}, {"TradePrice", 12.345}} << "perpr"
            << QVariant(12.35);
        QTest::newRow("stock cost two decimals")
            << "stock" << QVariantMap{{"perpr", 3.456}, {"TradePrice", 5}} << "perpr"
            << QVariant(3.46);
        QTest::newRow("stock trade price")
            << "stock" << QVariantMap{{"TradePrice", 12.345}} << "TradePrice" << QVariant(12.35);
        // After it.
        QTest::newRow("stock retail takes the trade price")
            << "stock" << QVariantMap{{"Retail", none}, {"TradePrice", 12.345}} << "Retail"
            << QVariant(12.35);
        // A missing discount becomes 10, unlike the other numeric fields, which become 0.
        QTest::newRow("stock discount empty")
            << "stock" << QVariantMap{{"cdisc", none}} << "cdisc" << QVariant(10);
        QTest::newRow("stock bonus empty")
            << "stock" << QVariantMap{{"bonus", none}} << "bonus" << QVariant(0);
        // Every stock row ends with Track set to 1.
        QTest::newRow("stock marked")
            << "stock" << QVariantMap{{"Track", 0}} << "Track" << QVariant(1);
        QTest::newRow("invoice quantity")
            << "invoice" << QVariantMap{{"Qty", none}} << "Qty" << QVariant(0);
        QTest::newRow("invoice price")
            << "invoice" << QVariantMap{{"per", 7.126}} << "per" << QVariant(7.13);
        QTest::newRow("invoice name")
            << "invoice" << QVariantMap{{"itemname", ""}} << "itemname" << QVariant("Unknown");
        QTest::newRow("yesterday price")
            << "YesterDay" << QVariantMap{{"stp", none}} << "stp" << QVariant(0);
        // Company names are cut at 40 characters, stock item names at 49.
        QTest::newRow("company name cut")
            << "Company" << QVariantMap{{"Name", Long60}} << "Name" << QVariant(Long60.left(40));
        QTest::newRow("asset code trimmed")
            << "Assets" << QVariantMap{{"Code", " A1 "}} << "Code" << QVariant("A1");
        // Amounts keep their paise.
        QTest::newRow("party amount kept")
            << "ToPay" << QVariantMap{{"Amt", 10.75}} << "Amt" << QVariant(10.75);
        QTest::newRow("expense amount kept")
            << "Exp" << QVariantMap{{"Amount", 99.5}} << "Amount" << QVariant(99.5);
        QTest::newRow("expense detail trimmed")
            << "Exp" << QVariantMap{{"Detail", " rent "}} << "Detail" << QVariant("rent");
        QTest::newRow("invoice heading trimmed")
            << "InvPar" << QVariantMap{{"City", " Lahore"}} << "City" << QVariant("Lahore");
        // Empty customer address and city get the fixed texts "ABC" and "XYZ".
        QTest::newRow("customer address")
            << "customer" << QVariantMap{{"Address", ""}} << "Address" << QVariant("ABC");
        QTest::newRow("customer city")
            << "customer" << QVariantMap{{"City", none}} << "City" << QVariant("XYZ");
        QTest::newRow("customer balance kept")
            << "customer" << QVariantMap{{"Balance", 1234.5}} << "Balance" << QVariant(1234.5);
        QTest::newRow("customer balance empty")
            << "customer" << QVariantMap{{"Balance", none}} << "Balance" << QVariant(0);
        // On a card, missing cost and retail both take the card's TP.
        QTest::newRow("card cost takes its price")
            << "StCard" << QVariantMap{{"per", none}, {"TP", 4.25}} << "per" << QVariant(4.25);
        // A card's trade price is its `TP`.
        QTest::newRow("card retail takes its price")
            << "StCard" << QVariantMap{{"Retail", none}, {"TP", 5.5}} << "Retail" << QVariant(5.5);
        QTest::newRow("card party")
            << "StCard" << QVariantMap{{"Party", none}} << "Party" << QVariant(0);
    }
    void rules() {
        QFETCH(QString, table);
        QFETCH(QVariantMap, row);
        QFETCH(QString, column);
        QFETCH(QVariant, expected);
        // Each case starts from a fresh shop, so the single inserted row is the only one in its
        // table.
        TestWorkstation ws;
        openShop(ws);
        insertRow(ws.db(), table, row);
        QVERIFY(runTest(ws));
        // The select has no where clause, which works because the table holds just the inserted
        // row.
        const QVariant value = ws.db().value(QString("select %1 from %2").arg(column, table));
        // Text is compared as a string. Anything else is compared as a double, so 12.35 matches
        // however the column stores it.
        if (expected.typeId() == QMetaType::QString)
            QCOMPARE(value.toString(), expected.toString());
        else
            QCOMPARE(value.toDouble(), expected.toDouble());
    }

    // The end is said after the commit; a second run finds nothing to change.
    void saysItsEndAndRunsAgainAlike() {
        TestWorkstation ws;
        openShop(ws);
        fillUntidy(ws);
        QVERIFY(runTest(ws));
        QCOMPARE(ws.prompter().last().text, QString("completed and Corrected..."));
        QCOMPARE(ws.prompter().last().title, QString("Data Test Complete"));
        // The snapshot is taken after the first run. An identical one after the second shows the
        // rules change nothing once applied.
        const QStringList first = snapshot(ws.db());
        QVERIFY(runTest(ws));
        QCOMPARE(snapshot(ws.db()), first);
        // Each run took its checked copy first.
        QCOMPARE(QDir(ws.session().folders().changeCopies())
                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                     .size(),
                 2);
    }

    void nothingChangesWhenStopped_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("oldData");
        QTest::addColumn<QString>("said");
        // Three wrong passwords stop the run with this message.
        QTest::newRow("three wrong passwords") << QStringList{"key7", "1", "KEY7"} << true << false
                                               << "Code Invalid. Can not open printer settings";
        // The correct password followed by No stops the run with nothing said afterwards.
        QTest::newRow("No to the question") << QStringList{Password} << false << false << "";
        // Old data mode stops the run with the shared old-data text. No password is queued for
        // this case.
        QTest::newRow("old data") << QStringList{} << true << true << QString(OldDataMessage::Text);
    }
    void nothingChangesWhenStopped() {
        QFETCH(QStringList, typed);
        QFETCH(bool, yes);
        QFETCH(bool, oldData);
        QFETCH(QString, said);
        TestWorkstation ws;
        openShop(ws);
        fillUntidy(ws);
        const QStringList before = snapshot(ws.db());
        for (const QString& text : typed)
            ws.prompter().queueInput(text);
        // An answer is queued in every case, even ones that stop before asking.
        ws.prompter().queueAnswer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        // Old data mode is on only for this run and is switched off straight after.
        ws.session().setOldDataMode(oldData);
        QVERIFY(!DataTest(ws.session()).run());
        ws.session().setOldDataMode(false);
        // An empty message is the No case, where the last prompt is the question itself, shown
        // with No preselected.
        if (!said.isEmpty())
            QCOMPARE(ws.prompter().last().text, said);
        else
            QCOMPARE(ws.prompter().last().preselected, Prompter::Answer::No);
        // Whichever way the run stopped, every table matches the snapshot taken before it.
        QCOMPARE(snapshot(ws.db()), before);
    }

    // Wherever a statement fails, the shop is as it was and the failure is said; the next
    // run, without a fault, corrects the data.
    void aFaultAnywhereLeavesTheShopAsItWas() {
        int faults = 0;
        // sweepFaults is given three steps: set up the untidy shop, run the test, and a check that
        // receives the snapshot from before. Here the check requires the fault-free run to finish
        // and to change the data.
        sweepFaults({[](TestWorkstation& ws) {
                         openShop(ws);
                         fillUntidy(ws);
                     },
                     [](TestWorkstation& ws) { return runTest(ws); },
                     [](TestWorkstation& ws, const QStringList& before) {
                         QCOMPARE(ws.prompter().last().text, QString("completed and Corrected..."));
                         QVERIFY(snapshot(ws.db()) != before);
                     }},
                    faults);
        // More than ten faults shows the sweep reached many statements, not just the first few.
        QVERIFY(faults > 10);
    }
};

QTEST_MAIN(DataTestTest)
#include "tst_datatest.moc"
