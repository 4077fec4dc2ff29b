#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;
class QTableWidget;
struct GridContent;

// Shows a statement's result in a table (see GridFill): the headings in the bold
// horizontal header, one read-only row per record. The table's own row numbers are hidden,
// since column 0 carries the serial.
class GridFiller {
public:
    static constexpr int columnWidth = 100; // 1500 twips

    // Every column 100 pixels wide.
    static void fill(QTableWidget* table, const Database& db, const QString& sql,
                     const QVariantList& params = {});
    // Column widths in pixels, 0 hiding a column; columns past the list are 100 pixels.
    static void show(QTableWidget* table, const GridContent& content,
                     const QList<int>& widths = {});
    // Rows after those shown, as read-only as they are.
    static void append(QTableWidget* table, const QList<QStringList>& rows);

    // Twips, the unit the shop's screen layouts are measured in, to pixels at 96 dpi.
    static constexpr int pixels(int twips) { return (twips + 7) / 15; }
    // A grid's column widths, twips to pixels; 0 stays 0 (a hidden column).
    static QList<int> pixels(const QList<int>& twips);
};
