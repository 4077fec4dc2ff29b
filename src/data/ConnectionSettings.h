#pragma once

#include "base/DataLocation.h"

#include <QString>

// How a workstation reaches its data file, kept in the machine folder and readable by its
// owner only, since it carries the database password. Only the server engine has one: the
// file is written without a password line for a data file.
class ConnectionSettings {
public:
    static constexpr const char* FileName = "connection.ini";

    static constexpr const char* FileEngine = "sqlite";
    static constexpr const char* ServerEngine = "server";

    QString engine = FileEngine;
    QString dataFile;
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password; // the server's; a data file has none

    // Where these settings point; the data file is `defaultFile` when they name none.
    DataLocation location(const QString& defaultFile) const;
    void useFile(const QString& path);
    void useServer(const QString& serverHost, int serverPort, const QString& databaseName,
                   const QString& userName, const QString& userPassword);

    // Reads the settings; `found` tells whether the file was there.
    static ConnectionSettings load(const QString& machineFolder, bool* found = nullptr);
    bool save(const QString& machineFolder) const;
    // Removes the password line of settings that use a data file, which older homes kept.
    static void dropUnusedPassword(const QString& machineFolder);
    static QString filePath(const QString& machineFolder);
};
