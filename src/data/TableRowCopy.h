#pragma once

#include <QString>

class RawConnection;

// Copies the rows of one table from a damaged data file into its rebuild, where the same
// table already exists. Rows keep their rowids. Where a stretch of the table cannot be
// read, the copy seeks past it and goes on with the rows the engine can still reach.
class TableRowCopy {
public:
    struct Outcome {
        bool written = true;   // false: the rebuild refused a row, the repair must stop
        bool rowsLost = false; // some rows could not be read from the damaged file
        QString error;
    };

    static Outcome copy(const RawConnection& from, const RawConnection& to, const QString& table);
};
