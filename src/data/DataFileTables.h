#pragma once

#include <QList>
#include <QStringList>
#include <span>

// The tables of a fresh data file, their columns with SQLite's declared types, and the
// lookup indexes: one list that the SQLite schema (DataFileSchema) and the server schema
// (ServerSchema) are both made from.
class DataFileTables {
public:
    struct Table {
        const char* name;
        const char* columns; // "Name TYPE, ..." in the layout's order
    };
    struct Index {
        const char* table;
        QStringList columns;
    };
    static std::span<const Table> tables();
    static const QList<Index>& indexes();
};
