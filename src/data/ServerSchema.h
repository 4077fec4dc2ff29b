#pragma once

#include <QStringList>

// The tables of a fresh data file on a server database, from the same list as the SQLite
// file's (DataFileTables), with the same names folded to lower case. Types keep every
// value as the SQLite file gives it back: whole numbers bigint, money and other fractions
// double precision, texts citext in the "C" collation (case-blind for ASCII letters and in
// byte order, as the SQLite columns' NOCASE), dates the same ISO texts as text. Every table has a
// `rowid` numbered as rows are written, for the statements that address rows by it; NWLog's SNO is
// that number, as on SQLite.
#include "data/DataFileTables.h"

class ServerSchema {
public:
    // The statements that make and drop one lookup index.
    static QString indexStatement(const DataFileTables::Index& index);
    static QString dropIndexStatement(const DataFileTables::Index& index);
    // The statement that makes one table.
    static QString tableStatement(const DataFileTables::Table& table);
    // The extension, then the tables, then the lookup indexes; run in order in one
    // transaction by `init`.
    static QStringList statements();
    // The statement that adds column `definition` ("opstrp INTEGER", as the file's table
    // declares it) to `table`, for a shop made before the column was.
    static QString addColumn(const QString& table, const QString& definition);
    // The column of `definition` ("BillTot REAL") given its type, its values converted.
    static QString changeColumnType(const QString& table, const QString& definition);
    // A number column's type as the server's catalog names it ("bigint", "double precision").
    static QString typeOf(const QString& definition);
};
