#pragma once

#include <QList>
#include <algorithm>

// A list that opens over a form when a look-up finds several entries (items, customers,
// parties, companies): the entries found, a cursor, and the rows shown, a few at a time,
// following the cursor. Empty is closed.
template <typename Entry> class PickList {
public:
    explicit PickList(int visibleRows) : rows(visibleRows) {}

    void open(QList<Entry> found) {
        entries = std::move(found);
        topRow = 0;
        cursorRow = 0;
    }
    void close() { open({}); }
    // More entries after those found, for a list read a page at a time.
    void append(const QList<Entry>& more) { entries += more; }

    bool isOpen() const { return !entries.isEmpty(); }
    int count() const { return int(entries.size()); }
    int visibleRows() const { return rows; }
    // How many rows the list shows.
    int visibleCount() const { return std::min(count(), rows); }
    int top() const { return topRow; }
    int cursor() const { return cursorRow; }
    const QList<Entry>& all() const { return entries; }
    const Entry& at(int index) const { return entries[index]; }
    Entry& at(int index) { return entries[index]; }
    bool hasChoice() const { return cursorRow >= 0 && cursorRow < count(); }
    const Entry& chosen() const { return entries[cursorRow]; }

    // One row at a time; the shown rows follow past the first or last.
    void moveUp() {
        if (cursorRow == 0)
            return;
        --cursorRow;
        topRow = std::min(topRow, cursorRow);
    }
    void moveDown() {
        if (cursorRow + 1 >= count())
            return;
        ++cursorRow;
        topRow = std::max(topRow, cursorRow - rows + 1);
    }

private:
    QList<Entry> entries;
    int rows;
    int topRow = 0;
    int cursorRow = 0;
};
