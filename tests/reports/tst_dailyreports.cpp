// The daily report's printouts: the day's invoice lines and a period's items, their footers
// worked from the total as shown, and the rows and total taken from the same lines.
#include "BooksFindings.h"
#include "DailySaleRows.h"
#include "RandomShopDays.h"
#include "SheetTyping.h"
#include "TestWorkstation.h"

#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "reports/DailyReportFooter.h"
#include "reports/DailyReports.h"

#include <QTest>

using namespace dailysale;

namespace {

// The fixed day the reports are asked for. fillMarch puts invoices 8 and 9 on it and invoices 7
// and 10 on the days either side of it, so a daily report of this day should print only the two
// middle invoices.
const QDate Today(2026, 3, 15);

// Reads the report's rows with its own default parameters, then builds the printout from those
// same rows and the workstation's clock. Tests that also check the rows themselves call read and
// document directly instead of using this helper.
ReportDocument printed(TestWorkstation& ws, const ReportDescription& report) {
    const ReportResult rows = report.read(ws.db(), report.defaults);
    return report.document(ws.db(), report.defaults, rows, ws.clock());
}

// Two companies, one of them listed twice, and the day's invoices with a line of a company
// that the list lacks; one invoice the day before and one the day after.
void fillMarch(const Database& db) {
    addCompany(db, 1, "GSK");
    // Company 2 is listed under two names. The daily report is still expected to print its BRUFEN
    // line once, under ABBOTT.
    addCompany(db, 2, "ABBOTT");
    addCompany(db, 2, "ABBOTT LABS");
    // Invoice 7 falls on the day before Today. The period report of the 14th to the 15th counts
    // it, and the daily report does not.
    addInvoice(db, 7, "2026-03-14", 3, {{"10", "PANADOL", 1, 1, 50, 50}});
    // Invoice 8 holds 10 PANADOL at 50 with an amount of 450.25, not 10 x 50. The report prints
    // the amount as stored, so 450.25 reaches the total.
    addInvoice(db, 8, "2026-03-15", 4,
               {{"10", "PANADOL", 1, 10, 50, 450.25}, {"20", "BRUFEN", 2, 2, 100, 200}});
    // Invoice 9 carries a time of day and still counts for the 15th. Its AUGMENTIN line names
    // company 9, which has no entry in the list. Its PANADOL line has quantity 0 and amount 0, so
    // the day's total is 450.25 + 200 + 349.75 + 0 = 1000.00.
    addInvoice(db, 9, "2026-03-15 18:40:00", 5,
               {{"30", "AUGMENTIN", 9, 1, 349.75, 349.75}, {"10", "PANADOL", 1, 0, 50, 0}});
    // Invoice 10 falls on the day after, outside both the daily report and the 14th-to-15th
    // period.
    addInvoice(db, 10, "2026-03-16", 6, {{"20", "BRUFEN", 2, 1, 100, 100}});
}

// A sheet of `quantity` of each item, saved; its net as the sheet worked it.
double saveSheet(TestWorkstation& ws, const QStringList& codes, int quantity, bool isReturn) {
    // The save flow is set on the sheet before any line is typed. The same flow then writes the
    // sheet in saving.save below.
    InvoiceSaveFlow saving(ws.session());
    InvoiceSheet sheet(ws.session());
    sheet.setSaving(&saving);
    // Each sheet is a counter sale. A return sheet is switched with toggleReturn before its lines
    // are typed.
    chooseCounterSale(sheet);
    if (isReturn)
        sheet.toggleReturn();
    for (const QString& code : codes)
        typeLine(sheet, code, quantity);
    // The net is taken from the sheet before saving. The report totals are compared with these
    // nets, so the expected figure is the sheet's own sum, not one recomputed by the test.
    const double net = sheet.figures().netAmount;
    // A sheet that does not save stops the whole run with qFatal, because every total checked
    // after it would be meaningless.
    if (!saving.save(sheet, false))
        qFatal("the sheet was not saved");
    return net;
}

} // namespace

class DailyReportsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a raw total and the footer texts it must produce: the total shown to two
    // places, 13.50% of that shown total, and the shown total less the discount. For example,
    // 1000.00 gives 135.00 and 865.00.
    void footerFromTheTotalAsShown_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("payable");
        QTest::newRow("a day of 1000.00") << 1000.0 << "1000.00"
                                          << "135.00"
                                          << "865.00";
        QTest::newRow("nothing sold") << 0.0 << "0.00"
                                      << "0.00"
                                      << "0.00";
        // 333.33 x 0.135 = 44.99955: the discount is rounded once, from the shown total.
        QTest::newRow("discount rounds up") << 333.33 << "333.33"
                                            << "45.00"
                                            << "288.33";
        // 36.996 x 0.135 = 4.99446 would give 4.99; the shown 37.00 gives 4.995, so 5.00.
        QTest::newRow("discount of the shown total") << 36.996 << "37.00"
                                                     << "5.00"
                                                     << "32.00";
    }
    void footerFromTheTotalAsShown() {
        QFETCH(double, total);
        QFETCH(QString, shown);
        QFETCH(QString, discount);
        QFETCH(QString, payable);
        // Only the total goes in. The discount rate is not a parameter, and the 13.50% is expected
        // from DailyReportFooter itself.
        const DailyReportFooter footer = DailyReportFooter::of(total);
        QCOMPARE(footer.total, shown);
        QCOMPARE(footer.discount, discount);
        QCOMPARE(footer.payable, payable);
    }

    void aDayOfAThousandPrintsItsDiscountAndNet() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        addCompany(db, 1, "GSK");
        // A single invoice with 600 + 400 = 1000, so the printed footer must show the 135.00
        // discount and the 865.00 payable of the first data row above.
        addInvoice(db, 1, "2026-03-15", 1,
                   {{"10", "PANADOL", 1, 10, 60, 600}, {"20", "BRUFEN", 1, 4, 100, 400}});
        const ReportDocument document =
            printed(ws, DailyReports::daily(Today, ws.session().workstationTag()));
        QCOMPARE(document.name, QString("rptLP"));
        QCOMPARE(document.text("Total8"), QString("1000.00"));
        QCOMPARE(document.text("LbGrandTotal"), QString("Grand Total:"));
        QCOMPARE(document.text("LbDiscountCaption"), QString("Discount @ 13.50%:"));
        QCOMPARE(document.text("LbDiscount"), QString("135.00"));
        QCOMPARE(document.text("LbPayableCaption"), QString("Net Amount Payable:"));
        QCOMPARE(document.text("LbPayable"), QString("865.00"));
        // LbTotal2 repeats the grand total. LbWorkstation shows the session's workstation tag
        // inside brackets.
        QCOMPARE(document.text("LbTotal2"), QString("1000.00"));
        QCOMPARE(document.text("LbWorkstation"), QString("[ COUNTER-1 ]"));
    }

    void theDaysLinesAndTheirTotalAreTheSameLines() {
        TestWorkstation ws;
        ws.createShop();
        fillMarch(ws.db());
        // The company name written to settings is what the printout shows as LbComp.
        SettingsStore(ws.db()).write(SettingsRow::CompanyName, "CITY MEDICAL STORE");
        const ReportDescription report = DailyReports::daily(Today, ws.session().workstationTag());
        const ReportResult rows = report.read(ws.db(), report.defaults);
        const ReportDocument document = report.document(ws.db(), report.defaults, rows, ws.clock());

        // The company missing from the list prints as unknown; the company listed twice
        // prints its line once; the evening's invoice falls on its day.
        QCOMPARE(document.rowCount(), 4);
        // Daily row columns are: the line's position in its invoice, addInvoice's fourth argument,
        // the invoice number, the item, the company, the quantity, the price and the amount. The
        // AUGMENTIN row shows "Unknown" for company 9.
        QCOMPARE(document.row(0),
                 QStringList({"1", "4", "8", "PANADOL", "GSK", "10", "50.00", "450.25"}));
        QCOMPARE(document.row(1),
                 QStringList({"2", "4", "8", "BRUFEN", "ABBOTT", "2", "100.00", "200.00"}));
        QCOMPARE(document.row(2),
                 QStringList({"1", "5", "9", "AUGMENTIN", "Unknown", "1", "349.75", "349.75"}));
        // 450.25 + 200 + 349.75 + 0 = 1000.00. The printed Total8 and the last entry of
        // rows.totals come from the same rows.
        QCOMPARE(document.text("Total8"), QString("1000.00"));
        QCOMPARE(rows.totals.last(), 1000.0);
        QCOMPARE(document.text("LbPayable"), QString("865.00"));
        QCOMPARE(document.text("LbTitle"), QString("Subject: LP of Medical Store"));
        QCOMPARE(document.text("LbDate"), QString("15-Mar-2026"));
        QCOMPARE(document.text("LbComp"), QString("CITY MEDICAL STORE"));
        QCOMPARE(document.text("Head5"), QString("Manufacture"));
        // The daily printout carries the signature captions LbSign1 and LbSign5. The period
        // printout below has no LbSign1.
        for (const char* caption : {"LbSign1", "LbSign5"})
            QVERIFY(document.has(caption));
        QCOMPARE(document.text("LbSign3"), QString("Mo/Ic:"));
    }

    void aPeriodsItemsWithTheirAveragePrice() {
        TestWorkstation ws;
        ws.createShop();
        fillMarch(ws.db());
        // From the 14th to the 15th takes invoices 7, 8 and 9 and leaves out 10. Lines are grouped
        // per item and listed by item name.
        const ReportDescription report = DailyReports::duration(
            ReportPeriod::range({2026, 3, 14}, {2026, 3, 15}), ws.session().workstationTag());
        const ReportResult rows = report.read(ws.db(), report.defaults);
        const ReportDocument document = report.document(ws.db(), report.defaults, rows, ws.clock());

        QCOMPARE(document.name, QString("rptLP2"));
        QCOMPARE(document.rowCount(), 3);
        // Period row columns are: code, item, company, total quantity, average price and total
        // amount.
        QCOMPARE(document.row(0),
                 QStringList({"30", "AUGMENTIN", "Unknown", "1", "349.75", "349.75"}));
        QCOMPARE(document.row(1), QStringList({"20", "BRUFEN", "ABBOTT", "2", "100.00", "200.00"}));
        // Three invoices of PANADOL, one line of them with nothing sold: 500.25 over 11.
        QCOMPARE(document.row(2), QStringList({"10", "PANADOL", "GSK", "11", "45.48", "500.25"}));
        // 349.75 + 200 + 500.25 = 1050.00. 13.5% of that is 141.75, which leaves 908.25 payable.
        QCOMPARE(document.text("Total6"), QString("1050.00"));
        QCOMPARE(document.text("LbDiscount"), QString("141.75"));
        QCOMPARE(document.text("LbPayable"), QString("908.25"));
        // The title names the lowest and highest invoice numbers read, 7 and 9.
        QCOMPARE(document.text("LbTitle"), QString("Invoice No : 7  To 9"));
        QCOMPARE(document.text("LbDate"), QString("Date 14-Mar-2026  TO  15-Mar-2026"));
        QVERIFY(!document.has("LbSign1"));
    }

    // Sales and a return typed at the counter: the day's and the period's totals are what the
    // shop sold less what came back, and the returned item's quantity counts back.
    void aReturnInvoiceCountsAgainstTheSale() {
        TestWorkstation ws;
        // The fill callback starts the shop from RandomShopDays' master data, so stock exists to
        // sell and return.
        ws.createShop("master", [](TestWorkstation& shop) {
            RandomShopDays::fill(shop.session(), RandomShopDays::Start::Master);
        });
        // Takes the first two item codes, in code order, that have at least 10 in stock. The
        // sheets below sell at most 3 + 4 = 7 of one item, which stays within that.
        const QStringList codes = [&] {
            QStringList found;
            for (const QVariantList& row :
                 ws.db().rows("select Itemcode from stock where Stock>=10 order by Itemcode"))
                found << row[0].toString();
            return found.mid(0, 2);
        }();
        QCOMPARE(codes.size(), 2);
        // The first sheet sells 3 of both items. The second sells 4 more of the second item only,
        // so the second item has 7 sold.
        const double sold = saveSheet(ws, codes, 3, false) + saveSheet(ws, codes.mid(1), 4, false);
        // The return sheet's net comes back positive. It is subtracted from the sales, which is
        // the total both printouts must show.
        const double returned = saveSheet(ws, codes.mid(1), 2, true);
        QVERIFY(returned > 0);
        const QString expected = QString::number(sold - returned, 'f', 2);
        const QDate today = ws.clock().today();

        const ReportDescription daily = DailyReports::daily(today, ws.session().workstationTag());
        const ReportDocument day = printed(ws, daily);
        // Four lines: two from the first sheet, one from the second and one from the return.
        QCOMPARE(day.rowCount(), 4);
        QCOMPARE(day.text("Total8"), expected);
        QCOMPARE(day.row(0).at(5), QString("-2")); // the return, numbered below 0, first

        const ReportDescription duration = DailyReports::duration(ReportPeriod::range(today, today),
                                                                  ws.session().workstationTag());
        const ReportDocument period = printed(ws, duration);
        QCOMPARE(period.text("Total6"), expected);
        QStringList quantities;
        // Per item, the period nets the quantities: the first item shows 3, and the second shows 7
        // - 2 = 5.
        for (int row = 0; row < period.rowCount(); ++row)
            quantities << period.row(row).at(3);
        QCOMPARE(quantities.size(), 2);
        QVERIFY(quantities.contains("3"));
        QVERIFY(quantities.contains("5"));
        // booksFindings reports nothing, so the sales and the return leave the books consistent.
        QCOMPARE(booksFindings(ws.db()), QStringList());
    }

    void anItemSoldToNothingHasNoAveragePrice() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        addCompany(db, 1, "GSK");
        addInvoice(db, 1, "2026-03-15", 1, {{"10", "PANADOL", 1, 0, 50, 0}});
        // Invoice -1 is a return. Its BRUFEN line prints as quantity -1 and amount -100.00.
        addInvoice(db, -1, "2026-03-15", 1, {{"20", "BRUFEN", 1, 1, 100, 100}});
        const ReportDescription report =
            DailyReports::duration(ReportPeriod::today(Today), ws.session().workstationTag());
        const ReportDocument document = printed(ws, report);
        QCOMPARE(document.rowCount(), 2);
        // The zero-quantity PANADOL prints 0.00 as its average instead of dividing 0 by 0, and the
        // return's row sorts first.
        QCOMPARE(document.row(0), QStringList({"20", "BRUFEN", "GSK", "-1", "100.00", "-100.00"}));
        QCOMPARE(document.row(1), QStringList({"10", "PANADOL", "GSK", "0", "0.00", "0.00"}));
        // Return invoices count below zero: only sale invoices name the range.
        QCOMPARE(document.text("LbTitle"), QString("Invoice No : 1  To 1"));
    }
};

QTEST_GUILESS_MAIN(DailyReportsTest)
#include "tst_dailyreports.moc"
