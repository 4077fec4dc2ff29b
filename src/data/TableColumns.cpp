#include "data/TableColumns.h"

#include "data/Database.h"
#include "data/ServerDialect.h"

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
