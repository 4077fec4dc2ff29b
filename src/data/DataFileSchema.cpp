#include "data/DataFileSchema.h"

#include "data/DataFileTables.h"
#include "data/Database.h"
#include "data/ServerFunctions.h"
#include "data/ServerSchema.h"
#include "data/TableColumns.h"
#include "data/WriteTransaction.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

using Table = DataFileTables::Table;
using Index = DataFileTables::Index;

// Tables that this program gave columns after files had been made without them: the print
// queue marks the entry a workstation has taken (`TKN`, `TKT`); the items keep the opening
// stock's loose units (`opstrp`).
constexpr const char* TablesWithLaterColumns[] = {"RemPrint", "stock"};

// A table's column definitions as a fresh file declares them.
QStringList columnsOf(const Table& table) {
    // Texts compare without regard to case, as shop keepers type codes and names in
    // either case and the shop's established data expects that.
    static const QRegularExpression textType("\\bTEXT(\\(\\d+\\))?");
    QString columns = QString::fromLatin1(table.columns);
    columns.replace(textType, "TEXT\\1 COLLATE NOCASE");
    return columns.split(", ");
}

} // namespace

QStringList DataFileSchema::tableNames() {
    QStringList names;
    for (const Table& table : DataFileTables::tables())
        names << QString::fromLatin1(table.name);
    return names;
}

QStringList DataFileSchema::tableStatements() {
    QStringList statements;
    for (const Table& table : DataFileTables::tables())
        statements << QString("CREATE TABLE %1 (%2)")
                          .arg(QString::fromLatin1(table.name), columnsOf(table).join(", "));
    return statements;
}

QStringList DataFileSchema::indexStatements() {
    QStringList statements;
    for (const Index& index : DataFileTables::indexes()) {
        const QString table = QString::fromLatin1(index.table);
        statements << QString("CREATE INDEX IF NOT EXISTS ix_%1_%2 ON %1 (%3)")
                          .arg(table, index.columns.join('_'), index.columns.join(", "));
    }
    return statements;
}

void DataFileSchema::create(const Database& db) {
    WriteTransaction transaction(db);
    if (db.isServer()) {
        for (const QString& statement : ServerSchema::statements() + ServerFunctions::statements())
            db.runAsWritten(statement);
    } else {
        for (const QString& statement : tableStatements() + indexStatements())
            db.run(statement);
    }
    transaction.commit();
}

void DataFileSchema::addMissingIndexes(const Database& db) {
    // A server's shop is made with every index and column of this version.
    if (db.isServer())
        return;
    for (const QString& statement : indexStatements())
        db.tryRun(statement);
    // Files of earlier versions covered the stock value with an index that every change
    // of stock had to keep up; the value is a kept total now.
    db.tryRun("DROP INDEX IF EXISTS ix_stock_Stock_perpr_stax");
}

void DataFileSchema::addMissingColumns(const Database& db) {
    for (const char* name : TablesWithLaterColumns) {
        const Table& table =
            *std::find_if(DataFileTables::tables().begin(), DataFileTables::tables().end(),
                          [name](const Table& t) { return qstrcmp(t.name, name) == 0; });
        const QStringList columns = columnsOf(table);
        if (db.isServer()) {
            // A server's shop has every table; one made by an earlier version gains the
            // columns its tables lack.
            QStringList present;
            for (const QString& column : TableColumns::of(db, name))
                present << column.toLower();
            if (present.isEmpty())
                continue;
            for (const QString& column : QString::fromLatin1(table.columns).split(", "))
                if (!present.contains(column.section(' ', 0, 0).toLower()))
                    db.runAsWritten(ServerSchema::addColumnStatement(name, column));
            continue;
        }
        db.run(QString("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(name, columns.join(", ")));
        QStringList present;
        for (const QVariantList& row :
             db.rows("select lower(name) from pragma_table_info(?)", {QString(name)}))
            present << row.at(0).toString();
        for (const QString& column : columns)
            if (!present.contains(column.section(' ', 0, 0).toLower()))
                db.run(QString("ALTER TABLE %1 ADD COLUMN %2").arg(name, column));
    }
}
