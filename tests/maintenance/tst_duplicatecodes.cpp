// "Remove Duplicates": later items of a shared code take a free code made from their names;
// later customers and companies of a shared number take a free number typed for them.
#include "MaintenanceShop.h"

#include "base/OldDataMessage.h"
#include "maintenance/DuplicateCodes.h"

#include <QStandardPaths>

using namespace MaintenanceShop;

namespace {

// The items' codes in the order their rows were written.
QStringList itemCodes(const Database& db) {
    QStringList codes;
    // rowid order is the order addItems inserted, so the list lines up with each data row's
    // expected codes.
    for (const QVariantList& row : db.rows("select Itemcode from stock order by rowid"))
        codes << row.value(0).toString();
    return codes;
}

void addItems(const Database& db, const QStringList& items) {
    for (const QString& item : items) {
        // Everything before the first space is the code and everything after it the name, so '5
        // calpol' gives ' calpol' with a leading space.
        const QString code = item.section(' ', 0, 0);
        insertRow(db, "stock", {{"Itemcode", code}, {"itemname", item.section(' ', 1)}});
    }
}

DuplicateCodes::Outcome removeItems(TestWorkstation& ws) {
    // The password comes first, then Yes to the confirmation. The first flag selects the item
    // pass; the other tests use the second for customers and the third for companies.
    ws.prompter().queueInput(Password);
    ws.prompter().queueAnswer(Prompter::Answer::Yes);
    return DuplicateCodes(ws.session()).run({true, false, false});
}

} // namespace

class DuplicateCodesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode points QStandardPaths at test locations, away from the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Items as "code name", in the order written; the codes they end with.
    void itemsTakeFreeCodes_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("codes");
        // The later 1020 takes the code plus the first letter of its name: 1020Z.
        QTest::newRow("Zinc and Zantac") << QStringList{"1020 Zinc", "1020 Zantac", "1021 Panadol"}
                                         << QStringList{"1020", "1020Z", "1021"};
        QTest::newRow("the letter's code in use")
            << QStringList{"1020 Zinc", "1020Z Zyrtec", "1020 Zantac"}
            << QStringList{"1020", "1020Z", "1020Za"};
        QTest::newRow("in use in other capitals")
            << QStringList{"1020 Zinc", "1020z Zyrtec", "1020 Zantac"}
            << QStringList{"1020", "1020z", "1020Za"};
        // Each later duplicate takes one more letter: 7Z, then 7Zi once 7Z is taken.
        QTest::newRow("three alike")
            << QStringList{"7 Zinc", "7 Zinc", "7 Zinc"} << QStringList{"7", "7Z", "7Zi"};
        QTest::newRow("name used up: a number")
            << QStringList{"7 Zn", "7 Zn", "7 Zn", "7 Zn"} << QStringList{"7", "7Z", "7Zn", "7Z2"};
        QTest::newRow("codes in other capitals are one code")
            << QStringList{"a1 Zinc", "A1 Ors"} << QStringList{"a1", "A1O"};
        QTest::newRow("name padded")
            << QStringList{"5 Zinc", "5  calpol"} << QStringList{"5", "5c"};
        QTest::newRow("nothing shared") << QStringList{"1 A", "2 B"} << QStringList{"1", "2"};
    }
    void itemsTakeFreeCodes() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, codes);
        TestWorkstation ws;
        openShop(ws);
        addItems(ws.db(), items);
        const DuplicateCodes::Outcome outcome = removeItems(ws);
        QVERIFY(outcome.done);
        QCOMPARE(itemCodes(ws.db()), codes);
        const qsizetype changed = outcome.changes.size();
        // The closing message counts the changes, for example 1 for Zinc and Zantac.
        QCOMPARE(ws.prompter().last().text,
                 "Task Completed. Codes Changed : " + QString::number(changed));
        QCOMPARE(ws.prompter().last().title, QString("Changes"));
        // The lines are a header, a rule, one line per change, a rule and the total, hence changes
        // + 4.
        QCOMPARE(outcome.lines.size(), changed + 4);
        QCOMPARE(outcome.lines.last(), "Total Codes Changed: " + QString::number(changed));
    }

    // The result list's lines; the sales of the shared code stay with the first item.
    void listsTheChangesAndKeepsTheSales() {
        TestWorkstation ws;
        openShop(ws);
        addItems(ws.db(), {"1020 Zinc", "1020 Zantac"});
        // An invoice line on the shared code, written before the run.
        insertRow(ws.db(), "invoice", {{"invno", 1}, {"Nbr", 1}, {"Itemcode", "1020"}});
        const DuplicateCodes::Outcome outcome = removeItems(ws);
        QCOMPARE(outcome.lines,
                 (QStringList{"Code\tNew\tName", QString(40, '='), "1020\t1020Z\tZantac",
                              QString(40, '='), "Total Codes Changed: 1"}));
        // The invoice still points at 1020, the first item's code.
        QCOMPARE(ws.db().value("select Itemcode from invoice").toString(), QString("1020"));
        // Call 0 is the password input and call 1 the confirmation, whose preselected answer is
        // No.
        QCOMPARE(ws.prompter().calls().at(1).text,
                 QString("Do you want to Remove the double code entries from stock table?. It "
                         "will take about 10 minutes"));
        QCOMPARE(ws.prompter().calls().at(1).preselected, Prompter::Answer::No);
    }

    // The later customer's number is asked until a free whole number is typed.
    void customersTakeTypedNumbers() {
        TestWorkstation ws;
        openShop(ws);
        const Database db = ws.db();
        insertRow(db, "customer", {{"accno", 5}, {"Name", "Ali"}});
        insertRow(db, "customer", {{"accno", 5}, {"Name", "Babar"}});
        insertRow(db, "customer", {{"accno", 7}, {"Name", "Chand"}});
        insertRow(db, "AccDet", {{"accno", 5}, {"nbr", 1}, {"Credit", 10}});
        addItems(db, {"1 Zinc", "1 Zantac"});
        ws.prompter().queueInput(Password);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        // 7 is Chand's number; abc and 0 are both refused, which accounts for the two 'Type a
        // whole number' messages counted below; 9 is taken.
        for (const char* typed : {"7", "abc", "0", "9"})
            ws.prompter().queueInput(QString(typed));
        const DuplicateCodes::Outcome outcome =
            DuplicateCodes(ws.session()).run({false, true, false});
        QVERIFY(outcome.done);
        QCOMPARE(db.value("select accno from customer where Name='Babar'").toInt(), 9);
        QCOMPARE(db.value("select accno from customer where Name='Ali'").toInt(), 5);
        // The account's lines stay with the first; the items are not touched.
        QCOMPARE(db.value("select accno from AccDet").toInt(), 5);
        // The item pass was off, so the shared item code 1 appears twice still.
        QCOMPARE(itemCodes(db), (QStringList{"1", "1"}));
        QStringList said;
        for (const ScriptedPrompter::Call& call : ws.prompter().calls())
            said << call.title + ": " + call.text;
        QVERIFY(said.contains("Duplicte Acc Noumber : Ali\nBabar"));
        QVERIFY(said.contains("New Code: Enter New Code for Babar please"));
        // The in-use message names the customer who holds the number.
        QVERIFY(said.contains("New Code: The code 7 is already in use for Chand."));
        QCOMPARE(said.filter("Type a whole number").size(), 2);
        QCOMPARE(ws.prompter().last().text, QString("Task Completed. Codes Changed : 1"));
    }

    void companiesTakeTypedNumbers() {
        TestWorkstation ws;
        openShop(ws);
        const Database db = ws.db();
        insertRow(db, "Company", {{"SNO", 3}, {"Name", "Abbott"}});
        insertRow(db, "Company", {{"SNO", 3}, {"Name", "Getz"}});
        insertRow(db, "Company", {{"SNO", 3}, {"Name", "Searle"}});
        ws.prompter().queueInput(Password);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        // A number typed for an earlier row of the list is in use too.
        for (const char* typed : {"4", "4", "5"})
            ws.prompter().queueInput(QString(typed));
        QVERIFY(DuplicateCodes(ws.session()).run({false, false, true}).done);
        // Getz takes 4. Searle's 4 is refused because Getz was just given it, so Searle takes 5.
        QCOMPARE(db.value("select SNO from Company where Name='Getz'").toInt(), 4);
        QCOMPARE(db.value("select SNO from Company where Name='Searle'").toInt(), 5);
        // Call 0 is the password, call 1 the question and call 2 the notice of the shared number.
        QCOMPARE(ws.prompter().calls().at(2).title, QString("Duplicte Company code"));
    }

    void nothingChangesWhenStopped_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("oldData");
        QTest::addColumn<bool>("cancelNumber");
        QTest::newRow("No to the question") << false << false << false;
        // With old data mode on, the run stops and shows OldDataMessage's text.
        QTest::newRow("old data") << true << true << false;
        // Only the customer pass runs here. Babar is given 8 and Dar's number is cancelled, so
        // Babar's change must be undone as well.
        QTest::newRow("number cancelled") << true << false << true;
    }
    void nothingChangesWhenStopped() {
        QFETCH(bool, yes);
        QFETCH(bool, oldData);
        QFETCH(bool, cancelNumber);
        TestWorkstation ws;
        openShop(ws);
        const Database db = ws.db();
        addItems(db, {"1020 Zinc", "1020 Zantac"});
        insertRow(db, "customer", {{"accno", 5}, {"Name", "Ali"}});
        insertRow(db, "customer", {{"accno", 5}, {"Name", "Babar"}});
        insertRow(db, "customer", {{"accno", 6}, {"Name", "Chand"}});
        insertRow(db, "customer", {{"accno", 6}, {"Name", "Dar"}});
        const QStringList before = snapshot(db);
        ws.prompter().queueInput(Password);
        ws.prompter().queueAnswer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        // The first number is given, the second cancelled.
        ws.prompter().queueInput(QString("8"));
        // Set on the session for this run only and cleared before the checks.
        ws.session().setOldDataMode(oldData);
        QVERIFY(!DuplicateCodes(ws.session()).run({!cancelNumber, cancelNumber, false}).done);
        ws.session().setOldDataMode(false);
        if (oldData)
            QCOMPARE(ws.prompter().last().text, QString(OldDataMessage::Text));
        // The shop's snapshot must be unchanged in all three cases.
        QCOMPARE(snapshot(db), before);
    }

    // Wherever a statement fails, the codes are as they were and the failure is said.
    void aFaultAnywhereLeavesTheShopAsItWas() {
        int faults = 0;
        sweepFaults(
            {[](TestWorkstation& ws) {
                 openShop(ws);
                 addItems(ws.db(), {"1020 Zinc", "1020 Zantac", "1020Z Zyrtec", "8 A", "8 B"});
             },
             [](TestWorkstation& ws) { return removeItems(ws).done; },
             [](TestWorkstation& ws, const QStringList&) {
                 // When the run completes, Zantac needs two letters because 1020Z is Zyrtec's,
                 // Zyrtec keeps its own code, and '8 B' becomes 8B.
                 QCOMPARE(itemCodes(ws.db()), (QStringList{"1020", "1020Za", "1020Z", "8", "8B"}));
             },
             300},
            faults);
        // The sweep must have placed more than three faults.
        QVERIFY(faults > 3);
    }
};

QTEST_MAIN(DuplicateCodesTest)
#include "tst_duplicatecodes.moc"
