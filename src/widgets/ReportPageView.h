#pragma once

#include "printing/ReportDocument.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QPair>

// A report's pages one under the other, each page painted only when it comes into sight and a
// few kept, so a report of twenty thousand pages shows its first page at once and takes the
// memory of a few pages. A zoom paints again only the pages in sight.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The pages kept painted, besides those in sight.
    static constexpr int KeptPages = 6;
    static constexpr int Gap = 12; // dots between pages

    explicit ReportPageView(QWidget* parent = nullptr);

    void setDocument(ReportDocument document);
    const ReportDocument& document() const { return shown; }
    void setZoom(double factor);
    double zoom() const { return zoomFactor; }

    // A page's size on screen at the zoom.
    QSize pageSize() const;
    // The pages now in sight, the first and the last (0, 0 without pages).
    QPair<int, int> pagesInSight() const;
    void showPage(int page);
    // How many page images have been painted since the document was set: what a test reads
    // to see that only the pages in sight are painted.
    int pagesPainted() const { return painted; }
    int pagesKept() const { return static_cast<int>(kept.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollBars();
    const QImage& imageOf(int page);
    int pageTop(int page) const;

    ReportDocument shown;
    double zoomFactor = 1.0;
    QList<QPair<int, QImage>> kept; // most recently used last
    int painted = 0;
};
