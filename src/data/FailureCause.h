#pragma once

#include <QString>

class Database;
class SqlError;

// A failed statement's cause in a shop keeper's words: the disk is full, there is no
// permission, another counter is using the file, the file is damaged; the engine's own
// description for anything else.
class FailureCause {
public:
    static QString of(const SqlError& error);
    // "<what> was not saved: <cause> (<data file>)."
    static QString notSaved(const QString& what, const Database& db, const SqlError& error);
    // Another counter holds the file: nothing is wrong with it.
    static bool inUseElsewhere(const SqlError& error);
};
