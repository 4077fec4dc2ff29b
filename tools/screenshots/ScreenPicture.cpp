/*
 * Builds what the shop keeper sees and writes it small. take grabs the main window, paints every
 * other visible top-level window over it at its screen offset, and returns an opaque RGB32 image.
 * save encodes that image as PNG at level 9; when the result passes MaxBytes, it encodes it again
 * as 8-bit indexed colour using the 256 most frequent colours.
 */
#include "ScreenPicture.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace {

// Encodes into memory so save can check the size before writing anything to disk.
QByteArray pngBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG", 9);
    return bytes;
}

// The 256 colours the picture uses most, for a palette that keeps the window's own colours
// exact (a screen holds few colours besides the edges of its letters).
QList<QRgb> mostUsedColours(const QImage& picture) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        // Reads each line as 32-bit pixels, which is the RGB32 format that take returns.
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            ++counts[line[x] | 0xff000000];
    }
    QList<std::pair<int, QRgb>> byCount;
    for (auto each = counts.cbegin(); each != counts.cend(); ++each)
        byCount.append({each.value(), each.key()});
    // Ties go by colour value, so every run makes the same palette.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> palette;
    for (int i = 0; i < std::min<qsizetype>(256, byCount.size()); ++i)
        palette.append(byCount[i].second);
    return palette;
}

} // namespace

QImage ScreenPicture::take(QWidget& mainWindow) {
    // Lets pending paints and layouts finish, so the grabs show the windows' current state.
    QApplication::processEvents();
    QPixmap screen = mainWindow.grab();
    QPainter painter(&screen);
    const QPoint origin = mainWindow.mapToGlobal(QPoint(0, 0));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == &mainWindow || !window->isVisible())
            continue;
        // For example, with the main window at (100,50) and a dialog at (300,200), the dialog is
        // drawn at (200,150).
        painter.drawPixmap(window->mapToGlobal(QPoint(0, 0)) - origin, window->grab());
    }
    painter.end();
    return screen.toImage().convertToFormat(QImage::Format_RGB32);
}

void ScreenPicture::save(const QImage& picture, const QString& path) {
    QByteArray bytes = pngBytes(picture);
    if (bytes.size() > MaxBytes) {
        const QImage reduced = picture.convertToFormat(
            QImage::Format_Indexed8, mostUsedColours(picture), Qt::ThresholdDither);
        bytes = pngBytes(reduced);
    }
    QFile file(path);
    // A short write counts as a failure, the same as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error(qPrintable("Could not write " + path + ": " + file.errorString()));
}
