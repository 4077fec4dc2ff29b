// The balance sheet: its two sides and totals, the zero rows a tab click drops, the rows the
// user types, and "Refresh", which rebuilds the rows it owns and keeps the typed ones.
#include "BankShop.h"
#include "TestWorkstation.h"

#include "accounts/BalanceSheet.h"
#include "data/Database.h"
#include "data/StockValueTotal.h"
#include "invoicing/StockValue.h"

#include <QTest>

namespace {

using Side = BalanceSheet::Side;

void addCustomer(const Database& db, long long accno, const QString& name, double balance) {
    db.run("insert into customer (accno, Name, Balance) values(?,?,?)", {accno, name, balance});
}

// The counts are QVariants so a test can store an empty value in any of them.
void addItem(const Database& db, const QString& code, double perpr, double stax,
             const QVariant& stock, const QVariant& loose, const QVariant& units) {
    db.run("insert into stock (Itemcode, itemname, perpr, stax, Stock, strp, UNT) "
           "values(?,?,?,?,?,?,?)",
           {code, code, perpr, stax, stock, loose, units});
}

void addRow(const Database& db, const QString& table, const QString& code, const QString& detail,
            const QVariant& amount) {
    db.run("insert into " + table + " (Code, Detail, Amount) values(?,?,?)",
           {code, detail, amount});
}

// A shop whose sheet is out of date: customers' balances have moved since their rows were
// written, the stock and banks have values, and the user typed rows of his own.
void fill(TestWorkstation& ws) {
    const Database db = ws.db();
    addCustomer(db, 1, "COUNTER SALE", 0);
    addCustomer(db, 4, "ALI", 1500);
    addCustomer(db, 5, "O'BRIEN", -200);
    addCustomer(db, 6, "ZERO", 0);
    addItem(db, "A", 10, 1, 5, 3, 6);  // 11 * (5 + 3/6) = 60.5
    addItem(db, "B", 20, 0, 2, 4, 0);  // a pack of 0 counts as 1: 20 * (2 + 4) = 120
    addItem(db, "C", 5, 0, 0, 2, {});  // an empty pack likewise: 5 * 2 = 10
    addItem(db, "D", 8, 2, -1, 0, 10); // short stock lowers the value: -10
    // The banks' last balances, 700 and 250.25, add to the 950.25 that a refresh writes under
    // "BA".
    BankShop::addBank(db, 1, "HBL", "1");
    BankShop::addBank(db, 2, "MCB", "2");
    BankShop::addMovement(db, 1, 1, "2026-03-01", BankShop::Kind::Deposit, 1000, 1000);
    BankShop::addMovement(db, 2, 1, "2026-03-02", BankShop::Kind::Withdrawal, 300, 700);
    BankShop::addMovement(db, 3, 2, "2026-03-02", BankShop::Kind::Deposit, 250.25, 250.25);
    // Rows under a customer's account number; ALI's 1200 is behind his balance of 1500.
    addRow(db, "assets", "4", "ALI (To Rec)", 1200);
    addRow(db, "assets", "6", "ZERO (To Rec)", 50);
    addRow(db, "assets", "CAR", "Delivery van", 300000);
    // Two stock rows: code "0" as an invoice save writes it and "STK" as a refresh writes it.
    addRow(db, "assets", "0", "Total Stock", 999);
    addRow(db, "assets", "STK", "Total Stock Amount", 5);
    // Two "BA" rows, which a refresh replaces with one.
    addRow(db, "assets", "BA", "Bank Balance", 7);
    addRow(db, "assets", "BA", "Bank Balance", 8);
    addRow(db, "assets", "FD", "Fixed deposit", 0);
    addRow(db, "Liab", "1", "SUPPLIER (To pay)", 700);
    addRow(db, "Liab", "LOAN", "Bank loan", 50000);
    // A liability of 0 and one with no amount: a tab click drops the first and keeps the second.
    addRow(db, "Liab", "X", "Paid off", 0);
    addRow(db, "Liab", "Y", "Unknown", {});
}

void open(TestWorkstation& ws) {
    ws.clock().set(QDateTime(QDate(2026, 3, 15), {10, 0}));
    ws.createShop("balance sheet", fill);
}

// "code|detail|amount" of a side as the sheet holds it.
QStringList shown(const BalanceSheet& sheet, Side side) {
    QStringList rows;
    for (const BalanceSheetRow& row : sheet.rows(side))
        rows << QString("%1|%2|%3").arg(row.code, row.detail).arg(row.amount, 0, 'f', 2);
    return rows;
}

QStringList stored(const Database& db, const QString& table) {
    QStringList rows;
    for (const QVariantList& row :
         db.rows("select Code, Detail, Amount from " + table + " order by rowid"))
        rows << QString("%1|%2|%3")
                    .arg(row[0].toString(), row[1].toString(),
                         row[2].isNull() ? QString("null") : QString::number(row[2].toDouble()));
    return rows;
}

} // namespace

class BalanceSheetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bothSidesByDetailWithTheirTotals() {
        TestWorkstation ws;
        open(ws);
        BalanceSheet sheet(ws.session());
        QVERIFY(sheet.read());
        // Rows come in detail order (Bank loan, Paid off, SUPPLIER, Unknown), the empty amount
        // shown as 0.00.
        QCOMPARE(shown(sheet, Side::Liabilities),
                 (QStringList{"LOAN|Bank loan|50000.00", "X|Paid off|0.00",
                              "1|SUPPLIER (To pay)|700.00", "Y|Unknown|0.00"}));
        QCOMPARE(sheet.rows(Side::Assets).first().detail, QString("ALI (To Rec)"));
        // Assets 300000 + 1200 + 50 + 999 + 5 + 7 + 8 + 0 = 302269, liabilities 50000 + 700 =
        // 50700, net 302269 - 50700 = 251569.
        QCOMPARE(sheet.totalLines(),
                 (QStringList{" Assets          : 302269", " Liabilities     : 50700",
                              " Net Amount : 251569"}));
    }

    // A tab click: rows of 0 go from both sides; an empty amount is no 0.
    void aTabClickDropsTheZeroRows() {
        TestWorkstation ws;
        open(ws);
        BalanceSheet sheet(ws.session());
        QVERIFY(sheet.dropZeroRows());
        // FD is the only asset of 0, so the 8 asset rows become 7; ZERO's 50 stays.
        QVERIFY(!stored(ws.db(), "assets").contains("FD|Fixed deposit|0"));
        QCOMPARE(stored(ws.db(), "assets").size(), 7);
        QCOMPARE(stored(ws.db(), "Liab"), (QStringList{"1|SUPPLIER (To pay)|700",
                                                       "LOAN|Bank loan|50000", "Y|Unknown|null"}));
        QCOMPARE(sheet.rows(Side::Liabilities).size(), 3);
    }

    // "Refresh" rebuilds the customers' rows, the stock value and the banks' balance, drops
    // the invoice save's stock row that "STK" stands for, and keeps what the user typed and
    // the liabilities.
    void refreshRebuildsItsRowsAndKeepsTypedOnes() {
        TestWorkstation ws;
        open(ws);
        const QStringList liabilities = stored(ws.db(), "Liab");
        BalanceSheet sheet(ws.session());
        QVERIFY(sheet.refresh());
        // Customer rows now carry current balances (ALI 1500, O'BRIEN -200); ZERO's row, the "0"
        // stock row and the second "BA" are gone; STK is 60.5 + 120 + 10 - 10 = 180.5.
        QCOMPARE(shown(sheet, Side::Assets),
                 (QStringList{"4|ALI  ( To Rec )|1500.00", "BA|Bank Balance|950.25",
                              "CAR|Delivery van|300000.00", "FD|Fixed deposit|0.00",
                              "5|O'BRIEN  ( To Rec )|-200.00", "STK|Total Stock Amount|180.50"}));
        QCOMPARE(stored(ws.db(), "Liab"), liabilities);
        // Assets 1500 + 950.25 + 300000 + 0 - 200 + 180.5 = 302430.75, shown as 302431; net
        // 302430.75 - 50700 = 251730.75, shown as 251731.
        QCOMPARE(sheet.totalLines(),
                 (QStringList{" Assets          : 302431", " Liabilities     : 50700",
                              " Net Amount : 251731"}));
        // Twice is the same as once.
        QVERIFY(sheet.refresh());
        QCOMPARE(sheet.rows(Side::Assets).size(), 6);
        QCOMPARE(ws.prompter().count(), 0);
    }

    void theStockValue_data() {
        QTest::addColumn<double>("perpr");
        QTest::addColumn<double>("stax");
        QTest::addColumn<QVariant>("stock");
        QTest::addColumn<QVariant>("loose");
        QTest::addColumn<QVariant>("units");
        // The value is (perpr + stax) x (stock + loose / units), with units of 0 or empty taken as
        // 1 and an empty count as 0: 12 x (3 + 5/10) = 42.
        QTest::addColumn<double>("value");
        QTest::newRow("packs and loose units")
            << 10.0 << 2.0 << QVariant(3) << QVariant(5) << QVariant(10) << 42.0;
        QTest::newRow("loose units of a pack of 0 count as packs")
            << 10.0 << 0.0 << QVariant(1) << QVariant(3) << QVariant(0) << 40.0;
        QTest::newRow("an empty pack likewise")
            << 10.0 << 0.0 << QVariant(1) << QVariant(3) << QVariant() << 40.0;
        QTest::newRow("no loose units")
            << 7.5 << 0.0 << QVariant(4) << QVariant() << QVariant(12) << 30.0;
        QTest::newRow("no stock at all")
            << 7.5 << 1.0 << QVariant() << QVariant() << QVariant() << 0.0;
    }
    void theStockValue() {
        QFETCH(double, perpr);
        QFETCH(double, stax);
        QFETCH(QVariant, stock);
        QFETCH(QVariant, loose);
        QFETCH(QVariant, units);
        QFETCH(double, value);
        TestWorkstation ws;
        ws.createShop();
        addItem(ws.db(), "A", perpr, stax, stock, loose, units);
        QCOMPARE(StockValueTotal::sum(ws.db()), value);
        // The total an invoice save posts is the same figure.
        QCOMPARE(StockValueTotal::total(ws.db()), value);
    }

    // The stock is one row of the sheet whichever command wrote it last: an invoice save
    // after a refresh moves "STK" rather than adding a second stock row beside it.
    void theStockIsCountedOnce_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("none yet") << QStringList{} << QStringList{"0|Total Stock|120"};
        QTest::newRow("the invoice save's row")
            << QStringList{"0|Total Stock|5"} << QStringList{"0|Total Stock|120"};
        QTest::newRow("the refresh's row")
            << QStringList{"STK|Total Stock Amount|5"} << QStringList{"STK|Total Stock Amount|120"};
        // With two stock rows, one coded "stk", post changes neither and leaves them for a
        // refresh.
        QTest::newRow("several are left for the refresh")
            << QStringList{"0|Total Stock|5", "stk|Total Stock Amount|6"}
            << QStringList{"0|Total Stock|5", "stk|Total Stock Amount|6"};
    }
    void theStockIsCountedOnce() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        addRow(db, "assets", "CAR", "Delivery van", 1000);
        for (const QString& row : before) {
            const QStringList fields = row.split('|');
            // Each "before" text splits into code, detail and amount.
            addRow(db, "assets", fields[0], fields[1], fields[2].toDouble());
        }
        // Item A is worth (10 + 2) x 10 = 120, the figure each single stock row ends with.
        addItem(db, "A", 10, 2, 10, 0, 10);
        StockValue::post(db);
        // CAR comes first because it was inserted first and stored orders by rowid.
        QCOMPARE(stored(db, "assets"), QStringList{"CAR|Delivery van|1000"} + after);
    }

    void anInvoiceSaveAfterARefreshKeepsOneStockRow() {
        TestWorkstation ws;
        open(ws);
        BalanceSheet sheet(ws.session());
        QVERIFY(sheet.refresh());
        const double assets = sheet.totals().assets;
        // One more pack of A is worth 10 + 1 = 11, so STK moves from 180.50 to 191.50 and the
        // assets total by 11.
        ws.db().run("update stock set Stock=Stock+1 where Itemcode='A'");
        StockValue::post(ws.db());
        QVERIFY(sheet.read());
        QCOMPARE(sheet.totals().assets, assets + 11);
        QVERIFY(shown(sheet, Side::Assets).contains("STK|Total Stock Amount|191.50"));
    }

    void typedRows() {
        TestWorkstation ws;
        open(ws);
        BalanceSheet sheet(ws.session());
        QVERIFY(sheet.read());
        const std::optional<long long> cash =
            sheet.addRow(Side::Assets, "CASH", "Cash at home", "2500.50");
        QVERIFY(cash);
        QVERIFY(shown(sheet, Side::Assets).contains("CASH|Cash at home|2500.50"));
        QVERIFY(sheet.changeRow(Side::Assets, *cash, "CASH", "Cash in the safe", "-10"));
        QVERIFY(shown(sheet, Side::Assets).contains("CASH|Cash in the safe|-10.00"));
        // An empty amount saves as 0.
        QVERIFY(sheet.changeRow(Side::Assets, *cash, "CASH", "Cash in the safe", ""));
        QVERIFY(shown(sheet, Side::Assets).contains("CASH|Cash in the safe|0.00"));
        // "12,5" is not a number: the change is refused with one "Check the Number" message and
        // the row keeps its last values.
        QVERIFY(!sheet.changeRow(Side::Assets, *cash, "CASH", "Cash", "12,5"));
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Check the Number"));
        QVERIFY(shown(sheet, Side::Assets).contains("CASH|Cash in the safe|0.00"));

        const std::optional<long long> owed = sheet.addRow(Side::Liabilities, "TAX", "Tax", "90");
        QVERIFY(owed);
        QVERIFY(sheet.removeRow(Side::Liabilities, *owed));
        QVERIFY(sheet.removeRow(Side::Assets, *cash));
        // Back to the counts read from the file: 4 liabilities and 8 assets.
        QCOMPARE(sheet.rows(Side::Liabilities).size(), 4);
        QCOMPARE(sheet.rows(Side::Assets).size(), 8);

        // A typed row outlives a refresh.
        QVERIFY(sheet.addRow(Side::Assets, "GOLD", "Gold", "7000"));
        QVERIFY(sheet.refresh());
        QVERIFY(shown(sheet, Side::Assets).contains("GOLD|Gold|7000.00"));
    }

    // A customer's or a party's row is found by its code: a change keeps the code, saying so,
    // and takes the rest. A customer's row whose code was typed over before leaves at the next
    // refresh, so the customer is counted once.
    void anAccountsRowKeepsItsCode() {
        TestWorkstation ws;
        open(ws);
        const Database db = ws.db();
        // Party 1 owns the liability row coded "1".
        db.run("insert into topay (accno, Name, Amt) values (1, 'SUPPLIER', 700)");
        BalanceSheet sheet(ws.session());
        QVERIFY(sheet.read());
        // In detail order the first asset is ALI's row, coded "4".
        const long long ali = sheet.rows(Side::Assets).first().id;
        QVERIFY(sheet.changeRow(Side::Assets, ali, "47", "ALI (To Rec)", "1300"));
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text,
                 QString("This row belongs to customer 4: its code stays 4."));
        QCOMPARE(ws.prompter().last().title, QString("Balance Sheet"));
        QCOMPARE(db.rows("select Code, Amount from assets where rowid=?", {ali}),
                 (QList<QVariantList>{{"4", 1300.0}}));
        // In detail order SUPPLIER is the third liability, after Bank loan and Paid off.
        const long long supplier = sheet.rows(Side::Liabilities).at(2).id;
        QVERIFY(sheet.changeRow(Side::Liabilities, supplier, "", "SUPPLIER (To pay)", "700"));
        QCOMPARE(db.value("select Code from Liab where rowid=?", {supplier}).toString(),
                 QString("1"));
        // A typed row's code is the user's.
        const long long car = db.value("select rowid from assets where Code='CAR'").toLongLong();
        QVERIFY(sheet.changeRow(Side::Assets, car, "VAN", "Delivery van", "300000"));
        QCOMPARE(db.value("select Code from assets where rowid=?", {car}).toString(),
                 QString("VAN"));
        // The blanked party code prompted the second message; the typed row's new code went
        // through without one.
        QCOMPARE(ws.prompter().count(), 2);

        // Types over the customer's code in the file, so the refresh must drop that row and write
        // a fresh "4" row of 1500.
        db.run("update assets set Code='47' where rowid=?", {ali});
        QVERIFY(sheet.refresh());
        QCOMPARE(db.rows("select Code, Amount from assets where Detail like 'ALI%'"),
                 (QList<QVariantList>{{"4", 1500.0}}));
    }

    // Wherever a refresh or a tab click breaks, both sides are as they were and one message
    // names the data file and the cause.
    void aFailedCommandWritesNothing_data() {
        QTest::addColumn<bool>("refresh");
        QTest::newRow("refresh") << true;
        QTest::newRow("tab click") << false;
    }
    void aFailedCommandWritesNothing() {
        QFETCH(bool, refresh);
        int refused = 0;
        // Each pass starts from a fresh shop and breaks a later statement, until the command runs
        // without reaching the injected break.
        for (int statement = 1; statement < 100; ++statement) {
            TestWorkstation ws;
            open(ws);
            const QStringList before = stored(ws.db(), "assets") + stored(ws.db(), "Liab");
            BalanceSheet sheet(ws.session());
            ws.session().failStatementAfter(statement);
            const bool done = refresh ? sheet.refresh() : sheet.dropZeroRows();
            const bool reached = ws.session().injectedFaultReached();
            ws.session().failStatementAfter(0);
            // The break lay beyond the command's last statement: it must succeed with no message,
            // after at least 5 refused runs for a refresh or 2 for a tab click.
            if (!reached) {
                QVERIFY(done);
                QVERIFY(refused >= (refresh ? 5 : 2));
                QCOMPARE(ws.prompter().count(), 0);
                return;
            }
            const QString where = QString("statement %1").arg(statement);
            // Tables that changed although a statement broke mean the break came after the commit.
            if (stored(ws.db(), "assets") + stored(ws.db(), "Liab") != before) {
                QVERIFY2(done, qPrintable(where)); // the read after the commit failed
                continue;
            }
            // Otherwise the command was refused: it returns false and shows one message naming the
            // data file and the cause.
            ++refused;
            QVERIFY2(!done, qPrintable(where));
            QCOMPARE(ws.prompter().count(), 1);
            QVERIFY2(ws.prompter().last().text.contains(" was not saved: "),
                     qPrintable(ws.prompter().last().text));
            QVERIFY2(ws.prompter().last().text.contains(ws.dataFile()),
                     qPrintable(ws.prompter().last().text));
        }
        // Reached only when all 99 passes hit the injected break.
        QFAIL("the command never got through");
    }
};

QTEST_GUILESS_MAIN(BalanceSheetTest)
#include "tst_balancesheet.moc"
