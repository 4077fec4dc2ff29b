// The statements window's logic: the figures of a duration, its five printouts, the bills not
// fully paid and a customer's account summary, each over a range of dates with its year.
#include "StatementsShop.h"

#include "reports/AccountSummary.h"
#include "reports/DailySaleSummary.h"
#include "reports/PendingBillList.h"
#include "reports/Statements.h"

#include <QTest>

using namespace StatementsShop;

// Both types are declared as metatypes so that QTest::addColumn and QFETCH can carry them through
// the data-driven rows below.
Q_DECLARE_METATYPE(ReportPeriod)
Q_DECLARE_METATYPE(Statements::Report)

namespace {

// These shared periods are built once for every slot. By the titles checked below, Today from
// StatementsShop is 15 March 2026.
const ReportPeriod TodayOnly = ReportPeriod::today(Today);
// covered() cuts the month at Today, so this period runs from the 1st to the 15th, not to the
// month's end.
const ReportPeriod ThisMonth = Statements::covered(ReportPeriod::thisMonth(Today), Today);
// This explicit range ends on the 10th, which shows that each report stops at the range's end
// date.
const ReportPeriod FirstToTenth = ReportPeriod::range({2026, 3, 1}, {2026, 3, 10});

// Flattens a ReportResult into the texts a reader sees, row by row and column by column, so a
// whole table compares in one QCOMPARE. rowCount() is long long, hence the row loop's type.
QList<QStringList> shownRows(const ReportResult& rows) {
    QList<QStringList> texts;
    for (long long row = 0; row < rows.rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < rows.columns.size(); ++column)
            line << rows.text(row, column);
        texts << line;
    }
    return texts;
}

// Gives one text per column: the total text where the column is marked as totalled, and an empty
// string otherwise. This keeps positions in line with the expected totals lists.
QStringList totals(const ReportResult& rows) {
    QStringList texts;
    for (int column = 0; column < rows.columns.size(); ++column)
        texts << (rows.columns[column].total ? rows.totalText(column) : QString());
    return texts;
}

// Reduces pending bill rows to their invoice numbers in the order read, so the order
// PendingBillList::read returns is part of every comparison.
QList<long long> invoiceNumbers(const QList<PendingBillRow>& rows) {
    QList<long long> numbers;
    for (const PendingBillRow& row : rows)
        numbers << row.bill.invoiceNumber;
    return numbers;
}

} // namespace

// Each slot builds its own TestWorkstation and calls openShop. Every case therefore starts from
// the same shop data, and a change made in one slot never reaches another.
class StatementsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // covered() changes only a ThisMonth period, cutting it at Today. A date-wise range and a
    // today period come back equal to what went in.
    void thisMonthEndsToday() {
        QCOMPARE(ThisMonth, (ReportPeriod{ReportPeriod::Kind::ThisMonth, {2026, 3, 1}, Today}));
        QCOMPARE(Statements::covered(FirstToTenth, Today), FirstToTenth);
        QCOMPARE(Statements::covered(TodayOnly, Today), TodayOnly);
    }

    // Each row pairs a period with its summary title and the Gross, Return and Net rows. Net is
    // Gross minus Return in both number columns, e.g. 1000 − 200 = 800 and 150 − 30 = 120.
    void summaryOfADuration_data() {
        QTest::addColumn<ReportPeriod>("period");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<QStringList>>("rows");
        // The return's amount is already net of its discount share: 200, not 195.
        QTest::newRow("today") << TodayOnly << "Today Sale ( 15 - 03 - 2026 )"
                               << QList<QStringList>{{"Gross", "1000.00", "150.00"},
                                                     {"Return", "200.00", "30.00"},
                                                     {"Net", "800.00", "120.00"}};
        // Last year's March and February stay out; a return invoice is no sale.
        QTest::newRow("this month") << ThisMonth << "This month Sale ( March, 2026 )"
                                    << QList<QStringList>{{"Gross", "1600.00", "230.00"},
                                                          {"Return", "200.00", "30.00"},
                                                          {"Net", "1400.00", "200.00"}};
        // From the 1st to the 10th only the 10th's sales count: 600 and 80. No return falls in the
        // range, so Net equals Gross.
        QTest::newRow("date wise") << FirstToTenth << "Sale of Date ( 01-03-2026  To 10-03-2026 )"
                                   << QList<QStringList>{{"Gross", "600.00", "80.00"},
                                                         {"Return", "0.00", "0.00"},
                                                         {"Net", "600.00", "80.00"}};
        // A one-day range with nothing recorded still yields all three rows, each at 0.00, rather
        // than an empty table.
        QTest::newRow("a day without sales")
            << ReportPeriod::range({2026, 3, 14}, {2026, 3, 14})
            << "Sale of Date ( 14-03-2026  To 14-03-2026 )"
            << QList<QStringList>{
                   {"Gross", "0.00", "0.00"}, {"Return", "0.00", "0.00"}, {"Net", "0.00", "0.00"}};
    }

    // The title depends on the period alone. The rows come from figures() reading the database,
    // then summaryRows() turning the figures into text.
    void summaryOfADuration() {
        QFETCH(ReportPeriod, period);
        QFETCH(QString, title);
        QFETCH(QList<QStringList>, rows);
        TestWorkstation ws;
        openShop(ws);
        QCOMPARE(Statements::summaryTitle(period), title);
        QCOMPARE(DailySaleSummary::summaryRows(Statements::figures(ws.db(), period)), rows);
    }

    // A stored date that carries a time of day still falls into today's period. Moving invoice 1
    // to 18:40 and the returns to 18:41 leaves the totals at 1000 and 200, as in the today row
    // above.
    void summaryCountsADateWithItsTime() {
        TestWorkstation ws;
        openShop(ws);
        ws.db().run("update invpar set dat='2026-03-15 18:40:00' where invno=1");
        ws.db().run("update Return set dat='2026-03-15 18:41:00'");
        const SaleFigures figures = Statements::figures(ws.db(), TodayOnly);
        QCOMPARE(figures.sale, 1000.0);
        QCOMPARE(figures.returnSale, 200.0);
    }

    // Each row names the printout, its period, the layout name its description must carry, the
    // rows shown and the per-column totals. A total is empty where a column is not totalled.
    void printouts_data() {
        QTest::addColumn<Statements::Report>("report");
        QTest::addColumn<ReportPeriod>("period");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("totals");
        using R = Statements::Report;
        // A return invoice counts against the sale.
        QTest::newRow("profit wise sale")
            << R::ProfitWiseSale << TodayOnly << "SaleRep"
            << QList<QStringList>{{"-1", "15-03-2026", "AKRAM TRADERS", "-200.00", "0.00",
                                   "-200.00", "-30.00"},
                                  {"1", "15-03-2026", "AKRAM TRADERS", "1000.00", "10.00",
                                   "1000.00", "150.00"}}
            << QStringList{"", "", "", "800.00", "10.00", "800.00", "120.00"};
        // A line back whole counts no profit; a return invoice's line counts against.
        QTest::newRow("sale report")
            << R::SaleReport << ThisMonth << "TotSale"
            << QList<QStringList>{{"10-03-2026", "2", "O1", "ORS", "5", "0.00", "0.00"},
                                  {"10-03-2026", "2", "V1", "VITAMIN C", "5", "500.00", "50.00"},
                                  {"10-03-2026", "3", "O1", "ORS", "1", "100.00", "10.00"},
                                  {"15-03-2026", "-1", "P1", "PANADOL", "0", "-200.00", "-30.00"},
                                  {"15-03-2026", "1", "P1", "PANADOL", "6", "610.00", "95.00"},
                                  {"15-03-2026", "1", "B1", "BRUFEN", "4", "400.00", "65.00"}}
            << QStringList{"", "", "", "", "", "1410.00", "190.00"};
        // This printout totals its fifth, sixth and last columns: 5 + 10 = 15, 0 + 2 = 2 and
        // 450.50 + 1000.00 = 1450.50.
        QTest::newRow("purchase report")
            << R::PurchaseReport << ThisMonth << "PurchRep"
            << QList<QStringList>{{"10-03-2026", "2", "CBRU", "BRUFEN", "5", "0", "10.00", "1.00",
                                   "2.00", "450.50"},
                                  {"15-03-2026", "1", "CPAN", "PANADOL", "10", "2", "10.00", "1.00",
                                   "2.00", "1000.00"}}
            << QStringList{"", "", "", "", "15", "2", "", "", "", "1450.50"};
        // The sale return printout totals no column, so every expected total text is empty.
        QTest::newRow("sale return")
            << R::SaleReturn << ThisMonth << "rptStockRet"
            << QList<QStringList>{{"10-03-2026", "2", "8", "NADEEM", "O1", "ORS", "5"},
                                  {"15-03-2026", "-1", "7", "AKRAM TRADERS", "P1", "PANADOL", "2"}}
            << QStringList{"", "", "", "", "", "", ""};
        // From the 1st to the 10th only the return of the 10th falls inside, so its single row is
        // also its own total.
        QTest::newRow("purchase return")
            << R::PurchaseReturn << FirstToTenth << "rptPerRet"
            << QList<QStringList>{{"10-03-2026", "1", "CBRU", "BRUFEN", "1", "0", "10.00", "1.00",
                                   "2.00", "90.25"}}
            << QStringList{"", "", "", "", "1", "0", "", "", "", "90.25"};
    }

    // Follows one printout through the same steps a shown report takes: describe, read with the
    // description's defaults, choose the layout, then build the document. An empty
    // unboundControls() list means every control in the layout was matched.
    void printouts() {
        QFETCH(Statements::Report, report);
        QFETCH(ReportPeriod, period);
        QFETCH(QString, layout);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, totals);
        TestWorkstation ws;
        openShop(ws);
        // Statements::report only describes the printout. Nothing is read until read() is given a
        // database and parameters.
        const ReportDescription description = Statements::report(report, period);
        QCOMPARE(description.name, layout);
        const ReportResult read = description.read(ws.db(), description.defaults);
        QCOMPARE(shownRows(read), rows);
        QCOMPARE(::totals(read), totals);
        // layoutFor takes the rows already read, so read() has to come first.
        const ReportLayout printed = description.layoutFor(ws.db(), description.defaults, read);
        QCOMPARE(printed.name(), layout);
        QCOMPARE(printed.unboundControls(), QStringList());
        const ReportDocument document =
            description.document(ws.db(), description.defaults, read, ws.clock());
        QCOMPARE(document.text("LbComp"), QString("CITY PHARMACY"));
        // One document row is expected per row read, so the printed row count follows the data.
        QCOMPARE(document.rowCount(), int(rows.size()));
    }

    // Each row names a printout, a period, one control in its document and the exact caption,
    // spacing included, that the control must show.
    void printoutCaptions_data() {
        QTest::addColumn<Statements::Report>("report");
        QTest::addColumn<ReportPeriod>("period");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        using R = Statements::Report;
        // The profit report's date line spells a single day with spaced numeric parts.
        QTest::newRow("a day's date line") << R::ProfitWiseSale << TodayOnly << "LbDate"
                                           << "Dated : 15 - 03 - 2026";
        QTest::newRow("a month's date line")
            << R::SaleReport << ThisMonth << "LbDate"
            << "Starting Dated : 01 - 03 - 2026      Ending Date : 15 - 03 - 2026";
        QTest::newRow("group") << R::PurchaseReport << TodayOnly << "LbGroup"
                               << "Group :";
        QTest::newRow("the sale report's note")
            << R::SaleReport << TodayOnly << "LbNote"
            << "Please Not: Over all invoice discount is not deducted from this report.";
        // The sale return date line has two forms: one date for today, and a From/To pair for a
        // range. Both use a month abbreviation, not the numeric month of the other printouts.
        QTest::newRow("a day's returns") << R::SaleReturn << TodayOnly << "Label11"
                                         << "On Date : 15-Mar-2026";
        QTest::newRow("a range's returns") << R::SaleReturn << FirstToTenth << "Label11"
                                           << "From :01-Mar-2026   To : 10-Mar-2026";
        QTest::newRow("the purchase return's total caption")
            << R::PurchaseReturn << TodayOnly << "LbTotal"
            << "TOTAL :";
        // The two total captions differ in spacing, so each layout's own wording is checked.
        QTest::newRow("the profit report's total caption")
            << R::ProfitWiseSale << TodayOnly << "LbTotal"
            << "TOTAL  :";
        QTest::newRow("title") << R::PurchaseReturn << TodayOnly << "LbTitle"
                               << "PURCHASE RETURN";
    }

    // Builds the document straight from the description, the rows read and the clock, with no call
    // to layoutFor in between.
    void printoutCaptions() {
        QFETCH(Statements::Report, report);
        QFETCH(ReportPeriod, period);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        TestWorkstation ws;
        openShop(ws);
        const ReportDescription description = Statements::report(report, period);
        const ReportResult read = description.read(ws.db(), description.defaults);
        const ReportDocument document =
            description.document(ws.db(), description.defaults, read, ws.clock());
        QCOMPARE(document.text(control), caption);
    }

    // Each row names which bills to list, the period and the invoice numbers expected in order.
    // Pending leaves out bills paid in full; All keeps them.
    void pendingBills_data() {
        QTest::addColumn<PendingBillList::Range>("range");
        QTest::addColumn<ReportPeriod>("period");
        QTest::addColumn<QList<long long>>("invoices");
        using Range = PendingBillList::Range;
        // Today only invoice 1 is dated inside the period.
        QTest::newRow("today") << Range::Pending << TodayOnly << QList<long long>{1};
        // 99 of 100 received is still pending; last year's March is not this month.
        QTest::newRow("this month") << Range::Pending << ThisMonth << QList<long long>{1, 3};
        // All adds invoice 2, which the pending row just above leaves out.
        QTest::newRow("all of this month") << Range::All << ThisMonth << QList<long long>{1, 2, 3};
        // A period a year back finds only invoice 4, so the year is matched as well as the month.
        QTest::newRow("last year's march")
            << Range::Pending << ReportPeriod::range({2025, 3, 1}, {2025, 3, 31})
            << QList<long long>{4};
        // The range's end day is included: the bills of the 10th are listed, while invoice 1,
        // dated the 15th, falls outside.
        QTest::newRow("the end bounds") << Range::All << FirstToTenth << QList<long long>{2, 3};
    }

    // read() filters by range and period against the database. The comparison fixes both which
    // invoices come back and in what order.
    void pendingBills() {
        QFETCH(PendingBillList::Range, range);
        QFETCH(ReportPeriod, period);
        QFETCH(QList<long long>, invoices);
        TestWorkstation ws;
        openShop(ws);
        QCOMPARE(invoiceNumbers(PendingBillList::read(ws.db(), range, period)), invoices);
    }

    void aPendingBillAsShownAndHandedOver() {
        TestWorkstation ws;
        openShop(ws);
        const QList<PendingBillRow> rows =
            PendingBillList::read(ws.db(), PendingBillList::Range::All, ThisMonth);
        QCOMPARE(rows.size(), 3);
        // The shown texts are, in order: invoice, account, name, address, date, bill total,
        // received, and what is still owed, 1000 − 400 = 600.
        QCOMPARE(PendingBillList::texts(rows[0]),
                 (QStringList{"1", "7", "AKRAM TRADERS", "MAIN ROAD", "15 - Mar - 2026", "1000.00",
                              "400.00", "600.00"}));
        // loadable() returns a PendingBill only while something is still owed. It carries the
        // figures the row was read with.
        const std::optional<PendingBill> bill = PendingBillList::loadable(rows[0]);
        QVERIFY(bill);
        QCOMPARE(bill->invoiceNumber, 1LL);
        QCOMPARE(bill->accountNumber, 7LL);
        QCOMPARE(bill->name, QString("AKRAM TRADERS"));
        QCOMPARE(bill->billTotal, 1000.0);
        QCOMPARE(bill->received, 400.0);
        // Paid in full: nothing to hand over.
        QCOMPARE(rows[1].bill.invoiceNumber, 2LL);
        QVERIFY(!PendingBillList::loadable(rows[1]));
        // A cent short is still owed.
        PendingBillRow cents = rows[1];
        // Only this copy's received amount changes, so loadable() decides from the row's own
        // figures rather than reading the database again.
        cents.bill.received = 499.99;
        QVERIFY(PendingBillList::loadable(cents));
    }

    // find() looks a customer up by account number. It gives nullopt both for an unknown number
    // and for a number held by more than one customer.
    void customerOfAnAccount() {
        TestWorkstation ws;
        openShop(ws);
        const std::optional<AccountSummaryHolder> found = AccountSummary::find(ws.db(), 7);
        QVERIFY(found);
        QCOMPARE(found->name, QString("AKRAM TRADERS"));
        // The address line here reads LAHORE MAIN ROAD, longer than the MAIN ROAD the pending bill
        // grid shows for the same account.
        QCOMPARE(found->addressLine, QString("LAHORE MAIN ROAD"));
        QVERIFY(!AccountSummary::find(ws.db(), 99));
        // Two customers on one number name neither.
        QVERIFY(!AccountSummary::find(ws.db(), 30));
    }

    // Each row gives, for account 7, a period, the opening caption, the entries shown and the
    // closing caption. Closing follows the last entry's balance, 1200 − 400 = 800 today, or equals
    // the opening when the period has no entries.
    void accountEntries_data() {
        QTest::addColumn<ReportPeriod>("period");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("closing");
        // The balance before the period is the last entry's before it, however long ago.
        QTest::newRow("today") << TodayOnly << "OPENING BALANCE : 1200.00"
                               << QList<QStringList>{{"15 - March - 2026", "entry 4", "0.00",
                                                      "0.00", "400.00", "800"}}
                               << "Closing Balance  :  800.00";
        // The end date bounds the entries.
        QTest::newRow("first to tenth")
            << FirstToTenth << "OPENING BALANCE : 1000.00"
            << QList<QStringList>{{"05 - March - 2026", "entry 2", "0.00", "0.00", "300.00", "700"}}
            << "Closing Balance  :  700.00";
        // With no entry before February the opening is zero. Its caption has two spaces before
        // 0.00, where the other rows have one.
        QTest::newRow("no entry before")
            << ReportPeriod::range({2026, 2, 1}, {2026, 2, 28}) << "OPENING BALANCE :  0.00"
            << QList<QStringList>{{"20 - February - 2026", "entry 1", "1000.00", "0.00", "0.00",
                                   "1000"}}
            << "Closing Balance  :  1000.00";
        // Without entries the balance carries through.
        QTest::newRow("a quiet period")
            << ReportPeriod::range({2026, 3, 6}, {2026, 3, 11}) << "OPENING BALANCE : 700.00"
            << QList<QStringList>{} << "Closing Balance  :  700.00";
    }

    // The opening balance is read up to the period's start and the entries over the period. The
    // AccDetail printout must then agree with both, row count included.
    void accountEntries() {
        QFETCH(ReportPeriod, period);
        QFETCH(QString, opening);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, closing);
        TestWorkstation ws;
        openShop(ws);
        QCOMPARE(
            AccountSummary::openingCaption(AccountSummary::openingBalance(ws.db(), 7, period.from)),
            opening);
        // entries() describes the grid's read for account 7. The statement below is the printout
        // built from the customer's number, name and address.
        const ReportDescription entries = AccountSummary::entries(7, period);
        QCOMPARE(shownRows(entries.read(ws.db(), entries.defaults)), rows);

        const ReportDescription statement =
            AccountSummary::statement({7, "AKRAM TRADERS", "LAHORE MAIN ROAD"}, period);
        QCOMPARE(statement.name, QString("AccDetail"));
        const ReportResult read = statement.read(ws.db(), statement.defaults);
        QCOMPARE(read.rowCount(), rows.size());
        const ReportDocument document =
            statement.document(ws.db(), statement.defaults, read, ws.clock());
        QCOMPARE(document.text("LbOpening"), opening);
        QCOMPARE(document.text("LbClosing"), closing);
        QCOMPARE(document.text("LbName"),
                 QString("Customer Name : AKRAM TRADERS ,   Address : LAHORE MAIN ROAD"));
        QCOMPARE(document.text("LbComp"), QString("CITY PHARMACY"));
    }

    // The period line's wording follows the period's kind: a single date for today, and a From/To
    // pair for a month or a range.
    void statementPeriodLine_data() {
        QTest::addColumn<ReportPeriod>("period");
        QTest::addColumn<QString>("line");
        QTest::newRow("today") << TodayOnly << "Date : 15 - Mar - 2026";
        QTest::newRow("this month")
            << ThisMonth << "From Date : 01 - Mar - 2026       To  : 15 - Mar - 2026";
        QTest::newRow("date wise")
            << FirstToTenth << "From Date : 01 - Mar - 2026       To  : 10 - Mar - 2026";
    }

    void statementPeriodLine() {
        QFETCH(ReportPeriod, period);
        QFETCH(QString, line);
        QCOMPARE(AccountSummary::periodLine(period), line);
    }

    // A name holding a quote and a semicolon is written through a bound parameter and read back
    // unchanged by find(). The statement built from it still reads today's one entry for account
    // 7.
    void typedTextStaysAValue() {
        TestWorkstation ws;
        openShop(ws);
        ws.db().run("update customer set Name=? where accno=7", {"O'BRIEN; drop table AccDet"});
        const std::optional<AccountSummaryHolder> found = AccountSummary::find(ws.db(), 7);
        QVERIFY(found);
        QCOMPARE(found->name, QString("O'BRIEN; drop table AccDet"));
        const ReportDescription statement = AccountSummary::statement(*found, TodayOnly);
        const ReportResult read = statement.read(ws.db(), statement.defaults);
        QCOMPARE(read.rowCount(), 1LL);
    }
};

// QTEST_GUILESS_MAIN runs the slots without a widget application, since these tests call the
// report logic directly.
QTEST_GUILESS_MAIN(StatementsTest)
#include "tst_statements.moc"
