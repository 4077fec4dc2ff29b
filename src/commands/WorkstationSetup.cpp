/*
 * Resolves the home folders from the command line. Any workstation name, data file or server given
 * there is written into the machine folder. It returns the folders together with the workstation's
 * name.
 */
#include "commands/WorkstationSetup.h"

#include "base/MachineFolder.h"
#include "commands/CommandLine.h"
#include "commands/ConsolePassword.h"
#include "data/ConnectionSettings.h"

#include <QDir>
#include <QSysInfo>

WorkstationSetup::WorkstationSetup(HomeFolders folders, QString name)
    : homeFolders(std::move(folders)), workstationName(std::move(name)) {}

WorkstationSetup WorkstationSetup::from(const CommandLine& commandLine) {
    HomeFolders folders = HomeFolders::resolve(commandLine.home);
    const MachineFolder machine(folders.machine());
    if (!commandLine.workstation.isEmpty())
        machine.setWorkstationName(commandLine.workstation);
    // A data file wins when both a file and a server are given. Its path is made absolute so that
    // later starts from another directory find the same file.
    if (!commandLine.dataFile.isEmpty()) {
        ConnectionSettings settings = ConnectionSettings::load(folders.machine());
        settings.useFile(QDir(commandLine.dataFile).absolutePath());
        settings.save(folders.machine());
    } else if (!commandLine.serverHost.isEmpty()) {
        ConnectionSettings settings = ConnectionSettings::load(folders.machine());
        // The password is asked at the console on each setup with a server and saved with the
        // settings.
        const QString password = ConsolePassword::read(
            QString("Password of %1 on %2: ").arg(commandLine.serverUser, commandLine.serverHost));
        settings.useServer(commandLine.serverHost, commandLine.serverPort,
                           commandLine.serverDatabase, commandLine.serverUser, password);
        settings.save(folders.machine());
    }
    QString name = machine.workstationName();
    // With no name remembered, the computer's host name is used but not stored.
    if (name.isEmpty())
        name = QSysInfo::machineHostName();
    return {std::move(folders), name};
}
