#include "data/DataFileSchema.h"

#include "data/CommitMarks.h"
#include "data/DataFileTables.h"
#include "data/Database.h"
#include "data/ServerFunctions.h"
#include "data/ServerSchema.h"
#include "data/SqlError.h"
#include "data/TableColumns.h"
#include "data/WriteTransaction.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

using Table = DataFileTables::Table;
using Index = DataFileTables::Index;

// Tables that this program gave columns after files had been made without them: the print
// queue marks the entry a workstation has taken (`TKN`, `TKT`); an item keeps its opening loose
// units (`opstrp`).
constexpr const char* TablesWithLaterColumns[] = {"RemPrint", "stock"};

// Tables that shops made before them lack: the stock held in each batch and what each
// invoice line took from which batch.
constexpr const char* LaterTables[] = {"StockBatch", "BatchTake"};

// Columns that earlier versions made whole numbers and that hold money now: a bill keeps its
// paise, as the customer's account does.
struct WidenedColumn {
    const char* table;
    const char* definition;
};
constexpr WidenedColumn ColumnsNowMoney[] = {{"invpar", "BillTot REAL"}, {"invpar", "Rec REAL"}};

// A table's column definitions as a fresh file declares them.
QStringList columnsOf(const Table& table) {
    // Texts compare without regard to case, as shop keepers type codes and names in
    // either case and the shop's established data expects that.
    static const QRegularExpression textType("\\bTEXT(\\(\\d+\\))?");
    QString columns = QString::fromLatin1(table.columns);
    columns.replace(textType, "TEXT\\1 COLLATE NOCASE");
    return columns.split(", ");
}

QString fileIndexName(const Index& index) {
    return QString("ix_%1_%2").arg(QString::fromLatin1(index.table), index.columns.join('_'));
}

QString fileIndexStatement(const Index& index) {
    return QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(fileIndexName(index), QString::fromLatin1(index.table), index.columns.join(", "));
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
    for (const Index& index : DataFileTables::indexes())
        statements << fileIndexStatement(index);
    return statements;
}

QList<DataFileTables::Index> DataFileSchema::indexesHolding(const QString& table,
                                                            const QString& column) {
    QList<Index> found;
    for (const Index& index : DataFileTables::indexes()) {
        if (QString::fromLatin1(index.table).compare(table, Qt::CaseInsensitive) == 0 &&
            index.columns.contains(column, Qt::CaseInsensitive))
            found << index;
    }
    return found;
}

void DataFileSchema::dropIndexes(const Database& db, const QList<Index>& indexes) {
    for (const Index& index : indexes) {
        if (db.isServer())
            db.runAsWritten(ServerSchema::dropIndexStatement(index));
        else
            db.run(QString("DROP INDEX IF EXISTS %1").arg(fileIndexName(index)));
    }
}

void DataFileSchema::makeIndexes(const Database& db, const QList<Index>& indexes) {
    for (const Index& index : indexes) {
        if (db.isServer())
            db.runAsWritten(ServerSchema::indexStatement(index));
        else
            db.run(fileIndexStatement(index));
    }
}

void DataFileSchema::create(const Database& db) {
    WriteTransaction transaction(db);
    if (db.isServer()) {
        for (const QString& statement : ServerSchema::statements() + ServerFunctions::statements())
            db.runAsWritten(statement);
        // Before the commit, which leaves a mark in it.
        CommitMarks::ensureTable(db);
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

namespace {

// The server's statement that makes `table`; empty when its schema has none.
QString ensureServerTableStatement(const QString& table) {
    const QString start = "create table \"" + table.toLower() + "\" (";
    for (const QString& statement : ServerSchema::statements())
        if (statement.startsWith(start))
            return statement;
    return {};
}

} // namespace

void DataFileSchema::ensure(const Database& db, const QString& name, const QStringList& columns,
                            Refused refused) {
    const auto found = std::find_if(
        DataFileTables::tables().begin(), DataFileTables::tables().end(), [&name](const Table& t) {
            return name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0;
        });
    if (found == DataFileTables::tables().end())
        return;
    const Table& table = *found;
    const QString tableName = QString::fromLatin1(table.name);
    const bool server = db.isServer();
    const bool passOver = refused == Refused::PassesOver;
    // The engine's own statements (the server's schema) fail without a savepoint; passed over,
    // their failure is caught.
    const auto runAsWritten = [&](const QString& sql) {
        if (sql.isEmpty())
            return;
        if (!passOver)
            return db.runAsWritten(sql);
        try {
            db.runAsWritten(sql);
        } catch (const SqlError&) {
        }
    };
    const auto run = [&](const QString& sql) {
        if (passOver)
            db.tryRun(sql);
        else
            db.run(sql);
    };
    QStringList present;
    try {
        present = TableColumns::of(db, tableName);
    } catch (const SqlError&) {
        if (!passOver)
            throw;
        return;
    }
    const QStringList fileDefinitions = columnsOf(table);
    if (present.isEmpty()) {
        if (server)
            runAsWritten(ensureServerTableStatement(tableName));
        else
            run(QString("CREATE TABLE IF NOT EXISTS %1 (%2)")
                    .arg(tableName, fileDefinitions.join(", ")));
        return;
    }
    // The server's definitions come from the table's own list, without the file's collation.
    const QStringList serverDefinitions = QString::fromLatin1(table.columns).split(", ");
    for (const QString& column : columns) {
        if (present.contains(column, Qt::CaseInsensitive))
            continue;
        for (qsizetype i = 0; i < fileDefinitions.size(); ++i) {
            if (fileDefinitions[i].section(' ', 0, 0).compare(column, Qt::CaseInsensitive) != 0)
                continue;
            if (server)
                runAsWritten(ServerSchema::addColumn(tableName, serverDefinitions[i]));
            else
                run(QString("ALTER TABLE %1 ADD COLUMN %2").arg(tableName, fileDefinitions[i]));
            break;
        }
    }
}

void DataFileSchema::addMissingColumns(const Database& db) {
    for (const char* name : TablesWithLaterColumns) {
        // A server shop's tables are all made at once; a table missing there is not ours to add.
        if (db.isServer() && TableColumns::of(db, name).isEmpty())
            continue;
        const Table& table =
            *std::find_if(DataFileTables::tables().begin(), DataFileTables::tables().end(),
                          [name](const Table& t) { return qstrcmp(t.name, name) == 0; });
        QStringList columns;
        for (const QString& definition : columnsOf(table))
            columns << definition.section(' ', 0, 0);
        ensure(db, name, columns, Refused::Throws);
    }
}

QStringList DataFileSchema::addMissingTables(const Database& db) {
    QStringList made;
    for (const char* name : LaterTables) {
        if (!TableColumns::of(db, name).isEmpty())
            continue;
        const Table& table =
            *std::find_if(DataFileTables::tables().begin(), DataFileTables::tables().end(),
                          [name](const Table& t) { return qstrcmp(t.name, name) == 0; });
        const bool server = db.isServer();
        if (server)
            db.runAsWritten(ServerSchema::tableStatement(table));
        else
            db.run(QString("CREATE TABLE %1 (%2)").arg(name, columnsOf(table).join(", ")));
        for (const Index& index : DataFileTables::indexes())
            if (qstrcmp(index.table, name) == 0) {
                if (server)
                    db.runAsWritten(ServerSchema::indexStatement(index));
                else
                    db.run(fileIndexStatement(index));
            }
        made << QString::fromLatin1(name);
    }
    return made;
}

void DataFileSchema::widenMoneyColumns(const Database& db) {
    if (!db.isServer())
        return;
    for (const WidenedColumn& column : ColumnsNowMoney) {
        const QString definition = QString::fromLatin1(column.definition);
        const QVariant type =
            db.value("select data_type from information_schema.columns where table_schema = "
                     "current_schema() and table_name = ? and column_name = ?",
                     {QString(column.table).toLower(), definition.section(' ', 0, 0).toLower()});
        // A table or column missing is not ours to make here.
        if (type.isValid() && !type.isNull() && type.toString() != ServerSchema::typeOf(definition))
            db.runAsWritten(ServerSchema::changeColumnType(column.table, definition));
    }
}
