/*
 * Copies every table DataFileTables lists from one Database to another and checks the result.
 * layoutOf() parses a table's column text into a Layout, presentLayout() trims it to what the
 * source has, copyRows() pages rows across by the layout's key, and matches() compares row counts
 * and money sums. copy() does this under one read snapshot of the source and one write transaction
 * on the target, recounts the stock value, commits, and then compares.
 */
#include "data/ShopCopy.h"

#include "data/DataFileTables.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "data/StockValueTotal.h"
#include "data/TableColumns.h"
#include "data/WriteTransaction.h"

#include <cmath>
#include <optional>

namespace {

// Rows read from the source at a time, so that a table of millions never sits in memory.
constexpr int PageRows = 5000;

// A table's plan for copying and checking. rowid is added to `columns` when no column of the table
// is the key, so each page's last key can be read back from the copied row.
struct Layout {
    QString name;
    QStringList columns;      // as written to the target
    QStringList moneyColumns; // fractions, whose totals are compared
    QString key;              // what numbers the rows: rowid or the engine-numbered column
    bool keyIsColumn = false;
};

Layout layoutOf(const DataFileTables::Table& table) {
    Layout layout;
    layout.name = QString::fromLatin1(table.name);
    layout.key = "rowid";
    // For example, "Price REAL" gives the column Price, a money column. "Id INTEGER PRIMARY KEY
    // AUTOINCREMENT" makes Id the key. Only a type that is exactly REAL or NUMERIC once any
    // bracket part is dropped counts as money.
    for (const QString& column : QString::fromLatin1(table.columns).split(", ")) {
        const QString name = column.section(' ', 0, 0);
        const QString type = column.section(' ', 1).section('(', 0, 0).trimmed().toUpper();
        layout.columns << name;
        if (type == "REAL" || type == "NUMERIC")
            layout.moneyColumns << name;
        if (column.contains("AUTOINCREMENT", Qt::CaseInsensitive)) {
            layout.key = name;
            layout.keyIsColumn = true;
        }
    }
    // The rowid itself goes across where no column of the table carries it.
    if (!layout.keyIsColumn)
        layout.columns.prepend("rowid");
    return layout;
}

// Every table's columns as `db` has them, asked at once.
QHash<QString, QStringList> presentColumns(const Database& db) {
    QStringList names;
    for (const DataFileTables::Table& table : DataFileTables::tables())
        names << QString::fromLatin1(table.name);
    return TableColumns::ofEach(db, names);
}

// The table's layout as `db` has it (`present`: its columns there): an older shop lacks some
// tables and columns, and what it has is what is copied and compared. Nothing when it lacks
// the table.
std::optional<Layout> presentLayout(const DataFileTables::Table& table,
                                    const QHash<QString, QStringList>& presentTables) {
    Layout layout = layoutOf(table);
    const QStringList present = presentTables.value(layout.name);
    // An empty column list means the source lacks the table.
    if (present.isEmpty())
        return std::nullopt;
    const auto lacking = [&present](const QString& column) {
        // rowid is never dropped, since it is not a listed column; names are compared without
        // case.
        return column != "rowid" && !present.contains(column, Qt::CaseInsensitive);
    };
    layout.columns.removeIf(lacking);
    layout.moneyColumns.removeIf(lacking);
    return layout;
}

void copyRows(const Layout& table, const Database& from, const Database& to) {
    // Keyset paging: each read asks for keys above the last one seen, in order, at most PageRows
    // at a time. For example: "select rowid, a from T where rowid>? order by rowid limit 5000".
    const QString select = QString("select %1 from %2 where %3>? order by %3 limit %4")
                               .arg(table.columns.join(", "), table.name, table.key)
                               .arg(PageRows);
    const QString insert = QString("insert into %1 (%2) values (%3)")
                               .arg(table.name, table.columns.join(", "),
                                    QStringList(table.columns.size(), "?").join(", "));
    const qsizetype keyAt = table.columns.indexOf(table.key);
    // Starts below every possible key, so the first page begins at the smallest.
    QVariant last = QVariant::fromValue<qlonglong>(std::numeric_limits<qlonglong>::min());
    for (;;) {
        const QList<QVariantList> rows = from.rows(select, {last});
        for (const QVariantList& row : rows)
            to.run(insert, row);
        // A page shorter than PageRows is the last one. A table of exactly 10000 rows needs a
        // third read, which comes back empty.
        if (rows.size() < PageRows)
            break;
        last = rows.constLast().at(keyAt);
    }
    // A server numbers the next row from its own counter: past the copied ones.
    if (to.isServer())
        to.runAsWritten(QString("select setval(pg_get_serial_sequence('%1', '%2'), "
                                "coalesce((select max(%2) from %1), 0) + 1, false)")
                            .arg(table.name.toLower(), table.key.toLower()));
}

bool sameMoney(double a, double b) {
    // Tolerance is one millionth of the source total, with a floor of one millionth. Totals of
    // 1000000 and 1000000.5 match (1 allowed); 10 and 10.0001 do not (0.00001 allowed).
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
}

bool matches(const Layout& table, const Database& from, const Database& to, long long* rows) {
    // One query per side: the row count, then each money column's sum with empty sums as 0, e.g.
    // "select count(*), coalesce(sum(Price), 0) from Items".
    QString totals = "select count(*)";
    for (const QString& column : table.moneyColumns)
        totals += QString(", coalesce(sum(%1), 0)").arg(column);
    totals += " from " + table.name;
    const auto a = from.firstRow(totals);
    const auto b = to.firstRow(totals);
    // If either side returns no row, the table counts as differing.
    if (!a || !b)
        return false;
    *rows = a->at(0).toLongLong();
    if (*rows != b->at(0).toLongLong())
        return false;
    for (qsizetype i = 1; i < a->size(); ++i)
        if (!sameMoney(a->at(i).toDouble(), b->at(i).toDouble()))
            return false;
    return true;
}

// One unchanging view of the source for the whole copy, while counters may write to it.
class SourceSnapshot {
public:
    explicit SourceSnapshot(const Database& db) : db(db) {
        // On a server the transaction is repeatable read and read only, so every table is read as
        // of one moment while other counters write. On a file it is a plain begin.
        db.run(db.isServer() ? "begin isolation level repeatable read read only" : "begin");
    }
    // Ends the read transaction when the enclosing block is left, normally or while an SqlError
    // unwinds.
    ~SourceSnapshot() { db.tryRun("commit"); }
    SourceSnapshot(const SourceSnapshot&) = delete;
    SourceSnapshot& operator=(const SourceSnapshot&) = delete;

private:
    const Database& db;
};

} // namespace

ShopCopy::ShopCopy(const Database& from, const Database& to) : source(from), target(to) {}

bool ShopCopy::holdsShop(const Database& db) {
    for (const DataFileTables::Table& table : DataFileTables::tables()) {
        const QString name = QString::fromLatin1(table.name);
        // Reads at most one row per table, so a large table is not counted in full. `info` is
        // skipped because a fresh shop already has its settings rows there.
        if (name.compare("info", Qt::CaseInsensitive) != 0 &&
            db.value(QString("select count(*) from (select 1 from %1 limit 1) as t").arg(name))
                    .toLongLong() > 0)
            return true;
    }
    return false;
}

QList<ShopCopy::Table> ShopCopy::compare(const Database& from, const Database& to,
                                         const TableStarted& started) {
    QList<Table> tables;
    const QHash<QString, QStringList> present = presentColumns(from);
    for (const DataFileTables::Table& table : DataFileTables::tables()) {
        const QString name = QString::fromLatin1(table.name);
        if (started)
            started(name);
        Table checked{name};
        // A table the source lacks matches only when the target lacks it too or has no rows in it.
        if (const std::optional<Layout> layout = presentLayout(table, present))
            checked.matches = matches(*layout, from, to, &checked.rows);
        else
            checked.matches =
                TableColumns::of(to, name).isEmpty() ||
                to.value(QString("select count(*) from %1").arg(name)).toLongLong() == 0;
        tables << checked;
    }
    return tables;
}

const ShopCopy::Table* ShopCopy::firstDiffering(const QList<Table>& tables) {
    for (const Table& table : tables)
        if (!table.matches)
            return &table;
    return nullptr;
}

ShopCopy::Result ShopCopy::copy(const TableStarted& started, Target kind) const {
    Result result;
    QList<Layout> layouts;
    QStringList lacking; // tables an older source does not have: emptied on the target
    try {
        const QHash<QString, QStringList> present = presentColumns(source);
        for (const DataFileTables::Table& table : DataFileTables::tables())
            if (const std::optional<Layout> layout = presentLayout(table, present))
                layouts << *layout;
            else
                lacking << QString::fromLatin1(table.name);
        // Checked before anything is written, so a refused copy leaves the target untouched.
        if (kind == Target::Empty && holdsShop(target)) {
            result.message =
                QString("The %1 already holds a shop: nothing was copied.").arg(target.where());
            return result;
        }
        {
            // Declared in this order, the target's transaction is destroyed before the source's
            // snapshot ends.
            const SourceSnapshot snapshot(source);
            WriteTransaction transaction(target);
            // Emptied so that no rows of the target's own survive in a table the source does not
            // have.
            for (const QString& table : lacking)
                target.run("delete from " + table);
            for (const Layout& table : layouts) {
                if (started)
                    started(table.name);
                target.run("delete from " + table.name);
                copyRows(table, source, target);
            }
            // The stock value total is recounted from the copied rows, inside the same
            // transaction.
            StockValueTotal::recount(target);
            transaction.commit();
            // Compared after the commit but while the snapshot is still open, so the source is
            // read just as it was copied.
            result.tables = compare(source, target);
        }
    } catch (const SqlError& error) {
        result.message = QString("The shop was not copied from %1 to %2: %3")
                             .arg(source.where(), target.where(), error.description());
        return result;
    }
    // differing is null only when every table matched, so differing->name is reached only when ok
    // is false.
    const Table* differing = firstDiffering(result.tables);
    result.ok = differing == nullptr;
    result.message = result.ok ? QString("The shop was copied from %1 to %2 and checked: every "
                                         "table has the same rows and money totals.")
                                     .arg(source.where(), target.where())
                               : QString("The copy in %1 differs from %2 in table %3.")
                                     .arg(target.where(), source.where(), differing->name);
    return result;
}
