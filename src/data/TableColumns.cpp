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

bool TableColumns::holdsText(const Database& db, const QString& table, const QString& column) {
    try {
        if (db.isServer()) {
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
        return type.startsWith("TEXT") || type.contains("CHAR");
    } catch (const SqlError&) {
        return false;
    }
}
