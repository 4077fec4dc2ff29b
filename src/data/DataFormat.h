#pragma once

#include <QString>

class Database;
class Session;

// The format of the shop's data, recorded with it (a table of its own, `dataformat`, on a file
// and on a server alike), so that a start knows whether it must change the data, and a counter
// whose program is older than the data it finds refuses to write to it. Raise `Current` with
// every change a start makes to the tables.
class DataFormat {
public:
    // 2: the customers' name index; 3: stock on hand kept batch by batch.
    static constexpr int Current = 3;
    static constexpr const char* Table = "dataformat";

    // The recorded format; 0 for data from before formats were recorded.
    static int stored(const Database& db);
    // Records `Current`: for data just made or brought up to it.
    static void record(const Database& db);

    struct Start {
        QString failure;           // why the data could not be brought up to date
        bool olderProgram = false; // the data is newer than this program: it only reads
        QString copy;              // the checked copy taken before the data was changed
        bool ok() const { return failure.isEmpty(); }
    };
    // What every start does first: data of this format is left alone; older data gets a checked
    // copy into "Before changes", then every change the format brings, then its new format;
    // newer data sets the session to refuse every write.
    static Start bringUpToDate(Session& session);
};
