#include "app/Program.h"

#include "app/CommandLine.h"
#include "app/ConsolePrompter.h"
#include "app/DataFileStartup.h"
#include "app/LoadingWindow.h"
#include "app/MainWindow.h"
#include "app/MainWindowLoad.h"
#include "app/QtPrompter.h"
#include "app/TerminationSignals.h"
#include "app/WorkstationSetup.h"
#include "base/Session.h"
#include "base/SystemClock.h"
#include "data/ConnectionSettings.h"
#include "data/DataFile.h"
#include "data/Database.h"
#include "data/SqlError.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

int Program::runCommand(const CommandLine& commandLine) {
    switch (commandLine.command) {
    case CommandLine::Command::Help:
        QTextStream(stdout) << commandLine.helpText;
        return 0;
    case CommandLine::Command::Version:
        QTextStream(stdout) << "ShopDesk " << SHOPDESK_VERSION << Qt::endl;
        return 0;
    case CommandLine::Command::Invalid:
        QTextStream(stderr) << commandLine.error << "\n\n" << commandLine.helpText;
        return 2;
    case CommandLine::Command::Init:
        return init(commandLine);
    case CommandLine::Command::Window:
        break;
    }
    return 2;
}

int Program::init(const CommandLine& commandLine) {
    const WorkstationSetup setup = WorkstationSetup::from(commandLine);
    SystemClock clock;
    ConsolePrompter prompter;
    Session session(setup.name(), setup.folders(), clock, prompter);

    ConnectionSettings settings = ConnectionSettings::load(setup.folders().machine());
    if (settings.dataFile.isEmpty()) {
        settings.dataFile = setup.folders().defaultDataFile();
        settings.save(setup.folders().machine());
    }
    const bool exists = QFileInfo::exists(settings.dataFile);
    if (exists) {
        DataFileStartup startup(session);
        if (!startup.connect())
            return 1;
    } else {
        const auto created = DataFile::create(session, settings.dataFile);
        if (!created.ok) {
            prompter.inform(created.error, "Data Validation", Prompter::Icon::Critical);
            return 1;
        }
    }
    try {
        DataFile::prepare(Database(session));
    } catch (const SqlError& error) {
        prompter.inform(error.description(), "Data Validation", Prompter::Icon::Critical);
        DataFile::close(session);
        return 1;
    }
    DataFile::close(session);
    QTextStream(stdout) << (exists ? "Data file upgraded: " : "Data file created: ")
                        << settings.dataFile << Qt::endl;
    return 0;
}

int Program::runWindows(QApplication& app, const CommandLine& commandLine) {
    const WorkstationSetup setup = WorkstationSetup::from(commandLine);
    SystemClock clock;
    QtPrompter prompter;
    Session session(setup.name(), setup.folders(), clock, prompter);
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<LoadingWindow> loading;
    TerminationSignals termination;

    loading = std::make_unique<LoadingWindow>([&] {
        DataFileStartup startup(session, [&](const QString& text) { loading->showStatus(text); });
        if (!startup.connect()) {
            loading->close();
            app.exit(1);
            return;
        }
        mainWindow = std::make_unique<MainWindow>(session);
        prompter.setParent(mainWindow.get());
        MainWindowLoad(session).run();
        mainWindow->showMaximized();
        session.resetIdle();
        session.clearWindowFlags();
        session.setOldDataMode(false);
        loading->close();
    });
    loading->start();
    const int code = app.exec();
    mainWindow.reset();
    DataFile::close(session);
    return code;
}
