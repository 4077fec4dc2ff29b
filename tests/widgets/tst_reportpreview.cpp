// The report preview window and the screen output: pages painted as they come into sight,
// exported as PDF; the painter's PDF whole or nothing.
#include "WidgetLookup.h"

#include "base/FakeClock.h"
#include "printing/ReportLayout.h"
#include "printing/ReportPainter.h"
#include "printing/ReportRenderer.h"
#include "widgets/ReportPageView.h"
#include "widgets/ReportPreviewWindow.h"
#include "widgets/ScreenReportOutput.h"

#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Three rows to a page of 6000 x 3000 twips (400 x 200 dots at 96 an inch).
ReportLayout smallLayout(int rows) {
    // The page is 6000 by 3000 twips and each detail row 400 twips. The layout's title, not its
    // name, becomes the preview's window title.
    ReportPage page;
    page.width = 6000;
    page.height = 3000;
    ReportLayout layout("Small", "SMALL REPORT", page);
    layout.section(ReportSectionId::Detail).height = 400;
    layout.section(ReportSectionId::Detail).field("TxtName", "Name", QRect(0, 0, 3000, 300));
    ReportData data;
    data.columns = {"Name"};
    for (int i = 0; i < rows; ++i)
        data.rows << QVariantList{QString("row %1").arg(i)};
    layout.setData(data);
    return layout;
}

// Six rows at three to a page give exactly two pages.
ReportDocument twoPages() {
    FakeClock clock;
    return ReportRenderer::render(smallLayout(6), clock);
}

// Three rows per page make the page count exact. renderPaged leaves document.items empty, as
// paintsOnlyThePagesInSight checks.
ReportDocument manyPages(int pages) {
    FakeClock clock;
    return ReportRenderer::renderPaged(smallLayout(pages * 3), clock);
}

} // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsEveryPageAndExportsThePdf() {
        const ReportDocument document = twoPages();
        QCOMPARE(document.pageCount, 2);
        ReportPreviewWindow window(document);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString("SMALL REPORT"));
        // At 96 dots an inch a 6000-twip page is 400 dots wide; both pages are in sight.
        QCOMPARE(window.pages()->pageSize(), QSize(400, 200));
        // Pages are painted after the show, so the count is waited for.
        QTRY_COMPARE(window.pages()->pagesPainted(), 2);

        QTest::mouseClick(button(window, "Zoom &In"), Qt::LeftButton);
        // One Zoom In step multiplies by 1.25, so 400 by 200 becomes 500 by 250.
        QCOMPARE(window.zoom(), 1.25);
        QCOMPARE(window.pages()->pageSize(), QSize(500, 250));

        QTemporaryDir dir;
        const QString path = dir.filePath("preview.pdf");
        // The chooser supplies the export path, so the test decides where the PDF goes.
        window.setPdfPathChooser([path] { return path; });
        QSignalSpy painted(&window, &ReportPreviewWindow::painted);
        QTest::mouseClick(button(window, "Export &PDF"), Qt::LeftButton);
        QVERIFY(painted.wait());
        // The painted signal carries the export's success as its first argument.
        QCOMPARE(painted.first().first().toBool(), true);
        QVERIFY(QFileInfo(path).size() > 0);

        QTest::mouseClick(button(window, "&Close"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    void theScreenOutputOpensAPreview() {
        ScreenReportOutput output;
        output.show(twoPages());
        QVERIFY(output.lastPreview() != nullptr);
        QVERIFY(output.lastPreview()->isVisible());
        QCOMPARE(output.lastPreview()->pageCount(), 2);
        // lastPreview turns null once the window is gone; this is waited for, because the deletion
        // follows the close through events.
        output.lastPreview()->close(); // deleted on close
        QTRY_VERIFY(output.lastPreview() == nullptr);
    }

    // A report of two thousand pages paints only the pages in sight, keeps a few, and a zoom
    // paints again only those in sight.
    void paintsOnlyThePagesInSight() {
        const ReportDocument document = manyPages(2000);
        QCOMPARE(document.pageCount, 2000);
        QVERIFY(document.items.isEmpty());
        ReportPreviewWindow window(document);
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ReportPageView* view = window.pages();
        // pagesInSight gives the first and last page inclusive, so the count is last minus first
        // plus one.
        const auto inSight = [view] {
            const auto [first, last] = view->pagesInSight();
            return last - first + 1;
        };
        QTRY_VERIFY(view->pagesPainted() > 0);
        QCOMPARE(view->pagesInSight().first, 1);
        // At the top, only the pages in sight were painted, none beyond.
        QCOMPARE(view->pagesPainted(), inSight());

        view->showPage(1500);
        QTRY_COMPARE(view->pagesInSight().first, 1500);
        // Jumping to page 1500 paints a new set in sight that shares no page with the first set,
        // so the total doubles.
        QTRY_COMPARE(view->pagesPainted(), 2 * inSight());
        // Forty steps of 300 pixels scroll past many pages. The pages kept must stay within
        // KeptPages plus those in sight, so older ones are dropped.
        for (int step = 0; step < 40; ++step) {
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 300);
            QCoreApplication::processEvents();
        }
        QVERIFY(view->pagesKept() <= ReportPageView::KeptPages + inSight());

        const int before = view->pagesPainted();
        window.setZoom(2.0);
        QTRY_VERIFY(view->pagesPainted() > before);
        // A zoom repaints just the pages now in sight and keeps the view at or past page 1500.
        QCOMPARE(view->pagesPainted(), before + inSight());
        QVERIFY(view->pagesInSight().first >= 1500);
    }

    // The painter's PDF reports each page; stopped, it leaves no file, whole or partial.
    void aStoppedPdfLeavesNothing() {
        const ReportDocument document = manyPages(30);
        QTemporaryDir dir;
        const QString path = dir.filePath("report.pdf");
        QList<int> told;
        // The callback returns false at page 3, because 3 < 3 fails, so pages 1 to 3 are reported
        // and the writing stops. Hidden files are listed too, so a partial or temporary file would
        // show.
        QVERIFY(!ReportPainter::writePdf(document, path, [&told](int page, int pages) {
            told << page;
            return pages == 30 && page < 3;
        }));
        QCOMPARE(told, QList<int>({1, 2, 3}));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        told.clear();
        QVERIFY(ReportPainter::writePdf(document, path, [&told](int page, int) {
            told << page;
            return true;
        }));
        // Returning true throughout reports all 30 pages and leaves only the finished file.
        QCOMPARE(told.size(), 30);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList("report.pdf"));
    }

    // Each page image is white with the report's black drawn on it.
    void pageImagesHaveInk() {
        const ReportDocument document = twoPages();
        // Page 1 at 96 dots an inch is 400 by 200. Pixels with a grey value below 128 count as
        // ink, and more than 20 must be found.
        const QImage image = ReportPainter::pageImage(document, 1, 96);
        QCOMPARE(image.size(), QSize(400, 200));
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++dark;
        QVERIFY(dark > 20);
    }
};

QTEST_MAIN(ReportPreviewTest)
#include "tst_reportpreview.moc"
