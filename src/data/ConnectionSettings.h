#pragma once

#include "base/DataLocation.h"

#include <QString>

// How a workstation reaches its data file, kept in the machine folder and readable by its
// owner only, since it carries the database password (used by the server engine; the
// file engine has no password).
class ConnectionSettings {
public:
    static constexpr const char* FileName = "connection.ini";
    static constexpr const char* DefaultPassword = "quartz";

    static constexpr const char* FileEngine = "sqlite";
    static constexpr const char* ServerEngine = "server";

    QString engine = FileEngine;
    QString dataFile;
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password = DefaultPassword;

    // Where these settings point; the data file is `defaultFile` when they name none.
    DataLocation location(const QString& defaultFile) const;
    void useFile(const QString& path);
    void useServer(const QString& serverHost, int serverPort, const QString& databaseName,
                   const QString& userName, const QString& userPassword);

    // Reads the settings; `found` tells whether the file was there.
    static ConnectionSettings load(const QString& machineFolder, bool* found = nullptr);
    bool save(const QString& machineFolder) const;
    static QString filePath(const QString& machineFolder);
};
