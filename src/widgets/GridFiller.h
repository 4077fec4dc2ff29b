#pragma once

#include <QString>
#include <QVariantList>

class Database;
class QTableWidget;

// Shows a statement's result in a table (see GridFill): the headings in the bold
// horizontal header, one read-only row per record, every column 100 pixels wide.
// The table's own row numbers are hidden, since column 0 carries the serial.
class GridFiller {
public:
    static constexpr int columnWidth = 100; // 1500 twips

    static void fill(QTableWidget* table, const Database& db, const QString& sql,
                     const QVariantList& params = {});
};
