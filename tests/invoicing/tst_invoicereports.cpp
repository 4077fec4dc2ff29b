// The four invoice report paths over an invoice saved through the real save: what
// each layout prints, the footer rules, and where the report goes.
#include "SaveShop.h"

#include "RecordingReportOutput.h"
#include "data/SettingsStore.h"
#include "invoicing/InvoiceReports.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "layouts/InvoiceLayouts.h"

#include <QTest>

namespace {

using Layout = InvoiceReportLayout;
using Action = RecordingReportOutput::Action;

// Counter sale no. 1 of 9 May 2024: 2 x PANADOL 500 at 12.00 (24.00) and 2 x BRUFEN SYRUP at
// 50.00 less 5% with 2.00 tax a unit (99.00); over-all discount 2.50 in rupees, so the net is
// 120.50 and the stored bill total 120.
long saveSmallInvoice(TestWorkstation& ws) {
    // Sets options 1, 15 and 16 after the shop is opened; these are the company name, address and
    // telephone lines that the headed layouts print as LbComp/Lbcomp, LbAdd/Lbadd and LbTel.
    openSaveShop(ws);
    setOption(ws, 1, "CITY PHARMACY");
    setOption(ws, 15, "Shop Address");
    setOption(ws, 16, "Tel No. 000-0000000");
    // The save flow is a local that the sheet holds by pointer, so both must stay alive together
    // until the save below has run.
    InvoiceSaveFlow saving(ws.session());
    InvoiceSheet sheet(ws.session());
    sheet.setSaving(&saving);
    chooseCounterSale(sheet);
    typeLine(sheet, "P100", 2);
    typeLine(sheet, "B200", 2);
    // Rupees mode makes the 2.5 typed next a fixed amount rather than a percentage, and it is
    // stored as DSC 2.5.
    sheet.chooseDiscount(OverallDiscount::Mode::Rupees);
    type(sheet, SheetBox::Amount, "2.5");
    // Short-circuit: the save is tried only if leaving the amount box succeeds. qFatal stops the
    // whole run rather than failing one test, because every test is built on this invoice.
    if (!sheet.leaveAmount() || !saving.save(sheet, false))
        qFatal("The test invoice was not saved");
    // On a fresh workstation the first save gets invoice number 1, as theSavedInvoice checks.
    return static_cast<long>(sheet.invoiceNumber());
}

// Account 1 is the counter-sale account of the fixture. saved is true so the full page layout does
// not prompt. previousBlock, previousBalance and received keep their defaults, which the tests
// without the previous block rely on to get an empty or absent block.
InvoiceReportRequest requestFor(long invno) {
    InvoiceReportRequest request;
    request.invoiceNumber = invno;
    request.accountNumber = 1;
    request.saved = true;
    request.headings = true;
    return request;
}

// A control's top within its section, from a control at the section's top.
int topWithin(const ReportDocument& document, const QString& control, const QString& sectionTop) {
    // Each control is taken at its first occurrence, so on a report of several pages the offset is
    // measured on the first page only. For example, LineClose 576 below Line3 is read this way.
    return document.of(control).first().box.top() - document.of(sectionTop).first().box.top();
}

// Settings row 1's second text is the end-note switch ("1" on, anything else treated as off by
// these tests) and row 2's is the note itself. Both are written after the invoice is saved and
// before the report is built.
void setEndNote(TestWorkstation& ws, const QString& on, const QString& note) {
    SettingsStore settings(ws.db());
    settings.writeSecondText(1, on);
    settings.writeSecondText(2, note);
}

} // namespace

// Each slot builds its own TestWorkstation and saved invoice, so no state carries from one test to
// the next.
class InvoiceReportsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The fixture as the save wrote it, so the figures below can be read from it.
    void theSavedInvoice() {
        TestWorkstation ws;
        const long invno = saveSmallInvoice(ws);
        QCOMPARE(invno, 1L);
        // One invpar row: account, name, over-all discount, bill total and date, joined with '/'
        // so a single string covers the header.
        QCOMPARE(column(ws, "select Accno || '/' || Name || '/' || DSC || '/' || BillTot || '/' "
                            "|| dat from invpar"),
                 QStringList{"1/Counter Sale/2.5/120.5/2024-05-09"});
        QCOMPARE(
            column(ws,
                   "select Nbr || ':' || Qty || ':' || cstr(TradePrice) || ':' || cstr(Disc) || "
                   "':' || cstr(stax) || ':' || cstr(Net) from invoice order by Nbr"),
            (QStringList{"1:2:12:0:0:24", "2:2:50:5:2:99"}));
    }

    void reportViewWithoutThePreviousBlock() {
        TestWorkstation ws;
        const long invno = saveSmallInvoice(ws);
        RecordingReportOutput output;
        InvoiceReports reports(ws.session(), output);

        reports.print(Layout::ReportView, requestFor(invno));

        // One call only: the report view sends one document and nothing else.
        QCOMPARE(output.calls().size(), 1);
        QCOMPARE(output.lastAction(), Action::Print); // at once, without a dialog
        const ReportDocument& report = output.last();
        QCOMPARE(report.name, QString("RptInv"));
        QCOMPARE(report.text("Label1"), QString("SALE INVOICE"));
        QCOMPARE(report.text("LbComp"), QString("CITY PHARMACY"));
        QCOMPARE(report.text("LbAdd"), QString("Shop Address"));
        QCOMPARE(report.text("LbTel"), QString("Tel No. 000-0000000"));
        QCOMPARE(report.text("LbAccNo"), QString("1"));
        QCOMPARE(report.text("LbInvNo"), QString("1"));
        QCOMPARE(report.text("LbDate"), QString("09- May - 2024"));
        QCOMPARE(report.text("LbName"), QString("Counter Sale"));
        QCOMPARE(report.rowCount(), 2);
        // Qty, ItemName, TradePrice, Net, Stax, Disc
        QCOMPARE(report.row(0),
                 QStringList({"2", "PANADOL 500", "12.00", "24.00", "0.00", "0.00"}));
        QCOMPARE(report.row(1),
                 QStringList({"2", "BRUFEN SYRUP", "50.00", "99.00", "2.00", "5.00"}));
        // LbTot is the sum of the line nets, 24.00 + 99.00 = 123.00, before the over-all discount.
        QCOMPARE(report.text("LbTot"), QString("123.00"));
        QCOMPARE(report.text("LbDsc"), QString("2.50"));
        for (const char* blank : {"LbPrevCaption", "LbPrev", "LbRecCaption", "LbRec"})
            QCOMPARE(report.text(blank), QString());
        // Tot - DSC = 120.50 as a whole number: halves away from zero.
        QCOMPARE(report.text("LbBalance"), QString("121.00"));
        QCOMPARE(report.text("Label16"), QString("Page 1 of 1"));
    }

    void reportViewWithThePreviousBlock() {
        TestWorkstation ws;
        const long invno = saveSmallInvoice(ws);
        RecordingReportOutput output;
        InvoiceReports reports(ws.session(), output);
        InvoiceReportRequest request = requestFor(invno);
        // With the block on, the balance is 120.50 + 200 - 50 = 270.50. The halves are kept here,
        // unlike the 121.00 printed without the block.
        request.previousBlock = true;
        request.previousBalance = 200;
        request.received = 50;

        reports.print(Layout::ReportView, request);

        const ReportDocument& report = output.last();
        QCOMPARE(report.text("LbPrevCaption"), QString("Prev Balance:"));
        QCOMPARE(report.text("LbPrev"), QString("200.00"));
        QCOMPARE(report.text("LbRecCaption"), QString("Received Cash:"));
        QCOMPARE(report.text("LbRec"), QString("50.00"));
        // The caption text differs from the thermal layout's "Prev. Balance", so each layout
        // carries its own captions.
        QCOMPARE(report.text("LbBalance"), QString("270.50"));
    }

    void thermalOneWithoutThePreviousBlock() {
        TestWorkstation ws;
        const long invno = saveSmallInvoice(ws);
        RecordingReportOutput output;
        InvoiceReports reports(ws.session(), output);

        reports.print(Layout::ThermalOne, requestFor(invno));

        QCOMPARE(output.lastAction(), Action::Print);
        const ReportDocument& report = output.last();
        QCOMPARE(report.name, QString("RptThermal"));
        QCOMPARE(report.pageCount, 1);
        // The thermal page is narrow and has a single page. The ReportView headings are not placed
        // on it at all.
        QCOMPARE(report.pageSize.width(), 4535); // 80 mm
        QVERIFY(!report.has("LbComp"));          // no heading lines
        QCOMPARE(report.text("LbInvNo"), QString("1"));
        QCOMPARE(report.text("LbAddress"), QString());
        // The time comes from the workstation clock at print time. fullPageWithHeadings advances
        // it by 95 seconds and reads 10:01:35.
        QCOMPARE(report.text("Label6"), QString("10:00:00")); // "%T"
        // Qty, ItemName, TradePrice, Net, Disc, nbr
        QCOMPARE(report.row(0), QStringList({"2", "PANADOL 500", "12.00", "24.00", "0.00", "1"}));
        QCOMPARE(report.row(1), QStringList({"2", "BRUFEN SYRUP", "50.00", "99.00", "5.00", "2"}));
        // LbGTotal is the gross before line discounts, 2 x 12 + 2 x 50 = 124.00, and LbGDisc adds
        // the line discount percents, 0 + 5 = 5, printed without decimals.
        QCOMPARE(report.text("LbGTotal"), QString("124.00"));
        QCOMPARE(report.text("LbGDisc"), QString("5"));
        QCOMPARE(report.text("LbTot"), QString("123.00"));
        QCOMPARE(report.text("LbDsc"), QString("3.00")); // 2.50 as a whole number
        // Thermal 1 keeps the halves in the balance (123.00 - 2.50 = 120.50), even though LbDsc
        // above shows the discount rounded.
        QCOMPARE(report.text("LbBalance"), QString("120.50"));
        // Here the previous-block controls are removed from the document, where the report view
        // keeps them with empty text.
        for (const char* hidden : {"LbPrevCaption", "LbPrev", "LbRecCaption", "LbRec"})
            QVERIFY2(!report.has(hidden), hidden);
        // Offsets from Line3 without the block: the closing line at 576 and the balance row at
        // 600.
        QCOMPARE(topWithin(report, "LineClose", "Line3"), 576);
        QCOMPARE(topWithin(report, "Label19", "Line3"), 600);
        QCOMPARE(topWithin(report, "LbBalance", "Line3"), 600);
        // End note off (settings row 1's Valu2 is 0): the label keeps its empty caption.
        QCOMPARE(report.text("LbNote"), QString());
    }

    void thermalOneWithThePreviousBlockAndTheEndNote() {
        TestWorkstation ws;
        const long invno = saveSmallInvoice(ws);
        // The padded note is written to show that thermal 1 prints it untrimmed, where thermal 2
        // trims it.
        setEndNote(ws, "1", "  Thank you  ");
        RecordingReportOutput output;
        InvoiceReports reports(ws.session(), output);
        InvoiceReportRequest request = requestFor(invno);
        request.previousBlock = true;
        request.previousBalance = 200;
        request.received = 50;

        reports.print(Layout::ThermalOne, request);

        const ReportDocument& report = output.last();
        QCOMPARE(report.text("LbPrevCaption"), QString("Prev. Balance"));
        QCOMPARE(report.text("LbPrev"), QString("200.00"));
        QCOMPARE(report.text("LbRecCaption"), QString("Received Cash"));
        QCOMPARE(report.text("LbRec"), QString("50.00"));
        QCOMPARE(report.text("LbBalance"), QString("270.50"));
        // With the block, LbPrev takes the 600 slot and everything below moves down 408: LineClose
        // 576 becomes 984, and the balance row 600 becomes 1008.
        QCOMPARE(topWithin(report, "LbPrev", "Line3"), 600);
        QCOMPARE(topWithin(report, "LineClose", "Line3"), 984);
        QCOMPARE(topWithin(report, "LbBalance", "Line3"), 1008);
        QCOMPARE(report.text("LbNote"), QString("  Thank you  "));
    }

    void thermalTwo_data() {
        // shown says whether LbNoteCaption and LbNote exist in the document; printed is LbNote's
        // text.
        QTest::addColumn<QString>("noteOn");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("printed");
        QTest::newRow("note switched off") << "0"
                                           << "Thank you" << false << "";
        QTest::newRow("note trimmed") << "1"
                                      << "  Thank you  " << true << "Thank you";
        // Whitespace only trims to nothing, so the note is hidden although the switch is on.
        QTest::newRow("blank note") << "1"
                                    << "   " << false << "";
        QTest::newRow("note of a fresh file") << "1"
                                              << "Note" << true << "Note";
    }
    void thermalTwo() {
        QFETCH(QString, noteOn);
        QFETCH(QString, note);
        QFETCH(bool, shown);
        QFETCH(QString, printed);
        TestWorkstation ws;
        const long invno = saveSmallInvoice(ws);
        setEndNote(ws, noteOn, note);
        RecordingReportOutput output;
        InvoiceReports reports(ws.session(), output);
        InvoiceReportRequest request = requestFor(invno);
        request.previousBlock = false; // thermal 2 always counts both amounts in its balance
        request.previousBalance = 200;
        request.received = 50;

        reports.print(Layout::ThermalTwo, request);

        QCOMPARE(output.lastAction(), Action::Print);
        const ReportDocument& report = output.last();
        // Thermal 2 is headed with the shop lines and has no discount column in its rows.
        QCOMPARE(report.name, QString("RptInvThrm2"));
        QCOMPARE(report.text("LbComp"), QString("CITY PHARMACY"));
        QCOMPARE(report.text("LbTel"), QString("Tel No. 000-0000000"));
        QCOMPARE(report.text("LbAccNo"), QString("1"));
        QCOMPARE(report.text("LbDate"), QString("09- May - 2024"));
        QCOMPARE(report.text("Label7"), QString("10:00:00"));
        // NBR, ItemName, Qty, TradePrice, Net
        QCOMPARE(report.row(0), QStringList({"1", "PANADOL 500", "2", "12.00", "24.00"}));
        QCOMPARE(report.row(1), QStringList({"2", "BRUFEN SYRUP", "2", "50.00", "99.00"}));
        QCOMPARE(report.text("LbTot"), QString("123.00"));
        // As on thermal 1, the over-all discount shows as 3.00 while the balance uses 2.50: 123.00
        // - 2.50 + 200 - 50 = 270.50.
        QCOMPARE(report.text("LbDsc"), QString("3.00"));
        QCOMPARE(report.text("LbBalance"), QString("270.50"));
        // The caption and the note appear or vanish together, and only when the switch is "1" and
        // the trimmed note is not empty.
        QCOMPARE(report.has("LbNoteCaption"), shown);
        QCOMPARE(report.has("LbNote"), shown);
        QCOMPARE(report.text("LbNote"), printed);
    }

    void fullPageWithHeadings() {
        TestWorkstation ws;
        const long invno = saveSmallInvoice(ws);
        // The clock moves 95 seconds after the save, so Label29 reading 10:01:35 proves the full
        // page prints the current time, not the save time.
        ws.clock().advanceSeconds(95);
        RecordingReportOutput output;
        InvoiceReports reports(ws.session(), output);

        reports.print(Layout::FullPage, requestFor(invno));

        QCOMPARE(output.calls().size(), 1);
        // The full page is shown for preview rather than sent to the printer, so it needs no
        // printer.
        QCOMPARE(output.lastAction(), Action::Show); // shown, not printed at once
        const ReportDocument& report = output.last();
        QCOMPARE(report.name, QString("rptFull"));
        QCOMPARE(report.text("Lbcomp"), QString("CITY PHARMACY"));
        QCOMPARE(report.text("Lbadd"), QString("Shop Address"));
        QCOMPARE(report.text("LbTel"), QString("Tel No. 000-0000000"));
        QCOMPARE(report.text("Label6"), QString("SALE INVOICE"));
        // With headings, the title sits 1140 below the company line. fullPageWithoutHeadings
        // compares the same offset to the layout's constant.
        QCOMPARE(report.of("Label6").first().box.top() - report.of("Lbcomp").first().box.top(),
                 1140);
        QCOMPARE(report.text("Label20"), QString("1"));
        QCOMPARE(report.text("Label21"), QString("1"));
        QCOMPARE(report.text("Label22"), QString("09- May - 2024"));
        QCOMPARE(report.text("Label23"), QString("Counter Sale"));
        // Label24 stays empty for this counter sale.
        QCOMPARE(report.text("Label24"), QString());
        QCOMPARE(report.text("Label29"), QString("10:01:35"));
        // Itemcode, ucase(ItemName), Qty, TradePrice, Stax, Disc/100, Net
        QCOMPARE(report.row(0),
                 QStringList({"P100", "PANADOL 500", "2", "12.00", "0.00", "0.00%", "24.00"}));
        QCOMPARE(report.row(1),
                 QStringList({"B200", "BRUFEN SYRUP", "2", "50.00", "2.00", "5.00%", "99.00"}));
        QCOMPARE(report.text("Label15"), QString("123.00")); // DSC + BillTot
        QCOMPARE(report.text("Label27"), QString("2.50"));
        // Label14 is the net after the over-all discount, 123.00 - 2.50 = 120.50, with its halves
        // kept.
        QCOMPARE(report.text("Label14"), QString("120.50"));
        // A saved invoice is printed without any prompt; compare
        // fullPageOfAnUnsavedInvoiceIsRefused.
        QVERIFY(ws.prompter().calls().isEmpty());
    }

    void fullPageWithoutHeadings() {
        TestWorkstation ws;
        const long invno = saveSmallInvoice(ws);
        RecordingReportOutput output;
        InvoiceReports reports(ws.session(), output);
        InvoiceReportRequest request = requestFor(invno);
        // Without headings the shop lines become empty, yet Lbcomp still exists so that its top
        // can be measured.
        request.headings = false;

        reports.print(Layout::FullPage, request);

        const ReportDocument& report = output.last();
        QCOMPARE(report.text("Lbcomp"), QString());
        QCOMPARE(report.text("LbTel"), QString());
        QCOMPARE(report.of("Label6").first().box.top() - report.of("Lbcomp").first().box.top(),
                 InvoiceLayouts::FullTitleTopWithoutHeadings);
    }

    // Only a report printed at once can be refused by the printer; the caller says so.
    void refusingPrinterIsAnswered_data() {
        // The layout is stored as int in the data table and cast back to Layout in the test.
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("printed");
        QTest::newRow("report view") << int(Layout::ReportView) << false;
        QTest::newRow("thermal 1") << int(Layout::ThermalOne) << false;
        QTest::newRow("thermal 2") << int(Layout::ThermalTwo) << false;
        // The shown full page never meets the printer, so it reports success while the three
        // layouts printed at once report false.
        QTest::newRow("full page, shown") << int(Layout::FullPage) << true;
    }
    void refusingPrinterIsAnswered() {
        QFETCH(int, layout);
        QFETCH(bool, printed);
        TestWorkstation ws;
        const long invno = saveSmallInvoice(ws);
        RecordingReportOutput output;
        // Makes every print attempt fail in the recording output.
        output.printerWorks = false;
        InvoiceReports reports(ws.session(), output);

        QCOMPARE(reports.print(Layout(layout), requestFor(invno)), printed);
        // A refusal is not retried: the output sees exactly one call, and the reports never prompt
        // the user about it.
        QCOMPARE(output.calls().size(), 1);
        QVERIFY(ws.prompter().calls().isEmpty());
    }

    void fullPageOfAnUnsavedInvoiceIsRefused() {
        TestWorkstation ws;
        const long invno = saveSmallInvoice(ws);
        RecordingReportOutput output;
        InvoiceReports reports(ws.session(), output);
        InvoiceReportRequest request = requestFor(invno);
        // The invoice exists in the database; only the request claims it is unsaved, which is what
        // the check reads.
        request.saved = false;

        reports.print(Layout::FullPage, request);

        // The refusal happens before anything reaches the output.
        QVERIFY(output.calls().isEmpty());
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, QString("Please Save The invoice First."));
        QCOMPARE(ws.prompter().last().title, QString("Not Saved"));
        QCOMPARE(ws.prompter().last().buttons, Prompter::Buttons::Ok);

        // The other layouts do not ask.
        reports.print(Layout::ThermalOne, request);
        // Thermal 1 ignores saved: it reaches the output, and the prompt count stays at one.
        QCOMPARE(output.calls().size(), 1);
        QCOMPARE(ws.prompter().count(), 1);
    }

    // Every text field and total of the four layouts finds its column in its statement.
    void layoutsFitTheirStatements() {
        TestWorkstation ws;
        const long invno = saveSmallInvoice(ws);
        RecordingReportOutput output;
        InvoiceReports reports(ws.session(), output);
        for (const Layout layout :
             {Layout::ReportView, Layout::FullPage, Layout::ThermalOne, Layout::ThermalTwo}) {
            // layoutFor builds the filled layout without sending it anywhere, so each layout's
            // bindings can be checked directly.
            const ReportLayout filled = reports.layoutFor(layout, requestFor(invno));
            QCOMPARE(filled.unboundControls(), QStringList());
            // Two rows, one per line of the saved invoice, in every layout.
            QCOMPARE(filled.data().rows.size(), 2);
        }
    }

    // An invoice number without rows: empty lines, zero totals, nothing refused.
    void aMissingInvoicePrintsZeros() {
        TestWorkstation ws;
        // The fixture is saved so the tables exist, but the request asks for invoice 77, which has
        // neither header nor lines.
        saveSmallInvoice(ws);
        RecordingReportOutput output;
        InvoiceReports reports(ws.session(), output);

        reports.print(Layout::ThermalTwo, requestFor(77));

        const ReportDocument& report = output.last();
        QCOMPARE(report.rowCount(), 0);
        // Without an invpar row the header fields are empty, while the totals fall back to zero
        // instead of failing.
        QCOMPARE(report.text("LbInvNo"), QString());
        QCOMPARE(report.text("LbTot"), QString("0.00"));
        QCOMPARE(report.text("LbBalance"), QString("0.00"));
    }

    // Many lines on the A4 invoice: the page heading on every page, numbered pages.
    void aLongInvoiceRunsOverPages() {
        TestWorkstation ws;
        const long invno = saveSmallInvoice(ws);
        for (int nbr = 3; nbr <= 80; ++nbr)
            ws.db().run("insert into invoice (invno, Nbr, Itemcode, itemname, Qty, TradePrice, "
                        "Disc, stax, Net) values (?, ?, 'S300', 'COUGH SYRUP', 1, 90, 0, 0, 90)",
                        {static_cast<qlonglong>(invno), nbr});
        RecordingReportOutput output;
        InvoiceReports reports(ws.session(), output);

        reports.print(Layout::ReportView, requestFor(invno));

        const ReportDocument& report = output.last();
        QCOMPARE(report.rowCount(), 80);
        QVERIFY(report.pageCount >= 2);
        // LbInvNo sits in the page heading, so it occurs once on every page.
        QCOMPARE(report.of("LbInvNo").size(), report.pageCount);
        // The last page's footer reads "Page N of N" with the final page count.
        QCOMPARE(report.of("Label16").last().text, QString("Page %1 of %1").arg(report.pageCount));
        // LbTot is summed from the rows, not taken from invpar: 123.00 + 78 x 90.00 = 7143.00.
        QCOMPARE(report.text("LbTot"), QString("7143.00"));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(InvoiceReportsTest)
#include "tst_invoicereports.moc"
