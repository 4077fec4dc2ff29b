#pragma once

#include "data/DataConnection.h"

class Database;
class Session;

// A session's data file: its main connection for every statement and a read-only report
// connection, a fresh file with every table, and the settings rows completed.
class DataFile {
public:
    static DataConnection::Result open(const Session& session, const QString& path);
    // Makes a fresh file at `path` with every table and the settings rows, then opens it.
    static DataConnection::Result create(const Session& session, const QString& path);
    static void close(const Session& session);

    // Completes the settings rows, runs the settings layout upgrade, adds the columns and
    // indexes an older file lacks; safe to repeat.
    static void prepare(const Database& db);
};
