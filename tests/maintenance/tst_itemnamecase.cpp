// "Item Name Format": the item names of four tables in one style, in one task.
#include "MaintenanceShop.h"
#include "RefusedWrites.h"

#include "data/WriteTransaction.h"
#include "maintenance/ItemNameCase.h"

#include <QStandardPaths>

using namespace MaintenanceShop;
using Style = ItemNameCase::Style;

// Declaring the metatype lets Style be a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(ItemNameCase::Style)

namespace {

// Nulls are written as "<null>", so a null name is told apart from the empty name "".
QStringList namesOf(TestWorkstation& ws, const QString& table) {
    QStringList names;
    for (const QVariantList& row :
         ws.db().rows(QString("select itemname from %1 order by rowid").arg(table)))
        names << (row[0].isNull() ? QString("<null>") : row[0].toString());
    return names;
}

// The same names in every table, in several cases, an empty one and none.
void fillNames(TestWorkstation& ws) {
    const Database db = ws.db();
    // The first three names are two spellings of one name, differing only in case, followed by an
    // empty name and a null one. Each is written to all four tables.
    const QVariantList names{"CALPOL-PLUS 120ML", "panadol 500mg tab", "PANADOL 500MG TAB", "",
                             QVariant()};
    int row = 0;
    for (const QVariant& name : names) {
        ++row;
        // The running row number 1 to 5 gives each stock row its Itemcode and each stcard and
        // invoice row its own number.
        insertRow(db, "stock", {{"Itemcode", QString::number(row)}, {"itemname", name}});
        insertRow(db, "stcard", {{"Nbr", 1}, {"sno", row}, {"itemname", name}});
        insertRow(db, "invoice", {{"invno", 1}, {"Nbr", row}, {"itemname", name}});
        insertRow(db, "return", {{"invno", -1}, {"itemname", name}});
    }
}

} // namespace

class ItemNameCaseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void styles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Style>("style");
        QTest::addColumn<QString>("expected");
        // Proper case capitalises a letter that follows any non-letter, so "500mg" becomes "500Mg"
        // and "(brufen)x" becomes "(Brufen)X". Initial capital lowers all but the first character,
        // so a name that starts with a digit has no capital at all.
        QTest::newRow("proper, a hyphen")
            << "CALPOL-PLUS 120ML" << Style::ProperCase << "Calpol-Plus 120Ml";
        QTest::newRow("proper, after digits")
            << "panadol 500mg tab" << Style::ProperCase << "Panadol 500Mg Tab";
        QTest::newRow("proper, brackets and dots")
            << "syp.(brufen)x" << Style::ProperCase << "Syp.(Brufen)X";
        QTest::newRow("proper, empty") << "" << Style::ProperCase << "";
        QTest::newRow("initial capital") << "pANADOL TAB" << Style::InitialCapital << "Panadol tab";
        QTest::newRow("initial capital, a digit first")
            << "5 ML DROPS" << Style::InitialCapital << "5 ml drops";
        QTest::newRow("initial capital, empty") << "" << Style::InitialCapital << "";
        QTest::newRow("all capital")
            << "Calpol-plus 120ml" << Style::AllCapital << "CALPOL-PLUS 120ML";
    }
    void styles() {
        QFETCH(QString, name);
        QFETCH(Style, style);
        QFETCH(QString, expected);
        // styled is called without a database, so these cases test only the text rule.
        QCOMPARE(ItemNameCase::styled(name, style), expected);
    }

    // Every row of the four tables, whatever the case it had; empty names stay as they are.
    void rewritesTheFourTables_data() {
        QTest::addColumn<Style>("style");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("proper") << Style::ProperCase
                                << QStringList{"Calpol-Plus 120Ml", "Panadol 500Mg Tab",
                                               "Panadol 500Mg Tab", "", "<null>"};
        QTest::newRow("capitals") << Style::AllCapital
                                  << QStringList{"CALPOL-PLUS 120ML", "PANADOL 500MG TAB",
                                                 "PANADOL 500MG TAB", "", "<null>"};
        QTest::newRow("initial") << Style::InitialCapital
                                 << QStringList{"Calpol-plus 120ml", "Panadol 500mg tab",
                                                "Panadol 500mg tab", "", "<null>"};
    }
    void rewritesTheFourTables() {
        QFETCH(Style, style);
        QFETCH(QStringList, expected);
        TestWorkstation ws;
        openShop(ws);
        fillNames(ws);
        ws.prompter().queueInput(Password);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        // apply takes the password, then the Yes answer, before it writes.
        QVERIFY(ItemNameCase(ws.session()).apply(style));
        QCOMPARE(ws.prompter().last().text, QString("Task Completed"));
        for (const QString& table : ItemNameCase::tables())
            QCOMPARE(namesOf(ws, table), expected);
        // Again: nothing left to write.
        WriteTransaction transaction(ws.db());
        // rewrite returns the number of rows it changed. After apply it must find 0 rows to change
        // in every style, so applying a style twice is harmless.
        QCOMPARE(ItemNameCase(ws.session()).rewrite(ws.db(), style), 0);
    }

    void noChangesNothing() {
        TestWorkstation ws;
        openShop(ws);
        fillNames(ws);
        const QStringList before = snapshot(ws.db());
        ws.prompter().queueInput(Password);
        ws.prompter().queueAnswer(Prompter::Answer::No);
        // Answering No makes apply return false, and the snapshot shows that no table was touched.
        QVERIFY(!ItemNameCase(ws.session()).apply(Style::ProperCase));
        QCOMPARE(snapshot(ws.db()), before);
    }

    // A table that can not be written leaves the others as they were.
    void aFailureChangesNoTable() {
        TestWorkstation ws;
        openShop(ws);
        fillNames(ws);
        // Updates to Return are refused. The checks below expect every table, whichever order
        // tables() gives, to keep its original names.
        refuseWrites(ws.db(), "refuse_return", "update", "Return", "disk full");
        ws.prompter().queueInput(Password);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        QVERIFY(!ItemNameCase(ws.session()).apply(Style::AllCapital));
        // The failure is reported with the critical icon.
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
        for (const QString& table : ItemNameCase::tables())
            QCOMPARE(namesOf(ws, table), QStringList({"CALPOL-PLUS 120ML", "panadol 500mg tab",
                                                      "PANADOL 500MG TAB", "", "<null>"}));
    }
};

QTEST_MAIN(ItemNameCaseTest)
#include "tst_itemnamecase.moc"
