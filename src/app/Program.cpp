/*
 * Runs one windowed session. It sets up the session with its clock, prompter, log and file steps,
 * then shows a loading window. The loading window's callback connects the data file, builds and
 * loads the main window and starts it. Every object lives on this function's stack and outlives
 * app.exec(), which matters because the callbacks capture them by reference. A failure at either
 * start step closes the loading window and ends the event loop with code 1.
 */
#include "app/Program.h"

#include "app/LoadingWindow.h"
#include "app/MainWindow.h"
#include "app/MainWindowLoad.h"
#include "app/QtPrompter.h"
#include "app/ShopSetupDialog.h"
#include "app/TerminationSignals.h"
#include "app/WindowCatalog.h"
#include "app/WindowRegistry.h"
#include "base/EventLog.h"
#include "base/Session.h"
#include "base/SystemClock.h"
#include "commands/CommandLine.h"
#include "commands/DataFileStartup.h"
#include "commands/KillAfterStep.h"
#include "commands/RunLogTexts.h"
#include "commands/ShopSetup.h"
#include "commands/WorkstationSetup.h"
#include "data/DataFile.h"

#include <QApplication>
#include <memory>

int Program::runWindows(QApplication& app, const CommandLine& commandLine) {
    const WorkstationSetup setup = WorkstationSetup::from(commandLine);
    SystemClock clock;
    QtPrompter prompter;
    EventLog log(setup.folders().logs(), setup.name());
    log.setEcho(commandLine.verbose);
    Session session(setup.name(), setup.folders(), clock, prompter);
    session.setLog(&log);
    KillAfterStep steps;
    session.setFileSteps(&steps);
    bool started = false;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<LoadingWindow> loading;
    TerminationSignals termination;

    // The callback reads `loading` through the captured reference, so it relies on being called
    // only after this assignment has finished.
    loading = std::make_unique<LoadingWindow>([&] {
        DataFileStartup startup(session, [&](const QString& text) { loading->showStatus(text); });
        if (!startup.connect()) {
            loading->close();
            app.exit(1);
            return;
        }
        started = true;
        log.session(RunLogTexts::started({}, startup.dataFilePath()));
        mainWindow = std::make_unique<MainWindow>(session, WindowCatalog::all());
        prompter.setParent(mainWindow.get());
        if (!MainWindowLoad(session).run()) {
            // The prompter's parent is cleared before the main window is destroyed, so no later
            // box is parented to a deleted widget.
            prompter.setParent(nullptr);
            mainWindow.reset();
            loading->close();
            app.exit(1);
            return;
        }
        session.resetIdle();
        session.clearWindowFlags();
        session.setOldDataMode(false);
        mainWindow->showMaximized();
        // A shop that was never set up asks for its heading and administrator password once
        // the main window stands; Esc leaves it for the next start.
        if (ShopSetup(session).needed())
            ShopSetupDialog(session, mainWindow.get()).exec();
        // The password window comes last, so its window flag stays set.
        mainWindow->start();
        loading->close();
    });
    loading->start();
    const int code = app.exec();
    // The main window goes before the data file closes. The end is logged only when the start was
    // logged, so a failed connection leaves no unmatched entry.
    mainWindow.reset();
    DataFile::close(session);
    if (started)
        log.session(RunLogTexts::ended({}, code));
    return code;
}
