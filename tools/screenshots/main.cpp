// shopdesk-screenshots DIR: the user guide's pictures of the real windows, worked by keys over
// a fresh sample shop, written as DIR/*.png (scripts/screenshots runs it).
#include "GuideShop.h"
#include "GuideTour.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTextStream>
#include <exception>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // A text cursor that blinks would be caught on or off at random.
    QApplication::setCursorFlashTime(0);
    QCoreApplication::setApplicationName("ShopDesk");
    // Nothing of the user's own settings reaches the pictures.
    QStandardPaths::setTestModeEnabled(true);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: shopdesk-screenshots DIR" << Qt::endl;
        return 2;
    }
    const QDir pictures(QString::fromLocal8Bit(argv[1]));
    if (!pictures.exists()) {
        err << "No folder " << pictures.path() << Qt::endl;
        return 2;
    }
    try {
        GuideShop shop;
        shop.createDataFile();
        shop.fillSampleShop();
        GuideTour tour(shop, pictures);
        tour.run();
        QTextStream out(stdout);
        for (const QString& file : tour.made())
            out << pictures.filePath(file) << "\n";
        return 0;
    } catch (const std::exception& failure) {
        err << failure.what() << Qt::endl;
        return 1;
    }
}
