#pragma once

#include <QString>

class Database;

// The eighty settings rows of `info` and their defaults.
class InfoDefaults {
public:
    static constexpr int RowCount = 80;

    // Default `valu` of a settings row (1 to 80); empty outside that range.
    static QString valueOf(int nbr);

    // Appends rows (row count + 1) to 80 with their defaults. The numbers follow the count,
    // not the numbers present, so a table with a gap but extra rows is left as it is.
    // Returns the number of rows added.
    static int complete(const Database& db);

    // Adds `Valu2` and fills its first two rows, where they are missing; a step that fails
    // (another counter holds the table) is tried again at the next start.
    static void upgradeLayout(const Database& db);
};
