/*
 * Lays a document's pages out in one vertical column and paints each as an image only when asked
 * for. Page geometry comes from the document's page size in twips, scaled to 96 dots per inch
 * times the zoom; pageTop, pagesInSight and updateScrollBars all step by page height plus Gap.
 * paintEvent asks imageOf for each page in sight, and imageOf keeps a most-recently-used list of
 * images capped at KeptPages beyond the pages in sight. setDocument and setZoom drop every kept
 * image, since its size no longer fits.
 */
#include "widgets/ReportPageView.h"

#include "printing/ReportPainter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
// The document's sizes are in twips, 1440 to the inch.
constexpr double ScreenDotsPerInch = 96;
constexpr double TwipsPerInch = 1440;
} // namespace

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(40);
}

void ReportPageView::setDocument(ReportDocument document) {
    shown = std::move(document);
    kept.clear();
    painted = 0;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void ReportPageView::setZoom(double factor) {
    // Read before the zoom changes, so the same page can be scrolled back to at the new scale.
    const int page = pagesInSight().first;
    zoomFactor = std::clamp(factor, 0.25, 4.0);
    kept.clear();
    updateScrollBars();
    if (page > 0)
        showPage(page);
    viewport()->update();
}

QSize ReportPageView::pageSize() const {
    // Example: a page 11906 twips wide at zoom 1 is 11906 * 96 / 1440, about 794 dots.
    const double scale = ScreenDotsPerInch * zoomFactor / TwipsPerInch;
    return {std::max(1, qRound(shown.pageSize.width() * scale)),
            std::max(1, qRound(shown.pageSize.height() * scale))};
}

int ReportPageView::pageTop(int page) const {
    return Gap + (page - 1) * (pageSize().height() + Gap);
}

QPair<int, int> ReportPageView::pagesInSight() const {
    if (shown.pageCount < 1)
        return {0, 0};
    // Page n runs from Gap + (n - 1) * step for the page's height.
    const int height = pageSize().height();
    const int step = height + Gap;
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    // Example with page height 1000 (step 1012): a top of 1500 is past page 1's end at 1012, so
    // first is (1500 - 1012) / 1012 + 2 = 2; a bottom of 2200 gives last (2200 - 13) / 1012 + 1 =
    // 3.
    const int first = top < Gap + height ? 1 : (top - Gap - height) / step + 2;
    const int last = bottom <= Gap ? 1 : (bottom - Gap - 1) / step + 1;
    // Clamping keeps both within the document, and last never falls below first.
    return {std::clamp(first, 1, shown.pageCount),
            std::clamp(last, std::min(first, shown.pageCount), shown.pageCount)};
}

void ReportPageView::showPage(int page) {
    // Scrolls the page's top to Gap below the view's top edge; numbers outside the document are
    // ignored.
    if (page >= 1 && page <= shown.pageCount)
        verticalScrollBar()->setValue(pageTop(page) - Gap);
}

void ReportPageView::updateScrollBars() {
    const QSize page = pageSize();
    // Counted in long long, as thousands of pages at a high zoom overflow int; the total is then
    // capped at half of INT_MAX.
    const long long height =
        shown.pageCount > 0 ? 1LL * shown.pageCount * (page.height() + Gap) + Gap : 0;
    const int total = static_cast<int>(std::min<long long>(height, INT_MAX / 2));
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    // The page plus a Gap on each side must fit across.
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * Gap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

const QImage& ReportPageView::imageOf(int page) {
    // A hit moves the entry to the end, marking it most recently used.
    for (qsizetype i = 0; i < kept.size(); ++i)
        if (kept[i].first == page) {
            kept.move(i, kept.size() - 1);
            return kept.last().second;
        }
    kept.append({page, ReportPainter::pageImage(shown, page, ScreenDotsPerInch * zoomFactor)});
    ++painted;
    const auto [first, last] = pagesInSight();
    // Drops from the front, the least recently used; the new image is last and so stays.
    while (kept.size() > KeptPages + (last - first + 1))
        kept.removeFirst();
    return kept.last().second;
}

void ReportPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (shown.pageCount < 1)
        return;
    const QSize page = pageSize();
    // A page narrower than the view is centred, otherwise it starts Gap from the left; both shift
    // with the horizontal scroll.
    const int left =
        std::max(Gap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    const int scrolled = verticalScrollBar()->value();
    const auto [first, last] = pagesInSight();
    for (int number = first; number <= last; ++number) {
        const QRect where(QPoint(left, pageTop(number) - scrolled), page);
        // Only pages meeting the area being repainted are asked for, so a partial update paints no
        // other page.
        if (where.intersects(event->rect()))
            painter.drawImage(where.topLeft(), imageOf(number));
    }
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
    // A new size changes the scroll ranges and page steps.
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}
