#pragma once

#include <QString>

// How a workstation reaches its data file, kept in the machine folder and readable by its
// owner only, since it carries the database password (used by the server engine; the
// file engine has no password).
class ConnectionSettings {
public:
    static constexpr const char* FileName = "connection.ini";
    static constexpr const char* DefaultPassword = "quartz";

    QString engine = "sqlite";
    QString dataFile;
    QString host;
    int port = 5432;
    QString user;
    QString password = DefaultPassword;

    // Reads the settings; `found` tells whether the file was there.
    static ConnectionSettings load(const QString& machineFolder, bool* found = nullptr);
    bool save(const QString& machineFolder) const;
    static QString filePath(const QString& machineFolder);
};
