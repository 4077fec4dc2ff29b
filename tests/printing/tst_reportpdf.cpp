// The report engine's PDF: the file is made with one PDF page for each laid-out page, and
// its text is the report's.
#include "base/FakeClock.h"
#include "printing/PdfReportOutput.h"
#include "printing/ReportLayout.h"
#include "printing/ReportPainter.h"
#include "printing/ReportRenderer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Id = ReportSectionId;
using Align = ReportControl::Align;

// Builds a stock list: a title, a page header with two headings and a rule, a detail row, and a
// footer that numbers the pages. Row i is named with three zero-padded digits and has amount i ×
// 1.5, so i = 150 gives "ITEM150" and 225, printed "225.00" through the "0.00" format. The amount
// boxes sit at `width - 1500` so they end at the content's right edge.
ReportLayout stockList(int rows, ReportPage page) {
    ReportLayout layout("StockRep", "Stock Details", page);
    const int width = page.contentWidth();
    ReportSection& heading = layout.section(Id::ReportHeader);
    heading.height = 500;
    heading.label("Title", "Stock Details", QRect(0, 0, width, 400), Align::Centre,
                  ReportFont::of(14, true));
    ReportSection& pageHead = layout.section(Id::PageHeader);
    pageHead.height = 320;
    pageHead.label("HeadName", "Item Name:", QRect(0, 0, 3000, 280), Align::Left,
                   ReportFont::of(10, true));
    pageHead.label("HeadAmount", "Amount", QRect(width - 1500, 0, 1500, 280), Align::Right,
                   ReportFont::of(10, true));
    pageHead.line("Rule", QRect(0, 300, width, 0));
    ReportSection& detail = layout.section(Id::Detail);
    detail.height = 270;
    detail.field("TxtName", "Name", QRect(0, 0, 3000, 270));
    detail.field("TxtAmount", "Amount", QRect(width - 1500, 0, 1500, 270), "0.00", Align::Right);
    ReportSection& footer = layout.section(Id::PageFooter);
    footer.height = 300;
    footer.label("PageNo", "Page %p of %P", QRect(0, 0, width, 280), Align::Right);
    ReportData data;
    data.columns = {"Name", "Amount"};
    for (int i = 1; i <= rows; ++i)
        data.rows << QVariantList{QString("ITEM%1").arg(i, 3, 10, QChar('0')), i * 1.5};
    layout.setData(data);
    return layout;
}

// Waits up to 30 s. On a timeout or a nonzero exit code it returns an empty string, so a caller's
// `contains` check fails and `pdfPages` gives -1.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The multiline option lets `^` match at the start of any line of pdfinfo's output. When there is
// no "Pages:" line, the result is -1.
int pdfPages(const QString& path) {
    const QString info = run("pdfinfo", {path});
    const QRegularExpressionMatch match =
        QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class ReportPdfTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both tools are needed to read the PDFs back. A skip here skips every test in the class,
    // including the two that never call the tools.
    void initTestCase() {
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty() ||
            QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("poppler-utils (pdfinfo, pdftotext) is not installed");
    }

    // 150 rows on A4 take three pages. The footer of the last page then reads "Page 3 of 3", which
    // is what the `%1` check expects.
    void aThreePageReport() {
        QTemporaryDir dir;
        const QString path = dir.filePath("stock.pdf");
        FakeClock clock;
        const ReportDocument document =
            ReportRenderer::render(stockList(150, ReportPage::a4()), clock);
        QCOMPARE(document.pageCount, 3);

        PdfReportOutput output(path);
        QVERIFY(output.print(document));

        QVERIFY(QFileInfo(path).size() > 0);
        // The PDF must have as many pages as the renderer laid out.
        QCOMPARE(pdfPages(path), document.pageCount);
        const QString text = run("pdftotext", {"-layout", path, "-"});
        QVERIFY(text.contains("Stock Details"));
        QVERIFY(text.contains("ITEM001"));
        QVERIFY(text.contains("ITEM150"));
        QVERIFY(text.contains("225.00")); // 150 x 1.5
        QVERIFY(text.contains(QString("Page %1 of %1").arg(document.pageCount)));
        const QString info = run("pdfinfo", {path});
        // pdfinfo prints A4 as 595 x 842 pts. The full output is shown if the check fails.
        QVERIFY2(info.contains("595 x 842 pts (A4)"), qPrintable(info));
    }

    // A receipt roll is one page, 80 mm wide and as long as the report.
    void aRollIsOneLongPage() {
        QTemporaryDir dir;
        const QString path = dir.filePath("roll.pdf");
        FakeClock clock;
        ReportPage roll = ReportPage::roll80();
        const ReportDocument document = ReportRenderer::render(stockList(120, roll), clock);
        QCOMPARE(document.pageCount, 1);

        // Writes the PDF through the painter's own call rather than through `PdfReportOutput`.
        QVERIFY(ReportPainter::writePdf(document, path));

        QCOMPARE(pdfPages(path), 1);
        const QString info = run("pdfinfo", {path});
        const QRegularExpressionMatch size =
            QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        // The test treats page sizes as twips, 20 to a point, so 4535 twips (80 mm) is 226.75,
        // rounded to 227 pts. The height must match the rendered page.
        QCOMPARE(qRound(size.captured(1).toDouble()), qRound(4535 / 20.0));
        QCOMPARE(qRound(size.captured(2).toDouble()), qRound(document.pageSize.height() / 20.0));
        // All 120 rows, down to the last, must fit on the one page.
        QVERIFY(run("pdftotext", {path, "-"}).contains("ITEM120"));
    }

    void aFileThatCannotBeWrittenFails() {
        FakeClock clock;
        const ReportDocument document =
            ReportRenderer::render(stockList(3, ReportPage::a4()), clock);
        // Writing fails when the target folder does not exist.
        QVERIFY(!ReportPainter::writePdf(document, "/nonexistent-folder/x/report.pdf"));
    }

    void aPrinterThatIsNotThereFails() {
        FakeClock clock;
        const ReportDocument document =
            ReportRenderer::render(stockList(3, ReportPage::a4()), clock);
        // `printTo` fails for a printer name that is not installed.
        QVERIFY(!ReportPainter::printTo(document, "No Such Printer 42"));
    }
};

QTEST_MAIN(ReportPdfTest)
#include "tst_reportpdf.moc"
