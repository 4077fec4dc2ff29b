#pragma once

#include <QImage>
#include <QString>

class QWidget;

// What the shop keeper sees of the program: the main window with the dialogs and menus open
// over it painted where they stand, saved as a small PNG.
class ScreenPicture {
public:
    static QImage take(QWidget& mainWindow);

    // Writes `picture` as PNG to `path`, with a palette of its own colours when the full
    // colours would make a big file. Throws when the file can not be written.
    static void save(const QImage& picture, const QString& path);

    // A page of the guide loads quickly: pictures above this size get a palette.
    static constexpr qint64 MaxBytes = 150 * 1024;
};
