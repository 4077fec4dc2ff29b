#include "app/CommandLine.h"
#include "app/Program.h"

#include <QApplication>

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
        return Program::runCommand(commandLine);
    }
    QApplication app(argc, argv);
    return Program::runWindows(app, commandLine);
}
