#include "data/TableColumns.h"

#include "data/Database.h"
#include "data/ServerDialect.h"
#include "data/SqlError.h"

QStringList TableColumns::of(const Database& db, const QString& table) {
    QStringList columns;
    if (db.isServer()) {
        // The table as a statement names it: temporary tables first, names folded.
        for (const QVariantList& row :
             db.rows("select attname from pg_attribute where attrelid = to_regclass(?) and "
                     "attnum > 0 and not attisdropped and attname <> 'rowid' order by attnum",
                     {table}))
            columns << ServerDialect::declaredName(table, row[0].toString());
    } else {
        for (const QVariantList& row : db.rows("select name from pragma_table_info(?)", {table}))
            columns << row[0].toString();
    }
    return columns;
}

QHash<QString, QStringList> TableColumns::ofEach(const Database& db, const QStringList& tables) {
    QHash<QString, QStringList> columns;
    // On a file each table is asked on its own; an empty answer is not inserted, so a missing
    // table gets no key.
    if (!db.isServer()) {
        for (const QString& table : tables)
            if (QStringList present = of(db, table); !present.isEmpty())
                columns.insert(table, present);
        return columns;
    }
    // The tables' own names are plain words; the array is bound, not written into the text.
    const QList<QVariantList> rows = db.rows(
        "select t.tab, a.attname from unnest(string_to_array(?, ',')) with ordinality as "
        "t(tab, pos) join pg_attribute a on a.attrelid = to_regclass(t.tab) where a.attnum > 0 "
        "and not a.attisdropped and a.attname <> 'rowid' order by t.pos, a.attnum",
        {tables.join(',')});
    // Rows come ordered by the table's place in the array, then by column number, so each table's
    // columns append in order. A name that to_regclass cannot find joins no attribute and gets no
    // key.
    for (const QVariantList& row : rows) {
        const QString table = row[0].toString();
        columns[table] << ServerDialect::declaredName(table, row[1].toString());
    }
    return columns;
}

bool TableColumns::holdsText(const Database& db, const QString& table, const QString& column) {
    try {
        if (db.isServer()) {
            // On the server, unquoted names are stored folded to small letters, and attname is
            // compared exactly, so the column is lowered before it is bound.
            const QString type =
                db.value("select t.typname from pg_attribute a, pg_type t where a.attrelid = "
                         "to_regclass(?) and a.attname = ? and t.oid = a.atttypid",
                         {table.toLower(), column.toLower()})
                    .toString()
                    .toLower();
            return type == "citext" || type == "text" || type == "varchar";
        }
        const QString type =
            db.value("select type from pragma_table_info(?) where name = ? collate nocase",
                     {table, column})
                .toString()
                .toUpper();
        // Any declared type starting with TEXT or holding CHAR counts: "varchar(40)" becomes
        // "VARCHAR(40)" and holds CHAR, so it is true. A column with no declared type, or no such
        // column, gives an empty text and false.
        return type.startsWith("TEXT") || type.contains("CHAR");
    } catch (const SqlError&) {
        return false;
    }
}
