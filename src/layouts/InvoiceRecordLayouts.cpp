#include "layouts/InvoiceRecordLayouts.h"

namespace {

using RecordAlign = ReportControl::Align;
using RecordSection = ReportSectionId;

// Every full-width control and rule uses this width, and the value boxes that run to the right
// edge (RecordRollWidth - 600, RecordRollWidth - 2700) shrink with it.
constexpr int RecordRollWidth = 4305; // 80 mm less the roll's margins
// One printed text line; the detail section is exactly this tall, so each record prints on a
// single line, and the customer block in rptF8Therm steps down by it.
constexpr int RecordLineHeight = 200;
// Display format shared by every money column and every footer total.
const QString RecordMoney = QStringLiteral("0.00");

ReportFont recordFont(double points, bool bold = false) {
    return ReportFont::of(points, bold);
}

// The title first, then the three heading lines that the headings by position fill; returns
// the height they take.
int recordHeading(ReportSection& heading, const QString& title) {
    // The title is added before the heading lines even though it prints below them (top 760), so
    // it is the section's first control and LbComp, LbAdd, LbTel are its second to fourth, where
    // the positional heading fill expects them; reordering these calls breaks that.
    heading.label("LbTitle", title, QRect(0, 760, RecordRollWidth, 280), RecordAlign::Centre,
                  recordFont(10, true));
    heading.label("LbComp", QString(), QRect(0, 0, RecordRollWidth, 330), RecordAlign::Centre,
                  recordFont(11, true));
    heading.label("LbAdd", QString(), QRect(0, 330, RecordRollWidth, 200), RecordAlign::Centre,
                  recordFont(8));
    heading.label("LbTel", QString(), QRect(0, 530, RecordRollWidth, 200), RecordAlign::Centre,
                  recordFont(8));
    // The title ends at 760 + 280 = 1040; the returned 1080 leaves a 40 gap before the caller's
    // first line.
    return 1080;
}

// One printed column: the heading caption, the detail field it binds to, an optional display
// format (left empty for text and quantities), and the left, width and alignment that heading and
// detail share.
struct RecordColumn {
    QString caption;
    QString field;
    QString format;
    int left;
    int width;
    RecordAlign align;
};

// Column headings between two lines in the page heading, and the detail's fields in the
// columns' order.
void recordColumns(ReportLayout& layout, const QList<RecordColumn>& columns) {
    ReportSection& page = layout.section(RecordSection::PageHeader);
    // 280 holds the top rule at 10, the headings from 40 to 240 and the bottom rule at 260.
    page.height = 280;
    page.line("LineTop", QRect(0, 10, RecordRollWidth, 0));
    ReportSection& detail = layout.section(RecordSection::Detail);
    detail.height = RecordLineHeight;
    // Counts from 1, giving LbHead1, LbHead2 and so on in the columns' order.
    int n = 0;
    for (const RecordColumn& column : columns) {
        ++n;
        page.label(QString("LbHead%1").arg(n), column.caption,
                   QRect(column.left, 40, column.width, RecordLineHeight), column.align,
                   recordFont(8, true));
        // The detail control is named "Txt" plus the field, so each column needs its own field for
        // the names to differ.
        detail.field("Txt" + column.field, column.field,
                     QRect(column.left, 0, column.width, RecordLineHeight), column.format,
                     column.align, recordFont(8));
    }
    page.line("LineBottom", QRect(0, 260, RecordRollWidth, 0));
}

// A caption on footer line `line`; returns the box of the value beside it.
QRect recordFooterLine(ReportSection& footer, int line, const QString& captionName,
                       const QString& caption) {
    const int top = 60 + line * 230;
    footer.label(captionName, caption, QRect(1200, top, 1500, 220), RecordAlign::Left,
                 recordFont(8, true));
    // The value box starts where the caption ends (1200 + 1500 = 2700) and runs to the roll's
    // right edge, 4305 - 2700 = 1605 wide.
    return QRect(2700, top, RecordRollWidth - 2700, 220);
}

void recordFooterTotal(ReportSection& footer, int line, const QString& caption, const QString& name,
                       const QString& column) {
    const QRect box = recordFooterLine(footer, line, QString("Label%1").arg(5 + line), caption);
    // Sums the named detail field over the whole report, shown with the money format.
    footer.total(name, ReportControl::Function::Sum, column, ReportControl::Scope::Report, box,
                 RecordMoney, RecordAlign::Right, recordFont(8, true));
}

void recordFooterLabel(ReportSection& footer, int line, const QString& caption,
                       const QString& name) {
    const QRect box = recordFooterLine(footer, line, QString("Label%1").arg(5 + line), caption);
    // An empty right-aligned value box for the window to fill.
    footer.label(name, QString(), box, RecordAlign::Right, recordFont(8, true));
}

} // namespace

ReportLayout InvoiceRecordLayouts::rptF8Therm() {
    ReportLayout layout("rptF8Therm", "SUM UP INVOICES", ReportPage::roll80());
    ReportSection& heading = layout.section(RecordSection::ReportHeader);
    const int top = recordHeading(heading, "SUM UP INVOICES");
    // The customer block starts right under the heading: "Name:" on the first line, the
    // uncaptioned address one line down, "Date:" two lines down, each value starting at 600.
    heading.label("Label4", "Name:", QRect(0, top, 600, RecordLineHeight), RecordAlign::Left,
                  recordFont(8, true));
    heading.label("Label20", QString(), QRect(600, top, RecordRollWidth - 600, RecordLineHeight),
                  RecordAlign::Left, recordFont(8));
    heading.label("Label1", QString(),
                  QRect(600, top + RecordLineHeight, RecordRollWidth - 600, RecordLineHeight),
                  RecordAlign::Left, recordFont(8));
    heading.label("Label2", "Date:", QRect(0, top + 2 * RecordLineHeight, 600, RecordLineHeight),
                  RecordAlign::Left, recordFont(8, true));
    heading.label("Label3", QString(),
                  QRect(600, top + 2 * RecordLineHeight, RecordRollWidth - 600, RecordLineHeight),
                  RecordAlign::Left, recordFont(8));
    // Three customer lines plus a 60 gap before the column headings.
    heading.height = top + 3 * RecordLineHeight + 60;

    // Each left is the previous left plus its width, and the last column ends at 3700 + 605 =
    // 4305, the full roll width.
    recordColumns(layout, {
                              {"Item Name", "ItemName", {}, 0, 1500, RecordAlign::Left},
                              {"Qty", "Qty", {}, 1500, 400, RecordAlign::Right},
                              {"Retail", "TradePrice", RecordMoney, 1900, 650, RecordAlign::Right},
                              {"Disc", "Disc", RecordMoney, 2550, 450, RecordAlign::Right},
                              {"Net", "Net", RecordMoney, 3000, 700, RecordAlign::Right},
                              {"S.Tax", "STX", RecordMoney, 3700, 605, RecordAlign::Right},
                          });

    ReportSection& footer = layout.section(RecordSection::ReportFooter);
    // Four footer lines (60 + 4 × 230 = 980) plus 100 below, 1080 in all.
    footer.height = 60 + 4 * 230 + 100;
    // At 20, just above the first footer line at 60.
    footer.line("LineTotal", QRect(0, 20, RecordRollWidth, 0));
    recordFooterTotal(footer, 0, "T O T A L :", "TotNet", "Net");
    recordFooterTotal(footer, 1, "S.TAX :", "TotStx", "STX");
    recordFooterLabel(footer, 2, "PREVIOUS :", "Label14");
    recordFooterLabel(footer, 3, "NET BALANCE:", "Label15");
    return layout;
}

ReportLayout InvoiceRecordLayouts::rptF8Therm2() {
    ReportLayout layout("rptF8Therm2", "CUSTOMER BALANCES", ReportPage::roll80());
    ReportSection& heading = layout.section(RecordSection::ReportHeader);
    const int top = recordHeading(heading, "CUSTOMER BALANCES");
    heading.label("LbDate", "%D", QRect(0, top, RecordRollWidth, RecordLineHeight),
                  RecordAlign::Centre, recordFont(8));
    heading.height = top + RecordLineHeight + 60;

    // These widths also end at the roll's edge: 3200 + 1105 = 4305.
    recordColumns(layout, {
                              {"Name", "Name", {}, 0, 1700, RecordAlign::Left},
                              {"Address", "Address", {}, 1700, 1500, RecordAlign::Left},
                              {"Balance", "Net", RecordMoney, 3200, 1105, RecordAlign::Right},
                          });

    ReportSection& footer = layout.section(RecordSection::ReportFooter);
    // One footer line only: 60 + 230 + 100 = 390.
    footer.height = 60 + 230 + 100;
    footer.line("LineTotal", QRect(0, 20, RecordRollWidth, 0));
    recordFooterTotal(footer, 0, "T O T A L :", "TotNet", "Net");
    return layout;
}
