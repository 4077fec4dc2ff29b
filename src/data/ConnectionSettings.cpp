/*
 * Reads and writes the workstation's connection settings as the "Connection" group of an INI file
 * in the machine folder, and turns them into a DataLocation. load keeps each field's default for
 * any key the file lacks, and all defaults when there is no file. save and dropUnusedPassword
 * leave the file owner-only, and write a password only for the server engine. useFile and
 * useServer switch the engine and set the fields that engine reads, which location then uses.
 */
#include "data/ConnectionSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

QString ConnectionSettings::filePath(const QString& machineFolder) {
    return machineFolder + "/" + FileName;
}

// `found` may be null, and then nothing is reported. A missing dataFile, host, database or user
// reads as an empty string, the same as its default.
ConnectionSettings ConnectionSettings::load(const QString& machineFolder, bool* found) {
    const QString path = filePath(machineFolder);
    ConnectionSettings settings;
    const bool exists = QFile::exists(path);
    if (found)
        *found = exists;
    if (!exists)
        return settings;
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup("Connection");
    settings.engine = file.value("engine", settings.engine).toString();
    settings.dataFile = file.value("dataFile").toString();
    settings.host = file.value("host").toString();
    settings.port = file.value("port", settings.port).toInt();
    settings.database = file.value("database").toString();
    settings.user = file.value("user").toString();
    settings.password = file.value("password", settings.password).toString();
    return settings;
}

bool ConnectionSettings::save(const QString& machineFolder) const {
    if (!QDir().mkpath(machineFolder))
        return false;
    const QString path = filePath(machineFolder);
    {
        // Make the file owner-only before the password is written into it.
        QFile file(path);
        // Append creates a missing file without truncating an existing one, and the permissions
        // given apply only when it is created; setPermissions then narrows a file that was already
        // there.
        if (!file.open(QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner))
            return false;
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup("Connection");
    file.setValue("engine", engine);
    file.setValue("dataFile", dataFile);
    file.setValue("host", host);
    file.setValue("port", port);
    file.setValue("database", database);
    file.setValue("user", user);
    // Only a server's engine uses a password; an unused one is not kept lying about.
    if (engine == ServerEngine && !password.isEmpty())
        file.setValue("password", password);
    else
        file.remove("password");
    file.endGroup();
    file.sync();
    // Permissions are set again after sync, so the file ends owner-only whatever the write did to
    // it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return file.status() == QSettings::NoError;
}

void ConnectionSettings::dropUnusedPassword(const QString& machineFolder) {
    const QString path = filePath(machineFolder);
    if (!QFile::exists(path))
        return;
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup("Connection");
    // The server engine keeps its password; a file with no password line needs no rewrite.
    if (file.value("engine").toString() == ServerEngine || !file.contains("password"))
        return;
    file.remove("password");
    file.endGroup();
    file.sync();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

DataLocation ConnectionSettings::location(const QString& defaultFile) const {
    // Any engine string other than ServerEngine, including an unknown one read from the file,
    // counts as a data file. For example, an empty dataFile with `defaultFile` "/home/x/Voz.db"
    // gives that default path.
    if (engine != ServerEngine)
        return DataLocation::ofFile(dataFile.isEmpty() ? defaultFile : dataFile);
    DataLocation where;
    where.engine = DataLocation::Engine::Server;
    where.host = host;
    where.port = port;
    where.database = database;
    where.user = user;
    where.password = password;
    return where;
}

// The server fields stay in memory; save removes the password line for this engine.
void ConnectionSettings::useFile(const QString& path) {
    engine = FileEngine;
    dataFile = path;
}

void ConnectionSettings::useServer(const QString& serverHost, int serverPort,
                                   const QString& databaseName, const QString& userName,
                                   const QString& userPassword) {
    engine = ServerEngine;
    host = serverHost;
    port = serverPort;
    database = databaseName;
    user = userName;
    password = userPassword;
}
