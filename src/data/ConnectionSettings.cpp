#include "data/ConnectionSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

QString ConnectionSettings::filePath(const QString& machineFolder) {
    return machineFolder + "/" + FileName;
}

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
    file.setValue("user", user);
    file.setValue("password", password);
    file.endGroup();
    file.sync();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return file.status() == QSettings::NoError;
}
