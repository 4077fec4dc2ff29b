#pragma once

#include <QString>

// Repairs a damaged data file through the engine: every table, index, view and trigger is
// made again from the file's own schema in a new file, the rows that can still be read are
// copied over, and the new file takes the old one's place. The damaged file is kept beside
// it as "<path>.damaged-<yyyyMMdd-HHmmss>", with its WAL. No connection may be open on the
// file while it runs.
class DataFileRepair {
public:
    struct Result {
        bool ok = false;
        QString message;
        QString damagedCopy; // where the damaged file was kept, when ok
    };

    static Result repair(const QString& path);
    // The engine's integrity check finds nothing wrong.
    static bool isIntact(const QString& path, QString* problem = nullptr);
};
