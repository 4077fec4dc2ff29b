// The report engine: layouts laid out on pages, read back as the texts and positions drawn.
#include "RecordingReportOutput.h"
#include "TestWorkstation.h"

#include "base/FakeClock.h"
#include "data/SettingsStore.h"
#include "printing/ReportBinding.h"
#include "printing/ReportLayout.h"
#include "printing/ReportRenderer.h"

#include <QTest>
#include <functional>

namespace {

using Id = ReportSectionId;
using Align = ReportControl::Align;
using Function = ReportControl::Function;
using Scope = ReportControl::Scope;

// A small page that holds few rows: 6000 x 4000 twips with 200-twip margins.
ReportPage smallPage() {
    // Printable area runs from 200 to 5800 across and from 200 to 3800 down; every expected x and
    // y below includes the 200-twip margin.
    ReportPage page;
    page.width = 6000;
    page.height = 4000;
    page.leftMargin = page.topMargin = page.rightMargin = page.bottomMargin = 200;
    return page;
}

// Builds report data from column names and row values taken as given; the values are not checked
// against the columns.
ReportData rows(const QStringList& columns, const QList<QVariantList>& values) {
    ReportData data;
    data.columns = columns;
    data.rows = values;
    return data;
}

// Numbered rows "item 0" ... with an amount of 10 each.
ReportData numberedRows(int count) {
    // Each row holds ten, so a report-scope sum over n rows is 10n, for example 200.00 for 20
    // rows.
    QList<QVariantList> values;
    for (int i = 0; i < count; ++i)
        values << QVariantList{QString("item %1").arg(i), 10.0};
    return rows({"Name", "Amount"}, values);
}

// Report heading 500, page heading 400, detail 300, page footer 300: the first page holds 8
// rows (from 1100 to 3500), the others 9 (from 600).
ReportLayout pagedLayout(int rowCount) {
    // "%i" prints the layout's title (the second constructor argument), "%p" the page number and
    // "%P" the page count.
    ReportLayout layout("Paged", "PAGED REPORT", smallPage());
    ReportSection& heading = layout.section(Id::ReportHeader);
    heading.height = 500;
    // The report header spans 200 to 700 on page 1, so the page header follows it at 700 and
    // detail starts at 1100.
    heading.label("Title", "%i", QRect(0, 0, 5600, 300), Align::Centre);
    ReportSection& page = layout.section(Id::PageHeader);
    page.height = 400;
    page.label("Head", "Items", QRect(0, 0, 2000, 300));
    page.label("PageNo", "%p/%P", QRect(4000, 0, 1600, 300), Align::Right);
    ReportSection& detail = layout.section(Id::Detail);
    detail.height = 300;
    detail.field("TxtName", "Name", QRect(0, 0, 3000, 300));
    // A "0.00" format prints 10.0 as "10.00"; right alignment is used for the amount column.
    detail.field("TxtAmount", "Amount", QRect(3000, 0, 2600, 300), "0.00", Align::Right);
    ReportSection& footer = layout.section(Id::PageFooter);
    footer.height = 300;
    // The page footer is placed at the bottom margin, 4000 - 200 - 300 = 3500, on every page
    // regardless of how many rows precede it.
    footer.label("Foot", "Page %p of %P", QRect(0, 0, 5600, 300), Align::Right);
    ReportSection& end = layout.section(Id::ReportFooter);
    end.height = 300;
    // The report footer total sums Amount across every row of the report.
    end.total("SumAmount", Function::Sum, "Amount", Scope::Report, QRect(3000, 0, 2600, 300),
              "0.00");
    layout.setData(numberedRows(rowCount));
    return layout;
}

// What one drawn item must be; x and y are checked when not -1. `occurrence` picks the
// control's n-th item (for a detail field, its row).
struct Expect {
    // Pages are numbered from 1.
    int page;
    // Section names follow the section ids, as the expectations show: Section1 detail, Section2
    // page header, Section3 page footer, Section4 report header, Section5 report footer, Section6
    // group header, Section7 group footer.
    QString section;
    QString control;
    QString text;
    int x = -1;
    int y = -1;
    // Counts across the whole report, so the second group's header is occurrence 1 even though it
    // is the first header drawn after a group footer.
    int occurrence = 0;
};

// `make` builds a fresh layout for each render; `pages` is the expected page count.
struct Case {
    const char* name;
    std::function<ReportLayout()> make;
    int pages;
    QList<Expect> expects;
    QStringList absent; // controls that draw nothing
};

QList<Case> cases() {
    QList<Case> list;

    // Binding is by position in declaration order, not by x: Text3 at x 1500 gets the third value.
    // Text4 has no column and draws an empty text, and 12.5 through "0.00" becomes "12.50".
    list.append(Case{"detail fields bound in order",
                     [] {
                         ReportLayout layout("Ordered", "ORDERED", smallPage());
                         ReportSection& detail = layout.section(Id::Detail);
                         detail.height = 250;
                         // Design names that the statement does not have; binding in order
                         // replaces them. The label between the fields does not count.
                         detail.field("Text1", "Nothing", QRect(0, 0, 1000, 250));
                         detail.label("Sep", "|", QRect(1000, 0, 100, 250));
                         detail.field("Text2", "Missing", QRect(3000, 0, 1000, 250), "0.00",
                                      Align::Right);
                         detail.field("Text3", "Absent", QRect(1500, 0, 1000, 250));
                         detail.field("Text4", "Extra", QRect(4500, 0, 1000, 250));
                         layout.setData(rows({"code", "ucase(ItemName)", "Qty"},
                                             {{"P100", 12.5, "PANADOL"}, {"B200", 3, "BRUFEN"}}));
                         layout.bindDetailInOrder();
                         return layout;
                     },
                     1,
                     {
                         {1, "Section1", "Text1", "P100", 200, 200, 0},
                         {1, "Section1", "Text2", "12.50", 3200, 200, 0},
                         {1, "Section1", "Text3", "PANADOL", 1700, 200, 0},
                         {1, "Section1", "Text4", "", 4700, 200, 0},
                         {1, "Section1", "Text1", "B200", 200, 450, 1},
                         {1, "Section1", "Text2", "3.00", 3200, 450, 1},
                         {1, "Section1", "Text3", "BRUFEN", 1700, 450, 1},
                     },
                     {}});

    // Name matching ignores case ("qty" finds Qty) and a table prefix ("invoice.Itemcode" finds
    // ItemCode). The text date is parsed and reprinted in the field's "dd- MMM - yyyy" format.
    list.append(
        Case{"fields bound by name",
             [] {
                 ReportLayout layout("Named", "NAMED", smallPage());
                 ReportSection& detail = layout.section(Id::Detail);
                 detail.height = 250;
                 detail.field("TxtQty", "qty", QRect(0, 0, 1000, 250));
                 detail.field("TxtCode", "invoice.Itemcode", QRect(1000, 0, 1000, 250));
                 detail.field("TxtDate", "Dat", QRect(2000, 0, 2000, 250), "dd- MMM - yyyy");
                 layout.setData(rows({"ItemCode", "Dat", "Qty"}, {{"P100", "2024-05-09", 4}}));
                 return layout;
             },
             1,
             {
                 {1, "Section1", "TxtQty", "4"},
                 {1, "Section1", "TxtCode", "P100"},
                 {1, "Section1", "TxtDate", "09- May - 2024"},
             },
             {}});

    // Sum is 10.25 + 20 + 2.25 = 32.50 with the NULL skipped and counted out, so Count is 3. The
    // "0" format rounds 32.5 to 33. The NULL row still takes a detail line, so four 250-twip rows
    // from 200 put the footer at 1200.
    list.append(Case{"report sums and counts",
                     [] {
                         ReportLayout layout("Totals", "TOTALS", smallPage());
                         ReportSection& detail = layout.section(Id::Detail);
                         detail.height = 250;
                         detail.field("TxtAmount", "Amount", QRect(0, 0, 1000, 250));
                         ReportSection& footer = layout.section(Id::ReportFooter);
                         footer.height = 300;
                         footer.total("Sum", Function::Sum, "Amount", Scope::Report,
                                      QRect(0, 0, 1500, 250), "0.00");
                         footer.total("Count", Function::Count, "Amount", Scope::Report,
                                      QRect(2000, 0, 1500, 250));
                         footer.total("Whole", Function::Sum, "Amount", Scope::Report,
                                      QRect(4000, 0, 1500, 250), "0");
                         // A NULL is neither added nor counted; a text number is added.
                         layout.setData(rows({"Amount"}, {{10.25}, {QVariant()}, {"20"}, {2.25}}));
                         return layout;
                     },
                     1,
                     {
                         {1, "Section5", "Sum", "32.50", 200, 1200},
                         {1, "Section5", "Count", "3", 2200, 1200},
                         {1, "Section5", "Whole", "33"},
                     },
                     {}});

    // A group header is drawn whenever City changes and a group footer closes each group with that
    // group's totals. LAHORE: header 200, rows 450 and 700, footer 950 with 100 + 50.5 = 150.50
    // and count 2. QUETTA: header 1200, row 1450, footer 1700. The report footer at 1950 has the
    // grand total 157.50 and count 3.
    list.append(Case{
        "group sums and counts",
        [] {
            ReportLayout layout("Areas", "AREA WISE", smallPage());
            layout.setGroupColumn("City");
            ReportSection& groupHead = layout.section(Id::GroupHeader);
            groupHead.height = 250;
            groupHead.label("CityCaption", "City :", QRect(0, 0, 800, 250));
            groupHead.field("TxtCity", "City", QRect(800, 0, 2000, 250));
            ReportSection& detail = layout.section(Id::Detail);
            detail.height = 250;
            detail.field("TxtName", "Name", QRect(0, 0, 2000, 250));
            detail.field("TxtBalance", "Balance", QRect(3000, 0, 1500, 250), "0.00", Align::Right);
            ReportSection& groupFoot = layout.section(Id::GroupFooter);
            groupFoot.height = 250;
            groupFoot.total("CitySum", Function::Sum, "Balance", Scope::Group,
                            QRect(3000, 0, 1500, 250), "0.00");
            groupFoot.total("CityCount", Function::Count, "AccNo", Scope::Group,
                            QRect(0, 0, 1000, 250));
            ReportSection& footer = layout.section(Id::ReportFooter);
            footer.height = 250;
            footer.total("GrandSum", Function::Sum, "Balance", Scope::Report,
                         QRect(3000, 0, 1500, 250), "0.00");
            footer.total("GrandCount", Function::Count, "AccNo", Scope::Report,
                         QRect(0, 0, 1000, 250));
            layout.setData(rows(
                {"City", "AccNo", "Name", "Balance"},
                {{"LAHORE", 4, "A", 100.0}, {"LAHORE", 5, "B", 50.5}, {"QUETTA", 6, "C", 7.0}}));
            return layout;
        },
        1,
        {
            {1, "Section6", "TxtCity", "LAHORE", 1000, 200, 0},
            {1, "Section1", "TxtName", "A", 200, 450, 0},
            {1, "Section1", "TxtName", "B", 200, 700, 1},
            {1, "Section7", "CitySum", "150.50", 3200, 950, 0},
            {1, "Section7", "CityCount", "2", 200, 950, 0},
            {1, "Section6", "TxtCity", "QUETTA", 1000, 1200, 1},
            {1, "Section1", "TxtName", "C", 200, 1450, 2},
            {1, "Section7", "CitySum", "7.00", 3200, 1700, 1},
            {1, "Section7", "CityCount", "1", 200, 1700, 1},
            {1, "Section5", "GrandSum", "157.50", 3200, 1950},
            {1, "Section5", "GrandCount", "3", 200, 1950},
        },
        {}});

    // The expected texts assume the FakeClock's fixed time: "%D" is a long weekday date, "%d" a
    // day-first numeric date and "%T" the time; each label's y is its offset plus 200.
    list.append(
        Case{"caption codes from the clock",
             [] {
                 ReportLayout layout("Codes", "CODES REPORT", smallPage());
                 ReportSection& heading = layout.section(Id::ReportHeader);
                 heading.height = 1200;
                 heading.label("Long", "Reporting Date :    %D", QRect(0, 0, 5000, 250));
                 heading.label("Short", "%d", QRect(0, 300, 5000, 250));
                 heading.label("Time", "%T", QRect(0, 600, 5000, 250));
                 heading.label("Title", "%i (%p/%P)", QRect(0, 900, 5000, 250));
                 return layout;
             },
             1,
             {
                 {1, "Section4", "Long", "Reporting Date :    Thursday, May 9, 2024", 200, 200},
                 {1, "Section4", "Short", "09/05/2024", 200, 500},
                 {1, "Section4", "Time", "10:00:00", 200, 800},
                 {1, "Section4", "Title", "CODES REPORT (1/1)"},
             },
             {}});

    // Twenty rows give 8 + 9 + 3 = 3 pages. Item 7 sits at 1100 + 7 * 300 = 3200, item 16 at 600 +
    // 8 * 300 = 3000, and items 17 to 19 at 600, 900 and 1200, so the report footer lands at 1500.
    // The report header appears on page 1 only, and PageNo's x is not checked.
    list.append(Case{"page breaks repeat the page heading and number the pages",
                     [] { return pagedLayout(20); },
                     3,
                     {
                         {1, "Section4", "Title", "PAGED REPORT", 200, 200},
                         {1, "Section2", "Head", "Items", 200, 700, 0},
                         {1, "Section2", "PageNo", "1/3", -1, 700, 0},
                         {1, "Section1", "TxtName", "item 0", 200, 1100, 0},
                         {1, "Section1", "TxtName", "item 7", 200, 3200, 7},
                         {1, "Section3", "Foot", "Page 1 of 3", 200, 3500, 0},
                         {2, "Section2", "Head", "Items", 200, 200, 1},
                         {2, "Section2", "PageNo", "2/3", -1, 200, 1},
                         {2, "Section1", "TxtName", "item 8", 200, 600, 8},
                         {2, "Section1", "TxtName", "item 16", 200, 3000, 16},
                         {2, "Section3", "Foot", "Page 2 of 3", 200, 3500, 1},
                         {3, "Section2", "PageNo", "3/3", -1, 200, 2},
                         {3, "Section1", "TxtName", "item 19", 200, 1200, 19},
                         {3, "Section5", "SumAmount", "200.00", 3200, 1500},
                         {3, "Section3", "Foot", "Page 3 of 3", 200, 3500, 2},
                     },
                     {}});

    // Seventeen rows fill pages 1 and 2 exactly, down to 3500. The 300-twip report footer would
    // run into the page footer, so a third page opens with its page header (200 to 600) and the
    // footer at 600.
    list.append(Case{"a report footer that does not fit goes to a new page",
                     [] { return pagedLayout(17); },
                     3,
                     {
                         {2, "Section1", "TxtName", "item 16", 200, 3000, 16},
                         {3, "Section2", "Head", "Items", 200, 200, 2},
                         {3, "Section5", "SumAmount", "170.00", 3200, 600},
                         {3, "Section3", "Foot", "Page 3 of 3", 200, 3500, 2},
                     },
                     {}});

    // With no rows the report footer follows the page header at 1100, the sum is 0.00, and no
    // detail field is drawn.
    list.append(Case{"no rows: headings and footers only",
                     [] { return pagedLayout(0); },
                     1,
                     {
                         {1, "Section2", "Head", "Items", 200, 700},
                         {1, "Section5", "SumAmount", "0.00", 3200, 1100},
                         {1, "Section3", "Foot", "Page 1 of 1", 200, 3500},
                     },
                     {"TxtName"}});

    // setVisible finds "received" regardless of case. moveTop values are offsets within the
    // section, so 576 and 600 become 776 and 800 with the footer at the top margin. setCaption
    // replaces Balance's text.
    list.append(Case{"hidden and moved labels",
                     [] {
                         ReportLayout layout("Moves", "MOVES", smallPage());
                         ReportSection& footer = layout.section(Id::ReportFooter);
                         footer.height = 1300;
                         footer.label("Prev", "Prev. Balance", QRect(0, 576, 2000, 184));
                         footer.label("Received", "Received Cash", QRect(0, 760, 2000, 184));
                         footer.line("LineClose", QRect(0, 984, 3000, 0));
                         footer.label("Balance", "Total:", QRect(0, 1008, 2000, 220));
                         layout.setVisible(Id::ReportFooter, "Prev", false);
                         layout.setVisible(Id::ReportFooter, "received", false);
                         layout.moveTop(Id::ReportFooter, "LineClose", 576);
                         layout.moveTop(Id::ReportFooter, "Balance", 600);
                         layout.setCaption(Id::ReportFooter, "balance", "Net:");
                         return layout;
                     },
                     1,
                     {
                         {1, "Section5", "LineClose", "", 200, 776},
                         {1, "Section5", "Balance", "Net:", 200, 800},
                     },
                     {"Prev", "Received"}});

    // The sections of the 20-row paged layout are copied by id 1 to 7 onto a roll page. Rows run
    // on past the page height: item 19 at 1100 + 19 * 300 = 6800, the report footer at 7100, and
    // the page footer drawn after it at 7400 instead of at the bottom margin.
    list.append(Case{"a roll page never breaks",
                     [] {
                         ReportPage roll = smallPage();
                         roll.roll = true;
                         ReportLayout layout("Roll", "ROLL", roll);
                         const ReportLayout paged = pagedLayout(20);
                         for (int id = 1; id <= 7; ++id)
                             layout.section(static_cast<Id>(id)) =
                                 paged.section(static_cast<Id>(id));
                         layout.setData(paged.data());
                         return layout;
                     },
                     1,
                     {
                         {1, "Section1", "TxtName", "item 19", 200, 1100 + 19 * 300, 19},
                         {1, "Section5", "SumAmount", "200.00", 3200, 7100},
                         {1, "Section3", "Foot", "Page 1 of 1", 200, 7400},
                     },
                     {}});

    return list;
}

} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows carry only an index; layouts() rebuilds the case list and picks the case by that index.
    void layouts_data() {
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << i;
    }

    void layouts() {
        QFETCH(int, index);
        const Case c = cases().at(index);
        FakeClock clock;
        // Each case is rendered with a fresh FakeClock so the caption codes print the same time
        // every run.
        const ReportDocument document = ReportRenderer::render(c.make(), clock);

        QCOMPARE(document.pageCount, c.pages);
        for (const Expect& expect : c.expects) {
            // The occurrence check comes before at(), so a control drawn fewer times fails with a
            // message instead of indexing past the end.
            const QList<ReportItem> drawn = document.of(expect.control);
            const QString what = expect.control + "#" + QString::number(expect.occurrence);
            QVERIFY2(expect.occurrence < drawn.size(), qPrintable(what + " was not drawn"));
            const ReportItem& item = drawn.at(expect.occurrence);
            QCOMPARE(item.page, expect.page);
            QCOMPARE(item.section, expect.section);
            QCOMPARE(item.text, expect.text);
            if (expect.x >= 0)
                QCOMPARE(item.box.left(), expect.x);
            if (expect.y >= 0)
                QCOMPARE(item.box.top(), expect.y);
        }
        // Absent controls must not appear anywhere in the document.
        for (const QString& control : c.absent)
            QVERIFY2(!document.has(control), qPrintable(control));
    }

    // A long report keeps only where its pages break and lays each page out when it is
    // painted: every case comes out item for item as when laid out whole.
    void pagedLayoutDrawsWhatTheWholeDoes() {
        // renderPaged keeps no items for a non-roll page, only page count and size. allItems must
        // lay out every page to match the whole render item for item, and for roll pages no claim
        // is made about items.
        const QList<Case> all = cases();
        for (const Case& c : all) {
            FakeClock clock;
            const ReportLayout layout = c.make();
            const ReportDocument whole = ReportRenderer::render(layout, clock);
            const ReportDocument paged = ReportRenderer::renderPaged(layout, clock);
            QCOMPARE(paged.pageCount, whole.pageCount);
            QCOMPARE(paged.pageSize, whole.pageSize);
            if (!layout.page().roll)
                QVERIFY2(paged.items.isEmpty(), c.name);
            // Each item is flattened to one line of text so a mismatch shows the differing items
            // in the comparison output.
            const auto described = [](const QList<ReportItem>& items) {
                QStringList lines;
                for (const ReportItem& item : items)
                    lines << QString("%1 %2 %3 %4 [%5] %6,%7 %8x%9 row %10")
                                 .arg(item.page)
                                 .arg(item.section, item.control)
                                 .arg(int(item.kind))
                                 .arg(item.text)
                                 .arg(item.box.x())
                                 .arg(item.box.y())
                                 .arg(item.box.width())
                                 .arg(item.box.height())
                                 .arg(item.row);
                return lines;
            };
            QCOMPARE(described(paged.allItems()), described(whole.items));
            // Asked out of order, a page is the same.
            QCOMPARE(described(paged.onPage(paged.pageCount)),
                     described(whole.onPage(whole.pageCount)));
        }
    }

    // The page height grows to fit the report: 200 top margin + 30 * 300 rows + 500 footer + 200
    // bottom margin = 9900, while the width stays 6000.
    void rollPageIsAsLongAsItsReport() {
        ReportPage roll = smallPage();
        roll.roll = true;
        ReportLayout layout("Roll", "ROLL", roll);
        layout.section(Id::Detail).height = 300;
        layout.section(Id::Detail).field("TxtName", "Name", QRect(0, 0, 3000, 300));
        layout.section(Id::ReportFooter).height = 500;
        layout.setData(numberedRows(30));
        FakeClock clock;
        const ReportDocument document = ReportRenderer::render(layout, clock);
        QCOMPARE(document.pageCount, 1);
        QCOMPARE(document.pageSize, QSize(6000, 200 + 30 * 300 + 500 + 200));
    }

    // unboundControls lists "Section.Control -> column" for each field whose column is not in the
    // data. After binding in order, the single column A goes to Text1 and Text2 is left with an
    // empty column name.
    void bindingInOrderReplacesTheDesignColumns() {
        ReportLayout layout("Ordered", "ORDERED", smallPage());
        ReportSection& detail = layout.section(Id::Detail);
        detail.field("Text1", "Nothing", QRect(0, 0, 1000, 250));
        detail.field("Text2", "Missing", QRect(0, 0, 1000, 250));
        layout.setData(rows({"A"}, {{1}}));
        QCOMPARE(layout.unboundControls(),
                 QStringList({"Section1.Text1 -> Nothing", "Section1.Text2 -> Missing"}));
        layout.bindDetailInOrder();
        QCOMPARE(layout.unboundControls(), QStringList({"Section1.Text2 -> "}));
    }

    // Control and section names match without regard to case. setCaption returns false for an
    // unknown control or for a control in another section, and an unknown section name gives
    // nullptr.
    void runTimeChangesNameControlsWithoutRegardToCase() {
        ReportLayout layout("Names", "NAMES", smallPage());
        layout.section(Id::ReportHeader).label("Lbadd", "design", QRect(0, 0, 100, 100));
        QVERIFY(layout.setCaption(Id::ReportHeader, "lbadd", "MAIN ROAD"));
        QCOMPARE(layout.caption(Id::ReportHeader, "LBADD"), QString("MAIN ROAD"));
        QVERIFY(!layout.setCaption(Id::ReportHeader, "Missing", "x"));
        QVERIFY(!layout.setCaption(Id::PageHeader, "Lbadd", "x"));
        QVERIFY(layout.section("section4") == &layout.section(Id::ReportHeader));
        QVERIFY(layout.section("Section8") == nullptr);
    }

    // ShowReportFromSql: the statement's rows (values bound) in the detail fields, in order,
    // and the report shown.
    void showReportFromSql() {
        // Only P100 (stock 3) and B200 (stock 7) pass Stock>2, and ordering by Itemcode puts B200
        // first. Fields with empty design columns are bound in order, the Retail sum is 50 + 12.5
        // = 62.50, and the output receives exactly one Show call.
        TestWorkstation ws;
        ws.createShop();
        ws.db().run("insert into stock (Itemcode, itemname, Retail, Stock) values "
                    "('P100', 'Panadol', 12.5, 3), ('B200', 'Brufen', 50, 7), "
                    "('S300', 'Syrup', 1, 1)");
        ReportLayout layout("StockRep", "Stock Details", ReportPage::a4());
        ReportSection& detail = layout.section(Id::Detail);
        detail.height = 250;
        detail.field("Text1", "", QRect(0, 0, 1000, 250));
        detail.field("Text2", "", QRect(1000, 0, 3000, 250));
        detail.field("Text3", "", QRect(4000, 0, 1000, 250), "0.00", Align::Right);
        ReportSection& footer = layout.section(Id::ReportFooter);
        footer.height = 250;
        footer.total("Sum", Function::Sum, "Retail", Scope::Report, QRect(4000, 0, 1000, 250),
                     "0.00");
        RecordingReportOutput output;

        const ReportDocument shown = ReportBinding::showReportFromSql(
            layout, Database(ws.session().reportConnectionName()),
            "select Itemcode, ucase(ItemName), Retail from stock where Stock>? order by Itemcode",
            {2}, output, ws.clock());

        QCOMPARE(output.calls().size(), 1);
        QCOMPARE(output.lastAction(), RecordingReportOutput::Action::Show);
        QCOMPARE(output.last().rowCount(), 2);
        QCOMPARE(output.last().row(0), QStringList({"B200", "BRUFEN", "50.00"}));
        QCOMPARE(output.last().row(1), QStringList({"P100", "PANADOL", "12.50"}));
        QCOMPARE(output.last().text("Sum"), QString("62.50"));
        QCOMPARE(shown.items.size(), output.last().items.size());
        QVERIFY(layout.unboundControls().isEmpty());
    }

    // By position, only report-header labels are filled from the settings, and the title label and
    // the label past the settings keep their captions. By name, Lbcomp, lbadd and LbTel match
    // settings 1, 15 and 16 without regard to case, in the report header only.
    void headingsByPositionAndByName() {
        TestWorkstation ws;
        ws.createShop();
        SettingsStore settings(ws.db());
        settings.write(1, "CITY PHARMACY");
        settings.write(15, "Shop Address");
        settings.write(16, "Tel No. 000-0000000");
        const Database reports(ws.session().reportConnectionName());

        ReportLayout byPosition("ByPosition", "P", ReportPage::a4());
        ReportSection& heading = byPosition.section(Id::ReportHeader);
        heading.label("Title", "TITLE", QRect());
        heading.label("First", "", QRect());
        heading.line("NotALabel", QRect());
        heading.label("Third", "", QRect());
        heading.label("Fifth", "stays", QRect());
        ReportBinding::setReportHeadingsByPosition(byPosition, reports);
        QCOMPARE(byPosition.caption(Id::ReportHeader, "Title"), QString("TITLE"));
        QCOMPARE(byPosition.caption(Id::ReportHeader, "First"), QString("CITY PHARMACY"));
        QCOMPARE(byPosition.caption(Id::ReportHeader, "Third"), QString("Tel No. 000-0000000"));
        QCOMPARE(byPosition.caption(Id::ReportHeader, "Fifth"), QString("stays"));

        ReportLayout byName("ByName", "N", ReportPage::a4());
        byName.section(Id::ReportHeader).label("LbTel", "", QRect());
        byName.section(Id::ReportHeader).label("lbadd", "", QRect());
        byName.section(Id::ReportHeader).label("Lbcomp", "", QRect());
        byName.section(Id::PageHeader).label("Lbcomp", "page", QRect());
        ReportBinding::setReportHeadingsByName(byName, reports);
        QCOMPARE(byName.caption(Id::ReportHeader, "Lbcomp"), QString("CITY PHARMACY"));
        QCOMPARE(byName.caption(Id::ReportHeader, "Lbadd"), QString("Shop Address"));
        QCOMPARE(byName.caption(Id::ReportHeader, "LbTel"), QString("Tel No. 000-0000000"));
        QCOMPARE(byName.caption(Id::PageHeader, "Lbcomp"), QString("page"));
    }
};

QTEST_MAIN(ReportEngineTest)
#include "tst_reportengine.moc"
