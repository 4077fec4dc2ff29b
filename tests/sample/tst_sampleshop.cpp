/*
 * Generates sample shops of several sizes at a fixed clock and checks the result in three ways.
 * Row counts are checked against the returned summary and the options. References between tables
 * are checked. Every running balance is recomputed line by line: the cash book, customer and party
 * accounts, and stock levels through a recount. The invoices are checked against their lines, the
 * cash book, the reorder list and the stock. Other cases cover reproducibility from the seed, the
 * check for data already in a file, parsing of the size options, and a refusal when the command
 * runs again on the same home. The helpers turn query results into strings or counts so each
 * identity is a single QCOMPARE.
 */
#include "BooksFindings.h"
#include "ProgramRun.h"
#include "TestWorkstation.h"

#include "base/Rounding.h"
#include "books/StockRecount.h"
#include "commands/CommandLine.h"
#include "data/DataConnection.h"
#include "sample/SampleShop.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Generated days end on this date. The cash book's last date must equal it.
const QDate Today(2024, 5, 9);

// Only the four sizes are set; the seed and any other field keep their defaults.
SampleShopOptions sized(int items, int customers, int parties, int days) {
    SampleShopOptions options;
    options.items = items;
    options.customers = customers;
    options.parties = parties;
    options.days = days;
    return options;
}

// The table name is joined straight into the SQL, so callers pass only the literal names used
// here.
long long count(const Database& db, const QString& table) {
    return db.value("select count(*) from " + table).toLongLong();
}

// Every row of a table, in the order written.
QStringList rowsOf(const Database& db, const QString& table) {
    QStringList rows;
    // Ordering by rowid gives the order of writing, which makes two shops built from the same seed
    // compare row by row.
    QSqlQuery query = db.run("select * from " + table + " order by rowid");
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i).toString();
        rows << values.join('|');
    }
    return rows;
}

// Only the first two columns are read and joined with '|', so the queries passed in select exactly
// a key and a value.
QStringList rowsOfQuery(const Database& db, const QString& sql) {
    QStringList rows;
    QSqlQuery query = db.run(sql);
    while (query.next())
        rows << query.value(0).toString() + '|' + query.value(1).toString();
    return rows;
}

// Walks one kind of account line by line, as a full recompute would, and checks each
// stored balance and the balance copied to the master row (0 for an account without lines).
void verifyAccounts(const Database& db, const QString& lines, const QString& order,
                    const QString& increase, const QString& decrease, const QString& master,
                    const QString& balance, bool roundedToCents) {
    // Each master row is checked, even one with no lines, and the balance column's name is
    // supplied by the caller.
    QSqlQuery accounts = db.run("select accno, " + balance + " from " + master);
    while (accounts.next()) {
        const long long accno = accounts.value(0).toLongLong();
        QSqlQuery query = db.run("select Curramt, " + increase + ", " + decrease + ", Bal from " +
                                     lines + " where accno=? order by " + order,
                                 {accno});
        // Starting at 0 means an account with no lines must show 0 on its master row.
        double carry = 0;
        while (query.next()) {
            const double curramt = query.value(0).toDouble();
            // A positive Curramt takes the place of the increase column. With Curramt 0, increase
            // 100 and decrease 30, the carry rises by 70. With Curramt 50 and decrease 20 it rises
            // by 30, and the increase column is ignored.
            carry +=
                (curramt > 0 ? curramt : query.value(1).toDouble()) - query.value(2).toDouble();
            // Rounding after every line is needed, not just at the end, because each stored line
            // balance is compared exactly.
            if (roundedToCents)
                carry = Rounding::formattedValue(carry, 2);
            // A missing line balance fails with the table and account in the message, rather than
            // reading as 0.
            QVERIFY2(!query.value(3).isNull(), qPrintable(QString("%1 %2").arg(lines).arg(accno)));
            QCOMPARE(query.value(3).toDouble(), carry);
        }
        // The master's balance must equal the carry after the account's last line.
        QCOMPARE(accounts.value(1).toDouble(), carry);
    }
}

// The invoices saved through the program's own save: headers with their lines, the cash
// book's row of each, and what they took from stock and put on the reorder list.
void verifyInvoices(const Database& db, const SampleShop::Summary& summary,
                    const SampleShopOptions& options) {
    QCOMPARE(count(db, "invpar"), summary.invoices);
    QCOMPARE(count(db, "invoice"), summary.invoiceLines);
    // Invoices exist exactly when there are both days and items, so the masters-only case must
    // have none.
    QCOMPARE(summary.invoices > 0, options.days > 0 && options.items > 0);
    // Each bill holds its net amount to the paisa: its lines' nets less the over-all discount.
    QCOMPARE(db.value("select count(*) from invpar where abs(BillTot - ((select total(Net) from "
                      "invoice where invoice.invno = invpar.invno) - coalesce(DSC, 0))) >= 0.005")
                 .toInt(),
             0);
    // Over 20 or more days, at least one bill must carry paisa, i.e. a total that is not a whole
    // number.
    if (options.days >= 20)
        QVERIFY(db.value("select count(*) from invpar where BillTot <> round(BillTot)").toInt() >
                0);
    if (options.customers > 3 && options.days >= 20)
        QVERIFY(db.value("select count(*) from invpar where Accno > 3").toInt() > 0);
    // No invoice number appears on two headers.
    QCOMPARE(db.value("select count(*) from (select invno from invpar group by invno "
                      "having count(*) > 1) twice")
                 .toInt(),
             0);
    // Every header has at least one line.
    QCOMPARE(db.value("select count(*) from invpar where invno not in (select invno from invoice)")
                 .toInt(),
             0);
    // Every line belongs to a header.
    QCOMPARE(db.value("select count(*) from invoice where invno not in (select invno from invpar)")
                 .toInt(),
             0);
    // Lines numbered 1, 2, ... within each invoice.
    QCOMPARE(db.value("select count(*) from (select invno from invoice group by invno "
                      "having min(Nbr) <> 1 or max(Nbr) <> count(*)) misnumbered")
                 .toInt(),
             0);
    // Each invoice needs a cash book row with its number in Inv_Card, a detail starting with 'Sale
    // Invoi' and the same date.
    QCOMPARE(db.value("select count(*) from invpar where not exists (select 1 from CashinHand "
                      "where Inv_Card = invpar.invno and Detail like 'Sale Invoi%' "
                      "and dat = invpar.dat)")
                 .toInt(),
             0);
    // Cash rows that carry an invoice number equal, in count, the invoices charged to accounts
    // above 3.
    QCOMPARE(db.value("select count(*) from Cash where invno > 0").toInt(),
             db.value("select count(*) from invpar where Accno > 3").toInt());
    // The reorder list holds what was sold of each item.
    QCOMPARE(rowsOfQuery(db, "select Itemcode, Qty from PerOrder order by Itemcode"),
             rowsOfQuery(db, "select Itemcode, sum(Qty) from invoice group by Itemcode "
                             "order by Itemcode"));
    // Units left are the opening and bought units less those sold; the opening loose units
    // are not kept, so the difference lies within one pack.
    QCOMPARE(db.value("select count(*) from stock s left join (select Itemcode, sum(Qty) as q "
                      "from invoice group by Itemcode) sold on sold.Itemcode = s.Itemcode "
                      "left join (select Itemcode, sum(Stock + Bonus) as q from StCard "
                      "group by Itemcode) bought on bought.Itemcode = s.Itemcode "
                      "where coalesce(sold.q, 0) - ((s.opstock + coalesce(bought.q, 0)) * s.UNT "
                      "- s.Stock * s.UNT - s.strp) not between 0 and s.UNT - 1")
                 .toInt(),
             0);
    // The number of items with Track = 1 equals the number of distinct item codes that were sold
    // or bought on a stock card.
    QCOMPARE(db.value("select count(*) from stock where Track = 1").toInt(),
             db.value("select count(*) from (select Itemcode from invoice union "
                      "select Itemcode from StCard) moved")
                 .toInt());
    // A stock card is one Nbr, while its lines are rows, so the summary's two figures count
    // different things.
    QCOMPARE(db.value("select count(distinct Nbr) from StCard").toLongLong(), summary.stockCards);
    QCOMPARE(db.value("select count(*) from StCard").toLongLong(), summary.stockCardLines);
}

} // namespace

// Registers the options type, which QTest needs before it can store it in a data column and QFETCH
// it.
Q_DECLARE_METATYPE(SampleShopOptions)

class SampleShopTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void makesAConsistentShop_data() {
        QTest::addColumn<SampleShopOptions>("options");
        // Arguments run items, customers, parties, days.
        QTest::newRow("small shop") << sized(50, 10, 5, 20);
        // Enough customers for credit sales and receipts besides the invoices.
        QTest::newRow("customers who pay on account") << sized(50, 150, 5, 15);
        // Items and days still yield invoices, but there is no account to charge them to.
        QTest::newRow("no customers or parties") << sized(5, 0, 0, 3);
        // Zero days: no cash movements, no invoices, no day rows.
        QTest::newRow("masters only") << sized(5, 3, 2, 0);
    }

    void makesAConsistentShop() {
        QFETCH(SampleShopOptions, options);
        TestWorkstation ws;
        ws.createShop();
        // The generator works back from this clock's date.
        ws.clock().set(QDateTime(Today, QTime(18, 0)));
        const Database db = ws.db();
        const SampleShop::Summary summary = SampleShop(ws.session(), options).generate();

        QCOMPARE(count(db, "stock"), options.items);
        QCOMPARE(db.value("select count(distinct Itemcode) from stock").toInt(), options.items);
        QCOMPARE(db.value("select count(distinct itemname) from stock").toInt(), options.items);
        QCOMPARE(count(db, "customer"), options.customers);
        QCOMPARE(count(db, "topay"), options.parties);
        // The counts of companies and areas are chosen by the generator, so they are checked
        // against its summary.
        QCOMPARE(count(db, "Company"), summary.companies);
        QCOMPARE(count(db, "Terr"), summary.areas);
        // Items point at companies and customers at areas that exist.
        QCOMPARE(db.value("select count(*) from stock where cmp not in (select SNO from Company)")
                     .toInt(),
                 0);
        QCOMPARE(db.value("select count(*) from customer where Terr not in (select sno from Terr)")
                     .toInt(),
                 0);
        QCOMPARE(count(db, "CashinHand"), summary.cashMovements);
        QCOMPARE(count(db, "AccDet"), summary.customerLines);
        QCOMPARE(count(db, "PartyDet"), summary.partyLines);
        QCOMPARE(count(db, "exp"), summary.expenses);
        QCOMPARE(summary.days, options.days);

        // Every day up to today has its cash movements, and nothing lies beyond today.
        QSqlQuery days = db.run("select count(distinct dat), min(dat), max(dat) from CashinHand");
        // The aggregate query returns one row even when CashinHand is empty.
        QVERIFY(days.next());
        QCOMPARE(days.value(0).toInt(), options.days);
        // On an empty table min and max are null, so the dates are checked only when there are
        // days.
        if (options.days > 0) {
            // The first day is Today less days-1. For 20 days that is 2024-04-20, and 20 distinct
            // dates run up to 2024-05-09.
            QCOMPARE(days.value(1).toString(),
                     Today.addDays(1 - options.days).toString(Qt::ISODate));
            QCOMPARE(days.value(2).toString(), Today.toString(Qt::ISODate));
        }
        // Dates compare as ISO text, so no customer line may be later than Today.
        QCOMPARE(
            db.value("select count(*) from AccDet where Dat > ?", {Today.toString(Qt::ISODate)})
                .toInt(),
            0);

        // Cash balances as a full recompute gives them, in posting order.
        QSqlQuery cash = db.run("select INC, Out, Bal from CashinHand order by SNO, rowid");
        // Cash is compared exactly, with no rounding, in SNO order with rowid breaking ties.
        double carry = 0;
        while (cash.next()) {
            carry = carry + cash.value(0).toDouble() - cash.value(1).toDouble();
            QCOMPARE(cash.value(2).toDouble(), carry);
        }

        verifyInvoices(db, summary, options);
        // Customers: Credit raises and Debit lowers, in nbr order, rounded to cents after each
        // line.
        verifyAccounts(db, "AccDet", "nbr, rowid", "Credit", "Debit", "customer", "Balance", true);
        // Parties: Debit raises and credit lowers, in sno order, with no rounding.
        verifyAccounts(db, "PartyDet", "sno, rowid", "Debit", "credit", "topay", "Amt", false);
        // Every identity between the tables holds: the accounts with their day rows and balance
        // sheet rows, the cash book with the movements, the stock, the invoices.
        if (options.customers >= 100)
            QVERIFY(db.value("select count(*) from Cash where invno=0").toInt() > 0);
        // The invoice save keeps a bill's total and its received amount in whole rupees: the
        // invoices' own identities are the invoicing tests' to keep.
        QStringList findings = booksFindings(db);
        // Findings about invoices are dropped; every other identity must produce no finding.
        findings.removeIf([](const QString& finding) { return finding.startsWith("Invoice's "); });
        QCOMPARE(findings, QStringList{});

        // Every item holds what a recount of its movements gives: the first day start's
        // recount changes no stock.
        const auto levels = [&] {
            // Each item becomes "code:Stock/strp", so a change in either units or loose count
            // shows.
            QStringList rows;
            QSqlQuery items = db.run("select Itemcode, Stock, strp from stock order by Itemcode");
            while (items.next())
                rows << items.value(0).toString() + ":" + items.value(1).toString() + "/" +
                            items.value(2).toString();
            return rows;
        };
        const QStringList before = levels();
        // Every item in the shop is recounted, one code at a time.
        StockRecount recount(ws.session());
        for (const QString& row : before)
            recount.recount(row.section(':', 0, 0));
        // The recount must leave every level exactly as generated.
        QCOMPARE(levels(), before);
    }

    void sameSeedMakesTheSameShop() {
        const QStringList tables{"Terr",    "Company",    "stock",    "customer",
                                 "topay",   "CashinHand", "AccDet",   "PartyDet",
                                 "exp",     "Cash",       "CashPaid", "invpar",
                                 "invoice", "PerOrder",   "StCard",   "Expiry"};
        const SampleShopOptions options = sized(40, 12, 4, 15);
        SampleShopOptions reseeded = options;
        // Only the seed differs, and a different shop must follow from it.
        reseeded.seed = options.seed + 1;

        QList<QStringList> shops;
        // Three shops on fresh workstations at the same clock: the same options twice, then the
        // reseeded ones.
        for (const SampleShopOptions& each : {options, options, reseeded}) {
            TestWorkstation ws;
            ws.createShop();
            ws.clock().set(QDateTime(Today, QTime(9, 0)));
            SampleShop(ws.session(), each).generate();
            QStringList rows;
            for (const QString& table : tables)
                rows << table << rowsOf(ws.db(), table);
            // Each table's name is followed by its rows, so an empty table still shows, and a row
            // cannot pass for another table's.
            shops << rows;
        }
        // The same seed must give identical rows in every listed table.
        QCOMPARE(shops[1], shops[0]);
        QVERIFY(shops[2] != shops[0]);
    }

    void holdsShopData_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("holds");
        // An empty statement runs nothing and stands for a new file.
        QTest::newRow("fresh file") << "" << false;
        QTest::newRow("customers only")
            << "insert into customer (accno, Name) values (1, 'D''Souza Traders')" << false;
        QTest::newRow("an item") << "insert into stock (Itemcode) values ('A1')" << true;
        QTest::newRow("a cash row") << "insert into CashinHand (SNO, INC) values (1, 5)" << true;
    }

    void holdsShopData() {
        QFETCH(QString, statement);
        QFETCH(bool, holds);
        TestWorkstation ws;
        ws.createShop();
        if (!statement.isEmpty())
            ws.db().run(statement);
        QCOMPARE(SampleShop::holdsShopData(ws.db()), holds);
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("command");
        QTest::addColumn<QList<int>>("sizes");
        using C = CommandLine::Command;
        // A default-built options object gives the sizes expected when no size is given.
        const SampleShopOptions defaults;
        const QList<int> standard{defaults.items, defaults.customers, defaults.parties,
                                  defaults.days};
        QTest::newRow("defaults") << QStringList{"shopdesk", "sample-shop"} << int(C::SampleShop)
                                  << standard;
        QTest::newRow("sizes") << QStringList{"shopdesk",  "sample-shop", "--items",
                                              "50",        "--customers", "10",
                                              "--parties", "0",           "--days",
                                              "7"}
                               << int(C::SampleShop) << QList<int>{50, 10, 0, 7};
        // For invalid arguments the sizes are not compared, so the standard list here is never
        // checked.
        QTest::newRow("negative") << QStringList{"shopdesk", "sample-shop", "--days", "-1"}
                                  << int(C::Invalid) << standard;
        QTest::newRow("not a number") << QStringList{"shopdesk", "sample-shop", "--items", "many"}
                                      << int(C::Invalid) << standard;
        // Size options are rejected with any other command.
        QTest::newRow("sizes without the command")
            << QStringList{"shopdesk", "init", "--items", "5"} << int(C::Invalid) << standard;
    }

    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, command);
        QFETCH(QList<int>, sizes);
        const CommandLine parsed = CommandLine::parse(arguments);
        QCOMPARE(int(parsed.command), command);
        // An invalid parse must carry an error text.
        if (parsed.command == CommandLine::Command::Invalid)
            QVERIFY(!parsed.error.isEmpty());
        else
            QCOMPARE((QList<int>{parsed.sampleShop.items, parsed.sampleShop.customers,
                                 parsed.sampleShop.parties, parsed.sampleShop.days}),
                     sizes);
    }

    void commandRunsOnceOnly() {
        QTemporaryDir dir;
        // --home points the run at an empty temporary directory, so the first run starts from
        // nothing.
        const QStringList arguments{"sample-shop", "--home",      dir.path(), "--items",
                                    "20",          "--customers", "5",        "--parties",
                                    "3",           "--days",      "4"};
        const ProgramRun first = ProgramRun::of(arguments);
        QCOMPARE(first.code, 0);
        // A single line of output on success. The message includes err as well, to explain a
        // failure.
        QVERIFY2(first.out.startsWith("Sample shop made: 20 items"),
                 qPrintable(first.out + first.err));
        QCOMPARE(first.out.count('\n'), 1);

        // The same home again now holds items, so the run must exit with 1, give the message on
        // err and print nothing on out.
        const ProgramRun second = ProgramRun::of(arguments);
        QCOMPARE(second.code, 1);
        QVERIFY2(second.err.contains("already holds items or cash movements"),
                 qPrintable(second.err));
        QVERIFY(second.out.isEmpty());

        // A fresh home's shop is its data file, whichever engine the other cases use.
        const QString connection = "sample-shop-command";
        // The shop is read back from the home's Data/Voz.db under its own connection name, which
        // is closed before the directory goes away.
        QVERIFY(DataConnection::open(connection, dir.path() + "/Data/Voz.db").ok);
        QCOMPARE(count(Database(connection), "stock"), 20);
        DataConnection::close(connection);
    }
};

QTEST_GUILESS_MAIN(SampleShopTest)
#include "tst_sampleshop.moc"
