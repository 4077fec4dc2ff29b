#pragma once

#include <QString>

// Where a workstation's data lives: a data file on this computer, or a shop's database on
// a PostgreSQL server that several computers share. The password is kept only to open the
// connection; describe() never shows it.
struct DataLocation {
    enum class Engine { File, Server };

    Engine engine = Engine::File;
    QString file;
    QString host; // a name, an address, or the folder of the server's Unix socket
    int port = 5432;
    QString database;
    QString user;
    QString password;

    static DataLocation ofFile(const QString& path) {
        DataLocation location;
        location.file = path;
        return location;
    }
    bool isServer() const { return engine == Engine::Server; }
    // The name of a copy of this shop: the file's own name, or the database's as a file.
    QString copyName() const { return isServer() ? database + ".db" : file.section('/', -1); }
    // For messages: the file's path, or the database and its server.
    QString describe() const {
        if (!isServer())
            return file;
        return QString("database %1 on the server %2")
            .arg(database, host.isEmpty() ? "localhost" : host);
    }
};
