#include "printing/ReportColumnFit.h"

#include "printing/ReportDetail.h"
#include "printing/ReportResult.h"
#include "printing/ReportTextMeasure.h"

#include <QDate>
#include <cmath>

namespace {

// The texts that may be a column's widest: the largest and the smallest number (a minus
// sign), a date in each month, and the total.
QStringList widestCandidates(const ReportResult& rows, int column) {
    const ReportColumn& shown = rows.columns[column];
    QStringList texts;
    if (shown.isNumeric()) {
        std::optional<double> low;
        std::optional<double> high;
        for (long long row = 0; row < rows.rowCount(); ++row) {
            const QVariant value = rows.value(row, column);
            if (value.isNull() || !value.isValid())
                continue;
            const double number = value.toDouble();
            low = low ? std::min(*low, number) : number;
            high = high ? std::max(*high, number) : number;
        }
        if (low)
            texts << shown.text(*low) << shown.text(*high);
    } else if (shown.kind == ReportColumn::Kind::Date && rows.rowCount() > 0) {
        for (int month = 1; month <= 12; ++month)
            texts << shown.text(QDate(2000, month, 28));
    }
    return texts;
}

// The width a column needs at `points`: its heading, and for numbers and dates its widest
// value and its total, each with a gutter.
int needOf(const ReportResult& rows, int column, const QStringList& values, double points,
           ReportTextMeasure& measure) {
    const ReportColumn& shown = rows.columns[column];
    double widest = measure.width(shown.heading, ReportFont::of(points, true));
    for (const QString& text : values)
        widest = std::max(widest, measure.width(text, ReportFont::of(points)));
    if (shown.total)
        widest =
            std::max(widest, measure.width(rows.totalText(column), ReportFont::of(points, true)));
    return static_cast<int>(std::ceil(widest)) + 1 + ReportTextMeasure::Gutter;
}

// Each column its need, the rest shared in proportion to what the columns had; none when
// the needs exceed the width.
std::optional<QList<int>> share(const QList<int>& had, const QList<int>& need, int width) {
    long long needed = 0;
    long long spare = 0;
    for (int i = 0; i < had.size(); ++i) {
        needed += need[i];
        spare += std::max(0, had[i] - need[i]);
    }
    if (needed > width)
        return std::nullopt;
    // What the short columns lack, taken from the others' room in proportion to it.
    long long lacking = width - needed - spare;
    QList<int> widths;
    int widest = 0;
    long long sum = 0;
    for (int i = 0; i < had.size(); ++i) {
        const int room = std::max(0, had[i] - need[i]);
        widths << need[i] + (spare > 0 ? static_cast<int>(room + lacking * room / spare) : 0);
        sum += widths[i];
        if (widths[i] > widths[widest])
            widest = i;
    }
    // The columns fill the width exactly, so that sharing it out again gives these widths.
    widths[widest] += static_cast<int>(width - sum);
    return widths;
}

} // namespace

std::optional<QList<ReportColumn>> ReportColumnFit::fitted(const ReportResult& rows,
                                                           int contentWidth) {
    const QList<ReportColumn>& columns = rows.columns;
    if (columns.isEmpty() || contentWidth <= 0)
        return std::nullopt;
    ReportTextMeasure measure;
    QList<QStringList> values;
    for (int i = 0; i < columns.size(); ++i)
        values << widestCandidates(rows, i);
    // The columns that share a line, and each one's share of the width, the half gutters
    // inside its box included; a column on a line of its own has the width to itself.
    QList<int> shared;
    QList<int> had;
    const QList<QRect> boxes = ReportDetail::columnBoxes(columns, contentWidth);
    for (int i = 0; i < columns.size(); ++i)
        if (!columns[i].ownLine) {
            shared << i;
            had << boxes[i].width() + ReportTextMeasure::Gutter / 2 * 2;
        }
    if (shared.isEmpty())
        return std::nullopt;

    double points = columns[shared.first()].points;
    const auto needs = [&](double at) {
        QList<int> need;
        for (const int i : shared)
            need << needOf(rows, i, values[i], at, measure);
        return need;
    };
    QList<int> need = needs(points);
    bool fits = true;
    for (int i = 0; i < shared.size(); ++i)
        fits = fits && had[i] >= need[i];
    if (fits)
        return std::nullopt;

    std::optional<QList<int>> widths = share(had, need, contentWidth);
    // Too narrow a page: a smaller font for the whole table, the gutters kept.
    while (!widths && points > 1) {
        long long text = 0;
        for (const int width : need)
            text += width - ReportTextMeasure::Gutter;
        const long long room =
            contentWidth - static_cast<long long>(shared.size()) * ReportTextMeasure::Gutter;
        const double scaled = room > 0 ? points * room / std::max(1LL, text) : 1;
        points = std::floor(std::min(scaled, points - 0.1) * 10) / 10;
        need = needs(points);
        widths = share(had, need, contentWidth);
    }
    QList<ReportColumn> made = columns;
    for (int i = 0; i < shared.size(); ++i) {
        made[shared[i]].widthTwips = widths ? std::max(1, widths->at(i)) : need[i];
        made[shared[i]].points = points;
    }
    return made;
}
