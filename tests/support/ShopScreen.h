#pragma once

#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "app/MainWindowLoad.h"
#include "app/WindowCatalog.h"
#include "base/MachineFolder.h"
#include "data/SettingsStore.h"

#include <QTest>
#include <memory>

// The program's main window on a 1366x768 screen, as a shop keeper opens it, over the
// workstation's open shop; the main password off, so the menus answer at once.
inline std::unique_ptr<MainWindow> openShopScreen(TestWorkstation& ws) {
    MachineFolder(ws.session().folders().machine()).ensure();
    SettingsStore(ws.db()).write(4, 0);
    MainWindowLoad(ws.session()).run();
    auto main = std::make_unique<MainWindow>(ws.session(), WindowCatalog::all());
    main->resize(1366, 768);
    main->show();
    main->start();
    if (!QTest::qWaitForWindowActive(main.get()))
        qFatal("The main window did not become active");
    return main;
}
