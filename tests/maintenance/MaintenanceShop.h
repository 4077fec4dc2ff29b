#pragma once

#include "TestWorkstation.h"

#include "data/AdministratorPassword.h"
#include "data/DataFileSchema.h"
#include "data/Database.h"
#include "data/TableColumns.h"

#include <QTest>

// The maintenance commands' shop: its administrator password is "Key7".
namespace MaintenanceShop {

inline const QString Password = "Key7";

inline void openShop(TestWorkstation& ws) {
    ws.createShop();
    const AdministratorPassword administrator(ws.session());
    QVERIFY(administrator.reload());
    QCOMPARE(administrator.change("1", Password, Password), PasswordChange::Changed);
    ws.prompter().clear();
}

// Inserts one row of `values` (column -> value) into `table`.
inline void insertRow(const Database& db, const QString& table, const QVariantMap& values) {
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << "?";
    db.run(QString("insert into %1 (%2) values (%3)")
               .arg(table, values.keys().join(", "), marks.join(", ")),
           values.values());
}

// Every table's columns and rows, in the order the rows were written, as text; and on a
// file the schema's version, which every change of a table's layout moves on.
inline QStringList snapshot(const Database& db) {
    QStringList lines;
    if (!db.isServer())
        lines << "schema " + db.value("PRAGMA schema_version").toString();
    for (const QString& table : DataFileSchema::tableNames()) {
        lines << table + ": " + TableColumns::of(db, table).join(", ");
        for (const QVariantList& row :
             db.rows(QString("select * from %1 order by rowid").arg(table))) {
            QStringList values;
            for (const QVariant& value : row)
                values << (value.isNull() ? QString("<null>") : value.toString());
            lines << "  " + values.join(" | ");
        }
    }
    return lines;
}

} // namespace MaintenanceShop
