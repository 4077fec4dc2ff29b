// "Arrange Itemcodes": the items numbered 1, 2, 3 ... in name order, each code changed alike
// in every table that holds it, in one transaction.
#include "MaintenanceShop.h"

#include "base/OldDataMessage.h"
#include "data/ItemCodeTables.h"
#include "maintenance/ItemCodeArrangement.h"

#include <QStandardPaths>

using namespace MaintenanceShop;

namespace {

bool arrange(TestWorkstation& ws, const QString& password = Password) {
    ws.prompter().queueInput(password);
    ws.prompter().queueAnswer(Prompter::Answer::Yes);
    return ItemCodeArrangement(ws.session()).run();
}

// Items as code and name, and one row for each item in every table that holds codes.
void fillShop(const Database& db) {
    const QList<std::pair<QString, QString>> items{
        {"Z9", "Zinc"}, {"1", "Panadol"}, {"2", "aspirin"}, {"3", "Brufen"}, {"b1", "Calpol"}};
    for (const auto& [code, name] : items) {
        insertRow(db, "stock", {{"Itemcode", code}, {"itemname", name}});
        for (const ItemCodeTables::Column& held : ItemCodeTables::columns())
            insertRow(db, held.table, {{held.column, code}});
    }
}

// Each table's codes, in the order written.
QStringList codesOf(const Database& db, const QString& table, const QString& column) {
    QStringList codes;
    for (const QVariantList& row :
         db.rows(QString("select %1 from %2 order by rowid").arg(column, table)))
        codes << row.value(0).toString();
    return codes;
}

} // namespace

class ItemCodeArrangementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Name order (capitals alike), no gaps, and the same code in every table.
    void numbersInNameOrderEverywhere() {
        TestWorkstation ws;
        openShop(ws);
        const Database db = ws.db();
        fillShop(db);
        // A code written in other capitals in a sale is the same item.
        insertRow(db, "invoice", {{"invno", 9}, {"Itemcode", "B1"}});
        QVERIFY(arrange(ws));
        QCOMPARE(ws.prompter().last().text, QString("Coding completed"));
        // aspirin, Brufen, Calpol, Panadol, Zinc.
        const QStringList expected{"5", "4", "1", "2", "3"};
        QCOMPARE(codesOf(db, "stock", "Itemcode"), expected);
        for (const ItemCodeTables::Column& held : ItemCodeTables::columns()) {
            QStringList codes = codesOf(db, held.table, held.column);
            if (QString(held.table) == "invoice")
                QCOMPARE(codes.takeLast(), QString("3"));
            QVERIFY2(codes == expected, held.table);
        }
        // A second run changes nothing.
        const QStringList once = snapshot(db);
        QVERIFY(arrange(ws));
        QCOMPARE(snapshot(db), once);
    }

    // Rows of an item no longer in stock keep their code, out of the way of the new ones.
    void codesOfGoneItemsStayApart() {
        TestWorkstation ws;
        openShop(ws);
        const Database db = ws.db();
        insertRow(db, "stock", {{"Itemcode", "A"}, {"itemname", "Zinc"}});
        insertRow(db, "stock", {{"Itemcode", "B"}, {"itemname", "Aspirin"}});
        insertRow(db, "invoice", {{"invno", 1}, {"Itemcode", "2"}});
        insertRow(db, "StCard", {{"Nbr", 1}, {"Itemcode", "2"}});
        insertRow(db, "invoice", {{"invno", 2}, {"Itemcode", "2-old"}});
        insertRow(db, "invoice", {{"invno", 3}, {"Itemcode", "77"}});
        QVERIFY(arrange(ws));
        QCOMPARE(codesOf(db, "stock", "Itemcode"), (QStringList{"2", "1"}));
        QCOMPARE(codesOf(db, "invoice", "Itemcode"), (QStringList{"2-old2", "2-old", "77"}));
        QCOMPARE(codesOf(db, "StCard", "Itemcode"), (QStringList{"2-old2"}));
    }

    void refusedOrStopped_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("oldData");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QString>("said");
        QTest::newRow("wrong password") << "key7" << true << false << false << "code is invalid";
        QTest::newRow("No to the question") << Password << false << false << false << "";
        QTest::newRow("old data") << Password << true << true << false
                                  << QString(OldDataMessage::Text);
        QTest::newRow("items share a code")
            << Password << true << false << true
            << "More than one item has the code 1: the sales and cards of that code can not be "
               "given to one of them. Remove Duplicates first, then arrange the codes.";
    }
    void refusedOrStopped() {
        QFETCH(QString, password);
        QFETCH(bool, yes);
        QFETCH(bool, oldData);
        QFETCH(bool, shared);
        QFETCH(QString, said);
        TestWorkstation ws;
        openShop(ws);
        const Database db = ws.db();
        fillShop(db);
        if (shared)
            insertRow(db, "stock", {{"Itemcode", "1"}, {"itemname", "Ors"}});
        const QStringList before = snapshot(db);
        ws.prompter().queueInput(password);
        ws.prompter().queueAnswer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        ws.session().setOldDataMode(oldData);
        QVERIFY(!ItemCodeArrangement(ws.session()).run());
        ws.session().setOldDataMode(false);
        if (said.isEmpty())
            QCOMPARE(ws.prompter().last().preselected, Prompter::Answer::No);
        else
            QCOMPARE(ws.prompter().last().text, said);
        QCOMPARE(snapshot(db), before);
    }

    // Wherever a statement fails, every table is as it was; without a fault it is done.
    void aFaultAnywhereLeavesTheShopAsItWas() {
        int faults = 0;
        sweepFaults({[](TestWorkstation& ws) {
                         openShop(ws);
                         fillShop(ws.db());
                         insertRow(ws.db(), "invoice", {{"invno", 1}, {"Itemcode", "4"}});
                     },
                     [](TestWorkstation& ws) { return arrange(ws); },
                     [](TestWorkstation& ws, const QStringList&) {
                         QCOMPARE(codesOf(ws.db(), "stock", "Itemcode"),
                                  (QStringList{"5", "4", "1", "2", "3"}));
                     },
                     300},
                    faults);
        QVERIFY(faults > 10);
    }
};

QTEST_MAIN(ItemCodeArrangementTest)
#include "tst_itemcodearrangement.moc"
