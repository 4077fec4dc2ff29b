/*
 * Checks the schema that DataFileSchema::create writes, against a layout written out by hand in
 * layout(). The cases cover every table and column name, the storage type each column gives a
 * probe value, dates kept as text, duplicate keys accepted, the self-numbering log, names in any
 * case, old ALTER statements failing without harm, lookup indexes and the plans that use them,
 * all-or-nothing creation, and addMissingColumns on older print queues. initTestCase builds the
 * schema once into prepared.db. init copies it to a fresh numbered file and opens the "schema"
 * connection on that copy, and cleanup closes it, so each case starts from the same unchanged
 * schema. Data-driven cases take one row per table or statement, so a single bad column fails only
 * its own row.
 */
#include "data/DataConnection.h"
#include "data/DataFileSchema.h"
#include "data/Database.h"
#include "data/SqlError.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The table layout as the shop's data file has it, written out by hand: table, then each
// column as "name:kind" with the exact spelling. Kinds: W whole, D decimal, T text,
// A date, F yes/no, N number of no stated kind, S engine-numbered serial.
struct LayoutTable {
    // Spelled exactly as the file must store it; tablesAreTheLayout compares the names without
    // changing their case.
    QString name;
    // Space-separated "name:kind" pairs, one kind letter each, as the comment above lists them.
    QString columns;
};

QList<LayoutTable> layout() {
    // Shared by ChngStock, chngstock2 and Chngstock3, which have one layout.
    const QString changedStock = "sn:W code:T Name:T Batch:T EXP_Date:A TP:T Retail:D stax:D "
                                 "Disc:T per:D Stock:T Bon:T strp:W UNT:W Net:T Party:W cmp:W "
                                 "compN:T";
    // Shared by LastInv, Lastinv2 and Lastinv3.
    const QString lastInvoice = "sn:W Accno:W code:T Name:T Stock:W stp:D Net:D Disc:D stax:D "
                                "Retail:D PerP:D Profit:D Batch:T compN:T";
    // The order of tables is free: every check sorts or looks up by name.
    return {
        {"info", "Nbr:W valu:T Valu2:T"},
        {"customer", "accno:W Name:T Address:T City:T Balance:D Terr:W BCat:W BcatName:T"},
        {"Company", "SNO:W Name:T"},
        {"topay", "accno:W Name:T Amt:D"},
        {"Terr", "sno:W Area:T"},
        {"Salesman", "SID:W Name:T Address:T"},
        {"Bank", "sno:W Name:T Accno:T"},
        {"Formula", "NUM:W Formula:T"},
        {"TPD", "Name:T Address:T Office:T Res:T Mob:T"},
        {"Doctor", "DSNo:W Name:T"},
        {"stock", "Itemcode:T itemname:T TradePrice:D Retail:D stp:D perpr:D stax:D Stock:W "
                  "strp:W UNT:W UNTSale:W Pack:N cmp:W Disc:D cdisc:D bonp:D Fdisc:D Batch:T "
                  "EXP_Date:A Loc:T MinQty:W form:W Grop:T opstock:W bonus:W opbonus:W "
                  "Track:F opstrp:W"},
        {"StCard", "Nbr:W sno:W dat:A Party:W Name:T Itemcode:T itemname:T Batch:T EXP_Date:A "
                   "TP:D Retail:D stax:D Disc:D cdisc:D Stock:W strp:W UNT:W Bonus:W Total:D "
                   "per:D cmp:W"},
        {"Expiry", "Itemcode:T Batch:T Exp_Date:A Qty:W exp:T ABC:A STRP:W"},
        // The stock held in each batch, and what each invoice line took of which.
        {"StockBatch", "Itemcode:T Batch:T Exp_Date:A Units:W"},
        {"BatchTake", "invno:W Nbr:W Itemcode:T Batch:T Exp_Date:A Units:W"},
        {"ChngStock", changedStock},
        {"chngstock2", changedStock},
        {"Chngstock3", changedStock},
        {"StockReturn", "Nbr:W sno:W dat:A Party:W Name:T Itemcode:T itemname:T Batch:T TP:D "
                        "Retail:D stax:D Disc:D cdisc:D Stock:W strp:W UNT:W Bonus:W Total:D "
                        "per:D cmp:W"},
        {"YesterDay", "itemcode:T itemname:T stock:W retail:D stp:D perpr:D stax:D disc:D "
                      "tradeprice:D cmp:W"},
        {"PrintInv", "sno:W Itemcode:T itemname:T Batch:T Stock:W Bonus:T TP:T Retail:T Disc:T "
                     "stax:T Gross:T DiscValue:T staxvalue:T Net:T bonsig:T discsig:T compN:T"},
        {"Summary", "part1:T N1:W Part2:T N2:W Part3:T n3:W"},
        {"invpar", "invno:W dat:A srl:T Frm:W Accno:W Name:T Address:T City:T d4:D d5:D DSC:D "
                   "BillTot:D Rec:D Sid:W compN:T Terr:W BCat:W"},
        {"invoice", "invno:W Nbr:W Itemcode:T itemname:T Qty:W Ret:W TradePrice:D Retail:D "
                    "Disc:D stax:D Net:D Profit:D per:D sepd:D totsal:D totprof:D Bonus:W "
                    "BonRet:W Batch:T cmp:W"},
        {"Return", "invno:W dat:A Accno:W Name:T Itemcode:T itemname:T Qty:W Amount:D Prof:D "
                   "sepd:D"},
        {"LastInv", lastInvoice},
        {"Lastinv2", lastInvoice},
        {"Lastinv3", lastInvoice},
        {"SaleTrack", "itemcode:T accno:W dat:A TP:D Disc:D"},
        {"PerOrder", "Itemcode:T ItemName:T Qty:W Per:W"},
        {"salemansale", "sid:W dat:A Sal:D Total:D"},
        {"PrintInv3", "itemcode:T itemname:T stock:W bonus:D net:T"},
        {"NWLog", "SNO:S InvNo:W compN:T"},
        {"RemPrint", "Sno:W LC:W NBR:W CRT:T USR:T TKN:T TKT:T"},
        {"DNumber", "DSNo:W Nbr:W dat:A Name:T Amount:D Issue:F"},
        {"AccDet", "accno:W nbr:W Dat:A Detail:T Curramt:D Credit:D Debit:D Bal:D invno:W "
                   "LOC:N"},
        {"custNet", "Accno:W Dat:A Op:D Sale:D Return:D Cash:D Loan:D Net:D"},
        {"Cash", "invno:W Accno:W Name:T dat:A Amount:D"},
        {"Loan", "Accno:W Name:T dat:A Amount:D"},
        {"PartyDet", "accno:W sno:W Nbr:W Dat:A Detail:T Curramt:D Debit:D credit:D Bal:D"},
        {"PartyNet", "Accno:W dat:A Op:D Amount:D"},
        {"CashPaid", "cardno:W Accno:W Name:T dat:A Amount:D"},
        {"PartyLoan", "Accno:W Name:T dat:A Amount:D"},
        {"CashinHand", "SNO:W Loc:W Detail:T Inv_Card:W dat:A INC:D Out:D Bal:D"},
        {"exp", "SNo:W Code:W Expression:T Detail:T dat:A Amount:D"},
        {"Assets", "Code:T Detail:T Amount:D"},
        {"Liab", "Code:T Detail:T Amount:D"},
        {"BStat", "nbr:W BSNo:W dat:A Detail:T Amount:D w_D:T Bal:D"},
        {"YearRep", "Yr:W mont:W Sale:D Profit:D csale:D cprofit:D Assets:D Liab:D Exp:D"},
        {"Closing", "sno:W DatStart:A DatEnd:A Days:W Address:T Sale:D Profit:D Stock:W "
                    "Customer:W Company:W Exp:D Assets:D Liab:D Invoices:W"},
        {"SaleSummary", "SNO:N Invno:N AccNO:N Name:T PrevB:N PrevRec:N TotB:N Disc:N Profit:N "
                        "Rec:N Bal:N CurrBalt:N"},
        {"Category", "SNO:N Name:T"},
        {"GRP", "opbal:T RecS:T SaleU:T CBal:T Ret:T NetS:T opval:N RecVal:N NSalVal:N "
                "BalVal:N"},
    };
}

// Drops the kind letters: "sn:W code:T" gives {"sn", "code"}.
QStringList layoutColumnNames(const QString& columns) {
    QStringList names;
    for (const QString& column : columns.split(' '))
        names << column.section(':', 0, 0);
    return names;
}

// The engine's complaint about a statement, or nothing when it ran; lets one refused row
// fail its own case instead of ending the run.
QString refusal(const Database& db, const QString& sql, const QVariantList& params) {
    // Catches only SqlError; any other exception still ends the run.
    try {
        db.run(sql, params);
        return {};
    } catch (const SqlError& error) {
        return error.description();
    }
}

} // namespace

class TestDataSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt calls initTestCase once, then init and cleanup around every case, including every data
    // row.
    void initTestCase();
    void init();
    void cleanup();

    void tablesAreTheLayout();
    void columns_data();
    void columns();
    void columnsKeepTheirKind_data();
    void columnsKeepTheirKind();
    void datesReadBackAsStored_data();
    void datesReadBackAsStored();
    void keysAreNotEnforced_data();
    void keysAreNotEnforced();
    void networkLogNumbersItself();
    void namesIgnoreCase();
    void upgradeFindsColumnAlreadyThere_data();
    void upgradeFindsColumnAlreadyThere();
    void upgradeColumnTypes_data();
    void upgradeColumnTypes();
    void lookupIndexes_data();
    void lookupIndexes();
    void indexesAreNotUnique();
    void lookupsUseAnIndex_data();
    void lookupsUseAnIndex();
    void createIsAllOrNothing();
    void olderFilesGainTheLaterColumns_data();
    void olderFilesGainTheLaterColumns();

private:
    QStringList storedColumns(const QString& table) const;
    QStringList columnTypes(const QString& table) const;

    QTemporaryDir dir;
    const QString connection = "schema";
    // Only initTestCase writes this file; the cases work on copies.
    QString prepared; // the schema made once; each case opens a copy of its own
    // Counter for the copies' names; each case gets data-1.db, data-2.db and so on.
    int files = 0;
};

void TestDataSchema::initTestCase() {
    QVERIFY(dir.isValid());
    prepared = dir.filePath("prepared.db");
    const DataConnection::Result result = DataConnection::create(connection, prepared);
    QVERIFY2(result.ok, qPrintable(result.error));
    const Database db(connection);
    // The schema is created once here and copied for every case, instead of being made again each
    // time.
    DataFileSchema::create(db);
    // The file alone must hold the schema once closed.
    QCOMPARE(db.value("PRAGMA wal_checkpoint(TRUNCATE)").toInt(), 0);
    DataConnection::close(connection);
}

void TestDataSchema::init() {
    // Incremented first, so the first case's copy is data-1.db.
    const QString path = dir.filePath(QString("data-%1.db").arg(++files));
    // QFile::copy refuses to overwrite an existing file, so every case needs a new name.
    QVERIFY(QFile::copy(prepared, path));
    const DataConnection::Result result = DataConnection::open(connection, path);
    QVERIFY2(result.ok, qPrintable(result.error));
}

void TestDataSchema::cleanup() {
    DataConnection::close(connection);
}

QStringList TestDataSchema::storedColumns(const QString& table) const {
    QSqlQuery query = Database(connection).run(QString("PRAGMA table_info(%1)").arg(table));
    QStringList names;
    while (query.next())
        names << query.value("name").toString();
    return names;
}

QStringList TestDataSchema::columnTypes(const QString& table) const {
    QSqlQuery query = Database(connection).run(QString("PRAGMA table_info(%1)").arg(table));
    QStringList columns;
    while (query.next())
        columns << query.value("name").toString() + ' ' + query.value("type").toString();
    return columns;
}

void TestDataSchema::tablesAreTheLayout() {
    // Excludes the engine's own tables, such as sqlite_sequence, which are not part of the layout.
    QSqlQuery query =
        Database(connection)
            .run("select name from sqlite_master where type='table' and name not like 'sqlite%'");
    QStringList stored;
    while (query.next())
        stored << query.value(0).toString();
    QStringList expected;
    for (const LayoutTable& table : layout())
        expected << table.name;
    // Both lists are sorted because sqlite_master follows the order of creation, not the order of
    // layout().
    stored.sort();
    expected.sort();
    // Exact spelling, and none of the older file's import tables.
    QCOMPARE(stored, expected);
}

void TestDataSchema::columns_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("expected");
    for (const LayoutTable& table : layout())
        QTest::newRow(qPrintable(table.name)) << table.name << layoutColumnNames(table.columns);
}

void TestDataSchema::columns() {
    QFETCH(QString, table);
    QFETCH(QStringList, expected);
    // Sorted, so only the set of names is compared and column order may differ from the layout.
    QStringList stored = storedColumns(table);
    stored.sort();
    expected.sort();
    QCOMPARE(stored, expected);
}

void TestDataSchema::columnsKeepTheirKind_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    for (const LayoutTable& table : layout())
        QTest::newRow(qPrintable(table.name)) << table.name << table.columns;
}

// Each column takes a probe value and must keep it as its kind requires: an item code
// "007" stays text, a whole number typed as "12" becomes a number, money reads back as a
// double, a date stays its ISO text.
void TestDataSchema::columnsKeepTheirKind() {
    QFETCH(QString, table);
    QFETCH(QString, columns);
    const Database db(connection);
    for (const QString& column : columns.split(' ')) {
        const QString name = column.section(':', 0, 0);
        // The kind is the first character after the colon; a kind with no letter would make at(0)
        // fail.
        const QChar kind = column.section(':', 1).at(0);
        QVariant probe;
        QString expectedType;
        QVariant expectedValue;
        // S is not probed here and falls through to default; NWLog's serial is checked in
        // networkLogNumbersItself.
        switch (kind.toLatin1()) {
        case 'W':
        case 'F':
            // Text "12" put into a column of integer affinity is stored as integer 12; a text
            // column would keep "12".
            probe = QString("12");
            expectedType = "integer";
            expectedValue = 12;
            break;
        case 'D':
            // Decimal columns must have real affinity, so text "12" is stored as 12.0, not as
            // integer 12.
            probe = QString("12");
            expectedType = "real";
            expectedValue = 12.0;
            break;
        case 'N':
            // Uses 2.5 rather than 12: whole text under numeric affinity would be stored as an
            // integer, while 2.5 must come back as real.
            probe = QString("2.5");
            expectedType = "real";
            expectedValue = 2.5;
            break;
        case 'T':
            // "007" stays "007" only in a text column; numeric affinity would store it as 7.
            probe = QString("007");
            expectedType = "text";
            expectedValue = QString("007");
            break;
        case 'A':
            // Dates must stay the ISO text they were written as.
            probe = QString("2024-05-09");
            expectedType = "text";
            expectedValue = QString("2024-05-09");
            break;
        default:
            continue;
        }
        const QString error =
            refusal(db, QString("insert into %1 (%2) values (?)").arg(table, name), {probe});
        QVERIFY2(error.isEmpty(), qPrintable(table + '.' + name + ": " + error));
        // last_insert_rowid selects the row just inserted, so each probe is read back on its own
        // even though every probe adds a row to the same table.
        QSqlQuery query =
            db.run(QString("select typeof(%2), %2 from %1 where rowid=last_insert_rowid()")
                       .arg(table, name));
        QVERIFY(query.next());
        const QString where = table + '.' + name;
        // typeof is checked as well as the value, since a value read back could match while the
        // storage type differs.
        QVERIFY2(query.value(0).toString() == expectedType,
                 qPrintable(where + " stored " + query.value(0).toString()));
        QVERIFY2(query.value(1) == expectedValue,
                 qPrintable(where + " read back " + query.value(1).toString()));
    }
}

void TestDataSchema::datesReadBackAsStored_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");
    QTest::newRow("text") << QVariant(QString("2024-05-09")) << "2024-05-09";
    // A QDate bound as a parameter must be stored as the same "2024-05-09" text.
    QTest::newRow("QDate") << QVariant(QDate(2024, 5, 9)) << "2024-05-09";
    QTest::newRow("with time") << QVariant(QString("2024-05-09 13:45:00")) << "2024-05-09 13:45:00";
}

void TestDataSchema::datesReadBackAsStored() {
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    const Database db(connection);
    // Row 1 holds the value under test; row 2 holds the next day, which the range below must leave
    // out.
    db.run("insert into CashinHand (SNO, dat) values (1, ?)", {value});
    db.run("insert into CashinHand (SNO, dat) values (2, ?)", {QString("2024-05-10")});
    QCOMPARE(db.value("select typeof(dat) from CashinHand where SNO=1").toString(), "text");
    QCOMPARE(db.value("select dat from CashinHand where SNO=1").toString(), stored);
    // Day ranges compare as text, so the next day stays outside.
    QCOMPARE(db.value("select count(*) from CashinHand where dat between ? and ?",
                      {QString("2024-05-09"), QString("2024-05-09 23:59:59")})
                 .toInt(),
             1);
}

void TestDataSchema::keysAreNotEnforced_data() {
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("YearRep month")
        << "insert into YearRep (Yr, mont, Sale) values (?, ?, ?)" << QVariantList{2024, 5, 10.0};
    QTest::newRow("customer accno")
        << "insert into customer (accno, Name) values (?, ?)" << QVariantList{1000, "Walk-in"};
    QTest::newRow("invpar invno") << "insert into invpar (invno, Accno) values (?, ?)"
                                  << QVariantList{7, 1000};
    QTest::newRow("invoice line") << "insert into invoice (invno, Nbr) values (?, ?)"
                                  << QVariantList{7, 1};
    QTest::newRow("AccDet line") << "insert into AccDet (accno, nbr) values (?, ?)"
                                 << QVariantList{1000, 3};
    QTest::newRow("info setting") << "insert into info (Nbr, valu) values (?, ?)"
                                  << QVariantList{50, "x"};
    QTest::newRow("stock item") << "insert into stock (Itemcode, itemname) values (?, ?)"
                                << QVariantList{"A1", "Panadol"};
    // The key column left null must also be accepted, twice.
    QTest::newRow("empty key") << "insert into CashinHand (SNO, Detail) values (?, ?)"
                               << QVariantList{QVariant(), "no serial yet"};
}

void TestDataSchema::keysAreNotEnforced() {
    QFETCH(QString, insert);
    QFETCH(QVariantList, values);
    const Database db(connection);
    // The same row goes in twice; a unique or primary key on these columns would refuse the second
    // one.
    for (int row = 0; row < 2; ++row) {
        const QString error = refusal(db, insert, values);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    // The third word of the insert is the table: "insert into YearRep (..." gives "YearRep".
    const QString table = insert.section(' ', 2, 2);
    QCOMPARE(db.value(QString("select count(*) from %1").arg(table)).toInt(), 2);
}

void TestDataSchema::networkLogNumbersItself() {
    const Database db(connection);
    db.run("insert into NWLog (InvNo, compN) values (?, ?)", {41, "COUNTER1"});
    db.run("insert into NWLog (InvNo, compN) values (?, ?)", {42, "COUNTER2"});
    // The first two serials in a fresh file are 1 and 2, handed out in insert order.
    QCOMPARE(db.value("select SNO from NWLog where InvNo=42").toInt(), 2);
    // A number once handed out is not handed out again, even after the log is emptied.
    db.run("delete from NWLog");
    db.run("insert into NWLog (InvNo, compN) values (?, ?)", {43, "COUNTER1"});
    // After the log is emptied the next serial is 3, not 1.
    QCOMPARE(db.value("select SNO from NWLog").toInt(), 3);
}

// The program's statements spell table and column names in mixed case.
void TestDataSchema::namesIgnoreCase() {
    const Database db(connection);
    // The same table and columns under different spellings must reach one table; the second row
    // uses invoice number -1.
    db.run("insert into INVPAR (INVNO, DAT, ACCNO) values (?, ?, ?)",
           {5, QString("2024-05-09"), 1000});
    db.run("insert into Invpar (invNo, dat, accno) values (?, ?, ?)",
           {-1, QString("2024-05-09"), 1000});
    db.run("insert into INVOICE (InvNo, NBR, ITEMCODE) values (?, ?, ?)", {5, 1, "A1"});
    QCOMPARE(db.value("select count(*) from invpar where Accno=?", {1000}).toInt(), 2);
    // A join whose qualifiers use yet other spellings must still match the invoice line.
    QCOMPARE(db.value("select invoice.itemcode from invoice,Invpar "
                      "where invpar.invno=invoice.invno and InvPar.AccNo=?",
                      {1000})
                 .toString(),
             "A1");
}

void TestDataSchema::upgradeFindsColumnAlreadyThere_data() {
    QTest::addColumn<QString>("statement");
    // Each row is named by its statement, so a failing one shows which statement it was.
    const auto add = [](const QString& statement) {
        QTest::newRow(qPrintable(statement)) << statement;
    };
    // The statements as the older program spelled them, with its mix of case and type names.
    add("Alter table info Add column Valu2 string(250)");
    for (const char* column : {"Sno Long", "LC long", "NBR Long", "CRT text(250)", "USR text(50)"})
        add(QString("alter table RemPrint add column ") + column);
    add("alter table expiry add column exp text(12)");
    add("alter table expiry add column ABC date");
    for (const char* table : {"invoice", "Lastinv", "Lastinv2", "Lastinv3"})
        add(QString("alter table %1 add column Batch text(20)").arg(QString(table)));
    for (const char* table :
         {"chngstock", "chngstock2", "chngstock3", "STOCK", "STCARD", "STOCKRETURN", "YESTERDAY"})
        add(QString("alter table %1 add column cmp number").arg(QString(table)));
    add("alter table STOCK add column Pack number");
    for (const char* column :
         {"Invno number", "SNO number", "AccNO number", "Name text(20)", "TotB number",
          "Rec number", "Bal number", "Disc number", "PrevB number", "PrevRec number",
          "Profit number", "CurrBalt number"})
        add(QString("alter table SaleSummary add column ") + column);
    add("alter table Category add column SNO number");
    add("alter table Category add column Name text(20)");
    add("alter table customer add column BCat number");
    add("alter table customer add column BcatName text(20)");
    add("alter table Invpar add column Terr number");
    add("alter table Invpar add column BCat number");
    add("alter table Invoice add column cmp number");
    for (const char* column :
         {"opbal text(10)", "RecS text(10)", "SaleU text(10)", "CBal text(10)", "Ret text(10)",
          "NetS text(10)", "opval number", "RecVal number", "NSalVal number", "BalVal number"})
        add(QString("alter table GRP add column ") + column);
    add("alter table accdet add column LOC number");
    add("alter table Stock add column MinQty long");
    add("alter table NWLog add column InvNo long");
    add("alter table NWLog add column compN text(30)");
    add("alter table Invpar add column FRM integer");
    add("alter table Stock add column LOC text(25)");
    for (const char* table : {"Stock", "Stcard", "expiry", "Chngstock", "stockReturn"})
        add(QString("alter table %1 add column STRP long").arg(QString(table)));
    for (const char* table :
         {"stock", "stCard", "Chngstock", "chngstock2", "Chngstock3", "Stockreturn"})
        add(QString("alter table %1 add column UNT Long").arg(QString(table)));
    add("Alter Table stock add column UNTSale Long");
    add("Alter Table stock add column Fdisc single");
}

// A fresh file already holds every column the upgrades add, so each of their statements
// fails as on a file upgraded before, and leaves the table as it was.
void TestDataSchema::upgradeFindsColumnAlreadyThere() {
    QFETCH(QString, statement);
    const QString table = statement.section(' ', 2, 2);
    const QStringList before = columnTypes(table);
    QVERIFY(!before.isEmpty());
    // tryRun reports the failure instead of throwing; the column already exists, so the statement
    // must fail.
    QVERIFY(!Database(connection).tryRun(statement));
    QCOMPARE(columnTypes(table), before);
}

void TestDataSchema::upgradeColumnTypes_data() {
    QTest::addColumn<QString>("type");
    // The type spellings found in the upgrade statements; each must be accepted on a column that
    // does not exist yet.
    for (const char* type : {"long", "Long", "number", "integer", "single", "date", "text(20)",
                             "string(250)", "Counter"})
        QTest::newRow(type) << QString(type);
}

void TestDataSchema::upgradeColumnTypes() {
    QFETCH(QString, type);
    const Database db(connection);
    // Scratch exists only in this case's copy of the file.
    db.run("create table Scratch (SNO INTEGER)");
    const QString statement = "alter table Scratch add column x " + type;
    // The first add succeeds; running it again must fail as a duplicate and leave the stored types
    // as they were.
    QVERIFY(db.tryRun(statement));
    const QStringList after = columnTypes("Scratch");
    QCOMPARE(storedColumns("Scratch"), QStringList({"SNO", "x"}));
    QVERIFY(!db.tryRun(statement));
    QCOMPARE(columnTypes("Scratch"), after);
}

void TestDataSchema::lookupIndexes_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    const auto add = [](const QString& table, const QStringList& columns) {
        // Rows are named like "AccDet accno,nbr".
        QTest::newRow(qPrintable(table + ' ' + columns.join(','))) << table << columns;
    };
    add("stock", {"Itemcode"});
    add("stock", {"itemname"});
    add("StCard", {"Itemcode"});
    add("Expiry", {"Itemcode"});
    add("StockBatch", {"Itemcode"});
    add("BatchTake", {"invno", "Nbr"});
    add("invoice", {"Itemcode"});
    add("invpar", {"invno"});
    add("invoice", {"invno"});
    add("Return", {"invno"});
    add("AccDet", {"accno", "nbr"});
    add("PartyDet", {"accno", "sno"});
    add("custNet", {"Accno", "Dat"});
    add("PartyNet", {"Accno", "dat"});
    add("Cash", {"Accno"});
    add("Loan", {"Accno"});
    add("CashPaid", {"Accno"});
    add("PartyLoan", {"Accno"});
    add("CashinHand", {"SNO"});
    add("StCard", {"Nbr", "sno"});
    add("StockReturn", {"Nbr", "sno"});
    add("StockReturn", {"Itemcode"});
    add("exp", {"SNo"});
    add("BStat", {"BSNo", "nbr"});
    add("info", {"Nbr"});
    for (const char* table : {"ChngStock", "chngstock2", "Chngstock3", "PrintInv", "LastInv",
                              "Lastinv2", "Lastinv3", "NWLog"})
        add(table, {"compN"});
    add("salemansale", {"sid", "dat"});
    add("invpar", {"Sid", "dat"});
    add("YearRep", {"Yr", "mont"});
    add("SaleTrack", {"itemcode", "accno"});
    for (const char* table : {"invpar", "CashinHand", "exp", "Return", "Cash", "StCard"})
        add(table, {"dat"});
}

// Some index on the table starts with these columns, so a lookup by them can use it.
void TestDataSchema::lookupIndexes() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    const Database db(connection);
    QSqlQuery list = db.run(QString("PRAGMA index_list(%1)").arg(table));
    QStringList seen;
    while (list.next()) {
        // Index names are formatted in the same way as the table names above.
        QSqlQuery info =
            db.run(QString("PRAGMA index_info(%1)").arg(list.value("name").toString()));
        QStringList indexed;
        while (info.next())
            indexed << info.value("name").toString();
        // A prefix is enough: an index on (accno, nbr, dat) serves {accno, nbr}, while one on
        // (accno) alone is shorter and does not match.
        if (indexed.mid(0, columns.size()) == columns)
            return;
        seen << indexed.join(',');
    }
    // Reached only when no index matched; lists every index found, to show what is there instead.
    QFAIL(qPrintable("no index starts with " + columns.join(',') + "; found: " + seen.join(" / ")));
}

void TestDataSchema::indexesAreNotUnique() {
    const Database db(connection);
    QSqlQuery query = db.run("select name, sql from sqlite_master where type='index'");
    int count = 0;
    while (query.next()) {
        ++count;
        // Every index is plain and named with the ix_ prefix; the plan checks below search for
        // that prefix.
        QVERIFY2(!query.value(1).toString().contains("unique", Qt::CaseInsensitive),
                 qPrintable(query.value(0).toString()));
        QVERIFY2(query.value(0).toString().startsWith("ix_"),
                 qPrintable(query.value(0).toString()));
    }
    // Guards against passing when the file holds no index at all.
    QVERIFY(count > 0);
}

void TestDataSchema::lookupsUseAnIndex_data() {
    QTest::addColumn<QString>("select");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("account lines")
        << "select * from AccDet where accno=? order by nbr" << QVariantList{1000};
    QTest::newRow("party lines, names in capitals")
        << "select * from PARTYDET where ACCNO=? order by SNO" << QVariantList{5};
    QTest::newRow("invoice lines")
        << "select * from invoice where invno=? order by Nbr" << QVariantList{-3};
    QTest::newRow("item") << "select * from stock where Itemcode=?" << QVariantList{"A1"};
    QTest::newRow("stock card") << "select * from StCard where Nbr=? order by sno"
                                << QVariantList{12};
    QTest::newRow("workstation lines")
        << "select * from ChngStock where compN=? order by sn" << QVariantList{"COUNTER1"};
    QTest::newRow("day of cash") << "select * from CashinHand where dat between ? and ?"
                                 << QVariantList{"2024-05-01", "2024-05-31"};
    QTest::newRow("month row") << "select * from YearRep where Yr=? and mont=?"
                               << QVariantList{2024, 5};
    // The highest serial must come from an index too, not from scanning the table.
    QTest::newRow("last serial") << "select max(SNO) from CashinHand" << QVariantList{};
    QTest::newRow("recount: purchases")
        << "select sum(Stock*UNT), sum(strp), sum(Bonus*UNT) from StCard where Itemcode=?"
        << QVariantList{"A1"};
    QTest::newRow("recount: purchase returns")
        << "select sum(Stock*UNT), sum(strp), sum(Bonus*UNT) from StockReturn where Itemcode=?"
        << QVariantList{"A1"};
    QTest::newRow("recount: sales")
        << "select sum(Qty), sum(Ret) from invoice where Itemcode=?" << QVariantList{"A1"};
}

void TestDataSchema::lookupsUseAnIndex() {
    QFETCH(QString, select);
    QFETCH(QVariantList, values);
    // Every EXPLAIN QUERY PLAN row carries a detail column describing one step of the plan.
    QSqlQuery plan = Database(connection).run("EXPLAIN QUERY PLAN " + select, values);
    QStringList steps;
    while (plan.next())
        steps << plan.value("detail").toString();
    const QString text = steps.join(" | ");
    // The plan must use an ix_ index, and a TEMP B-TREE would mean a sort the index did not
    // provide.
    QVERIFY2(text.contains("INDEX ix_"), qPrintable(text));
    QVERIFY2(!text.contains("TEMP B-TREE"), qPrintable(text));
}

// A file that already holds one of the tables gets none of the others: the schema is made
// whole or not at all.
void TestDataSchema::createIsAllOrNothing() {
    // A file and connection of its own, so neither prepared.db nor the case's copy is touched.
    const QString other = "schema-clash";
    const DataConnection::Result result = DataConnection::create(other, dir.filePath("clash.db"));
    QVERIFY2(result.ok, qPrintable(result.error));
    const Database db(other);
    // A table called GRP already exists, so create meets a clash partway through.
    db.run("create table GRP (opbal TEXT)");
    QVERIFY_THROWS_EXCEPTION(SqlError, DataFileSchema::create(db));
    // After the exception no transaction may be left open, and GRP must be the only object in the
    // file.
    QVERIFY(!db.inTransaction());
    QCOMPARE(db.value("select group_concat(name) from sqlite_master").toString(), "GRP");
    DataConnection::close(other);
}

void TestDataSchema::olderFilesGainTheLaterColumns_data() {
    QTest::addColumn<QString>("before"); // how the older file had the print queue
    // An empty value leaves the complete table as create made it.
    QTest::newRow("complete") << QString();
    QTest::newRow("no table") << QString("drop table RemPrint");
    QTest::newRow("before entries were taken")
        << QString("create table RemPrint (Sno INTEGER, LC INTEGER, NBR INTEGER, "
                   "CRT TEXT(250), USR TEXT(50))");
    // Lower-case names and a tkn column already added, as a file upgraded before would hold them.
    QTest::newRow("upgraded in another case")
        << QString("create table RemPrint (sno Long, lc long, nbr Long, crt text(250), "
                   "usr text(50), tkn TEXT(50))");
}

// A file of an earlier version gains the print queue's columns, keeping its waiting entry;
// preparing it again changes nothing.
void TestDataSchema::olderFilesGainTheLaterColumns() {
    QFETCH(QString, before);
    const Database db(connection);
    if (!before.isEmpty()) {
        // Every row except "complete" drops the table; only the create rows make an older one with
        // one waiting entry.
        db.run("drop table RemPrint");
        if (before.startsWith("create")) {
            db.run(before);
            db.run("insert into RemPrint (Sno, LC, NBR) values (1, 1, 7)");
        }
    }
    // The older file's table must end up with the full set of print queue columns.
    DataFileSchema::addMissingColumns(db);
    const QStringList names = storedColumns("RemPrint");
    // The first five columns are compared in order and without case, since older spellings differ.
    QCOMPARE(QStringList(names.mid(0, 5)).join(',').toLower(), QString("sno,lc,nbr,crt,usr"));
    // tkn and tkt must follow the first five, in that order.
    QCOMPARE(names.mid(5).join(',').toLower(), QString("tkn,tkt"));
    const QString schema =
        db.value("select sql from sqlite_master where name='RemPrint'").toString();
    // A second run must leave the stored definition exactly as it was.
    DataFileSchema::addMissingColumns(db);
    QCOMPARE(db.value("select sql from sqlite_master where name='RemPrint'").toString(), schema);
    if (before.startsWith("create"))
        QCOMPARE(db.value("select NBR from RemPrint where TKN is null").toInt(), 7);
}

QTEST_GUILESS_MAIN(TestDataSchema)
#include "tst_dataschema.moc"
