// The data setting: a shop's books started afresh, whole or not at all.
#include "FaultedRun.h"
#include "RefusedWrites.h"
#include "TestWorkstation.h"

#include "base/OldDataMessage.h"
#include "base/PasswordHash.h"
#include "books/AccountBalances.h"
#include "books/StockRecount.h"
#include "data/DataFileSchema.h"
#include "data/TableColumns.h"
#include "maintenance/DataSetting.h"

#include <QDir>
#include <QSqlRecord>
#include <QStandardPaths>

namespace {

// The administrator password in plain form: openSettingShop stores its hash, runSetting types it,
// and refusals types "boss9" to show that a change of case alone is refused.
constexpr const char* Admin = "Boss9";

using Choices = DataSetting::Choices;

// A shop with a little of everything: masters to keep, movements to empty, areas to make
// again from the customers, payables to carry and stock with loose units.
void fillSettingShop(TestWorkstation& ws) {
    // The whole fill runs in one immediate transaction, closed by the commit at the end.
    const Database db = ws.db();
    db.run("begin immediate");
    // Accounts 1 to 3 are the counter-sale accounts, with Terr 7, 7 and 0. The others' areas 2, 3
    // and 4 come back with their cities in capitals: Ali's and Chand's Lahore both become 2
    // LAHORE, and "town"/"Town" become 0 TOWN. The balances 500, -20 and 75 must all end as 0.
    const QList<QVariantList> customers = {
        {1, "Counter Sale", "town", 0.0, 7}, {2, "Counter 2", "Town", 0.0, 7},
        {3, "Counter 3", "town", 0.0, 0},    {10, "Ali", "Lahore", 500.0, 2},
        {11, "Babar", "karachi", -20.0, 3},  {12, "Chand", "LAHORE", 0.0, 2},
        {13, "Dar", "Multan", 75.0, 4},
    };
    for (const QVariantList& row : customers)
        db.run("insert into customer (accno, Name, City, Balance, Terr) values (?, ?, ?, ?, ?)",
               row);
    for (const QVariantList& row : QList<QVariantList>{{1, "OWN"}, {2, "GSK"}, {3, "ABBOTT"}})
        db.run("insert into Company (SNO, Name) values (?, ?)", row);
    // Amounts 300 and -40.5 each become an opening PartyDet entry; NOOR's 0 gets none, so two
    // entries in all.
    for (const QVariantList& row :
         QList<QVariantList>{{1, "ZAFAR TRADERS", 300.0}, {2, "MEHR", -40.5}, {3, "NOOR", 0.0}})
        db.run("insert into topay (accno, Name, Amt) values (?, ?, ?)", row);
    // The values go to Stock, strp, UNT, opstock and UNTSale. A1 holds 5 packs and 3 loose units,
    // so its opening becomes 5+3 even though opstock was 2. The loose units sum to 3+0+7=10.
    for (const QVariantList& row : QList<QVariantList>{{"A1", "AMOXIL", 5, 3, 10, 2, 40},
                                                       {"B1", "BRUFEN", 2, 0, 1, 9, 3},
                                                       {"C1", "CALPOL", 0, 7, 12, 1, 0}})
        db.run("insert into stock (Itemcode, itemname, Stock, strp, UNT, opstock, UNTSale, "
               "Track) values (?, ?, ?, ?, ?, ?, ?, 0)",
               row);
    // Salesman, salemansale and PerOrder are left untouched by the reset.
    db.run("insert into Salesman (SID, Name) values (1, 'SAJID')");
    db.run("insert into salemansale (sid, dat, Sal, Total) values (1, '2024-05-01', 10, 10)");
    db.run("insert into PerOrder (Itemcode, ItemName, Qty) values ('A1', 'AMOXIL', 4)");
    db.run("insert into invpar (invno, dat, Accno) values (1, '2024-05-01', 10)");
    db.run("insert into invoice (invno, Nbr, Itemcode, Qty) values (1, 1, 'A1', 3)");
    // Movement rows follow, one or two per table, so the test can see each emptied table end at
    // zero rows.
    db.run("insert into Return (invno, Itemcode, Qty) values (-1, 'A1', 1)");
    db.run("insert into StCard (Nbr, sno, Itemcode, Stock, strp, UNT) values (1, 1, 'A1', 4, 0, "
           "10)");
    db.run("insert into StockReturn (Nbr, sno, Itemcode, Stock) values (1, 1, 'B1', 1)");
    db.run("insert into Expiry (Itemcode, Batch, Qty) values ('A1', 'X', 4)");
    db.run("insert into AccDet (accno, nbr, Credit, Bal) values (10, 1, 500, 500)");
    db.run("insert into PartyDet (accno, sno, Debit, Bal) values (1, 1, 300, 300)");
    db.run("insert into CashinHand (SNO, Loc, INC, Bal) values (1, 1, 50, 50)");
    db.run("insert into Cash (invno, Accno, Amount) values (1, 10, 5)");
    db.run("insert into CashPaid (cardno, Accno, Amount) values (1, 1, 5)");
    db.run("insert into Loan (Accno, Amount) values (10, 5)");
    db.run("insert into PartyLoan (Accno, Amount) values (1, 5)");
    db.run("insert into custNet (Accno, Net) values (10, 500)");
    db.run("insert into PartyNet (Accno, Amount) values (1, 300)");
    db.run("insert into exp (SNo, Amount) values (1, 9)");
    db.run("insert into Assets (Code, Amount) values ('10', 500)");
    db.run("insert into Liab (Code, Amount) values ('1', 300)");
    db.run("insert into Bank (sno, Name) values (1, 'HBL')");
    db.run("insert into BStat (nbr, BSNo, Amount) values (1, 1, 100)");
    db.run("insert into YearRep (Yr, mont, Sale) values (2024, 4, 10)");
    db.run("insert into YearRep (Yr, mont, Sale) values (2024, 5, 20)");
    db.run("insert into Closing (sno, DatStart) values (1, '2023-01-01')");
    db.run("insert into Closing (sno, DatStart) values (2, '2024-01-01')");
    // Terr's rows 0 NONE and 9 OLD are replaced by the areas made from the customers.
    db.run("insert into Terr (sno, Area) values (0, 'NONE')");
    db.run("insert into Terr (sno, Area) values (9, 'OLD')");
    db.run("insert into Doctor (DSNo, Name) values (1, 'DR KHAN')");
    db.run("insert into NWLog (InvNo, compN) values (2, '[ COUNTER-1 ]')");
    db.run("insert into LastInv (sn, code) values (1, 'A1')");
    db.run("insert into PrintInv (sno, Itemcode) values (1, 'A1')");
    db.run("insert into ChngStock (sn, code) values (1, 'A1')");
    db.run("insert into SaleTrack (itemcode, accno, TP) values ('A1', 10, 9)");
    db.run("insert into YesterDay (itemcode, stock) values ('A1', 5)");
    // The reset sets this value to 0.
    db.run("update info set valu='125.50' where nbr=3");
    db.run("commit");
}

void openSettingShop(TestWorkstation& ws) {
    // The clock is fixed at 14 March 2025, so the new YearRep month, the Closing start date and
    // the opening entries' date are known in advance.
    ws.clock().set(QDateTime(QDate(2025, 3, 14), QTime(10, 0)));
    ws.createShop("data setting", fillSettingShop);
    // Only the hash is kept, made with the session's own cost.
    ws.session().kept().adminPassword = PasswordHash::make(Admin, ws.session().passwordHashCost());
}

// Every row of every table, as text, in the order it was written.
QStringList everyRow(TestWorkstation& ws) {
    // A snapshot of the whole file, one text per row starting with its table name, compared before
    // and after a refused or failed run.
    QStringList state;
    for (const QString& table : DataFileSchema::tableNames()) {
        // Ordering by rowid keeps each table's rows in the order they were written, so two
        // snapshots of unchanged data compare equal.
        QSqlQuery rows = ws.db().run(QString("select * from %1 order by rowid").arg(table));
        while (rows.next()) {
            QStringList row{table};
            for (int i = 0; i < rows.record().count(); ++i)
                row << rows.value(i).toString();
            state << row.join('|');
        }
    }
    return state;
}

long long countOf(TestWorkstation& ws, const QString& sql) {
    return ws.db().value(sql).toLongLong();
}

// The command as the window runs it: the password box passed, the administrator password
// given, the question answered Yes.
bool runSetting(TestWorkstation& ws, const Choices& choices) {
    // unlock("") passes only when no local password line is set, which is the case for the shops
    // built here.
    DataSetting setting(ws.session());
    if (!setting.unlock(""))
        return false;
    // This input answers the administrator password prompt that makeChanges asks.
    ws.prompter().queueInput(QString(Admin));
    return setting.makeChanges(choices);
}

QStringList areas(TestWorkstation& ws) {
    QStringList found;
    // The rows are sorted by sno and then Area, so the expected lists can be written in a fixed
    // order.
    QSqlQuery rows = ws.db().run("select sno, Area from Terr order by sno, Area");
    while (rows.next())
        found << rows.value(0).toString() + " " + rows.value(1).toString();
    return found;
}

} // namespace

// Each slot builds its own shop with openSettingShop, so the runs do not see each other's changes
// or copy folders.
class DataSettingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode keeps the change copies under test locations.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Every box as the window opens it.
    void keepsTheMastersAndStartsTheBooksAfresh() {
        TestWorkstation ws;
        openSettingShop(ws);
        // A default Choices holds every box as the window opens it.
        QVERIFY(runSetting(ws, Choices()));

        QCOMPARE(countOf(ws, "select count(*) from stock"), 3);
        QCOMPARE(countOf(ws, "select count(*) from customer"), 7);
        QCOMPARE(countOf(ws, "select count(*) from Company"), 3);
        QCOMPARE(countOf(ws, "select count(*) from topay"), 3);
        // For every kept item, the present stock and loose units become the opening, tracking is
        // switched on and UNTSale is cleared.
        QCOMPARE(countOf(ws, "select count(*) from stock where opstock<>Stock or opstrp<>strp "
                             "or Track<>1 or UNTSale<>0"),
                 0);
        QCOMPARE(countOf(ws, "select count(*) from customer where Balance<>0"), 0);
        // The counter-sale accounts get area 0 whatever their Terr was.
        QCOMPARE(countOf(ws, "select count(*) from customer where accno<4 and Terr<>0"), 0);
        // The distinct areas of the remaining customers, the city in capitals.
        QCOMPARE(areas(ws), QStringList({"0 TOWN", "2 LAHORE", "3 KARACHI", "4 MULTAN"}));

        // YearRep ends with exactly one row, for the clock's year and month, with all seven
        // figures 0.
        QSqlQuery month = ws.db().run("select Yr, mont, Sale, Profit, csale, cprofit, Exp, Liab, "
                                      "Assets from YearRep");
        QVERIFY(month.next());
        QCOMPARE(month.value(0).toInt(), 2025);
        QCOMPARE(month.value(1).toInt(), 3);
        for (int column = 2; column < 9; ++column)
            QCOMPARE(month.value(column).toDouble(), 0.0);
        QVERIFY(!month.next());
        // The query is finished so its read is closed before the next statements run.
        month.finish();
        // Closing keeps one row, numbered 1 and starting on the clock's date.
        QCOMPARE(countOf(ws, "select count(*) from Closing"), 1);
        QCOMPARE(ws.db().value("select sno || ' ' || DatStart from Closing").toString(),
                 QString("1 2025-03-14"));

        // Every emptied table is at zero rows except these four, which the reset fills again:
        // YearRep and Closing with one row each, Terr with the areas and PartyDet with the opening
        // entries.
        for (const QString& table : DataSetting::emptiedTables())
            if (!QStringList({"YearRep", "Closing", "Terr", "PartyDet"}).contains(table))
                QVERIFY2(countOf(ws, "select count(*) from " + table) == 0, qPrintable(table));
        QCOMPARE(ws.db().value("select valu from info where nbr=3").toString(), QString("0"));
        // What the reset never touches.
        QCOMPARE(countOf(ws, "select count(*) from Salesman"), 1);
        QCOMPARE(countOf(ws, "select count(*) from salemansale"), 1);
        QCOMPARE(countOf(ws, "select count(*) from PerOrder"), 1);

        // The administrator password, the question naming what goes, then the success.
        const QList<ScriptedPrompter::Call>& calls = ws.prompter().calls();
        // Exactly three calls: the password input, the question and the success message; a second
        // question or a warning would break the count.
        QCOMPARE(calls.size(), 3);
        QVERIFY(calls[0].isInput);
        QCOMPARE(calls[1].title, QString("Data Changes"));
        QCOMPARE(calls[1].buttons, Prompter::Buttons::YesNo);
        // The question preselects No, so pressing Enter alone changes nothing.
        QCOMPARE(calls[1].preselected, Prompter::Answer::No);
        for (const char* named :
             {"invoices", "stock cards", "cash in hand", "expenses",
              "Every customer balance becomes 0.", "The present stock becomes the opening stock."})
            QVERIFY2(calls[1].text.contains(named), named);
        QCOMPARE(calls[2].text, QString("Task completed successfully"));
        QCOMPARE(calls[2].title, QString("Data Changes"));
        QCOMPARE(calls[2].icon, Prompter::Icon::Information);
        // The checked copy holds the shop as it was.
        const QStringList copies = QDir(ws.session().folders().changeCopies())
                                       .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // One checked copy folder was made, and the question names the folder where it lies.
        QCOMPARE(copies.size(), 1);
        QVERIFY(calls[1].text.contains(ws.session().folders().changeCopies()));
    }

    // What the shop owes a party, or is owed, stays as the account's opening entry, as the
    // closing keeps it; a recomputed account keeps it.
    void keptPayablesKeepAnOpeningEntry() {
        TestWorkstation ws;
        openSettingShop(ws);
        QVERIFY(runSetting(ws, Choices()));
        // Each nonzero payable gets one entry numbered 1 on the clock's date: 300 is a debit with
        // balance 300, and -40.5 is a credit of 40.5 with balance -40.5.
        QSqlQuery entries =
            ws.db().run("select accno, sno, Dat, Detail, Curramt, Debit, credit, Bal from PartyDet "
                        "order by accno");
        QStringList found;
        while (entries.next()) {
            QStringList row;
            for (int i = 0; i < 8; ++i)
                row << entries.value(i).toString();
            found << row.join('|');
        }
        entries.finish();
        QCOMPARE(found, QStringList({"1|1|2025-03-14|Opening Balance|0|300|0|300",
                                     "2|1|2025-03-14|Opening Balance|0|0|40.5|-40.5"}));
        // Recomputing each account from its entries gives back the same balance, and topay keeps
        // the signed amount.
        QCOMPARE(AccountBalances(ws.db()).recalcPartyAccount(1), 300.0);
        QCOMPARE(AccountBalances(ws.db()).recalcPartyAccount(2), -40.5);
        QCOMPARE(ws.db().value("select Amt from topay where accno=2").toDouble(), -40.5);
    }

    // The opening stock keeps the loose units: a recount with no movements since gives each
    // item the packs and loose units it had.
    void keptStockKeepsItsLooseUnitsThroughARecount() {
        TestWorkstation ws;
        openSettingShop(ws);
        QVERIFY(runSetting(ws, Choices()));
        // With no movements since the reset, a recount rebuilds each item from its opening alone,
        // so the packs and loose units match those set in fillSettingShop.
        for (const char* code : {"A1", "B1", "C1"})
            QVERIFY(StockRecount(ws.session()).recount(code));
        QSqlQuery items = ws.db().run("select Itemcode, Stock, strp from stock order by Itemcode");
        QStringList found;
        while (items.next())
            found << QString("%1 %2+%3")
                         .arg(items.value(0).toString(), items.value(1).toString(),
                              items.value(2).toString());
        items.finish();
        QCOMPARE(found, QStringList({"A1 5+3", "B1 2+0", "C1 0+7"}));
    }

    // A shop made before the items kept their opening loose units gains the column, on either
    // engine, keeping its items; a second start changes nothing.
    void anOlderShopGainsTheOpeningLooseUnits() {
        TestWorkstation ws;
        openSettingShop(ws);
        const Database db = ws.db();
        // The column is dropped on either engine; on a server the statement goes through
        // runAsWritten.
        if (TestWorkstation::onServer())
            db.runAsWritten("alter table stock drop column opstrp");
        else
            db.run("alter table stock drop column opstrp");
        QVERIFY(!TableColumns::of(db, "stock").contains("opstrp"));
        // Two calls, yet the column is added once, and the rows already there get null in it.
        DataFileSchema::addMissingColumns(db);
        DataFileSchema::addMissingColumns(db);
        QCOMPARE(TableColumns::of(db, "stock").count("opstrp"), 1);
        QCOMPARE(countOf(ws, "select count(*) from stock where opstrp is null"), 3);
        // The reset fills opstrp from strp: 3+0+7=10.
        QVERIFY(runSetting(ws, Choices()));
        QCOMPARE(countOf(ws, "select sum(opstrp) from stock"), 10);
    }

    // Expected results for each box changed alone. The Customers row keeps only the three
    // counter-sale accounts and so only area 0 TOWN. Company keeps company 1. Party removes the
    // parties and their entries. The party balance box keeps all three parties but writes no
    // opening entries. Packs are 5+2+0=7 unless the stock goes or becomes zero.
    void boxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<long long>("items");
        QTest::addColumn<long long>("customers");
        QTest::addColumn<long long>("companies");
        QTest::addColumn<long long>("parties");
        QTest::addColumn<long long>("partyEntries");
        QTest::addColumn<long long>("packs");
        QTest::addColumn<QStringList>("areaList");
        const QStringList all{"0 TOWN", "2 LAHORE", "3 KARACHI", "4 MULTAN"};
        QTest::newRow("Stock") << "Stock" << 0LL << 7LL << 3LL << 3LL << 2LL << 0LL << all;
        QTest::newRow("Customers")
            << "Customers" << 3LL << 3LL << 3LL << 3LL << 2LL << 7LL << QStringList{"0 TOWN"};
        QTest::newRow("Company") << "Company" << 3LL << 7LL << 1LL << 3LL << 2LL << 7LL << all;
        QTest::newRow("Party") << "Party" << 3LL << 7LL << 3LL << 0LL << 0LL << 7LL << all;
        QTest::newRow("Salesman") << "Salesman" << 3LL << 7LL << 3LL << 3LL << 2LL << 7LL << all;
        QTest::newRow("customers' balance")
            << "Delete the Customers balance" << 3LL << 7LL << 3LL << 3LL << 2LL << 7LL << all;
        QTest::newRow("party balance")
            << "Delete the party payments balance" << 3LL << 7LL << 3LL << 3LL << 0LL << 7LL << all;
        QTest::newRow("stock zero")
            << "Make the stock quantity zero" << 3LL << 7LL << 3LL << 3LL << 2LL << 0LL << all;
    }

    // Each box changed alone from how the window opens it.
    void boxes() {
        QFETCH(QString, box);
        QFETCH(long long, items);
        QFETCH(long long, customers);
        QFETCH(long long, companies);
        QFETCH(long long, parties);
        QFETCH(long long, partyEntries);
        QFETCH(long long, packs);
        QFETCH(QStringList, areaList);
        Choices choices;
        // The box caption picks one field of Choices; anything not matched falls to the last
        // branch, "Make the stock quantity zero".
        if (box == "Stock")
            choices.keepStock = false;
        else if (box == "Customers")
            choices.keepCustomers = false;
        else if (box == "Company")
            choices.keepCompany = false;
        else if (box == "Party")
            choices.keepParty = false;
        else if (box == "Salesman")
            choices.keepSalesman = false;
        else if (box == "Delete the Customers balance")
            choices.clearCustomerBalances = true;
        else if (box == "Delete the party payments balance")
            choices.clearPartyBalances = true;
        else
            choices.zeroStock = true;
        TestWorkstation ws;
        openSettingShop(ws);
        QVERIFY(runSetting(ws, choices));
        QCOMPARE(countOf(ws, "select count(*) from stock"), items);
        QCOMPARE(countOf(ws, "select count(*) from customer"), customers);
        QCOMPARE(countOf(ws, "select count(*) from Company"), companies);
        QCOMPARE(countOf(ws, "select count(*) from topay"), parties);
        QCOMPARE(countOf(ws, "select count(*) from PartyDet"), partyEntries);
        QCOMPARE(countOf(ws, "select coalesce(sum(Stock), 0) from stock"), packs);
        QCOMPARE(areas(ws), areaList);
        // Whatever the boxes say: the counter-sale accounts and company 1 stay, every
        // customer balance is 0, the stock's opening equals its present stock.
        QCOMPARE(countOf(ws, "select count(*) from customer where accno<4 and Terr=0"), 3);
        QCOMPARE(countOf(ws, "select count(*) from Company where SNO=1"), 1);
        QCOMPARE(countOf(ws, "select count(*) from customer where Balance<>0"), 0);
        QCOMPARE(countOf(ws, "select count(*) from stock where opstock<>Stock or opstrp<>strp"), 0);
        QCOMPARE(countOf(ws, "select count(*) from Salesman"), 1);
        // A zeroed stock also clears the loose units and the opening packs.
        if (choices.zeroStock)
            QCOMPARE(countOf(ws, "select count(*) from stock where strp<>0 or opstock<>0"), 0);
        // Clearing party balances sets every remaining party amount to 0.
        if (choices.clearPartyBalances)
            QCOMPARE(countOf(ws, "select count(*) from topay where Amt<>0"), 0);
    }

    // A failure anywhere, in the copy or in the reset, leaves every table as it was and
    // says so; nothing is said done.
    void aFaultAnywhereChangesNothing() {
        // The loop fails statement 1, then 2, and so on, each in a separate run of the same
        // command, until a run never reaches the failing statement; that run went to its end and
        // must report success.
        TestWorkstation ws;
        openSettingShop(ws);
        const QStringList before = everyRow(ws);
        DataSetting setting(ws.session());
        QVERIFY(setting.unlock(""));
        Choices choices;
        choices.clearPartyBalances = true;
        choices.zeroStock = true;
        int faults = 0;
        for (int statement = 1;; ++statement) {
            // The cap of 2000 statements ends the test if the command never gets past the injected
            // faults.
            QVERIFY2(statement < 2000, "the command never ran to its end");
            ws.prompter().clear();
            // Each run asks for the administrator password again, so one input is queued for every
            // try.
            ws.prompter().queueInput(QString(Admin));
            const FaultedRun run =
                runFailingAt(ws.session(), statement, [&] { return setting.makeChanges(choices); });
            if (!run.reached) {
                QVERIFY(run.ran);
                QCOMPARE(ws.prompter().last().text, QString("Task completed successfully"));
                break;
            }
            ++faults;
            // A fault injected at a rollback keeps the statement from the engine, so the
            // transaction stays open; the reset must not run inside it.
            if (ws.db().inTransaction())
                ws.db().run("rollback");
            // Every faulted run must return false, show a critical message, not claim success and
            // leave every row as it was.
            QVERIFY2(!run.ran, qPrintable(QString("fault at %1").arg(statement)));
            QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
            QVERIFY(ws.prompter().last().text != "Task completed successfully");
            QVERIFY2(everyRow(ws) == before, qPrintable(QString("fault at %1").arg(statement)));
        }
        // The reset's own steps were among the faults, each named.
        QVERIFY(faults > DataSetting::steps(choices, QDate(2025, 3, 14)).size());
        // The final run that reached its end did change the data.
        QVERIFY(everyRow(ws) != before);
    }

    void namesTheStepThatFailed() {
        TestWorkstation ws;
        openSettingShop(ws);
        // Deletes from SaleTrack are refused with "disk full", so the run fails partway through
        // the emptying.
        refuseWrites(ws.db(), "keep_sale_track", "delete", "SaleTrack", "disk full");
        QVERIFY(!runSetting(ws, Choices()));
        // The message names the failing step; invoice and YearRep keeping their rows shows the
        // steps already done were undone.
        QVERIFY2(ws.prompter().last().text.startsWith("Nothing was changed: emptying SaleTrack "
                                                      "failed."),
                 qPrintable(ws.prompter().last().text));
        QCOMPARE(countOf(ws, "select count(*) from invoice"), 1);
        QCOMPARE(countOf(ws, "select count(*) from YearRep"), 2);
    }

    // The typed text must be the login password twice over, compared without regard to case, since
    // the stored hash is of the upper-case login. For example "abcAbc" passes for "abc", while
    // "ABC", three copies or unequal halves fail. With no login password only an empty entry
    // passes, and "Text1" fails.
    void password_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("passes");
        QTest::newRow("twice") << "abc"
                               << "ABCABC" << true;
        QTest::newRow("twice in small letters") << "abc"
                                                << "abcAbc" << true;
        QTest::newRow("once") << "abc"
                              << "ABC" << false;
        QTest::newRow("three times") << "abc"
                                     << "ABCABCABC" << false;
        QTest::newRow("halves differ") << "abc"
                                       << "ABCABD" << false;
        QTest::newRow("odd length") << "abc"
                                    << "ABCAB" << false;
        QTest::newRow("empty for a password") << "abc"
                                              << "" << false;
        QTest::newRow("empty password, empty entry") << ""
                                                     << "" << true;
        QTest::newRow("empty password, an entry") << ""
                                                  << "AA" << false;
        QTest::newRow("the initial text") << ""
                                          << "Text1" << false;
    }

    void password() {
        QFETCH(QString, login);
        QFETCH(QString, typed);
        QFETCH(bool, passes);
        TestWorkstation ws;
        ws.createShop();
        // An empty login leaves no password line at all, rather than storing a hash of an empty
        // text.
        ws.session().kept().localPasswordLine =
            login.isEmpty() ? QString()
                            : PasswordHash::make(login.toUpper(), ws.session().passwordHashCost());
        DataSetting setting(ws.session());
        QCOMPARE(setting.unlock(typed), passes);
        QCOMPARE(setting.unlocked(), passes);
        // A failure shows exactly one message, with the title spelled as the window writes it; a
        // success shows none.
        QCOMPARE(ws.prompter().count(), passes ? 0 : 1);
        if (!passes) {
            QCOMPARE(ws.prompter().last().text, QString("Password Invalid. Can Not Allow changes"));
            QCOMPARE(ws.prompter().last().title, QString("Passwrod"));
            QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
        }
    }

    // Refused before anything is asked or copied: in old data, without the password box
    // passed, with a wrong administrator password, or answered No.
    void refusals_data() {
        // Each row names one way of refusing and a piece of the text the last prompt must contain.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("said");
        QTest::newRow("old data") << "old data" << OldDataMessage::Text;
        QTest::newRow("password box") << "password box" << DataSetting::PasswordWrong;
        QTest::newRow("administrator") << "administrator"
                                       << "Password invalid. Can not make changes";
        QTest::newRow("answered No") << "No"
                                     << "Do you want to make these changes?";
    }

    void refusals() {
        QFETCH(QString, refusal);
        QFETCH(QString, said);
        TestWorkstation ws;
        openSettingShop(ws);
        const QStringList before = everyRow(ws);
        DataSetting setting(ws.session());
        // Only the "password box" row leaves the command locked.
        if (refusal != "password box")
            QVERIFY(setting.unlock(""));
        if (refusal == "old data")
            ws.session().setOldDataMode(true);
        // Three inputs are queued so the administrator prompt can be answered again if it asks
        // more than once; "boss9" differs from Boss9 only in case.
        for (int i = 0; i < 3; ++i)
            ws.prompter().queueInput(QString(refusal == "administrator" ? "boss9" : Admin));
        if (refusal == "No")
            ws.prompter().queueAnswer(Prompter::Answer::No);
        QVERIFY(!setting.makeChanges(Choices()));
        // Old data mode is switched off before checking, so everyRow reads the file in its usual
        // mode.
        ws.session().setOldDataMode(false);
        QVERIFY2(ws.prompter().last().text.contains(said), qPrintable(ws.prompter().last().text));
        // A refused run changes no row and creates no copy folder, even when it got as far as the
        // question.
        QCOMPARE(everyRow(ws), before);
        // Nothing asked for a copy: not even the answer No.
        QVERIFY(QDir(ws.session().folders().changeCopies())
                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty());
    }
};

// QTEST_MAIN builds the application object the widgets and prompts need and runs every slot above.
QTEST_MAIN(DataSettingTest)
#include "tst_datasetting.moc"
