#pragma once

#include "data/DataFileTables.h"

#include <QList>
#include <QString>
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
    // What ensure() does with a statement the shop refuses: throws its SqlError, or passes
    // over it (each statement then runs as one whose failure is harmless), the rest made.
    enum class Refused { Throws, PassesOver };
    // Makes `table` as a fresh shop has it where the shop lacks it, or else adds those of
    // `columns` that it lacks, each with the type a fresh shop gives it, in the order named. A
    // table or column the layout does not hold is left alone. Serves the start-up and the data
    // updates alike.
    static void ensure(const Database& db, const QString& table, const QStringList& columns,
                       Refused refused);
    // Adds what a file made by an earlier version lacks of the tables that gained columns
    // since (the print queue's, the stock's opening loose units): the table, or the columns;
    // nothing when all is there. On a server only the columns.
    static void addMissingColumns(const Database& db);
    // Makes the tables that a shop made by an earlier version lacks, with their lookup indexes,
    // on either engine; the names of those made.
    static QStringList addMissingTables(const Database& db);
    // Gives the columns that hold money since an earlier version kept them whole (a bill's
    // total and received amount) their money type where the engine would cut a fraction: a
    // server's bigint becomes double precision, its values kept. A data file's whole-number
    // column keeps a fraction as it is given, and stays.
    static void widenMoneyColumns(const Database& db);
    // The lookup indexes of `table` that hold `column`. A statement that rewrites that column
    // in most rows drops them first and makes them again after, in its transaction: an index
    // made whole costs far less than a million single changes to it.
    static QList<DataFileTables::Index> indexesHolding(const QString& table, const QString& column);
    static void dropIndexes(const Database& db, const QList<DataFileTables::Index>& indexes);
    static void makeIndexes(const Database& db, const QList<DataFileTables::Index>& indexes);
    // Makes every table and index in one transaction; throws SqlError and leaves the
    // file as it was when a statement fails (a table that already exists, say).
    static void create(const Database& db);
};
