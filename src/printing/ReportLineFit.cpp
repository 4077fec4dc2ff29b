#include "printing/ReportLineFit.h"

#include "printing/ReportTextMeasure.h"

#include <QPair>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

using Kind = ReportControl::Kind;
using Align = ReportControl::Align;

bool isText(const ReportItem& item) {
    return (item.kind == Kind::Label || item.kind == Kind::Field || item.kind == Kind::Total) &&
           !item.text.isEmpty();
}

// Two texts share a line where their letters, an em under each box's top, overlap.
bool sameLine(const ReportItem& a, const ReportItem& b) {
    const int aBottom = a.box.top() + qRound(a.font.points * 20);
    const int bBottom = b.box.top() + qRound(b.font.points * 20);
    return a.box.top() < bBottom && b.box.top() < aBottom;
}

// Where a text's letters print across the page: `width` twips placed in its box as it is
// aligned.
QPair<double, double> inkOf(const ReportItem& item, double width) {
    const QRect& box = item.box;
    switch (item.align) {
    case Align::Right:
        return {box.left() + box.width() - width, box.left() + box.width()};
    case Align::Centre:
        return {box.left() + (box.width() - width) / 2, box.left() + (box.width() + width) / 2};
    case Align::Left:
        break;
    }
    return {box.left(), box.left() + width};
}

// Where the text of `items[index]` may print: from the left neighbour's text to the right
// one's, a gutter clear of each, within the margins.
QPair<double, double> roomOf(const QList<ReportItem>& items, const QList<double>& widths, int index,
                             const ReportPage& page) {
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

// Sets `box` for a text `width` wide within left..right, as near its place as it can: a
// right-aligned text keeps its right edge, a left-aligned one its left, a centred one its
// middle.
void setBox(QRect& box, Align align, double width, int left, int right) {
    if (right <= left)
        return;
    const int need = static_cast<int>(std::ceil(width));
    const int boxLeft = box.left();
    const int boxRight = box.left() + box.width();
    int from = boxLeft;
    int to = boxRight;
    switch (align) {
    case Align::Right:
        to = std::min(boxRight, right);
        from = std::max(left, to - need);
        break;
    case Align::Left:
        from = std::max(boxLeft, left);
        to = std::min(right, from + need);
        break;
    case Align::Centre: {
        const int both = std::min(right - left, need);
        from = std::clamp((boxLeft + boxRight - both) / 2, left, right - both);
        to = from + both;
        break;
    }
    }
    box = QRect(from, box.top(), std::max(1, to - from), box.height());
}

} // namespace

void ReportLineFit::fit(QList<ReportItem>& items, const ReportPage& page,
                        ReportTextMeasure& measure) {
    QList<double> widths;
    widths.reserve(items.size());
    for (const ReportItem& item : std::as_const(items))
        widths << (isText(item) ? measure.width(item.text, item.font) : 0);
    for (int i = 0; i < items.size(); ++i) {
        ReportItem& item = items[i];
        if (!isText(item))
            continue;
        const auto [left, right] = roomOf(items, widths, i, page);
        const auto [inkLeft, inkRight] = inkOf(item, widths[i]);
        if (widths[i] <= item.box.width() && inkLeft >= left && inkRight <= right)
            continue;
        setBox(item.box, item.align, widths[i], qCeil(left), qFloor(right));
        // What still does not fit prints smaller.
        while (widths[i] > item.box.width() && item.font.points > 1) {
            const double scaled = item.font.points * item.box.width() / widths[i];
            item.font.points = std::floor(std::min(scaled, item.font.points - 0.1) * 10) / 10;
            widths[i] = measure.width(item.text, item.font);
        }
    }
}
