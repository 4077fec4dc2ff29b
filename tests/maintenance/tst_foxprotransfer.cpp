// "Transfer FoxPro Data": an older program's .dbf tables, written here byte by byte,
// imported, then copied into the stock, customers, areas and companies in each of the three
// source layouts, all in one transaction.
#include "BooksFindings.h"
#include "DbfBytes.h"
#include "MaintenanceShop.h"
#include "RefusedWrites.h"

#include "books/AccountBalances.h"
#include "books/CustomerPosting.h"
#include "data/WriteTransaction.h"
#include "maintenance/DbfImport.h"
#include "maintenance/FoxProTransfer.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace MaintenanceShop;

namespace {

using Layout = FoxProTransfer::Layout;

// A column as "NAME:C10", "NAME:N10.2" or "NAME:D"; a date's value as yyyyMMdd.
void writeDbf(const QString& folder, const QString& table, const QStringList& columns,
              const QList<QVariantList>& rows) {
    // Each column spec is split at the colon: the first letter after it is the field type, the
    // digits up to a dot are the width, and the digits after the dot are the decimals. So
    // "P_PRICE:N10.2" gives N, 10 and 2, "ITEM_CO:C10" gives C, 10 and 0, and a "D" column always
    // gets width 8 and decimals 0.
    QList<DbfField> fields;
    for (const QString& column : columns) {
        const QString type = column.section(':', 1);
        const char kind = type.at(0).toLatin1();
        fields << DbfField{column.section(':', 0, 0).toLatin1(), kind,
                           kind == 'D' ? 8 : type.mid(1).section('.', 0, 0).toInt(),
                           type.section('.', 1).toInt()};
    }
    // Values are matched to fields by their position, so a row's values must follow the order of
    // the columns and be no more than them.
    QList<QByteArrayList> records;
    for (const QVariantList& row : rows) {
        QByteArrayList record;
        for (int c = 0; c < row.size(); ++c) {
            const DbfField& field = fields[c];
            QByteArray text;
            // A numeric value is rewritten with the field's decimals and right-justified to its
            // width, so "8.5" in an N10.2 column becomes six spaces then "8.50". Any other value
            // is taken as its Latin-1 text. A null value leaves the text empty, so the cell is
            // only what padded makes of the width.
            if (!row[c].isNull() && field.type == 'N')
                text = QByteArray::number(row[c].toDouble(), 'f', field.decimals)
                           .rightJustified(field.width, ' ');
            else if (!row[c].isNull())
                text = row[c].toString().toLatin1();
            record << padded(text, field.width);
        }
        records << record;
    }
    // The file is named after the table with a .dbf suffix, so a second write under the same name
    // in the same folder targets the same path.
    writeBytes(folder + "/" + table + ".dbf", dbfBytes(0x03, fields, records));
}

// The older program's tables of each layout: two items, two customers, a company.
void writeLayout(const QString& folder, Layout layout, bool withRows = true) {
    // With withRows false each table keeps its columns but gets no records, which is how
    // refusedSources makes a source table empty.
    const auto rows = [withRows](const QList<QVariantList>& all) {
        return withRows ? all : QList<QVariantList>{};
    };
    // The three layouts name their files and columns differently but carry the same items 101 and
    // 102, customers 11 and 12, and company 3. That is why the expected rows in
    // transfersEachLayout_data mostly match across layouts.
    switch (layout) {
    case Layout::StockCompanyCustomer:
        // Item 102 has an empty name and batch and a null expiry date, to show how the transfer
        // treats missing values; its empty name is kept unless the data test runs.
        writeDbf(folder, "stock1",
                 {"ITEM_CO:C10", "ITEM_NAME:C30", "BATCH:C10", "EXP_DATE:D", "P_PRICE:N10.2",
                  "S_PRICE:N10.2", "BONS_P:N6.2", "S_TAX:N6.2", "NET_STO:N8", "COMP_CO:N4"},
                 rows({{"101", "Zinc", "B7", "20261231", "8.5", "10.2", "0", "1.5", "40", "3"},
                       {"102", "", "", QVariant(), "2", "3", "0", "0", "5", "3"}}));
        // Customer 12 has no name, address or town, which the expected rows show as "Unknown" and
        // "ABC".
        writeDbf(folder, "Customer1", {"CUS_CO:N6", "CUS_NAME:C30", "ADDRESS:C30", "TET_NAME:C20"},
                 rows({{"11", "Ali", "Mall Road", "Lahore"}, {"12", "", "", ""}}));
        writeDbf(folder, "Supplier", {"S_NO:N4", "COMP_NAME:C30"}, rows({{"3", "Abbott"}}));
        break;
    case Layout::StockSupplierAccount:
        writeDbf(folder, "stock1",
                 {"NO:C10", "NAME:C30", "COST:N10.2", "TRADE:N10.2", "STAX:N6.2", "BL_QTY:N8",
                  "COMPANY:N4"},
                 rows({{"101", "Zinc", "8.5", "10.2", "1.5", "40", "3"},
                       {"102", "", "2", "3", "0", "5", "3"}}));
        // DEBIT_BAL carries customer 11's 250.5 into Balance. The third row has a null CODE, and
        // no customer row for it is expected after the transfer.
        writeDbf(folder, "Account",
                 {"CODE:N6", "PARTICULAR:C30", "ADDRESS1:C30", "CITY:C20", "DEBIT_BAL:N10.2"},
                 rows({{"11", "Ali", "Mall Road", "Lahore", "250.5"},
                       {"12", "", "", "", "0"},
                       {QVariant(), "No code", "", "", "9"}}));
        writeDbf(folder, "Supplier", {"SU01:N4", "SU02:C30"}, rows({{"3", "Abbott"}}));
        break;
    case Layout::StockCompCustomer:
        // In this layout BATCH is numeric and stock1 has no company column, so every item is
        // expected with cmp 0.
        writeDbf(folder, "stock1",
                 {"ST01:C10", "ST02:C30", "PRS:N10.2", "SRS:N10.2", "SH:N8", "BATCH:N6"},
                 rows({{"101", "Zinc", "8.5", "10.2", "40", "0"},
                       {"102", "", "2", "3", "5", QVariant()}}));
        writeDbf(folder, "CUSTOMER1", {"CU01:N6", "NA:C30", "ADD:C30"},
                 rows({{"11", "Ali", "Mall Road"}, {"12", "", ""}, {QVariant(), "None", ""}}));
        // CITY becomes the areas: code 2 has an empty name and code 3 a null one, and both are
        // expected as "Unknown".
        writeDbf(folder, "CITY", {"CTCODE:N4", "CTNAME:C20"},
                 rows({{"1", "Lahore"}, {"2", ""}, {"3", QVariant()}}));
        writeDbf(folder, "COMP1", {"SNO:N4", "NAME:C30"}, rows({{"3", "Abbott"}}));
        break;
    }
}

// QVERIFY2 inside a helper returns only from the helper, so a failed import is recorded but the
// calling test carries on.
void importFolder(TestWorkstation& ws, const QString& folder) {
    const DbfImport::Result imported = DbfImport(ws.session()).importFolder(folder);
    QVERIFY2(imported.ok, qPrintable(imported.message));
}

// The shop before: an item, the program's first accounts and one more, an area, a company.
void fillShop(const Database& db) {
    // The expected results keep the accounts numbered 1 and 3 and the area numbered 0. Item 900,
    // customer 40 and company 8 are expected to be gone after every layout. Area 5 remains only
    // after the first layout.
    insertRow(db, "stock", {{"Itemcode", "900"}, {"itemname", "Old item"}});
    insertRow(db, "customer", {{"accno", 1}, {"Name", "Cash"}});
    insertRow(db, "customer", {{"accno", 3}, {"Name", "Counter"}});
    insertRow(db, "customer", {{"accno", 40}, {"Name", "Old customer"}});
    insertRow(db, "Terr", {{"sno", 0}, {"Area", "None"}});
    insertRow(db, "Terr", {{"sno", 5}, {"Area", "Old area"}});
    insertRow(db, "Company", {{"SNO", 8}, {"Name", "Old company"}});
}

// The answers are queued in this order: the password, Yes to the confirmation, then test for the
// closing question about the data test. The default No stops after the transfer;
// theDataTestFollowsOnYes passes Yes.
bool transfer(TestWorkstation& ws, Layout layout, FoxProTransfer::Tables tables,
              Prompter::Answer test = Prompter::Answer::No) {
    ws.prompter().queueInput(Password);
    ws.prompter().queueAnswer(Prompter::Answer::Yes);
    ws.prompter().queueAnswer(test);
    return FoxProTransfer(ws.session()).run(layout, tables);
}

// Each row becomes one line with its values joined by '|' and nulls written as "<null>". This lets
// an expectation tell a missing value from an empty one or from blanks, such as "12|Unknown|abC|
// |0".
QStringList rowsOf(const Database& db, const QString& sql) {
    QStringList lines;
    for (const QVariantList& row : db.rows(sql)) {
        QStringList values;
        for (const QVariant& value : row)
            values << (value.isNull() ? QString("<null>") : value.toString());
        lines << values.join('|');
    }
    return lines;
}

} // namespace

class FoxProTransferTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt's test mode points the standard locations at test folders, so the tests leave a user's
    // real folders alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // In every expected stock row, Retail is TradePrice divided by 0.85, matching cdisc 15. So
    // 10.2 gives 12, and 3 gives 3.529, which the query's round makes 3.53.
    void transfersEachLayout_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("stock");
        QTest::addColumn<QStringList>("customers");
        QTest::addColumn<QStringList>("areas");
        // Itemcode, itemname, perpr, stp, TradePrice, Retail, Stock, opstock, strp, cmp, cdisc,
        // Grop, Track.
        QTest::newRow("Stock, Company, Customer")
            << int(Layout::StockCompanyCustomer)
            << QStringList{"101|Zinc|8.5|10.2|10.2|12|40|40|0|3|15|A|1",
                           "102||2|3|3|3.53|5|5|0|3|15|A|1"}
            << QStringList{"1|Cash|<null>|<null>|<null>", "3|Counter|<null>|<null>|<null>",
                           "11|Ali|Mall Road|Lahore|0", "12|Unknown|ABC| |0"}
            << QStringList{"0|None", "5|Old area"};
        // Here Track is expected null, Balance takes DEBIT_BAL, and only area 0 remains, because
        // this layout has no table of areas.
        QTest::newRow("Stock, Supplier, Account")
            << int(Layout::StockSupplierAccount)
            << QStringList{"101|Zinc|8.5|10.2|10.2|12|40|40|0|3|15|A|<null>",
                           "102||2|3|3|3.53|5|5|0|3|15|A|<null>"}
            << QStringList{"1|Cash|<null>|<null>|<null>", "3|Counter|<null>|<null>|<null>",
                           "11|Ali|Mall Road|Lahore|250.5", "12|Unknown|abC|    |0"}
            << QStringList{"0|None"};
        // Every customer is expected with the city "XYZ" and old area 5 is gone, while the CITY
        // rows become areas 1 to 3.
        QTest::newRow("Stock, Comp as Comp1, Customer")
            << int(Layout::StockCompCustomer)
            << QStringList{"101|Zinc|8.5|10.2|10.2|12|40|40|0|0|15|A|1",
                           "102||2|3|3|3.53|5|5|0|0|15|A|1"}
            << QStringList{"1|Cash|<null>|<null>|<null>", "3|Counter|<null>|<null>|<null>",
                           "11|Ali|Mall Road|XYZ|0", "12|Unknown|ABC|XYZ|0"}
            << QStringList{"0|None", "1|Lahore", "2|Unknown", "3|Unknown"};
    }
    void transfersEachLayout() {
        QFETCH(int, layout);
        QFETCH(QStringList, stock);
        QFETCH(QStringList, customers);
        QFETCH(QStringList, areas);
        TestWorkstation ws;
        openShop(ws);
        const Database db = ws.db();
        fillShop(db);
        QTemporaryDir folder;
        // The layout travels through the test data as an int and is cast back to the enum here.
        writeLayout(folder.path(), Layout(layout));
        importFolder(ws, folder.path());
        // The three flags choose stock, customers and companies in that order, as refusedSources
        // also builds them.
        QVERIFY(transfer(ws, Layout(layout), {true, true, true}));
        // With No queued as the last answer, the closing question is the last thing said, so its
        // text and title can be read from last().
        QCOMPARE(ws.prompter().last().text,
                 QString("Data Transfer complete. Do You want to apply the check tes to Data?"));
        QCOMPARE(ws.prompter().last().title, QString("Data Trasfered"));
        // Retail is rounded in the query so that a computed value such as 3.529 compares as the
        // text "3.53".
        QCOMPARE(rowsOf(db, "select Itemcode, itemname, perpr, stp, TradePrice, round(Retail, 2), "
                            "Stock, opstock, strp, cmp, cdisc, Grop, Track from stock order by "
                            "Itemcode"),
                 stock);
        QCOMPARE(rowsOf(db, "select accno, Name, Address, City, Balance from customer order by "
                            "accno"),
                 customers);
        QCOMPARE(rowsOf(db, "select sno, Area from Terr order by sno"), areas);
        QCOMPARE(rowsOf(db, "select SNO, Name from Company"), QStringList{"3|Abbott"});
    }

    // A balance brought over from the older program opens the customer's account as an entry,
    // with its day row and balance sheet row, so the next posting's recompute keeps it.
    void anImportedBalanceOpensTheAccount() {
        TestWorkstation ws;
        openShop(ws);
        // The clock is fixed so that the opening entry's date can be expected as 2026-04-02.
        ws.clock().set(QDateTime(QDate(2026, 4, 2), {9, 0}));
        const Database db = ws.db();
        fillShop(db);
        QTemporaryDir folder;
        writeLayout(folder.path(), Layout::StockSupplierAccount);
        importFolder(ws, folder.path());
        // Only customers are transferred, so the entries checked below come from the Account
        // table's balance alone.
        QVERIFY(transfer(ws, Layout::StockSupplierAccount, {false, true, false}));
        // The imported 250.5 is expected as one entry numbered 1, in Credit, with a running
        // balance of 250.5.
        QCOMPARE(rowsOf(db, "select accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal from "
                            "AccDet order by accno, nbr"),
                 QStringList{"11|1|2026-04-02|Opening Amount|0|250.5|0|250.5"});
        QCOMPARE(rowsOf(db, "select Accno, Dat, Op, Loan, Cash, Net from custNet"),
                 QStringList{"11|2026-04-02|0|250.5|0|250.5"});
        QCOMPARE(rowsOf(db, "select Code, Amount from assets"), QStringList{"11|250.5"});
        QCOMPARE(booksFindings(db), QStringList{});

        // The next posting recomputes the account from its entries: what he owed stays owed.
        WriteTransaction transaction(db);
        CustomerPosting posting(db, 11, "Ali", ws.clock().today());
        posting.receive({50.5, 0, "Cash Received from AccNo :11  Ali", "Amount Received"});
        // Receiving 50.5 from the 250.5 brought over leaves 200 to settle.
        QCOMPARE(posting.settle({0, 0, 0, 50.5}, true), 200.0);
        transaction.commit();
        // A full recompute from the entries also gives 200, which shows that the opening entry
        // counts as part of the account.
        QCOMPARE(AccountBalances(db).recalcCustomerAccount(11), 200.0);
        QCOMPARE(booksFindings(db), QStringList{});
    }

    // Yes to the last question runs the data test's corrections.
    void theDataTestFollowsOnYes() {
        TestWorkstation ws;
        openShop(ws);
        fillShop(ws.db());
        QTemporaryDir folder;
        writeLayout(folder.path(), Layout::StockCompanyCustomer);
        importFolder(ws, folder.path());
        // Only stock is transferred, and the closing question is answered Yes.
        QVERIFY(transfer(ws, Layout::StockCompanyCustomer, {true, false, false},
                         Prompter::Answer::Yes));
        QCOMPARE(ws.prompter().last().text, QString("completed and Corrected..."));
        // Item 102 came over with an empty name, as transfersEachLayout shows with No; the data
        // test's corrections name it "Unknown".
        QCOMPARE(ws.db().value("select itemname from stock where Itemcode='102'").toString(),
                 QString("Unknown"));
    }

    void refusedSources_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const int first = int(Layout::StockCompanyCustomer);
        const int third = int(Layout::StockCompCustomer);
        // Each refusal comes from one checked table, with withRows false emptying the tables of
        // the first layout that the folder holds.
        QTest::newRow("no stock") << first << "Stock" << false
                                  << "There is no sufficient stock to transfer"
                                  << "Insufficient stock";
        QTest::newRow("no customer")
            << first << "Customer" << false << "There is no  Customer to transfer"
            << "No Record";
        QTest::newRow("no company")
            << first << "Company" << false << "There is no  Company to transfer"
            << "No Record";
        // An empty table name makes all three flags false, while the tables still have rows.
        QTest::newRow("no table checked")
            << first << "" << true << "No Record Table Checked to Transfer"
            << "Tables Not Specified";
        // The second layout wants the Account table, but the folder holds only the first layout's
        // Customer1.
        QTest::newRow("another layout's tables")
            << int(Layout::StockSupplierAccount) << "Customer" << true
            << "There is no table Account for the Customer in the data file: import the older "
               "program's .dbf files first."
            << "Transfer FoxPro Data";
        // The third layout looks for ST01, while the stock1 written here has ITEM_CO.
        QTest::newRow("another layout's columns")
            << third << "Stock" << true
            << "The table stock1 has no column ST01: choose the Data Name of the older "
               "program's tables."
            << "Transfer FoxPro Data";
    }
    void refusedSources() {
        QFETCH(int, layout);
        QFETCH(QString, table);
        QFETCH(bool, withRows);
        QFETCH(QString, text);
        QFETCH(QString, title);
        TestWorkstation ws;
        openShop(ws);
        fillShop(ws.db());
        QTemporaryDir folder;
        // The tables of the first layout are what the folder holds.
        writeLayout(folder.path(), Layout::StockCompanyCustomer, withRows);
        importFolder(ws, folder.path());
        // The snapshot is taken after the import, so the comparison shows that the refused run
        // itself wrote nothing.
        const QStringList before = snapshot(ws.db());
        ws.prompter().queueInput(Password);
        // The flags come from the table name, so "Stock" gives {true, false, false} and "" gives
        // none.
        QVERIFY(
            !FoxProTransfer(ws.session())
                 .run(Layout(layout), {table == "Stock", table == "Customer", table == "Company"}));
        QCOMPARE(ws.prompter().last().text, text);
        QCOMPARE(ws.prompter().last().title, title);
        QCOMPARE(snapshot(ws.db()), before);
    }

    // The areas of the third layout must have rows too.
    void noAreasRefused() {
        TestWorkstation ws;
        openShop(ws);
        QTemporaryDir folder;
        writeLayout(folder.path(), Layout::StockCompCustomer);
        // CITY is written again with no rows after writeLayout wrote it with three, so that only
        // the areas table is empty.
        writeDbf(folder.path(), "CITY", {"CTCODE:N4", "CTNAME:C20"}, {});
        importFolder(ws, folder.path());
        ws.prompter().queueInput(Password);
        QVERIFY(!FoxProTransfer(ws.session()).run(Layout::StockCompCustomer, {false, true, false}));
        QCOMPARE(ws.prompter().last().text, QString("There is no  AREAS to transfer"));
    }

    // A write refused halfway leaves every table as it was and says why.
    void aFailureRollsEverythingBack() {
        TestWorkstation ws;
        openShop(ws);
        fillShop(ws.db());
        QTemporaryDir folder;
        writeLayout(folder.path(), Layout::StockCompanyCustomer);
        importFolder(ws, folder.path());
        // Inserts into Company are refused. The stock and customer rows this transfer writes must
        // be undone, as the snapshot comparison checks.
        refuseWrites(ws.db(), "company_refused", "insert", "Company", "disk full");
        const QStringList before = snapshot(ws.db());
        QVERIFY(!transfer(ws, Layout::StockCompanyCustomer, {true, true, true}));
        QCOMPARE(ws.prompter().last().title, QString("Error Message"));
        QVERIFY2(ws.prompter().last().text.startsWith(
                     "The transfer stopped at Company from Supplier and changed nothing"),
                 qPrintable(ws.prompter().last().text));
        QCOMPARE(snapshot(ws.db()), before);
        // After the failure no transaction may be left open on the database.
        QVERIFY(!ws.db().inTransaction());
    }
};

QTEST_MAIN(FoxProTransferTest)
#include "tst_foxprotransfer.moc"
