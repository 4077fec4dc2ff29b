/*
 * Lays a report layout out over its rows into placed items, page by page. A Pager walks the rows:
 * the report header on the first page, the page header on each, then for every run of rows sharing
 * the group column a group header, one detail per row and a group footer, and last the report
 * footer. It starts a new page when a section would reach the page footer, which sits at the
 * page's bottom. `render` runs it once and keeps every item; `renderPaged` runs it only to record
 * where each section falls, and each page is later drawn from those records by a fresh Pager, with
 * report-wide totals summed once and shared. Labels holding %P get the page count once it is
 * known.
 */
#include "printing/ReportRenderer.h"

#include "base/Clock.h"
#include "base/FormatPattern.h"
#include "printing/ReportLayout.h"
#include "printing/ReportLineFit.h"
#include "printing/ReportTextMeasure.h"

#include <QHash>
#include <QMutex>
#include <QPair>
#include <vector>

namespace {

using Kind = ReportControl::Kind;

// The row whose values a section's fields show, and the rows its totals count.
struct Context {
    // The row the fields read, -1 when there is none (no data at all).
    int row = -1;
    // `first`..`last` are the rows a total counts; first 0 with last -1 is an empty range.
    int first = 0;
    int last = -1;
};

// A section placed on a page: enough to lay its items out again when the page is shown.
struct Placement {
    // Which section, at which height in twips from the page's top, with the rows it shows.
    ReportSectionId id;
    int y;
    Context context;
};

// A layout's own data read as rows.
class DataRows final : public ReportRows {
public:
    // Only a reference is kept, so the data must outlive this object.
    explicit DataRows(const ReportData& data) : data(data) {}
    long long rowCount() const override { return data.rows.size(); }
    int columnCount() const override { return static_cast<int>(data.columns.size()); }
    QVariant value(long long row, int column) const override {
        return data.value(static_cast<int>(row), column);
    }
    int columnOf(const QString& name) const override { return data.columnOf(name); }

private:
    const ReportData& data;
};

// The report-wide totals, summed once for every page that shows them.
struct ReportTotals {
    // Guards `sums`: each lookup and fill of the cache happens under this lock.
    QMutex lock;
    // Filled on first use by `reportTotal`, one entry per column.
    QHash<int, QPair<double, int>> sums; // by column: sum and count
};

// Flows the layout's sections down pages over one set of rows; used once per run, either to make
// every item, to plan where pages break, or to draw one planned page.
class Pager {
public:
    Pager(const ReportLayout& layout, const ReportRows& data, const QDateTime& now,
          ReportTotals* totals = nullptr)
        : layout(layout), data(data), page(layout.page()), now(now), reportTotals(totals) {}

    // Only where the pages break: each page's placements.
    std::vector<std::vector<Placement>> plan() {
        // In planning mode `place` only records positions and makes no items.
        planning = true;
        run();
        return std::move(planned);
    }

    // One page's items from its placements, its page number and the number of pages known.
    QList<ReportItem> draw(int number, int pageCount, const std::vector<Placement>& placements) {
        // Setting the count to this page's number makes items and %p carry it, as a full run would
        // at this point.
        doc.pageCount = number;
        for (const Placement& placement : placements) {
            y = placement.y;
            place(placement.id, placement.context);
        }
        // This Pager drew only this page, so every %P item is on it and takes the planned total.
        for (const int index : pageCountItems)
            doc.items[index].text.replace(QLatin1String("%P"), QString::number(pageCount));
        return doc.items;
    }

    ReportDocument run() {
        doc.name = layout.name();
        doc.title = layout.title();
        const int rowCount = rows();
        // With no rows: row -1, range 0..-1, so totals count nothing.
        const Context whole{rowCount > 0 ? 0 : -1, 0, rowCount - 1};

        startPage(whole.row);
        const bool grouped = !layout.groupColumn().isEmpty();
        // No rows gives no runs, so only the report footer and page sections print.
        for (const auto& [first, last] : groups()) {
            if (grouped)
                flow(ReportSectionId::GroupHeader, {first, first, last});
            for (int row = first; row <= last; ++row)
                flow(ReportSectionId::Detail, {row, first, last});
            if (grouped)
                flow(ReportSectionId::GroupFooter, {last, first, last});
        }
        // The report footer shows the last row and totals over all rows.
        flow(ReportSectionId::ReportFooter, {whole.last, whole.first, whole.last});
        endPage();

        // A roll ends just below its page footer: roll80 with sections totalling 3000 twips puts y
        // at 3115 and the height at 3405.
        doc.pageSize = QSize(page.width, page.roll ? y + page.bottomMargin : page.height);
        // Only now is the final page count known for %P.
        for (const int index : pageCountItems)
            doc.items[index].text.replace(QLatin1String("%P"), QString::number(doc.pageCount));
        return doc;
    }

private:
    int rows() const { return static_cast<int>(data.rowCount()); }

    // Runs of rows that share the group column's value; one run of all rows without a group.
    QList<QPair<int, int>> groups() const {
        QList<QPair<int, int>> runs;
        const int rowCount = rows();
        // -1 when no group is set; every row then falls in one run.
        const int column =
            layout.groupColumn().isEmpty() ? -1 : data.columnOf(layout.groupColumn());
        int first = 0;
        // Going one past the last row closes the final run; values A, A, B give runs 0..1 and
        // 2..2.
        for (int row = 1; row <= rowCount; ++row) {
            if (row == rowCount ||
                (column >= 0 && data.value(row, column) != data.value(first, column))) {
                runs.append({first, row - 1});
                first = row;
            }
        }
        return runs;
    }

    int footerHeight() const {
        const ReportSection& footer = layout.section(ReportSectionId::PageFooter);
        // A hidden page footer takes no room; a negative height counts as zero.
        return footer.visible ? std::max(0, footer.height) : 0;
    }

    // The lowest point a body section may reach on a cut page.
    int bottom() const { return page.height - page.bottomMargin - footerHeight(); }

    void startPage(int nextRow) {
        // Items placed from here on carry this page number.
        ++doc.pageCount;
        if (planning)
            planned.emplace_back();
        // Sections stack downward from the top margin.
        y = page.topMargin;
        const int rowCount = rows();
        // The report header opens only the first page, above its page header.
        if (doc.pageCount == 1)
            place(ReportSectionId::ReportHeader, {nextRow, 0, rowCount - 1});
        place(ReportSectionId::PageHeader, {nextRow, 0, rowCount - 1});
        // Where this page's body begins; `flow` uses it to tell an empty body from one already
        // holding sections.
        bodyTop = y;
    }

    void endPage() {
        const int rowCount = rows();
        // On cut pages the footer sits just above the bottom margin; on a roll it follows the last
        // section.
        if (!page.roll)
            y = bottom();
        // Page footer fields show the last detail row printed so far, -1 before any.
        place(ReportSectionId::PageFooter, {lastRow, 0, rowCount - 1});
    }

    void flow(ReportSectionId id, Context context) {
        const ReportSection& section = layout.section(id);
        // Skipped before the break test, so a hidden section never starts a page.
        if (!section.visible || section.height <= 0)
            return;
        // A section too tall for an empty body still prints there instead of breaking page after
        // page; on a roll no break ever happens.
        if (!page.roll && y + section.height > bottom() && y > bodyTop) {
            endPage();
            // The new page's header shows the row about to print.
            startPage(context.row);
        }
        place(id, context);
        if (id == ReportSectionId::Detail)
            lastRow = context.row;
    }

    // Draws the section at the current height and moves below it.
    void place(ReportSectionId id, Context context) {
        const ReportSection& section = layout.section(id);
        if (!section.visible || section.height <= 0)
            return;
        // Planning advances `y` exactly as drawing does, so replayed placements land where
        // planned.
        if (planning) {
            planned.back().push_back({id, y, context});
            y += section.height;
            return;
        }
        QList<ReportItem> placed;
        for (const ReportControl& control : section.controls) {
            // Hidden controls are left out before fitting, so they never push visible texts aside.
            if (!control.visible)
                continue;
            ReportItem item;
            item.page = doc.pageCount;
            item.section = section.name();
            item.control = control.name;
            item.kind = control.kind;
            // From the section's corner to the page: the left margin across, the current height
            // down.
            item.box = control.box.translated(page.leftMargin, y);
            item.align = control.align;
            item.font = control.font;
            item.text = textOf(control, context);
            // Only detail fields remember their row; headers, footers and totals do not.
            if (id == ReportSectionId::Detail && control.kind == Kind::Field)
                item.row = context.row;
            placed.append(item);
        }
        // Each section is fitted on its own, its texts against each other and the margins.
        ReportLineFit::fit(placed, page, measure);
        for (const ReportItem& item : std::as_const(placed)) {
            // The index into `doc.items` is kept so %P can be filled once the count is known; only
            // labels are searched.
            if (item.kind == Kind::Label && item.text.contains(QLatin1String("%P")))
                pageCountItems.append(static_cast<int>(doc.items.size()));
            doc.items.append(item);
        }
        // The full section height is taken even when its controls are hidden.
        y += section.height;
    }

    QString textOf(const ReportControl& control, Context context) const {
        switch (control.kind) {
        case Kind::Label:
            return captionOf(control.caption);
        case Kind::Field:
            return FormatPattern::apply(data.value(context.row, columnOf(control)), control.format);
        case Kind::Total:
            return FormatPattern::apply(totalOf(control, context), control.format);
        case Kind::Line:
        case Kind::Box:
            break;
        }
        return {};
    }

    int columnOf(const ReportControl& control) const {
        // A column index set on the control wins; otherwise its column name is looked up.
        return control.columnIndex >= 0 ? control.columnIndex : data.columnOf(control.column);
    }

    QVariant totalOf(const ReportControl& control, Context context) const {
        const int column = columnOf(control);
        // Group totals sum their run each time; report totals use the shared cache when one is
        // given, else sum all rows now.
        const bool group = control.scope == ReportControl::Scope::Group;
        const auto [sum, count] = group || !reportTotals ? sumOf(column, group ? context.first : 0,
                                                                 group ? context.last : rows() - 1)
                                                         : reportTotal(column);
        // Count gives the number of non-null values, not of rows.
        if (control.function == ReportControl::Function::Count)
            return count;
        return sum;
    }

    QPair<double, int> reportTotal(int column) const {
        // Held until return, so only one caller sums a missing column.
        const QMutexLocker locked(&reportTotals->lock);
        const auto found = reportTotals->sums.constFind(column);
        if (found != reportTotals->sums.cend())
            return *found;
        // Summed once over all rows and kept for every later page.
        return reportTotals->sums[column] = sumOf(column, 0, rows() - 1);
    }

    // Null and invalid values are skipped; others are counted, and added when numeric: 2, null,
    // "x", 3.5 give sum 5.5, count 3.
    QPair<double, int> sumOf(int column, int first, int last) const {
        double sum = 0;
        int count = 0;
        for (int row = first; row <= last; ++row) {
            const QVariant value = data.value(row, column);
            if (!value.isValid() || value.isNull())
                continue;
            ++count;
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (ok)
                sum += number;
        }
        return {sum, count};
    }

    QString captionOf(QString caption) const {
        // Captions without % come back untouched.
        if (!caption.contains(u'%'))
            return caption;
        // Replacement is case-sensitive, so %D and %d, %p and %P stay apart; %P is left for `run`
        // or `draw`.
        caption.replace(QLatin1String("%D"), ReportRenderer::longDate(now.date()));
        caption.replace(QLatin1String("%d"), ReportRenderer::shortDate(now.date()));
        caption.replace(QLatin1String("%T"), ReportRenderer::time(now.time()));
        caption.replace(QLatin1String("%i"), layout.title());
        // The page being placed, as `doc.pageCount` stands now.
        caption.replace(QLatin1String("%p"), QString::number(doc.pageCount));
        return caption;
    }

    const ReportLayout& layout;
    const ReportRows& data;
    const ReportPage& page;
    const QDateTime now;
    ReportTotals* reportTotals;
    // True only during `plan`; `place` then records instead of drawing.
    bool planning = false;
    std::vector<std::vector<Placement>> planned;
    ReportDocument doc;
    // The current height in twips from the page's top.
    int y = 0;
    int bodyTop = 0;
    // The last detail row placed, for the page footer.
    int lastRow = -1;
    // Positions in `doc.items` of labels whose %P awaits the page count.
    QList<int> pageCountItems;
    ReportTextMeasure measure;
};

// A layout kept with where its pages break; a page's items are laid out when asked for.
class PagedLayout final : public ReportPageSource {
public:
    // `layout` is declared before `ownData`, so the copy exists when `ownData` takes a reference
    // to its data.
    PagedLayout(ReportLayout kept, const QDateTime& now)
        : layout(std::move(kept)), ownData(layout.data()), now(now) {}

    int plan() {
        // Planning needs no totals, since it makes no text.
        placements = Pager(layout, rows(), now).plan();
        return static_cast<int>(placements.size());
    }

    QList<ReportItem> items(int page) const override {
        // A page outside 1..pages gives no items.
        if (page < 1 || page > static_cast<int>(placements.size()))
            return {};
        // A fresh Pager per page replays just that page's placements; all pages share `totals`.
        return Pager(layout, rows(), now, &totals)
            .draw(page, static_cast<int>(placements.size()), placements[page - 1]);
    }

private:
    // Shared rows win over the layout's own data, as in `render`.
    const ReportRows& rows() const { return layout.rows() ? *layout.rows() : ownData; }

    ReportLayout layout;
    DataRows ownData;
    QDateTime now;
    std::vector<std::vector<Placement>> placements;
    // Mutable because the const `items` fills its cache.
    mutable ReportTotals totals;
};

} // namespace

ReportDocument ReportRenderer::render(const ReportLayout& layout, const Clock& clock) {
    // Shared rows, when set, are printed in place of the layout's own data.
    if (layout.rows())
        return Pager(layout, *layout.rows(), clock.now()).run();
    // The wrapper lives until the run returns, as the Pager reads through it.
    const DataRows rows(layout.data());
    return Pager(layout, rows, clock.now()).run();
}

ReportDocument ReportRenderer::renderPaged(const ReportLayout& layout, const Clock& clock) {
    // A roll is one page as long as its report: laid out whole.
    if (layout.page().roll)
        return render(layout, clock);
    // The layout is copied into the source, so later changes to the caller's layout do not reach
    // these pages.
    auto paged = std::make_shared<PagedLayout>(layout, clock.now());
    ReportDocument made;
    made.name = layout.name();
    made.title = layout.title();
    // Cut pages all have the layout's full size.
    made.pageSize = QSize(layout.page().width, layout.page().height);
    // The whole report is flowed once here to find its pages; items come only when a page is asked
    // for.
    made.pageCount = paged->plan();
    made.pages = std::move(paged);
    return made;
}

QString ReportRenderer::longDate(const QDate& date) {
    return FormatPattern::apply(date, "dddd, mmmm d, yyyy");
}

QString ReportRenderer::shortDate(const QDate& date) {
    return FormatPattern::apply(date, "dd/mm/yyyy");
}

QString ReportRenderer::time(const QTime& time) {
    // A fixed day joins the time into a date-time value for the pattern.
    return FormatPattern::apply(QDateTime(QDate(2000, 1, 1), time), "hh:nn:ss");
}
