/*
 * Builds the four invoice layouts in code, each a fresh ReportLayout on A4 or an 80 mm roll. Each
 * one places labels, lines and data-bound fields into the report header, page header, detail and
 * report footer at fixed twip positions. `pair` lays a caption beside its empty value label,
 * `headingLines` stacks the three shop heading labels with heights derived from their point sizes,
 * and `pageNumbers` fills the A4 page footer. Each column heading in a page header shares its left
 * and width with the detail field under it, so moving a column means changing both.
 */
#include "layouts/InvoiceLayouts.h"

namespace {

using Align = ReportControl::Align;
using Id = ReportSectionId;

// 210 mm is about 11906 twips; less 2 × 720 gives 10466, the right edge A4 rows end on (7000 +
// 1100 + 2366).
constexpr int A4Width = 10466;  // A4 less two half-inch margins
// 80 mm is about 4535 twips, leaving 230 for margins; roll rows end at 4305 (2200 + 600 + 1505).
constexpr int RollWidth = 4305; // 80 mm less the roll's margins

// Display format for money fields; fields given {} carry no format.
const QString Money = QStringLiteral("0.00");

ReportFont font(double points, bool bold = false) {
    return ReportFont::of(points, bold);
}

// A caption and its value label on one line.
void pair(ReportSection& section, const QString& captionName, const QString& caption,
          const QString& valueName, int left, int top, int captionWidth, int valueWidth, int height,
          ReportFont look, Align valueAlign = Align::Left) {
    // The caption is always left-aligned; only the value's alignment varies, right for the footer
    // amounts.
    section.label(captionName, caption, QRect(left, top, captionWidth, height), Align::Left, look);
    // The value starts where the caption ends and is left empty for the window to fill; in RptInv
    // `LbAccNo` spans 1100 to 6700.
    section.label(valueName, QString(), QRect(left + captionWidth, top, valueWidth, height),
                  valueAlign, look);
}

// The three heading lines, centred, for the labels that receive the company name, address and
// telephone.
void headingLines(ReportSection& heading, const QStringList& names, int width, double bigPoints,
                  double smallPoints) {
    // Heights scale at 30 twips per point for the name and 28 for the rest. At 16 and 10 points
    // that gives 480 and 280, so the lines sit at 0, 480 and 760 and end at 1040, above titles
    // placed at 1100 or 1140.
    const int big = qRound(bigPoints * 30);
    const int small = qRound(smallPoints * 28);
    // `names` needs at least three entries, read as name, address, telephone.
    heading.label(names[0], QString(), QRect(0, 0, width, big), Align::Centre,
                  font(bigPoints, true));
    heading.label(names[1], QString(), QRect(0, big, width, small), Align::Centre,
                  font(smallPoints));
    heading.label(names[2], QString(), QRect(0, big + small, width, small), Align::Centre,
                  font(smallPoints));
}

// Used by the two A4 layouts: a 360-high page footer with one right-aligned label across the full
// A4 width.
void pageNumbers(ReportLayout& layout, const QString& name) {
    ReportSection& footer = layout.section(Id::PageFooter);
    footer.height = 360;
    footer.label(name, "Page %p of %P", QRect(0, 80, A4Width, 240), Align::Right, font(8));
}

} // namespace

// A4 invoice with the shop heading and title once, the customer block and column headings on each
// page, one row per item and the totals at the end.
ReportLayout InvoiceLayouts::rptInv() {
    ReportLayout layout("RptInv", "SALE INVOICE", ReportPage::a4());
    const ReportFont text = font(10);

    ReportSection& heading = layout.section(Id::ReportHeader);
    // The title fills 1100 to 1500 under the heading lines, so the heading is 1560 high.
    heading.height = 1560;
    heading.label("Label1", "SALE INVOICE", QRect(0, 1100, A4Width, 400), Align::Centre,
                  font(14, true));
    headingLines(heading, {"LbComp", "LbAdd", "LbTel"}, A4Width, 16, 10);

    ReportSection& page = layout.section(Id::PageHeader);
    page.height = 1280;
    // Customer rows are 290 apart with 280-high labels. The right-hand pairs start at 7000, and
    // the address value ends at 10466 (1100 + 9366).
    pair(page, "Label2", "AccNo:", "LbAccNo", 0, 0, 1100, 5600, 280, text);
    pair(page, "Label3", "InvNo:", "LbInvNo", 7000, 0, 1100, 2366, 280, text);
    pair(page, "Label4", "Name:", "LbName", 0, 290, 1100, 5600, 280, text);
    pair(page, "Label5", "Date:", "LbDate", 7000, 290, 1100, 2366, 280, text);
    pair(page, "Label6", "Address:", "LbAddress", 0, 580, 1100, 9366, 280, text);
    page.line("Line1", QRect(0, 900, A4Width, 0));
    const ReportFont head = font(10, true);
    // Each heading box matches its detail field: Qty 0 to 900, ItemName 1100 to 5300, up to Disc
    // 9200 to 10466.
    page.label("Label7", "Qty:", QRect(0, 940, 900, 280), Align::Right, head);
    page.label("Label8", "ItemName:", QRect(1100, 940, 4200, 280), Align::Left, head);
    page.label("Label9", "Retail", QRect(5400, 940, 1100, 280), Align::Right, head);
    page.label("Label10", "Net:", QRect(6600, 940, 1300, 280), Align::Right, head);
    page.label("Label11", "STax:", QRect(8000, 940, 1100, 280), Align::Right, head);
    page.label("Label12", "Disc:", QRect(9200, 940, 1266, 280), Align::Right, head);
    page.line("Line2", QRect(0, 1240, A4Width, 0));

    ReportSection& detail = layout.section(Id::Detail);
    detail.height = 270;
    detail.field("TxtQty", "Qty", QRect(0, 0, 900, 270), {}, Align::Right, text);
    detail.field("TxtItemName", "ItemName", QRect(1100, 0, 4200, 270), {}, Align::Left, text);
    detail.field("TxtTradePrice", "TradePrice", QRect(5400, 0, 1100, 270), Money, Align::Right,
                 text);
    detail.field("TxtNet", "Net", QRect(6600, 0, 1300, 270), Money, Align::Right, text);
    detail.field("TxtStax", "STax", QRect(8000, 0, 1100, 270), Money, Align::Right, text);
    detail.field("TxtDisc", "Disc", QRect(9200, 0, 1266, 270), Money, Align::Right, text);

    ReportSection& footer = layout.section(Id::ReportFooter);
    footer.height = 1700;
    footer.line("Line3", QRect(0, 40, A4Width, 0));
    // Pairs start at 6000 and end at the edge (6000 + 2200 + 2266). Rows at 120, 410, 700 and 990
    // step by 290, then a rule at 1300 and the bold balance from 1340 to 1640 within the 1700
    // height.
    const int left = 6000;
    pair(footer, "Label13", "Net Amount :", "LbTot", left, 120, 2200, 2266, 280, text,
         Align::Right);
    pair(footer, "Label14", "Discount:", "LbDsc", left, 410, 2200, 2266, 280, text, Align::Right);
    pair(footer, "LbPrevCaption", "Prev. Balance", "LbPrev", left, 700, 2200, 2266, 280, text,
         Align::Right);
    pair(footer, "LbRecCaption", "Received Cash", "LbRec", left, 990, 2200, 2266, 280, text,
         Align::Right);
    footer.line("Line4", QRect(left, 1300, A4Width - left, 0));
    pair(footer, "Label15", "Total:", "LbBalance", left, 1340, 2200, 2266, 300, font(11, true),
         Align::Right);

    pageNumbers(layout, "Label16");
    return layout;
}

// Roll invoice without the shop heading lines: title only, a customer block with a time line, six
// narrow columns, and a footer with the previous-balance rows between the amounts and the balance.
ReportLayout InvoiceLayouts::rptThermal() {
    ReportLayout layout("RptThermal", "SALE INVOICE", ReportPage::roll80());
    const ReportFont text = font(8);
    const ReportFont head = font(8, true);

    ReportSection& heading = layout.section(Id::ReportHeader);
    heading.height = 340;
    heading.label("Label1", "SALE INVOICE", QRect(0, 0, RollWidth, 300), Align::Centre,
                  font(10, true));

    ReportSection& page = layout.section(Id::PageHeader);
    page.height = 1120;
    // Rows are 200 apart. Right pairs start at 2200 and end at 4305 (2200 + 600 + 1505). Time has
    // no value label of its own; its second label holds "%T".
    pair(page, "Label2", "InvNo:", "LbInvNo", 0, 0, 700, 1400, 200, text);
    pair(page, "Label3", "Date:", "LbDate", 2200, 0, 600, 1505, 200, text);
    pair(page, "Label4", "AccNo:", "LbAccNo", 0, 200, 700, 1400, 200, text);
    page.label("Label5", "Time:", QRect(2200, 200, 600, 200), Align::Left, text);
    page.label("Label6", "%T", QRect(2800, 200, 1505, 200), Align::Left, text);
    pair(page, "Label7", "Name:", "LbName", 0, 400, 700, 3605, 200, text);
    pair(page, "Label8", "Addr:", "LbAddress", 0, 600, 700, 3605, 200, text);
    page.line("Line1", QRect(0, 830, RollWidth, 0));
    // Column boxes are SN 0–300, Qty 300–700, ItemName 760–2460, Retail 2480–3080, Disc 3100–3500
    // and Net 3520–4305, each repeated by its detail field.
    page.label("Label9", "SN", QRect(0, 860, 300, 200), Align::Left, head);
    page.label("Label10", "Qty", QRect(300, 860, 400, 200), Align::Right, head);
    page.label("Label11", "ItemName:", QRect(760, 860, 1700, 200), Align::Left, head);
    page.label("Label12", "Retail", QRect(2480, 860, 600, 200), Align::Right, head);
    page.label("Label13", "Disc", QRect(3100, 860, 400, 200), Align::Right, head);
    page.label("Label14", "Net:", QRect(3520, 860, 785, 200), Align::Right, head);
    page.line("Line2", QRect(0, 1080, RollWidth, 0));

    // Bound in order to "Qty, ItemName, TradePrice, Net, Disc, nbr".
    ReportSection& detail = layout.section(Id::Detail);
    detail.height = 200;
    // The calls follow the binding list, not the printed order: Disc is added after Net, yet its
    // box lies left of Net.
    detail.field("TxtQty", "Qty", QRect(300, 0, 400, 200), {}, Align::Right, text);
    detail.field("TxtItemName", "ItemName", QRect(760, 0, 1700, 200), {}, Align::Left, text);
    detail.field("TxtTradePrice", "TradePrice", QRect(2480, 0, 600, 200), Money, Align::Right,
                 text);
    detail.field("TxtNet", "Net", QRect(3520, 0, 785, 200), Money, Align::Right, text);
    detail.field("TxtDisc", "Disc", QRect(3100, 0, 400, 200), Money, Align::Right, text);
    detail.field("TxtNbr", "nbr", QRect(0, 0, 300, 200), {}, Align::Left, text);

    // Rows 184 twips apart; without the previous block the closing line and the balance
    // take the block's place at 576 and 600.
    ReportSection& footer = layout.section(Id::ReportFooter);
    footer.height = 1700;
    footer.line("Line3", QRect(0, 0, RollWidth, 0));
    // Gross and Disc share the first row, Gross ending at 2000 and Disc starting at 2300. Later
    // rows sit from 1400 and end at 4305.
    pair(footer, "Label15", "Gross:", "LbGTotal", 0, 12, 700, 1300, 184, text, Align::Right);
    pair(footer, "Label16", "Disc:", "LbGDisc", 2300, 12, 700, 1305, 184, text, Align::Right);
    pair(footer, "Label17", "Net Amount :", "LbTot", 1400, 196, 1500, 1405, 184, text,
         Align::Right);
    pair(footer, "Label18", "Extra Disc:", "LbDsc", 1400, 380, 1500, 1405, 184, text, Align::Right);
    // The previous block fills 600 to 968. Leaving it out lifts the closing line and the balance
    // by 408, from 984 to 576 and from 1008 to 600.
    pair(footer, "LbPrevCaption", "Prev. Balance", "LbPrev", 1400, 600, 1500, 1405, 184, text,
         Align::Right);
    pair(footer, "LbRecCaption", "Received Cash", "LbRec", 1400, 784, 1500, 1405, 184, text,
         Align::Right);
    footer.line("LineClose", QRect(1400, 984, RollWidth - 1400, 0));
    pair(footer, "Label19", "Total:", "LbBalance", 1400, 1008, 1500, 1405, 220, font(9, true),
         Align::Right);
    // The note spans the roll below the 220-high balance, which ends at 1228.
    footer.label("LbNote", QString(), QRect(0, 1280, RollWidth, 200), Align::Centre, text);
    return layout;
}

// Roll invoice with the shop heading lines and five columns, without discount or tax, and a short
// footer of net, discount, balance and note.
ReportLayout InvoiceLayouts::rptInvThrm2() {
    ReportLayout layout("RptInvThrm2", "SALE INVOICE", ReportPage::roll80());
    const ReportFont text = font(8);
    const ReportFont head = font(8, true);

    ReportSection& heading = layout.section(Id::ReportHeader);
    // Heading lines at 11 and 8 points are 330 and 224 high and end at 778, so the title goes at
    // 800 and the heading ends at 1140.
    heading.height = 1140;
    heading.label("Label1", "SALE INVOICE", QRect(0, 800, RollWidth, 300), Align::Centre,
                  font(10, true));
    headingLines(heading, {"LbComp", "LbAdd", "LbTel"}, RollWidth, 11, 8);

    ReportSection& page = layout.section(Id::PageHeader);
    page.height = 1120;
    // Same 200-step grid as RptThermal, but the account comes first as "C.No:", and date and time
    // share the third row.
    pair(page, "Label2", "C.No:", "LbAccNo", 0, 0, 700, 1400, 200, text);
    pair(page, "Label3", "InvNo:", "LbInvNo", 2200, 0, 700, 1405, 200, text);
    pair(page, "Label4", "Name:", "LbName", 0, 200, 700, 3605, 200, text);
    pair(page, "Label5", "Date:", "LbDate", 0, 400, 700, 1500, 200, text);
    page.label("Label6", "Time:", QRect(2200, 400, 700, 200), Align::Left, text);
    page.label("Label7", "%T", QRect(2900, 400, 1405, 200), Align::Left, text);
    pair(page, "Label8", "Address:", "LbAddress", 0, 600, 900, 3405, 200, text);
    page.line("Line1", QRect(0, 830, RollWidth, 0));
    // Boxes are S# 0–350, Qty 350–800, Product 880–2780, Rate 2800–3500 and Net 3520–4305, matched
    // by the detail fields.
    page.label("Label9", "S#", QRect(0, 860, 350, 200), Align::Left, head);
    page.label("Label10", "Qty:", QRect(350, 860, 450, 200), Align::Right, head);
    page.label("Label11", "Product", QRect(880, 860, 1900, 200), Align::Left, head);
    page.label("Label12", "Rate", QRect(2800, 860, 700, 200), Align::Right, head);
    page.label("Label13", "Net:", QRect(3520, 860, 785, 200), Align::Right, head);
    page.line("Line2", QRect(0, 1080, RollWidth, 0));

    // Bound in order to "NBR, ItemName, Qty, TradePrice, Net".
    ReportSection& detail = layout.section(Id::Detail);
    detail.height = 200;
    detail.field("TxtNbr", "NBR", QRect(0, 0, 350, 200), {}, Align::Left, text);
    detail.field("TxtItemName", "ItemName", QRect(880, 0, 1900, 200), {}, Align::Left, text);
    detail.field("TxtQty", "Qty", QRect(350, 0, 450, 200), {}, Align::Right, text);
    detail.field("TxtTradePrice", "TradePrice", QRect(2800, 0, 700, 200), Money, Align::Right,
                 text);
    detail.field("TxtNet", "Net", QRect(3520, 0, 785, 200), Money, Align::Right, text);

    ReportSection& footer = layout.section(Id::ReportFooter);
    footer.height = 1000;
    footer.line("Line3", QRect(0, 0, RollWidth, 0));
    // Rows are 184 apart from 12. The rule at 392 sits over the bold balance at 416, and the note
    // pair at 700 spans the roll (700 + 3605 = 4305).
    pair(footer, "Label14", "Net Amount :", "LbTot", 1400, 12, 1500, 1405, 184, text, Align::Right);
    pair(footer, "Label15", "Discount:", "LbDsc", 1400, 196, 1500, 1405, 184, text, Align::Right);
    footer.line("Line4", QRect(1400, 392, RollWidth - 1400, 0));
    pair(footer, "Label16", "Total:", "LbBalance", 1400, 416, 1500, 1405, 220, font(9, true),
         Align::Right);
    pair(footer, "LbNoteCaption", "Note:", "LbNote", 0, 700, 700, 3605, 200, text);
    return layout;
}

// A4 invoice that prints the customer block once in the report header, leaving the page header to
// the column headings between two rules.
ReportLayout InvoiceLayouts::rptFull() {
    ReportLayout layout("rptFull", "SALE INVOICE", ReportPage::a4());
    const ReportFont text = font(10);

    ReportSection& heading = layout.section(Id::ReportHeader);
    heading.height = 2540;
    // Here the labels are `Lbcomp` and `Lbadd`, unlike the `LbComp` and `LbAdd` of RptInv and
    // RptInvThrm2.
    headingLines(heading, {"Lbcomp", "Lbadd", "LbTel"}, A4Width, 16, 10);
    // The title sits at 1140, below the heading lines' end at 1040; the class's
    // FullTitleTopWithoutHeadings, 806, is its place when those lines do not print.
    heading.label("Label6", "SALE INVOICE", QRect(0, 1140, A4Width, 400), Align::Centre,
                  font(14, true));
    // Pair rows at 1660, 1950 and 2240 end at 2520 within the 2540 heading. Value names do not
    // follow row order: `Label21` is the number, `Label22` the date and `Label23` the name.
    pair(heading, "Label1", "AccNo:", "Label20", 0, 1660, 1100, 5700, 280, text);
    pair(heading, "Label2", "InvNo:", "Label21", 7000, 1660, 1200, 2266, 280, text);
    pair(heading, "Label3", "Name:", "Label23", 0, 1950, 1100, 5700, 280, text);
    pair(heading, "Label4", "Date:", "Label22", 7000, 1950, 1200, 2266, 280, text);
    pair(heading, "Label5", "Address:", "Label24", 0, 2240, 1100, 5700, 280, text);
    pair(heading, "Label7", "Time:", "Label29", 7000, 2240, 1200, 2266, 280, text);

    ReportSection& page = layout.section(Id::PageHeader);
    page.height = 420;
    const ReportFont head = font(10, true);
    page.line("Line1", QRect(0, 20, A4Width, 0));
    // Headings sit between rules at 20 and 380 in the 420-high page header, each matching its
    // detail box, with Net Amount ending at 10466.
    page.label("Label8", "Code", QRect(0, 70, 1100, 280), Align::Left, head);
    page.label("Label9", "Qty", QRect(1200, 70, 700, 280), Align::Right, head);
    page.label("Label10", "Item Name", QRect(2100, 70, 3500, 280), Align::Left, head);
    page.label("Label11", "Retail", QRect(5700, 70, 1000, 280), Align::Right, head);
    page.label("Label12", "Disc", QRect(6800, 70, 1000, 280), Align::Right, head);
    page.label("Label16", "STax", QRect(7900, 70, 1000, 280), Align::Right, head);
    page.label("Label17", "Net Amount", QRect(9000, 70, 1466, 280), Align::Right, head);
    page.line("Line2", QRect(0, 380, A4Width, 0));

    // Bound in order to "Itemcode, ucase(ItemName), Qty, TradePrice, Stax, Disc/100, Net".
    ReportSection& detail = layout.section(Id::Detail);
    detail.height = 270;
    // Fields are added in binding order, while the boxes put Qty before the item name on the page
    // and Disc before STax.
    detail.field("Text1", "Itemcode", QRect(0, 0, 1100, 270), {}, Align::Left, text);
    detail.field("Text2", "ItemName", QRect(2100, 0, 3500, 270), {}, Align::Left, text);
    detail.field("Text3", "Qty", QRect(1200, 0, 700, 270), {}, Align::Right, text);
    detail.field("Text4", "TradePrice", QRect(5700, 0, 1000, 270), Money, Align::Right, text);
    detail.field("Text5", "Stax", QRect(7900, 0, 1000, 270), Money, Align::Right, text);
    detail.field("Text6", "Disc", QRect(6800, 0, 1000, 270), "0.00%", Align::Right, text);
    detail.field("Text7", "Net", QRect(9000, 0, 1466, 270), Money, Align::Right, text);

    ReportSection& footer = layout.section(Id::ReportFooter);
    footer.height = 1160;
    const int left = 6000;
    // Totals start at 6000 with 2000-wide captions, so values end at 10466. Rules at 60 and 730
    // bracket Total and Discount, and the bold Net Total ends at 1080 within the 1160 height.
    footer.line("Line6", QRect(left, 60, A4Width - left, 0));
    pair(footer, "Label25", "Total:", "Label15", left, 120, 2000, 2466, 280, text, Align::Right);
    pair(footer, "Label26", "Discount:", "Label27", left, 410, 2000, 2466, 280, text, Align::Right);
    footer.line("Line7", QRect(left, 730, A4Width - left, 0));
    pair(footer, "Label13", "Net Total:", "Label14", left, 780, 2000, 2466, 300, font(11, true),
         Align::Right);

    pageNumbers(layout, "Label18");
    return layout;
}
