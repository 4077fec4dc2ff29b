#include "printing/ReportRenderer.h"

#include "base/Clock.h"
#include "base/FormatPattern.h"
#include "printing/ReportLayout.h"
#include "printing/ReportTextMeasure.h"

#include <QPair>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

using Kind = ReportControl::Kind;

// The row whose values a section's fields show, and the rows its totals count.
struct Context {
    int row = -1;
    int first = 0;
    int last = -1;
};

class Pager {
public:
    Pager(const ReportLayout& layout, const Clock& clock)
        : layout(layout), data(layout.data()), page(layout.page()), now(clock.now()) {}

    ReportDocument run() {
        doc.name = layout.name();
        doc.title = layout.title();
        const int rowCount = static_cast<int>(data.rows.size());
        const Context whole{rowCount > 0 ? 0 : -1, 0, rowCount - 1};

        startPage(whole.row);
        const bool grouped = !layout.groupColumn().isEmpty();
        for (const auto& [first, last] : groups()) {
            if (grouped)
                flow(ReportSectionId::GroupHeader, {first, first, last});
            for (int row = first; row <= last; ++row)
                flow(ReportSectionId::Detail, {row, first, last});
            if (grouped)
                flow(ReportSectionId::GroupFooter, {last, first, last});
        }
        flow(ReportSectionId::ReportFooter, {whole.last, whole.first, whole.last});
        endPage();

        doc.pageSize = QSize(page.width, page.roll ? y + page.bottomMargin : page.height);
        for (const int index : pageCountItems)
            doc.items[index].text.replace(QLatin1String("%P"), QString::number(doc.pageCount));
        return doc;
    }

private:
    // Runs of rows that share the group column's value; one run of all rows without a group.
    QList<QPair<int, int>> groups() const {
        QList<QPair<int, int>> runs;
        const int rowCount = static_cast<int>(data.rows.size());
        const int column =
            layout.groupColumn().isEmpty() ? -1 : data.columnOf(layout.groupColumn());
        int first = 0;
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
        return footer.visible ? std::max(0, footer.height) : 0;
    }

    int bottom() const { return page.height - page.bottomMargin - footerHeight(); }

    void startPage(int nextRow) {
        ++doc.pageCount;
        y = page.topMargin;
        const int rowCount = static_cast<int>(data.rows.size());
        if (doc.pageCount == 1)
            place(ReportSectionId::ReportHeader, {nextRow, 0, rowCount - 1});
        place(ReportSectionId::PageHeader, {nextRow, 0, rowCount - 1});
        bodyTop = y;
    }

    void endPage() {
        const int rowCount = static_cast<int>(data.rows.size());
        if (!page.roll)
            y = bottom();
        place(ReportSectionId::PageFooter, {lastRow, 0, rowCount - 1});
    }

    void flow(ReportSectionId id, Context context) {
        const ReportSection& section = layout.section(id);
        if (!section.visible || section.height <= 0)
            return;
        if (!page.roll && y + section.height > bottom() && y > bodyTop) {
            endPage();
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
        QList<ReportItem> placed;
        for (const ReportControl& control : section.controls) {
            if (!control.visible)
                continue;
            ReportItem item;
            item.page = doc.pageCount;
            item.section = section.name();
            item.control = control.name;
            item.kind = control.kind;
            item.box = control.box.translated(page.leftMargin, y);
            item.align = control.align;
            item.font = control.font;
            item.text = textOf(control, context);
            if (id == ReportSectionId::Detail && control.kind == Kind::Field)
                item.row = context.row;
            placed.append(item);
        }
        fitTexts(placed);
        for (const ReportItem& item : std::as_const(placed)) {
            if (item.kind == Kind::Label && item.text.contains(QLatin1String("%P")))
                pageCountItems.append(static_cast<int>(doc.items.size()));
            doc.items.append(item);
        }
        y += section.height;
    }

    static bool isText(const ReportItem& item) {
        return (item.kind == Kind::Label || item.kind == Kind::Field || item.kind == Kind::Total) &&
               !item.text.isEmpty();
    }

    // The height a text's letters take from the top of its box.
    static bool sameLine(const ReportItem& a, const ReportItem& b) {
        const int aBottom = a.box.top() + qRound(a.font.points * 20);
        const int bBottom = b.box.top() + qRound(b.font.points * 20);
        return a.box.top() < bBottom && b.box.top() < aBottom;
    }

    // Where a text's letters print across the page: `width` twips placed in its box as it is
    // aligned.
    static QPair<double, double> inkOf(const ReportItem& item, double width) {
        const QRect& box = item.box;
        switch (item.align) {
        case ReportControl::Align::Right:
            return {box.left() + box.width() - width, box.left() + box.width()};
        case ReportControl::Align::Centre:
            return {box.left() + (box.width() - width) / 2, box.left() + (box.width() + width) / 2};
        case ReportControl::Align::Left:
            break;
        }
        return {box.left(), box.left() + width};
    }

    // A text keeps a gutter from the other texts of its line and stays within the page's
    // margins. One wider than its box takes the free room of its line beside it, one that
    // would come too close to a neighbour moves off or narrows, and what still does not fit
    // prints in a smaller font: a printed number is never cut, and never runs into another.
    void fitTexts(QList<ReportItem>& items) {
        QList<double> widths;
        widths.reserve(items.size());
        for (const ReportItem& item : std::as_const(items))
            widths << (isText(item) ? measure.width(item.text, item.font) : 0);
        for (int i = 0; i < items.size(); ++i) {
            ReportItem& item = items[i];
            if (!isText(item))
                continue;
            const auto [left, right] = roomOf(items, widths, i);
            const auto [inkLeft, inkRight] = inkOf(item, widths[i]);
            if (widths[i] <= item.box.width() && inkLeft >= left && inkRight <= right)
                continue;
            setBox(item.box, item.align, widths[i], qCeil(left), qFloor(right));
            while (widths[i] > item.box.width() && item.font.points > 1) {
                const double scaled = item.font.points * item.box.width() / widths[i];
                item.font.points = std::floor(std::min(scaled, item.font.points - 0.1) * 10) / 10;
                widths[i] = measure.width(item.text, item.font);
            }
        }
    }

    // Where the text of `items[index]` may print: from the left neighbour's text to the
    // right one's, a gutter clear of each, within the margins.
    QPair<double, double> roomOf(const QList<ReportItem>& items, const QList<double>& widths,
                                 int index) const {
        const ReportItem& item = items[index];
        double left = std::min(page.leftMargin, item.box.left());
        double right =
            std::max(page.leftMargin + page.contentWidth(), item.box.left() + item.box.width());
        const double middle = item.box.left() + item.box.width() / 2.0;
        for (int j = 0; j < items.size(); ++j) {
            const ReportItem& other = items[j];
            if (j == index || !isText(other) || !sameLine(item, other))
                continue;
            // A neighbour not yet fitted counts within its box.
            const auto [inkLeft, inkRight] =
                inkOf(other, std::min<double>(widths[j], other.box.width()));
            if ((inkLeft + inkRight) / 2 < middle)
                left = std::max(left, inkRight + ReportTextMeasure::Gutter);
            else
                right = std::min(right, inkLeft - ReportTextMeasure::Gutter);
        }
        return {left, right};
    }

    // Sets `box` for a text `width` wide within left..right, as near its place as it can:
    // a right-aligned text keeps its right edge, a left-aligned one its left, a centred one
    // its middle.
    static void setBox(QRect& box, ReportControl::Align align, double width, int left, int right) {
        if (right <= left)
            return;
        const int need = static_cast<int>(std::ceil(width));
        const int boxLeft = box.left();
        const int boxRight = box.left() + box.width();
        int from = boxLeft;
        int to = boxRight;
        switch (align) {
        case ReportControl::Align::Right:
            to = std::min(boxRight, right);
            from = std::max(left, to - need);
            break;
        case ReportControl::Align::Left:
            from = std::max(boxLeft, left);
            to = std::min(right, from + need);
            break;
        case ReportControl::Align::Centre: {
            const int both = std::min(right - left, need);
            from = std::clamp((boxLeft + boxRight - both) / 2, left, right - both);
            to = from + both;
            break;
        }
        }
        box = QRect(from, box.top(), std::max(1, to - from), box.height());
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
        return control.columnIndex >= 0 ? control.columnIndex : data.columnOf(control.column);
    }

    QVariant totalOf(const ReportControl& control, Context context) const {
        const int column = columnOf(control);
        const int rowCount = static_cast<int>(data.rows.size());
        const int first = control.scope == ReportControl::Scope::Group ? context.first : 0;
        const int last = control.scope == ReportControl::Scope::Group ? context.last : rowCount - 1;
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
        if (control.function == ReportControl::Function::Count)
            return count;
        return sum;
    }

    QString captionOf(QString caption) const {
        if (!caption.contains(u'%'))
            return caption;
        caption.replace(QLatin1String("%D"), ReportRenderer::longDate(now.date()));
        caption.replace(QLatin1String("%d"), ReportRenderer::shortDate(now.date()));
        caption.replace(QLatin1String("%T"), ReportRenderer::time(now.time()));
        caption.replace(QLatin1String("%i"), layout.title());
        caption.replace(QLatin1String("%p"), QString::number(doc.pageCount));
        return caption;
    }

    const ReportLayout& layout;
    const ReportData& data;
    const ReportPage& page;
    const QDateTime now;
    ReportDocument doc;
    int y = 0;
    int bodyTop = 0;
    int lastRow = -1;
    QList<int> pageCountItems;
    ReportTextMeasure measure;
};

} // namespace

ReportDocument ReportRenderer::render(const ReportLayout& layout, const Clock& clock) {
    return Pager(layout, clock).run();
}

QString ReportRenderer::longDate(const QDate& date) {
    return FormatPattern::apply(date, "dddd, mmmm d, yyyy");
}

QString ReportRenderer::shortDate(const QDate& date) {
    return FormatPattern::apply(date, "dd/mm/yyyy");
}

QString ReportRenderer::time(const QTime& time) {
    return FormatPattern::apply(QDateTime(QDate(2000, 1, 1), time), "hh:nn:ss");
}
