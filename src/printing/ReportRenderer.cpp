#include "printing/ReportRenderer.h"

#include "base/Clock.h"
#include "base/FormatPattern.h"
#include "printing/ReportLayout.h"
#include "printing/ReportLineFit.h"
#include "printing/ReportTextMeasure.h"

#include <QPair>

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
        ReportLineFit::fit(placed, page, measure);
        for (const ReportItem& item : std::as_const(placed)) {
            if (item.kind == Kind::Label && item.text.contains(QLatin1String("%P")))
                pageCountItems.append(static_cast<int>(doc.items.size()));
            doc.items.append(item);
        }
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
