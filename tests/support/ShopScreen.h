#pragma once

#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "app/MainWindowLoad.h"
#include "app/WindowCatalog.h"
#include "base/MachineFolder.h"
#include "data/SettingsStore.h"
#include "invoicing/DayStartBackground.h"
#include "invoicing/windows/InvoiceSheetHost.h"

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

// The invoice sheet opened from its menu command as a shop keeper opens it, once the day's
// first sheet has finished its work behind; null when it did not open or did not finish.
inline InvoiceSheetHost* openReadySheet(MainWindow& main) {
    main.commandAction("Invoice-&1")->trigger();
    auto* sheet = main.findChild<InvoiceSheetHost*>();
    if (auto* work = sheet ? sheet->findChild<DayStartBackground*>() : nullptr)
        if (!QTest::qWaitFor([work] { return work->done(); }, 60000))
            return nullptr;
    return sheet;
}
