// Every report layout the program has, printed with the widest figures a shop keeps
// (123456789.12 in each amount) and long names: each text prints whole inside its box, and no
// two texts of a line touch. The list of layouts is checked against the layout makers of
// src/layouts, so a new layout can not be left out.
#include "TestWorkstation.h"

#include "accounts/AccountDetailReport.h"
#include "accounts/BankStatementReport.h"
#include "accounts/CashTransactions.h"
#include "accounts/ExpenseReports.h"
#include "accounts/ExpenseView.h"
#include "layouts/InvoiceLayouts.h"
#include "layouts/InvoiceRecordLayouts.h"
#include "printing/ReportDescription.h"
#include "printing/ReportRenderer.h"
#include "printing/ReportTextMeasure.h"
#include "reports/AccountListReports.h"
#include "reports/CustomerReportQuery.h"
#include "reports/DailyReports.h"
#include "reports/InvoiceRangeReports.h"
#include "reports/InvoiceReportCommands.h"
#include "reports/SaleReportReports.h"
#include "reports/SalesmanReport.h"
#include "reports/ShortListReport.h"
#include "reports/Statements.h"
#include "reports/StockReports.h"
#include "reports/StockSummaryReport.h"
#include "reports/YearReports.h"
#include "stock/ExpiryReport.h"
#include "stock/NearExpiryReport.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

namespace {

using Kind = ReportControl::Kind;
using Align = ReportControl::Align;

// A nine-digit amount with two decimals. It is used as a Money value and, through toString(), as
// label text.
const QVariant WideAmount = 123456789.12;
const QVariant WideQuantity = 1234567;
// As long as the invoice sheet lets a name be.
const QString LongName = "AMOXICILLIN CLAVULANATE 457 MG";
// Filled into empty labels that are not right-aligned.
const QString LongLine = "MEDICINE CORNER CHEMISTS AND DRUGGISTS, MAIN BAZAR ROAD";
constexpr int RowCount = 3;
// Less than this between two texts of a line reads as one word.
constexpr int SmallestGap = 40;

// A fixed date, so titles and period ranges print the same on every run. The test also sets the
// clock to it.
const QDate Today(2026, 12, 14);

// Money takes WideAmount and Number takes WideQuantity. Dates are given as ISO text. Text, and any
// kind that falls out of the switch, takes LongName.
QVariant wideValue(const ReportColumn& column) {
    switch (column.kind) {
    case ReportColumn::Kind::Money:
        return WideAmount;
    case ReportColumn::Kind::Number:
        return WideQuantity;
    case ReportColumn::Kind::Date:
        return QString("2027-09-28");
    case ReportColumn::Kind::Text:
        break;
    }
    return LongName;
}

// Rows of the widest values for a report's columns, as its statement would read them.
ReportResult wideRows(const QList<ReportColumn>& columns) {
    // Each column is named by its field, or Column<i> when the field is empty. This gives
    // ReportResult::of a name for every value.
    ReportData data;
    for (int i = 0; i < columns.size(); ++i)
        data.columns << (columns[i].field.isEmpty() ? QString("Column%1").arg(i)
                                                    : columns[i].field);
    // Every row carries the same widest values.
    for (int row = 0; row < RowCount; ++row) {
        QVariantList values;
        for (const ReportColumn& column : columns)
            values << wideValue(column);
        data.rows << values;
    }
    return ReportResult::of(columns, data);
}

// Any caption that parses as a double once trimmed, such as "0.00" or " 12 ", counts as an amount.
bool looksLikeAmount(const QString& text) {
    bool number = false;
    text.trimmed().toDouble(&number);
    return number;
}

// What the windows put in the labels they fill at run time: the widest amount where an
// amount stands, a long line elsewhere.
void fillRunTimeLabels(ReportLayout& layout) {
    // Walks sections 1 to 7 by casting each number to ReportSectionId.
    for (int id = 1; id <= 7; ++id) {
        for (ReportControl& control : layout.section(static_cast<ReportSectionId>(id)).controls) {
            if (control.kind != Kind::Label)
                continue;
            // Numeric captions become the widest amount. Empty right-aligned captions take the
            // amount, and other empty captions take the long line. Captions with fixed words are
            // left as they are.
            if (looksLikeAmount(control.caption))
                control.caption = WideAmount.toString();
            else if (control.caption.isEmpty())
                control.caption = control.align == Align::Right ? WideAmount.toString() : LongLine;
        }
    }
}

// A layout whose window binds its own rows: every field and total takes the widest value
// its picture shows.
void bindWideRows(ReportLayout& layout) {
    // Builds a single row holding one value per distinct column name, then repeats that row
    // RowCount times.
    ReportData data;
    QVariantList values;
    for (int id = 1; id <= 7; ++id) {
        for (const ReportControl& control :
             layout.section(static_cast<ReportSectionId>(id)).controls) {
            // Only fields and totals are bound. A column already seen, compared
            // case-insensitively, is skipped, so a field and its total share one value and no
            // column is added twice.
            if ((control.kind != Kind::Field && control.kind != Kind::Total) ||
                data.columns.contains(control.column, Qt::CaseInsensitive))
                continue;
            data.columns << control.column;
            // The tests run in order, so the first match wins. A format such as "0.00%" contains
            // both '%' and "0.0" but gets 99.99, because '%' is tested first.
            if (control.column.compare("nbr", Qt::CaseInsensitive) == 0)
                values << 999; // the line's number on the invoice
            else if (control.format.contains('%'))
                values << 99.99;
            else if (control.format.contains("0.0"))
                values << WideAmount;
            else if (control.align == Align::Right)
                values << WideQuantity;
            else
                values << LongName;
        }
    }
    for (int row = 0; row < RowCount; ++row)
        data.rows << values;
    layout.setData(data);
}

using Make = std::function<ReportLayout(const Database&)>;

// Returns a maker that describes the report only when called. Parameters come from ask when given,
// otherwise from the report's defaults, and the rows come from wideRows rather than from the
// database.
Make fromDescription(const std::function<ReportDescription()>& describe,
                     const std::function<ReportParameters(const ReportDescription&)>& ask = {}) {
    return [describe, ask](const Database& db) {
        const ReportDescription report = describe();
        const ReportParameters parameters = ask ? ask(report) : report.defaults;
        ReportLayout layout = report.layoutFor(db, parameters, wideRows(report.columns));
        fillRunTimeLabels(layout);
        return layout;
    };
}

// Hand-designed layouts take no database or parameters. The labels are widened first, then the
// fields and totals get bound rows.
Make fromDesign(const std::function<ReportLayout()>& design) {
    return [design](const Database&) {
        ReportLayout layout = design();
        fillRunTimeLabels(layout);
        bindWideRows(layout);
        return layout;
    };
}

// The report's defaults, with the period moved to 1 November through Today.
ReportParameters withPeriod(const ReportDescription& report) {
    ReportParameters parameters = report.defaults;
    parameters.period = ReportPeriod::range(QDate(2026, 11, 1), Today);
    return parameters;
}

ReportDescription statementsReport(Statements::Report which) {
    return Statements::report(which, ReportPeriod::range(QDate(2026, 11, 1), Today));
}

// Each list entry is a code padded to ten characters followed by LongName, so every filter line
// prints at its longest.
SaleReportRequest saleRequest() {
    SaleReportRequest request;
    request.filter.dates = SaleReportFilter::Dates{QDate(2026, 11, 1), Today};
    request.filter.invoices = SaleReportFilter::Invoices{1, 999999};
    request.areaEntry = "12        " + LongName;
    request.companyEntry = "7         " + LongName;
    request.customerEntry = "10004     " + LongName;
    request.itemName = LongName;
    return request;
}

// Every filter is set, and each name that can print is set to LongName.
SalesmanFilters salesmanFilters() {
    SalesmanFilters filters;
    filters.salesman = 12;
    filters.salesmanName = LongName;
    filters.dates = ReportPeriod::range(QDate(2026, 11, 1), Today);
    filters.invoices = SalesmanFilters::Numbers{1, 999999};
    filters.area = SalesmanListEntry{12, LongName};
    filters.company = SalesmanListEntry{7, LongName};
    filters.groups = SalesmanFilters::Letters{"A", "Z"};
    return filters;
}

// Every report layout, by the maker in src/layouts that designs it.
struct PrintedLayout {
    // Must equal the rendered document's name; the test compares the two.
    QString name;
    // "Class::method", matched against the makers that declaredMakers finds in the headers.
    QString maker;
    Make make;
};

// Holds 39 entries with distinct names. theListHoldsEveryLayout checks that count.
QList<PrintedLayout> everyLayout() {
    using S = Statements::Report;
    // Captured by value in the CashTran and rptLP2 makers.
    const ReportPeriod month = ReportPeriod::range(QDate(2026, 11, 1), Today);
    return {
        {"AccDetail", "AccountDetailLayout::accDetail",
         fromDescription([] { return AccountDetailReport::customer(10004, LongName, Today); })},
        {"PartyDetail", "AccountDetailLayout::partyDetail",
         fromDescription([] { return AccountDetailReport::party(10004, LongName, Today); })},
        {"RPTPay", "AccountListLayouts::partyAccounts",
         fromDescription(&AccountListReports::partyAccounts)},
        {"CustTerr", "AccountListLayouts::areaCustomers",
         fromDescription(&AccountListReports::areaCustomers)},
        {"RptClose", "AccountListLayouts::closings",
         fromDescription(&AccountListReports::closings)},
        {"BStatement", "BankStatementLayout::make",
         fromDescription([] { return BankStatementReport::description(3, LongName, Today); })},
        {"CashTran", "CashTranLayout::make", fromDescription([month] {
             return CashTransactions::report(CashTransactions::Report::All, month);
         })},
        {"CustRep", "CustomerReportLayout::make", fromDescription([] {
             // Only the area is chosen, and it is given the long name.
             CustomerReportQuery::Choice choice;
             choice.area = SaleReportEntry::of(12, LongName);
             return CustomerReportQuery::report(choice);
         })},
        {"rptLP", "DailyReportLayout::daily",
         fromDescription([] { return DailyReports::daily(Today, "COUNTER-1"); }, withPeriod)},
        {"rptLP2", "DailyReportLayout::duration",
         fromDescription([month] { return DailyReports::duration(month, "COUNTER-1"); },
                         withPeriod)},
        {"rptExpEN", "ExpenseReportLayout::make",
         fromDescription([] { return ExpenseReports::printout(ExpenseView::thisMonth(Today)); })},
        {"rptExp", "ExpiryReportLayout::make",
         fromDescription(&ExpiryReport::description,
                         [](const ReportDescription&) { return ExpiryReport::firstMonth(Today); })},
        {"rptNearExp", "NearExpiryReportLayout::make",
         fromDescription(
             &NearExpiryReport::description,
             [](const ReportDescription&) { return NearExpiryReport::within(Today, 3); })},
        {"RptInv", "InvoiceLayouts::rptInv", fromDesign(&InvoiceLayouts::rptInv)},
        {"RptThermal", "InvoiceLayouts::rptThermal", fromDesign(&InvoiceLayouts::rptThermal)},
        {"RptInvThrm2", "InvoiceLayouts::rptInvThrm2", fromDesign(&InvoiceLayouts::rptInvThrm2)},
        {"rptFull", "InvoiceLayouts::rptFull", fromDesign(&InvoiceLayouts::rptFull)},
        {"PRS", "InvoiceRangeLayout::prs", fromDescription([] {
             return InvoiceRangeReports::prs({1, 999999, 12}, Today);
         })},
        {"Posting", "InvoiceRangeLayout::posting", fromDescription([] {
             return InvoiceRangeReports::posting({1, 999999, 12}, Today);
         })},
        {"rptF8Therm", "InvoiceRecordLayouts::rptF8Therm",
         fromDesign(&InvoiceRecordLayouts::rptF8Therm)},
        {"rptF8Therm2", "InvoiceRecordLayouts::rptF8Therm2",
         fromDesign(&InvoiceRecordLayouts::rptF8Therm2)},
        {"rptInvSummary", "InvoiceReportLayout::make",
         fromDescription([] { return InvoiceReportCommands::report(saleRequest().filter); })},
        {"rptSale", "SaleReportLayout::first",
         fromDescription([] { return SaleReportReports::first(saleRequest(), Today); })},
        {"rptSaleD", "SaleReportLayout::second",
         fromDescription([] { return SaleReportReports::second(saleRequest(), Today); })},
        {"rptSaleMan", "SalesmanSaleLayout::make",
         fromDescription([] { return SalesmanReport::description(salesmanFilters()); })},
        {"SaleRep", "StatementsLayouts::saleRep",
         fromDescription([] { return statementsReport(S::ProfitWiseSale); })},
        {"TotSale", "StatementsLayouts::totSale",
         fromDescription([] { return statementsReport(S::SaleReport); })},
        {"PurchRep", "StatementsLayouts::purchRep",
         fromDescription([] { return statementsReport(S::PurchaseReport); })},
        {"rptStockRet", "StatementsLayouts::stockRet",
         fromDescription([] { return statementsReport(S::SaleReturn); })},
        {"rptPerRet", "StatementsLayouts::perRet",
         fromDescription([] { return statementsReport(S::PurchaseReturn); })},
        {"StockRep", "StockReportLayouts::stockRep",
         fromDescription([] { return StockReports::stockAmount(false); })},
        {"StockThermal", "StockReportLayouts::stockThermal",
         fromDescription([] { return StockReports::stockAmount(true); })},
        {"TotStk", "StockReportLayouts::totalStock", fromDescription(&StockReports::totalStock)},
        {"CompStock", "StockReportLayouts::companyStock",
         fromDescription(&StockReports::companyStock)},
        {"RPTYester", "StockReportLayouts::stockBeforeToday",
         fromDescription(&StockReports::stockBeforeToday)},
        {"SLTStock", "StockReportLayouts::shortList",
         fromDescription(&ShortListReport::description)},
        {"ComR", "StockReportLayouts::companyList", fromDescription(&StockReports::companyList)},
        {"StkSmry", "StockReportLayouts::stockSummary",
         fromDescription([] { return StockSummaryReport::description(false); })},
        {"YearReport", "YearReportLayout::make", fromDescription(&YearReports::description)},
    };
}

// The public makers of layouts that src/layouts declares ("InvoiceLayouts::rptInv"); the
// statements' frame is a part of layouts, not one.
QSet<QString> declaredMakers() {
    QSet<QString> makers;
    // SHOPDESK_SOURCE_DIR points into the source tree, so the headers are read from disk at run
    // time.
    const QDir folder(QStringLiteral(SHOPDESK_SOURCE_DIR "/src/layouts"));
    // Only the first line that begins with "class" names the owner, so each header is taken to
    // declare one such class.
    const QRegularExpression className("^class (\\w+)", QRegularExpression::MultilineOption);
    const QRegularExpression maker("static ReportLayout (\\w+)\\(");
    for (const QString& header : folder.entryList({"*.h"}, QDir::Files)) {
        QFile file(folder.filePath(header));
        // A header that cannot be opened adds no makers.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QString owner = className.match(text).captured(1);
        // Only the text before the first "private:" counts. A header without one is searched
        // whole.
        const QString shown = text.section("private:", 0, 0);
        for (auto found = maker.globalMatch(shown); found.hasNext();)
            makers << owner + "::" + found.next().captured(1);
    }
    // Matched by the pattern like the others, but it is a part of other layouts and is not itself
    // listed.
    makers.remove("StatementFrame::make");
    return makers;
}

// How wide a text prints, in twips, measured as the PDF file draws it (600 dots an inch).
double printedWidth(const ReportItem& item) {
    // A 1x1 image stands in as the paint device. Setting 600 dots per inch through dots per metre
    // gives the font metrics the resolution the PDF draws at.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(600 / 0.0254));
    device.setDotsPerMeterY(qRound(600 / 0.0254));
    const QFontMetricsF metrics(ReportTextMeasure::fontOf(item.font), &device);
    // Pixels are turned into twips at 1440 per inch. For example, 600 pixels at 600 dpi gives 1440
    // twips.
    return metrics.horizontalAdvance(item.text) * 1440 / device.logicalDpiX();
}

// The horizontal extent comes from the measured text width, and the vertical extent from the box's
// top edge downward.
struct Ink {
    ReportItem item;
    double left = 0;
    double right = 0;
    int top = 0;
    // points * 20 twips, so a 10-point font gives 200.
    int bottom = 0; // the letters' height, an em under the box's top
};

// Left alignment is the default: the ink starts at the box's left edge. For a centred text of 500
// in a box from 1000 that is 2000 wide, the ink runs from 1750 to 2250.
Ink inkOf(const ReportItem& item) {
    const double width = printedWidth(item);
    Ink ink{item, double(item.box.left()), item.box.left() + width, item.box.top(),
            item.box.top() + qRound(item.font.points * 20)};
    if (item.align == Align::Right) {
        ink.right = item.box.left() + item.box.width();
        ink.left = ink.right - width;
    } else if (item.align == Align::Centre) {
        ink.left = item.box.left() + (item.box.width() - width) / 2;
        ink.right = ink.left + width;
    }
    return ink;
}

// For example: Section.Control "text" (page 2).
QString where(const ReportItem& item) {
    return QString("%1.%2 \"%3\" (page %4)")
        .arg(item.section, item.control, item.text)
        .arg(item.page);
}

// The texts cut by their boxes and the pairs of texts of a line that touch.
QStringList faultsOf(const ReportDocument& document) {
    QStringList faults;
    QList<Ink> inks;
    for (const ReportItem& item : document.items) {
        // Only labels, fields and totals with text are measured. Other kinds and empty texts add
        // no ink.
        if (item.text.isEmpty() ||
            (item.kind != Kind::Label && item.kind != Kind::Field && item.kind != Kind::Total))
            continue;
        const Ink ink = inkOf(item);
        // One twip of slack absorbs rounding in the measured width.
        if (ink.right - ink.left > item.box.width() + 1)
            faults << QString("%1 is %2 twips wide in a box of %3")
                          .arg(where(item))
                          .arg(qRound(ink.right - ink.left))
                          .arg(item.box.width());
        inks << ink;
    }
    // Compares every pair of inks once, i and j with j after i.
    for (int i = 0; i < inks.size(); ++i)
        for (int j = i + 1; j < inks.size(); ++j) {
            const Ink& a = inks[i];
            const Ink& b = inks[j];
            // Only texts on the same page whose vertical extents overlap count as one line.
            if (a.item.page != b.item.page || a.top >= b.bottom || b.top >= a.bottom)
                continue;
            // The larger of the two one-way gaps is the real gap, and it is negative when the inks
            // overlap. Ink ending at 1000 beside ink starting at 1020 gives 20, which is below
            // SmallestGap, so the pair is a fault.
            const double gap = std::max(b.left - a.right, a.left - b.right);
            if (gap < SmallestGap)
                faults << QString("%1 and %2 are %3 twips apart")
                              .arg(where(a.item), where(b.item))
                              .arg(qRound(gap));
        }
    return faults;
}

} // namespace

class ReportLayoutsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode keeps the standard paths away from the user's own locations.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A maker of a layout that the list lacks would print untested.
    void theListHoldsEveryLayout() {
        QSet<QString> listed;
        QSet<QString> names;
        for (const PrintedLayout& layout : everyLayout()) {
            listed << layout.maker;
            names << layout.name;
        }
        const QSet<QString> declared = declaredMakers();
        QVERIFY(!declared.isEmpty());
        // Both differences must be empty: every declared maker is listed, and every listed maker
        // is declared.
        QCOMPARE(QStringList(QSet(declared).subtract(listed).values()), QStringList());
        QCOMPARE(QStringList(QSet(listed).subtract(declared).values()), QStringList());
        // 39 distinct names for 39 entries means no name repeats. Names act as row keys and must
        // match document names.
        QCOMPARE(names.size(), 39);
    }

    void widestFiguresPrintWholeAndApart_data() {
        QTest::addColumn<QString>("name");
        // One data row per layout, so each layout passes or fails on its own.
        for (const PrintedLayout& layout : everyLayout())
            QTest::newRow(qPrintable(layout.name)) << layout.name;
    }

    void widestFiguresPrintWholeAndApart() {
        QFETCH(QString, name);
        TestWorkstation ws;
        ws.createShop();
        // Dates printed from the clock match Today.
        ws.clock().set(QDateTime(Today, QTime(10, 0)));
        // The list is rebuilt and searched by name, because Make values cannot travel as test
        // data.
        for (const PrintedLayout& layout : everyLayout()) {
            if (layout.name != name)
                continue;
            const ReportDocument document =
                ReportRenderer::render(layout.make(ws.db()), ws.clock());
            QCOMPARE(document.name, name);
            // The wide rows must actually be bound and printed. An empty detail would leave the
            // checks below with nothing to catch.
            QVERIFY(document.rowCount() > 0);
            const QStringList faults = faultsOf(document);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        }
    }
};

// A full application is needed, since QFontMetricsF measures with real fonts.
QTEST_MAIN(ReportLayoutsTest)
#include "tst_reportlayouts.moc"
