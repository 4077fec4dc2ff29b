#pragma once

#include <QList>
#include <algorithm>
#include <span>
#include <vector>

// The lines of a form that types lines into a grid (an invoice, a stock card): a fixed
// store, the line count, the cursor line and the window of rows the grid shows. The cursor
// may stand on the free line after the last one, where a new line is typed. A line at or
// past the count reads as an empty one.
template <typename Line> class LineStore {
public:
    LineStore(int capacity, int visibleRows)
        : store(size_t(capacity)), capacityOf(capacity), rows(visibleRows) {}

    int capacity() const { return capacityOf; }
    int visibleRows() const { return rows; }
    int count() const { return counted; }
    int cursor() const { return cursorAt; }
    int firstVisible() const { return first; }
    int cursorRow() const { return cursorAt - first; }
    // The line a visible row shows.
    int lineOfRow(int visibleRow) const { return first + visibleRow; }
    // Rows after the free line are disabled.
    bool rowEnabled(int visibleRow) const { return first + visibleRow <= counted; }
    bool cursorOnLine() const { return cursorAt < counted; }

    const Line& line(int index) const {
        if (index < 0 || index >= counted)
            return blank;
        return store[size_t(index)];
    }
    const Line& cursorLine() const { return line(cursorAt); }
    std::span<const Line> lines() const { return {store.data(), size_t(counted)}; }
    // The stored lines for a routine that writes figures into them (the discount shares).
    std::span<Line> changeableLines() { return {store.data(), size_t(counted)}; }
    // One stored line, changed in place; `index` is below the count.
    Line& at(int index) { return store[size_t(index)]; }

    // The cursor goes to `target`, kept between the first line and the free one; the rows
    // follow it.
    void moveCursor(int target) {
        cursorAt = std::clamp(target, 0, counted);
        scrollToCursor();
    }
    void scrollToCursor() {
        if (cursorAt < first)
            first = cursorAt;
        else if (cursorAt > first + rows - 1)
            first = cursorAt - (rows - 1);
    }
    void showFirst() { first = 0; }
    // The last lines show, with the free row under them.
    void showLast() { first = std::max(0, counted - (rows - 1)); }

    // Puts a completed line at the cursor: over the line there, or as a new last line when
    // the cursor is on the free one. Returns whether it was added. The store has room.
    bool put(const Line& completed) {
        store[size_t(cursorAt)] = completed;
        if (cursorAt != counted)
            return false;
        ++counted;
        return true;
    }

    // Takes line `index` out; the lines below move up. `stays(arriving, place)` may keep
    // something of the line a place held in the line that moves into it.
    template <typename Stays> void removeAt(int index, Stays stays) {
        for (int i = index; i + 1 < counted; ++i) {
            Line arriving = store[size_t(i) + 1];
            stays(arriving, store[size_t(i)]);
            store[size_t(i)] = std::move(arriving);
        }
        store[size_t(counted) - 1] = Line();
        --counted;
    }
    void removeAt(int index) {
        removeAt(index, [](Line&, const Line&) {});
    }

    // Puts lines back (a loaded or restored document), at most `limit`: the cursor goes to
    // the free line after them with the last ones above it.
    void restore(const QList<Line>& restored, int limit) {
        clear();
        counted = int(std::min<qsizetype>(restored.size(), std::min(limit, capacityOf)));
        std::copy_n(restored.cbegin(), counted, store.begin());
        cursorAt = counted;
        showLast();
    }

    void clear() {
        std::fill(store.begin(), store.end(), Line());
        counted = 0;
        cursorAt = 0;
        first = 0;
    }

private:
    std::vector<Line> store;
    const Line blank;
    int capacityOf;
    int rows;
    int counted = 0;
    int cursorAt = 0;
    int first = 0;
};
