// The report preview window and the screen output: pages shown, exported as PDF.
#include "WidgetLookup.h"

#include "base/FakeClock.h"
#include "printing/ReportLayout.h"
#include "printing/ReportPainter.h"
#include "printing/ReportRenderer.h"
#include "widgets/ReportPreviewWindow.h"
#include "widgets/ScreenReportOutput.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

ReportDocument twoPages() {
    ReportPage page;
    page.width = 6000;
    page.height = 3000;
    ReportLayout layout("Small", "SMALL REPORT", page);
    layout.section(ReportSectionId::Detail).height = 400;
    layout.section(ReportSectionId::Detail).field("TxtName", "Name", QRect(0, 0, 3000, 300));
    ReportData data;
    data.columns = {"Name"};
    for (int i = 0; i < 6; ++i)
        data.rows << QVariantList{QString("row %1").arg(i)};
    layout.setData(data);
    FakeClock clock;
    return ReportRenderer::render(layout, clock);
}

int pagesShown(QWidget& window) {
    int count = 0;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            ++count;
    return count;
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
        QCOMPARE(window.windowTitle(), QString("SMALL REPORT"));
        QCOMPARE(pagesShown(window), 2);
        // At 96 dots an inch a 6000-twip page is 400 dots wide.
        const QLabel* first = nullptr;
        for (QLabel* label : window.findChildren<QLabel*>())
            if (!label->pixmap().isNull() && first == nullptr)
                first = label;
        QCOMPARE(first->pixmap().width(), 400);

        QTest::mouseClick(button(window, "Zoom &In"), Qt::LeftButton);
        QCOMPARE(window.zoom(), 1.25);
        QCOMPARE(pagesShown(window), 2);

        QTemporaryDir dir;
        const QString path = dir.filePath("preview.pdf");
        window.setPdfPathChooser([path] { return path; });
        QTest::mouseClick(button(window, "Export &PDF"), Qt::LeftButton);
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
        output.lastPreview()->close(); // deleted on close
        QTRY_VERIFY(output.lastPreview() == nullptr);
    }

    // Each page image is white with the report's black drawn on it.
    void pageImagesHaveInk() {
        const ReportDocument document = twoPages();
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
