/*
 * Stores rows column by column in a Store that copies of the table share: each cell is a 64-bit
 * word read by its kind byte, holding an integer, the bits of a double, or an index into the
 * column's texts or other values. append and set write through column(), which clones a shared
 * Store first, and then through put, which classifies a value and keeps each text once. value
 * turns a cell back into a QVariant by its kind. finish ends reading by dropping the text index
 * and spare capacity.
 */
#include "printing/ReportTable.h"

#include <cstring>

ReportTable ReportTable::of(const ReportData& data) {
    ReportTable made(data.columns);
    for (const QVariantList& row : data.rows)
        made.append(row);
    made.finish();
    return made;
}

QVariant ReportTable::value(long long row, int column) const {
    // No store, a row or column out of range, or a column shorter than the row count all give an
    // invalid value.
    if (!store || row < 0 || row >= count || column < 0 ||
        column >= static_cast<int>(store->columns.size()))
        return {};
    const Column& cells = store->columns[column];
    if (static_cast<size_t>(row) >= cells.kinds.size())
        return {};
    const quint64 cell = cells.cells[row];
    switch (cells.kinds[row]) {
    // A null string comes back as a null QString, not an invalid value, so it still differs from
    // empty text.
    case NullText:
        return QVariant(QMetaType::fromType<QString>());
    case Integer:
        // The int was stored sign-extended to 64 bits, so narrowing recovers it, e.g. -5 comes
        // back as -5.
        return static_cast<int>(static_cast<qint64>(cell));
    case LongInteger:
        return static_cast<qlonglong>(cell);
    case Real: {
        double number = 0;
        std::memcpy(&number, &cell, sizeof number);
        return number;
    }
    case Text:
        return cells.texts[static_cast<qsizetype>(cell)];
    case Other:
        return cells.others[static_cast<qsizetype>(cell)];
    case Invalid:
        break;
    }
    return {};
}

int ReportTable::columnOf(const QString& name) const {
    // A name with a prefix falls back to the part after its last dot, e.g. "customer.Name" finds
    // "name"; each retry is shorter, so the recursion ends.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 ? columnOf(name.mid(dot + 1)) : -1;
}

// Copy-on-write: a shared store is cloned before it is handed out for writing, so tables copied
// earlier keep their cells. Asking past the end adds empty columns.
ReportTable::Column& ReportTable::column(int at) {
    if (!store)
        store = std::make_shared<Store>();
    else if (store.use_count() > 1)
        store = std::make_shared<Store>(*store);
    if (static_cast<int>(store->columns.size()) <= at)
        store->columns.resize(at + 1);
    return store->columns[at];
}

void ReportTable::append(const QVariantList& row) {
    // A row wider than the names still keeps its extra cells, and a shorter row fills the rest
    // with invalid values from row.value.
    const int width = std::max<int>(static_cast<int>(row.size()), static_cast<int>(columns.size()));
    for (int i = 0; i < width; ++i) {
        Column& cells = column(i);
        cells.cells.resize(count + 1);
        cells.kinds.resize(count + 1);
        put(cells, count, row.value(i));
    }
    ++count;
}

void ReportTable::set(long long row, int at, const QVariant& value) {
    if (row < 0 || row >= count || at < 0)
        return;
    Column& cells = column(at);
    // A column first made by set is padded to the row count; the new cells have kind 0, which is
    // Invalid.
    if (cells.kinds.size() < static_cast<size_t>(count)) {
        cells.cells.resize(count);
        cells.kinds.resize(count);
    }
    put(cells, row, value);
}

void ReportTable::put(Column& cells, size_t at, const QVariant& value) {
    quint64 cell = 0;
    Kind kind = Other;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        kind = Invalid;
        break;
    case QMetaType::Int:
        kind = value.isNull() ? Other : Integer;
        cell = static_cast<quint64>(static_cast<qint64>(value.toInt()));
        break;
    case QMetaType::LongLong:
        kind = LongInteger;
        cell = static_cast<quint64>(value.toLongLong());
        break;
    case QMetaType::Double: {
        kind = Real;
        const double number = value.toDouble();
        std::memcpy(&cell, &number, sizeof number);
        break;
    }
    case QMetaType::QString: {
        const QString* text = static_cast<const QString*>(value.constData());
        if (text->isNull()) {
            kind = NullText;
            break;
        }
        kind = Text;
        // Equal texts in one column share one entry while the index exists.
        const auto found = cells.textIndex.constFind(*text);
        if (found != cells.textIndex.cend()) {
            cell = *found;
        } else {
            cell = static_cast<quint64>(cells.texts.size());
            cells.texts << *text;
            cells.textIndex.insert(*text, static_cast<quint32>(cell));
        }
        break;
    }
    default:
        break;
    }
    // A value kept in others gets a new entry each time, even when it equals one already kept.
    if (kind == Other) {
        cell = static_cast<quint64>(cells.others.size());
        cells.others << value;
    }
    cells.cells[at] = cell;
    cells.kinds[at] = kind;
}

void ReportTable::finish() {
    if (!store || store->columns.empty())
        return;
    // Clones a shared store first, so dropping the index and capacity changes only this table's
    // cells.
    column(0); // a copy's own cells
    for (Column& cells : store->columns) {
        cells.textIndex = {};
        cells.cells.shrink_to_fit();
        cells.kinds.shrink_to_fit();
    }
}
