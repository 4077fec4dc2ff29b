/*
 * Paints a PageText onto a paged device, converting its twip measures to points for the page size
 * and to device pixels for line positions.
 */
#include "printing/PageTextRenderer.h"

#include "printing/PageText.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {
// A point is 20 twips, so a 12000-twip width gives a 600-point page.
constexpr double TwipsPerPoint = 20.0;

// The typewriter hint makes a missing face fall back to a fixed-pitch one; bold and italic are
// always cleared.
QFont fontOf(const PageText::Line& line) {
    QFont font(line.font, line.pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setBold(false);
    font.setItalic(false);
    return font;
}
} // namespace

bool PageTextRenderer::render(const PageText& page, QPagedPaintDevice& device) {
    const QSizeF points(page.widthTwips / TwipsPerPoint, page.heightTwips / TwipsPerPoint);
    device.setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Lines sit on the twips grid, whatever the device's resolution.
    const double pixelsPerTwip = device.logicalDpiY() / 1440.0;
    double top = 0;
    int nextPage = 0;
    for (int index = 0; index < page.lines.size(); ++index) {
        // Page starts are matched in order, so they must ascend; a start at index 0 opens no page,
        // since the device already has one.
        while (nextPage < page.pageStarts.size() && page.pageStarts[nextPage] == index) {
            ++nextPage;
            if (index > 0 && !device.newPage())
                return false;
            top = 0;
        }
        const PageText::Line& line = page.lines[index];
        const QFont font(fontOf(line), &device);
        painter.setFont(font);
        const double ascent = QFontMetricsF(font, &device).ascent();
        painter.drawText(QPointF(0, top * pixelsPerTwip + ascent), line.text);
        top += page.lineTwips;
    }
    return painter.end();
}
