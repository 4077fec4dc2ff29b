// The invoice-range reports of one sales area: the three page printouts line for line, the
// "Show Report" reports on the same rows, and what the commands do with the fields as typed.
#include "InvoiceRangeShop.h"
#include "RecordingPagePrinter.h"
#include "TestWorkstation.h"

#include "printing/PageTextRenderer.h"
#include "reports/InvoiceRangeCommands.h"
#include "reports/InvoiceRangeReports.h"
#include "reports/InvoiceRangeStatements.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Field = InvoiceRangeCommands::Field;
using Printed = InvoiceRangeCommands::Printed;

// Fields as typed, all as text: invoices 101 to 103 in area 1; most tests print or show this
// range.
const InvoiceRangeCommands::Typed AreaOne{"101", "103", "1"};

// Drops each line's font and size, so whole printouts compare as lists of strings.
QStringList textsOf(const QList<PageText::Line>& lines) {
    QStringList texts;
    for (const PageText::Line& line : lines)
        texts << line.text;
    return texts;
}

// The PRS rules are 77 characters wide; the double rule before the totals is as wide.
const QString PrsRule = QString(77, '-');
const QString PrsHeads = "INV #DISCRIPTION         A/No TER   GROSS      DISC   N.TOTAL   REMARKS";

// The first ten lines of a PRS printout: company, title, range and territory lines, the heads
// between rules, then the first invoice and its rule; on an 11-line page this is all that fits.
const QStringList PrsFirstPage{
    "                   CITY PHARMACY",
    "     P - R - S",
    "",
    "    Starting Inv.# :101   Ending Inv. # : 103",
    "    Territory Name : NORTH                                    Page No : 1",
    PrsRule,
    PrsHeads,
    PrsRule,
    " 101   AKRAM TRADERS      11  1     205.00    10.00    190.00",
    PrsRule,
};
// Totals add the two invoices of area 1: gross 205.00 + 112.50 = 317.50, discount 10.00 + 2.50 =
// 12.50, net 190.00 + 110.00 = 300.00.
const QStringList PrsLastRows{
    " 102   BILAL MEDICOS      12  1     112.50     2.50    110.00",
    PrsRule,
    QString(77, '='),
    "       TOTAL :                      317.50    12.50    300.00",
};

// The posting and stock summary printouts use 80-character rules.
const QString PostingRule = QString(80, '-');
const QString PostingDouble = QString(80, '=');
// Quantities print as sale+bonus: PANADOL sold 15+2 with 1+1 returned, so net 14+1; its bonus-only
// free sample shows 0+5; totals 100.00 + 155.00 + 60.00 = 315.00 gross, less 10.00, give 305.00.
const QStringList PostingLines{
    "                   CITY PHARMACY",
    "    POSTING OF INVOICE & RETURN",
    "",
    "    Starting Inv.# :101   Ending Inv. # : 103",
    "    Territory Name : NORTH                                    Page No : 1",
    PostingDouble,
    "CODE Product Name           ---SALE---RETURN- -NET SALE-   GROSS    Dis%  TOTAL",
    PostingDouble,
    "   B2 BRUFEN SYRUP            2        0         2       100.00    10.00  90.00",
    PostingRule,
    "   P1 PANADOL                15+2      1+1      14+1     155.00     0.00 155.00",
    PostingRule,
    "   X9 SYRINGE 5CC             3        0         3        60.00     0.00  60.00",
    PostingRule,
    "   Z1 FREE SAMPLE             0+5      0         0+5       0.00     0.00   0.00",
    PostingRule,
    PostingDouble,
    "                                                         315.00    10.00 305.00",
};

// A 31-character rule frames each company heading.
const QString CompanyRule = QString(31, '-');
// TQty adds the bonus to the quantity: PANADOL 15 + 2 = 17; the grand total adds the three company
// totals: 157.50 + 100.00 + 60.00 = 317.50, discounts 12.50, total 305.00; company 3 prints its
// number with no name.
const QStringList SummaryLines{
    "                   CITY PHARMACY",
    "    STOCK INVOICE SUMMARY",
    "",
    "    Starting Inv.# :101   Ending Inv. # : 103",
    "    Territory Name : NORTH                                    Page No : 1",
    PostingDouble,
    "CODE  Product Name         Price     Qty       TQty  Net.Val    Dis % Total Val",
    PostingDouble,
    CompanyRule,
    " 1  GSK",
    CompanyRule,
    "P1    PANADOL              10.00      15         17   157.50     2.50    155.00",
    "Z1    FREE SAMPLE           0.00       0          5     0.00     0.00      0.00",
    PostingRule,
    "                         Company Wise Total :-        157.50     2.50    155.00",
    CompanyRule,
    " 2  ABBOTT",
    CompanyRule,
    "B2    BRUFEN SYRUP         50.00       2          2   100.00    10.00     90.00",
    PostingRule,
    "                         Company Wise Total :-        100.00    10.00     90.00",
    CompanyRule,
    " 3",
    CompanyRule,
    "X9    SYRINGE 5CC          20.00       3          3    60.00     0.00     60.00",
    PostingRule,
    "                         Company Wise Total :-         60.00     0.00     60.00",
    PostingDouble,
    "                         Grand  Total :-              317.50    12.50    305.00",
};

// The shop with its page printouts recorded.
struct RangeShop {
    // Built first: the commands below are initialised from its session.
    TestWorkstation ws;
    RecordingPagePrinter printer;
    // Its default initializer runs before the constructor body, so the printer is attached in the
    // body.
    InvoiceRangeCommands commands{ws.session()};

    RangeShop() {
        // Fills a fresh shop with the invoices, customers and territories the expected printouts
        // describe.
        ws.createShop("invoice range", InvoiceRangeShop::fill);
        commands.setPagePrinter(&printer);
    }
};

} // namespace

// Lets Typed serve as a column type in the data tables below.
Q_DECLARE_METATYPE(InvoiceRangeCommands::Typed)

class InvoiceRangeReportsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The setting is written as text; the expected page height is 68 lines of it, and an empty
    // setting leaves the paper's own 16838 twips.
    void prsPrintsAnInvoiceALineAndRepeatsItsHeadsOnANewPage_data() {
        QTest::addColumn<QString>("lineHeight");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pages");
        // 202 x 68 twips hold 68 lines; 33 x 68 only 11: the head and one invoice.
        QTest::newRow("one page") << "202" << 202 * 68 << 1;
        QTest::newRow("two pages") << "33" << 33 * 68 << 2;
        QTest::newRow("no height: the paper's") << "" << 16838 << 1;
    }
    void prsPrintsAnInvoiceALineAndRepeatsItsHeadsOnANewPage() {
        QFETCH(QString, lineHeight);
        QFETCH(int, height);
        QFETCH(int, pages);
        RangeShop shop;
        // The line height is read when printing, so it is set before the command runs.
        SettingsStore(shop.ws.db()).write(SettingsRow::LineHeightTwips, lineHeight);
        const auto outcome = shop.commands.printPrs(AreaOne);
        QCOMPARE(outcome.result, Printed::Printed);
        // One print command gives one recorded printout, however many pages it spans.
        QCOMPARE(shop.printer.pages.size(), 1);
        const PageText& page = shop.printer.pages.first();
        // Width stays 12000 twips for every line height; only the height follows the setting.
        QCOMPARE(page.widthTwips, 12000);
        QCOMPARE(page.heightTwips, height);
        QCOMPARE(page.pageCount(), pages);
        for (const PageText::Line& line : page.lines) {
            QCOMPARE(line.font, QString("draft 10cpi"));
            QCOMPARE(line.pointSize, 10);
        }
        if (pages == 1) {
            QCOMPARE(textsOf(page.lines), PrsFirstPage + PrsLastRows);
            return;
        }
        QCOMPARE(textsOf(page.page(0)), PrsFirstPage);
        // A following page repeats only the page number, pushed right by 62 spaces, and the heads
        // between rules; the company, title and range lines are not repeated.
        QCOMPARE(textsOf(page.page(1)), QStringList() << QString(62, ' ') + "Page No : 2" << PrsRule
                                                      << PrsHeads << PrsRule << PrsLastRows);
    }

    void postingSummaryPrintsAnItemALineWithItsBonuses() {
        RangeShop shop;
        QCOMPARE(shop.commands.printPosting(AreaOne).result, Printed::Printed);
        QCOMPARE(shop.printer.pages.size(), 1);
        const PageText& page = shop.printer.pages.first();
        // No line height is set, so the posting printout takes the paper's height and fits one
        // page.
        QCOMPARE(page.heightTwips, 16838);
        QCOMPARE(page.pageCount(), 1);
        QCOMPARE(textsOf(page.lines), PostingLines);
    }

    // An item with two stock rows counts its sales once; an item gone from stock keeps its
    // lines' company, name and average price (0 over no quantity); a company without a row
    // prints its number alone.
    void stockInvoiceSummaryPrintsCompanyByCompany() {
        RangeShop shop;
        QCOMPARE(shop.commands.printStockInvoiceSummary(AreaOne).result, Printed::Printed);
        QCOMPARE(shop.printer.pages.size(), 1);
        QCOMPARE(textsOf(shop.printer.pages.first().lines), SummaryLines);
        // The summary prints without showing any message.
        QCOMPARE(shop.ws.prompter().count(), 0);
    }

    void longPrintoutsRunOverPages() {
        RangeShop shop;
        const Database db = shop.ws.db();
        // Adds 200 one-unit lines for company 2 to invoice 101; zero-padded codes Q000 to Q199
        // keep their text order, and each Net of 1 raises the posting total from 305.00 to 505.00.
        for (int n = 0; n < 200; ++n)
            db.run("insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, TradePrice, "
                   "Disc, stax, Net, sepd, Bonus, BonRet, cmp) "
                   "values (101, ?, ?, 'ITEM', 1, 0, 1, 0, 0, 1, 0, 0, 0, 2)",
                   {10 + n, QString("Q%1").arg(n, 3, 10, QChar('0'))});
        QCOMPARE(shop.commands.printPosting(AreaOne).result, Printed::Printed);
        QCOMPARE(shop.commands.printStockInvoiceSummary(AreaOne).result, Printed::Printed);
        // Both printouts, posting first, must run to at least three pages.
        for (const PageText& page : shop.printer.pages) {
            QVERIFY(page.pageCount() >= 3);
            for (int n = 1; n < page.pageCount(); ++n) {
                const QList<PageText::Line> lines = page.page(n);
                // A following page holds at most 16838 / 200 = 84 lines, the integer quotient.
                QVERIFY(lines.size() <= 16838 / 200);
                QCOMPARE(lines.first().text.trimmed(), "Page No : " + QString::number(n + 1));
                QCOMPARE(lines[1].text, PostingDouble);
                QVERIFY(lines[2].text.startsWith("CODE"));
            }
            // The last page ends with the totals, a rule over them on the same page.
            const QList<PageText::Line> last = page.page(page.pageCount() - 1);
            QCOMPARE(last[last.size() - 2].text, PostingDouble);
        }
        // The first printout is the posting one, so its last line carries the raised total.
        QVERIFY(shop.printer.pages[0].lines.last().text.endsWith("505.00"));
    }

    // A printout goes through the painter page by page.
    void aPrintoutOfTwoPagesPaintsTwoPages() {
        RangeShop shop;
        // 33 twips a line gives the two-page PRS printout of the table test above.
        SettingsStore(shop.ws.db()).write(SettingsRow::LineHeightTwips, 33);
        shop.commands.printPrs(AreaOne);
        QTemporaryDir dir;
        const QString path = dir.filePath("prs.pdf");
        {
            QPdfWriter writer(path);
            QVERIFY(PageTextRenderer::render(shop.printer.pages.first(), writer));
        }
        QProcess info;
        info.start("pdfinfo", {path});
        // waitForFinished also fails when the tool cannot start, so a missing tool skips the test
        // rather than failing it.
        if (!info.waitForFinished() || info.exitCode() != 0)
            QSKIP("pdfinfo is not installed");
        QVERIFY(QString::fromLatin1(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages:\\s+2")));
        QProcess text;
        // Extracts only page 2 with its layout, to check which invoice moved there.
        text.start("pdftotext", {"-f", "2", "-l", "2", "-layout", path, "-"});
        QVERIFY(text.waitForFinished());
        const QString second = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(second.contains("Page No : 2"), qPrintable(second));
        QVERIFY(second.contains("BILAL MEDICOS"));
        QVERIFY(!second.contains("AKRAM TRADERS"));
    }

    void nothingToPrint_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<InvoiceRangeCommands::Typed>("typed");
        // Area 9 has no customers; invoices 200 to 300 do not exist in area 1.
        const InvoiceRangeCommands::Typed noArea{"101", "103", "9"};
        const InvoiceRangeCommands::Typed noInvoices{"200", "300", "1"};
        // Report 0 is PRS, 1 posting and 2 the stock summary, as chosen in the test below.
        QTest::newRow("P R S, an area without customers") << 0 << noArea;
        QTest::newRow("posting, no invoices") << 1 << noInvoices;
        QTest::newRow("stock summary, an area without customers") << 2 << noArea;
        QTest::newRow("stock summary, no invoices") << 2 << noInvoices;
    }
    void nothingToPrint() {
        QFETCH(int, report);
        QFETCH(InvoiceRangeCommands::Typed, typed);
        RangeShop shop;
        const InvoiceRangeCommands::PrintOutcome outcome =
            report == 0   ? shop.commands.printPrs(typed)
            : report == 1 ? shop.commands.printPosting(typed)
                          : shop.commands.printStockInvoiceSummary(typed);
        QCOMPARE(outcome.result, Printed::NoRows);
        QVERIFY(shop.printer.pages.isEmpty());
        // PRS and posting with no rows print nothing, say nothing and move no cursor; only the
        // stock summary says so and sends the cursor to the starting number.
        if (report < 2) {
            QCOMPARE(shop.ws.prompter().count(), 0);
            QVERIFY(!outcome.focus);
            return;
        }
        QCOMPARE(shop.ws.prompter().count(), 1);
        QCOMPARE(shop.ws.prompter().last().text, QString("No record found"));
        QCOMPARE(shop.ws.prompter().last().title, QString("No record"));
        QCOMPARE(outcome.focus, std::optional(Field::Start));
    }

    void aPrinterThatFailsIsSaid() {
        RangeShop shop;
        // A failure text on the recording printer makes its print fail with that message.
        shop.printer.failure = "The printer LQ-300 is not installed.";
        QCOMPARE(shop.commands.printPosting(AreaOne).result, Printed::NotPrinted);
        QCOMPARE(shop.ws.prompter().count(), 1);
        // The warning puts its own words before the printer's message.
        QCOMPARE(shop.ws.prompter().last().text,
                 QString("The report was not printed: The printer LQ-300 is not installed."));
        QCOMPARE(shop.ws.prompter().last().icon, Prompter::Icon::Warning);
    }

    void aReadThatFailsIsSaid() {
        RangeShop shop;
        // Without the territory table the read fails, so nothing reaches the printer and one
        // message says why.
        shop.ws.db().run("drop table Terr");
        QCOMPARE(shop.commands.printPrs(AreaOne).result, Printed::NotPrinted);
        QVERIFY(shop.printer.pages.isEmpty());
        QCOMPARE(shop.ws.prompter().count(), 1);
        QVERIFY(shop.ws.prompter().last().text.startsWith("The report could not be read: "));
    }

    // Every command needs the three fields; the cursor goes to the first empty one, or to one
    // that holds no whole number, which is said. Nothing typed reaches a statement's text.
    void theFieldsMustHoldARange_data() {
        QTest::addColumn<InvoiceRangeCommands::Typed>("typed");
        QTest::addColumn<Field>("focus");
        QTest::addColumn<bool>("said");
        // Blank text counts as empty; the first empty field wins over an earlier field that holds
        // no number, and only a field holding text that is not a whole number is said.
        QTest::newRow("all empty")
            << InvoiceRangeCommands::Typed{"", "", ""} << Field::Start << false;
        QTest::newRow("the area empty")
            << InvoiceRangeCommands::Typed{"101", "103", ""} << Field::Area << false;
        QTest::newRow("the end blank")
            << InvoiceRangeCommands::Typed{"101", "  ", "1"} << Field::End << false;
        QTest::newRow("an empty field before a wrong one")
            << InvoiceRangeCommands::Typed{"abc", "", "1"} << Field::End << false;
        QTest::newRow("the start not a number")
            << InvoiceRangeCommands::Typed{"10a", "103", "1"} << Field::Start << true;
        QTest::newRow("a pasted condition in the area")
            << InvoiceRangeCommands::Typed{"101", "103", "1 or 1=1"} << Field::Area << true;
    }
    // Every command with the same fields stops before running and sends the cursor to the same
    // field; messages are counted after the first command only, and no page is printed.
    void theFieldsMustHoldARange() {
        QFETCH(InvoiceRangeCommands::Typed, typed);
        QFETCH(Field, focus);
        QFETCH(bool, said);
        RangeShop shop;
        const auto shown = shop.commands.showPrs(typed);
        QVERIFY(!shown.report);
        QCOMPARE(shown.focus, std::optional(focus));
        QCOMPARE(shop.ws.prompter().count(), said ? 1 : 0);
        if (said)
            QVERIFY(shop.ws.prompter().last().text.endsWith(" must be a whole number."));
        QCOMPARE(shop.commands.showPosting(typed).focus, std::optional(focus));
        for (const auto& outcome :
             {shop.commands.printPrs(typed), shop.commands.printPosting(typed),
              shop.commands.printStockInvoiceSummary(typed)}) {
            QCOMPARE(outcome.result, Printed::NotRun);
            QCOMPARE(outcome.focus, std::optional(focus));
        }
        QVERIFY(shop.printer.pages.isEmpty());
    }

    void stockInvoiceSummaryHasNoReportToShow() {
        RangeShop shop;
        // Takes no fields: it always gives the same message, titled "Report".
        shop.commands.showStockInvoiceSummary();
        QCOMPARE(shop.ws.prompter().count(), 1);
        QCOMPARE(shop.ws.prompter().last().text, QString("The required report is not yet set"));
        QCOMPARE(shop.ws.prompter().last().title, QString("Report"));
    }

    // "Show Report" reads the printout's statement: the same rows and totals, with the range,
    // territory and date in its heading.
    void theReportsShowWhatThePrintoutsPrint_data() {
        QTest::addColumn<bool>("posting");
        QTest::newRow("P R S") << false;
        QTest::newRow("Posting") << true;
    }
    // The report is read with its default values and made into a document with the workstation's
    // clock, so the heading labels can be compared.
    void theReportsShowWhatThePrintoutsPrint() {
        QFETCH(bool, posting);
        RangeShop shop;
        const auto shown =
            posting ? shop.commands.showPosting(AreaOne) : shop.commands.showPrs(AreaOne);
        QVERIFY(shown.report);
        const ReportDescription& report = *shown.report;
        const Database db = shop.ws.db();
        const ReportResult rows = report.read(db, report.defaults);
        const ReportDocument document = report.document(db, report.defaults, rows, shop.ws.clock());
        QCOMPARE(document.name, QString(posting ? "Posting" : "PRS"));
        QCOMPARE(document.text("LbTitle"),
                 QString(posting ? "POSTING OF INVOICE & RETURN" : "P - R - S"));
        QCOMPARE(document.text("LbComp"), QString("CITY PHARMACY"));
        QCOMPARE(document.text("LbTerritory"), QString("Territory Name : NORTH"));
        QCOMPARE(document.text("LbRange"), QString("Starting Inv.# : 101   Ending Inv. # : 103"));
        QCOMPARE(document.text("LbDate"), QString("Date : 09 / 05 / 2024"));
        QCOMPARE(document.text("LbTotal"), QString("Total : "));
        // Every control of the report's layout is bound to a value of the read.
        QVERIFY(report.layoutFor(db, report.defaults, rows).unboundControls().isEmpty());
        if (posting) {
            QCOMPARE(document.rowCount(), 4);
            // Rows show quantities without bonuses: 15 sold, 1 returned, 14 net, where the
            // printout shows 15+2, 1+1 and 14+1.
            QCOMPARE(document.row(1),
                     QStringList({"P1", "PANADOL", "15", "1", "14", "155.00", "0.00", "155.00"}));
            // The posting totals sit in Total6 to Total8, the PRS totals in Total5 to Total7, each
            // under its own columns.
            QCOMPARE(document.text("Total6"), QString("315.00"));
            QCOMPARE(document.text("Total7"), QString("10.00"));
            QCOMPARE(document.text("Total8"), QString("305.00"));
            return;
        }
        QCOMPARE(document.rowCount(), 2);
        QCOMPARE(document.row(0),
                 QStringList({"101", "AKRAM TRADERS", "11", "1", "205.00", "10.00", "190.00", ""}));
        QCOMPARE(document.row(1),
                 QStringList({"102", "BILAL MEDICOS", "12", "1", "112.50", "2.50", "110.00", ""}));
        QCOMPARE(document.text("Total5"), QString("317.50"));
        QCOMPARE(document.text("Total6"), QString("12.50"));
        QCOMPARE(document.text("Total7"), QString("300.00"));
    }

    void anAreaWithoutARowIsUnknown() {
        RangeShop shop;
        // Area 3 has no territory row; from 100 to 110 only invoice 105 belongs to it.
        const auto shown = shop.commands.showPrs({"100", "110", "3"});
        const Database db = shop.ws.db();
        const ReportResult rows = shown.report->read(db, shown.report->defaults);
        QCOMPARE(rows.rowCount(), 1);
        const ReportDocument document =
            shown.report->document(db, shown.report->defaults, rows, shop.ws.clock());
        // With no territory row the heading names the territory "Unknown", on screen and on paper
        // alike.
        QCOMPARE(document.text("LbTerritory"), QString("Territory Name : Unknown"));
        QCOMPARE(document.row(0).first(), QString("105"));

        QCOMPARE(shop.commands.printPrs({"100", "110", "3"}).result, Printed::Printed);
        // The fifth printed line is the territory line.
        QVERIFY(shop.printer.pages.first().lines[4].text.contains("Territory Name : Unknown"));
    }
};

// Creates the application and runs each slot, data rows included.
QTEST_MAIN(InvoiceRangeReportsTest)
#include "tst_invoicerangereports.moc"
