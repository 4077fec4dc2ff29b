#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "app/MainWindowLoad.h"
#include "data/SettingsStore.h"

#include <QMdiArea>
#include <QtTest>

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closingTheWindowEndsTheSessionOnce() {
        TestWorkstation ws;
        ws.createShop();
        const SettingsStore settings(ws.db());
        settings.write(48, 2);
        {
            MainWindowLoad(ws.session()).run();
            MainWindow window(ws.session());
            window.show();
            QCOMPARE(window.windowTitle(), QString("INVOICE SOFTWARE"));
            QCOMPARE(window.workspace()->background().color(), QColor(128, 128, 128));
            QCOMPARE(settings.integer(48), 3);
            window.close();
            QCOMPARE(settings.integer(48), 2);
        } // destroying the closed window does not count again
        QCOMPARE(settings.integer(48), 2);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
