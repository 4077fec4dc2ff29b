#pragma once

#include <QStringList>

class Database;

// The tables of a fresh data file, with every column the layout upgrades add, and plain
// indexes on the lookup columns. Keys are left unenforced: the program checks existence
// itself, and rows the data model tolerates (two rows of one month, say) must insert.
class DataFileSchema {
public:
    static QStringList tableNames();
    static QStringList tableStatements();
    static QStringList indexStatements();
    // Adds the lookup indexes a file made by an earlier version lacks; each exists once.
    static void addMissingIndexes(const Database& db);
    // Adds what a file made by an earlier version lacks of the tables that gained columns
    // since (the print queue's, the stock's opening loose units): the table, or the columns;
    // nothing when all is there. On a server only the columns.
    static void addMissingColumns(const Database& db);
    // Makes every table and index in one transaction; throws SqlError and leaves the
    // file as it was when a statement fails (a table that already exists, say).
    static void create(const Database& db);
};
