#pragma once

#include "data/DataConnection.h"

class Database;
class Session;

// A session's data file (or a shop's database on a server): its main connection for every
// statement and a read-only report connection, a fresh one with every table, and the
// settings rows completed.
class DataFile {
public:
    static DataConnection::Result open(const Session& session, const QString& path);
    // A shop's database on a server with no tables yet is set up as a fresh one; a file that
    // an interrupted making left is replaced by a fresh one (NewDataFile::isUnfinished).
    static DataConnection::Result open(const Session& session, const DataLocation& location);
    // Makes a fresh file at `path` with every table and the settings rows, beside the place
    // and moved into it once whole (NewDataFile), then opens it. Refused where a file other
    // than an unfinished one is.
    static DataConnection::Result create(const Session& session, const QString& path);
    // On a server, sets up the empty database the location names.
    static DataConnection::Result create(const Session& session, const DataLocation& location);
    static void close(const Session& session);

    // Completes the settings rows, runs the settings layout upgrade, adds the columns and
    // indexes an older file lacks and the table of commit marks a server lacks, and records the
    // data's format (DataFormat); safe to repeat.
    static void prepare(const Database& db);

private:
    static DataConnection::Result openMade(const Session& session, const DataLocation& location);
};
