#pragma once

#include <QList>

struct GridContent;
class QTableWidget;

// Shows grid texts in a table: the headings bold, one read-only row per record, each column
// at the given width in pixels (0 hides it; columns past the list keep the table's default).
class GridContentTable {
public:
    static void show(QTableWidget* table, const GridContent& content,
                     const QList<int>& widths = {});

    // Twips, the unit the shop's screen layouts are measured in, to pixels at 96 dpi.
    static constexpr int pixels(int twips) { return (twips + 7) / 15; }
};
