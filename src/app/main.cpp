#include "app/Program.h"
#include "commands/CommandLine.h"
#include "commands/ConsoleCommands.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = CommandLine::parse(arguments);
    QCoreApplication::setApplicationName("ShopDesk");
    QCoreApplication::setApplicationVersion(SHOPDESK_VERSION);
    if (commandLine.command != CommandLine::Command::Window) {
        // Commands without windows run without a display.
        QCoreApplication app(argc, argv);
        return ConsoleCommands::run(commandLine);
    }
    QApplication app(argc, argv);
    // The installed desktop entry and icon name the program's windows to the desktop.
    QGuiApplication::setDesktopFileName("shopdesk");
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/%1x%1/shopdesk.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    return Program::runWindows(app, commandLine);
}
