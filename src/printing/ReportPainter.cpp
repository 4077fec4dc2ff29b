/*
 * Draws a laid-out report's items onto any paint device, turning twips into dots by the device's
 * logical resolution. `paint` gives the device a margin-free page of the document's size, begins
 * one painter and paints each page in turn. It takes the items from the document's page source
 * when there is one, or else sorts the whole item list by page once. A `done` callback may stop it
 * after any page. `writePdf`, `print` and `printTo` set up a PDF writer or a printer and hand it
 * to `paint`, while `pageImage` paints a single page into a white image whose resolution is set to
 * match.
 */
#include "printing/ReportPainter.h"

#include "printing/ReportTextMeasure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace {

// Dividing a device's dots per inch by this gives dots per twip.
constexpr double TwipsPerInch = 1440;

int alignmentOf(ReportControl::Align align) {
    switch (align) {
    case ReportControl::Align::Centre:
        return Qt::AlignHCenter;
    case ReportControl::Align::Right:
        return Qt::AlignRight;
    case ReportControl::Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

QPageSize pageSizeOf(const ReportDocument& document) {
    // A point is 20 twips, so an A4 width of 11906 twips becomes 595.3 points.
    const QSizeF points(document.pageSize.width() / 20.0, document.pageSize.height() / 20.0);
    return QPageSize(points, QPageSize::Point, document.name, QPageSize::ExactMatch);
}

bool setPage(QPagedPaintDevice& device, const ReportDocument& document) {
    // No margins, so the painter's origin is the paper's corner; the page margins are already
    // inside the item boxes.
    const QPageLayout layout(pageSizeOf(document), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                             QPageLayout::Point, QMarginsF(0, 0, 0, 0));
    return device.setPageLayout(layout);
}

} // namespace

void ReportPainter::paintPage(QPainter& painter, const ReportDocument& document, int page) {
    paintItems(painter, document.onPage(page));
}

void ReportPainter::paintItems(QPainter& painter, const QList<ReportItem>& items) {
    // At 600 dpi each factor is 600 / 1440, about 0.417 dots per twip, so a 1440-twip box becomes
    // 600 dots.
    const double sx = painter.device()->logicalDpiX() / TwipsPerInch;
    const double sy = painter.device()->logicalDpiY() / TwipsPerInch;
    const auto toDevice = [sx, sy](const QRect& box) {
        return QRectF(box.x() * sx, box.y() * sy, box.width() * sx, box.height() * sy);
    };
    // The caller's pen, brush and font come back at `restore` below.
    painter.save();
    QPen pen(Qt::black);
    // A line is as thick as one dot at 96 dpi, scaled to the device: 6.25 dots at 600 dpi, never
    // under 1.
    pen.setWidthF(std::max(1.0, painter.device()->logicalDpiX() / 96.0));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const ReportItem& item : items) {
        const QRectF box = toDevice(item.box);
        switch (item.kind) {
        case ReportControl::Kind::Line:
            // A line runs corner to corner of its box; a box of zero height gives a horizontal
            // rule.
            painter.drawLine(box.topLeft(), box.bottomRight());
            break;
        case ReportControl::Kind::Box:
            painter.drawRect(box);
            break;
        case ReportControl::Kind::Label:
        case ReportControl::Kind::Field:
        case ReportControl::Kind::Total: {
            // An empty text sets no font and draws nothing.
            if (item.text.isEmpty())
                break;
            const QFont font = ReportTextMeasure::fontOf(item.font);
            painter.setFont(font);
            // A box a little short for its font still shows the whole line.
            QRectF textBox = box;
            // The box grows downward to the font's full line height when it is shorter; it never
            // shrinks.
            textBox.setHeight(
                std::max(box.height(), QFontMetricsF(font, painter.device()).height()));
            // The lay-out made the box hold the text; a screen's rounding of a dot never cuts
            // a digit off.
            painter.drawText(textBox,
                             alignmentOf(item.align) | Qt::AlignTop | Qt::TextSingleLine |
                                 Qt::TextDontClip,
                             item.text);
            break;
        }
        }
    }
    painter.restore();
}

bool ReportPainter::paint(const ReportDocument& document, QPagedPaintDevice& device,
                          const PageDone& done) {
    // Without a page or a size nothing is drawn and the device is not touched.
    if (document.pageCount < 1 || document.pageSize.isEmpty())
        return false;
    setPage(device, document);
    // A document laid out whole is sorted out by page once, not searched for every page.
    QList<QList<ReportItem>> byPage;
    // Index 0 stays empty so a page number indexes its own list; items whose page lies outside
    // 1..pageCount are dropped.
    if (!document.pages) {
        byPage.resize(document.pageCount + 1);
        for (const ReportItem& item : document.items)
            if (item.page >= 1 && item.page <= document.pageCount)
                byPage[item.page] << item;
    }
    QPainter painter;
    // A device that cannot be painted on, such as a file that cannot be written, fails here.
    if (!painter.begin(&device))
        return false;
    bool whole = true;
    for (int page = 1; page <= document.pageCount; ++page) {
        // `begin` already opened the first page, so each later page must be started.
        if (page > 1)
            device.newPage();
        paintItems(painter, document.pages ? document.onPage(page) : byPage[page]);
        // The page just painted stays; the painter is still ended below.
        if (done && !done(page, document.pageCount)) {
            whole = false;
            break;
        }
    }
    // Both the painter's end and an unstopped run must succeed for true.
    return painter.end() && whole;
}

bool ReportPainter::writePdf(const ReportDocument& document, const QString& path,
                             const PageDone& done) {
    // The PDF goes to a temporary file; `path` is touched only by `commit`.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("ShopDesk"));
        // `paintItems` reads this back as the logical resolution, giving 600 / 1440 dots per twip.
        writer.setResolution(600);
        painted = paint(document, writer, done);
    }
    if (!painted) {
        // Dropping the temporary file leaves whatever was at `path` as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ReportPainter::print(const ReportDocument& document, QPrinter& printer, const PageDone& done) {
    // An invalid printer is refused before any page setup.
    if (!printer.isValid())
        return false;
    // Full-page mode puts the origin at the paper's corner, matching the zero margins that `paint`
    // sets.
    printer.setFullPage(true);
    printer.setDocName(document.title);
    printer.setPrintRange(QPrinter::AllPages);
    return paint(document, printer, done);
}

bool ReportPainter::printTo(const ReportDocument& document, const QString& printerName,
                            const PageDone& done) {
    // An empty name means the system's default printer.
    const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                    : QPrinterInfo::printerInfo(printerName);
    // An unknown name, or no default printer, yields a null info and false.
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    return print(document, printer, done);
}

QImage ReportPainter::pageImage(const ReportDocument& document, int page, double dotsPerInch) {
    // For A4 at 96 dpi: 11906 × 96 / 1440 rounds to 794 dots wide, 16838 × 96 / 1440 to 1123 high.
    const double scale = dotsPerInch / TwipsPerInch;
    // At least one dot each way, so an empty page size still gives a valid image.
    QImage image(std::max(1, qRound(document.pageSize.width() * scale)),
                 std::max(1, qRound(document.pageSize.height() * scale)), QImage::Format_RGB32);
    // Storing the resolution in the image makes its logical dpi equal `dotsPerInch`, which
    // `paintItems` uses to scale; 96 dpi is 3780 dots per metre.
    const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new image's pixels are undefined, so the page is whitened before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, document, page);
    // The painter must finish before the image is handed back.
    painter.end();
    return image;
}
