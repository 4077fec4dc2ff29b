#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Turns the statement forms the program writes for SQLite into ones PostgreSQL reads as
// written: `#date#` literals become ISO date texts (the form dates are stored in),
// `true`/`false` become 1/0 (flags are whole-number columns), bracketed and double-quoted
// names become quoted lower-case names (the server schema's names are folded to lower
// case), `ifnull` becomes `coalesce`, `total(x)` a double-precision sum that is 0 over no
// rows, `iif(c, a, b)` a `case`, two-argument `max`/`min` become `greatest`/`least`, `round(x)` is
// `round(x, 0)` (halves away from zero, as SQLite rounds), `group_concat` is `string_agg` of
// each value's text as SQLite writes it, `a is
// b` and `a is not b` become `is [not] distinct from`, and the calls whose names the server
// reads otherwise (`left`, `right`, `format`, SQLite's `substr`, `strftime` and `date`) call the
// program's own versions (see ServerFunctions).
//
// A query's result columns are named as SQLite names them, since grids and reports show
// them as headings: an alias keeps its case, a bare column takes the name its table declares
// (or the name as written), an expression its text; an ORDER BY or GROUP BY that names an
// alias names it so. NULLs sort as on SQLite, first going up and last going down (`nulls
// first`/`nulls last` on every ORDER BY term but rowid's). A table made or given a column
// takes the server schema's types for SQLite's type names (INTEGER, REAL, TEXT(20), ...). Numbered
// placeholders `?1` become
// `$1`; SQLite's `temp.` and `main.` schemas are the server's `pg_temp.` and `public.`;
// `collate nocase`, `binary` and `rtrim` are dropped (text columns are case-blind already,
// and the server allows no collation on a number); `datacheck_suspect('KINDS', a, b, ...)`
// becomes one `datacheck_suspect_one` call per value. `?` placeholders, `||`, `&` (a bitwise
// and on both engines) and `like ? escape '\'` read the same on the server and stay. Text
// inside single quotes is left alone.
class ServerDialect {
public:
    // A table's columns as the server has them (lower case, without its rowid column);
    // empty when the table is not known.
    using ColumnsOf = std::function<QStringList(const QString& table)>;

    // With `columnsOf`, a top-level `*` or `t.*` becomes the tables' own columns, named as
    // their tables declare them, and without the rowid column that SQLite keeps hidden.
    static QString translate(const QString& sql, const ColumnsOf* columnsOf = nullptr);
    // A column's name as the data file's table declares it; `column` when it is not one.
    static QString declaredName(const QString& table, const QString& column);
    // The name the program's function `name` has on the server.
    static QString functionName(const QString& name);
};
