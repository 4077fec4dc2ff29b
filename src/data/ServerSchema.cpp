#include "data/ServerSchema.h"

#include "data/DataFileTables.h"

namespace {

// Names are quoted in lower case: the statements' unquoted names fold to the same, and no
// column name (Return, Out, ...) can clash with a word of the server's grammar.
QString serverName(const QString& name) {
    return '"' + name.toLower() + '"';
}

// A column's server type for its SQLite declared type ("INTEGER", "TEXT(20)", ...).
QString serverTypeOf(const QString& declared) {
    const QString type = declared.section('(', 0, 0).trimmed().toUpper();
    if (type == "INTEGER")
        return "bigint";
    // stock.Pack and AccDet.LOC hold whole numbers and fractions alike.
    if (type == "REAL" || type == "NUMERIC")
        return "double precision";
    if (type == "DATE")
        return "text";
    // Byte order after folding ASCII letters only, as SQLite's NOCASE, whatever the
    // server's locale.
    return "citext collate \"C\"";
}

} // namespace

QString ServerSchema::indexStatement(const DataFileTables::Index& index) {
    const QString table = QString::fromLatin1(index.table);
    QStringList columns;
    // NULLs first, as the statements sort them (see ServerDialect), so that an ORDER BY
    // of the indexed columns, up or down, still reads the index in order.
    for (const QString& column : index.columns)
        columns << serverName(column) + " nulls first";
    return QString("create index if not exists %1 on %2 (%3)")
        .arg(serverName("ix_" + table + '_' + index.columns.join('_')), serverName(table),
             columns.join(", "));
}

QString ServerSchema::dropIndexStatement(const DataFileTables::Index& index) {
    return QString("drop index if exists %1")
        .arg(serverName("ix_" + QString::fromLatin1(index.table) + '_' + index.columns.join('_')));
}

QString ServerSchema::addColumn(const QString& table, const QString& definition) {
    return QString("alter table %1 add column %2 %3")
        .arg(serverName(table), serverName(definition.section(' ', 0, 0)),
             serverTypeOf(definition.section(' ', 1)));
}

QString ServerSchema::changeColumnType(const QString& table, const QString& definition) {
    return QString("alter table %1 alter column %2 type %3")
        .arg(serverName(table), serverName(definition.section(' ', 0, 0)),
             serverTypeOf(definition.section(' ', 1)));
}

QString ServerSchema::typeOf(const QString& definition) {
    return serverTypeOf(definition.section(' ', 1));
}

QString ServerSchema::tableStatement(const DataFileTables::Table& table) {
    QStringList columns;
    bool numbered = false;
    for (const QString& column : QString::fromLatin1(table.columns).split(", ")) {
        const QString name = column.section(' ', 0, 0);
        const QString declared = column.section(' ', 1);
        if (declared.contains("AUTOINCREMENT", Qt::CaseInsensitive)) {
            // The engine-numbered key doubles as the table's rowid, as it does on SQLite.
            columns << serverName(name) + " bigserial primary key";
            columns << "rowid bigint generated always as (" + serverName(name) + ") stored";
            numbered = true;
        } else {
            columns << serverName(name) + ' ' + serverTypeOf(declared);
        }
    }
    if (!numbered)
        columns.prepend("rowid bigserial primary key");
    return QString("create table %1 (%2)")
        .arg(serverName(QString::fromLatin1(table.name)), columns.join(", "));
}

QStringList ServerSchema::statements() {
    QStringList statements{"create extension if not exists citext"};
    for (const DataFileTables::Table& table : DataFileTables::tables())
        statements << tableStatement(table);
    for (const DataFileTables::Index& index : DataFileTables::indexes())
        statements << indexStatement(index);
    return statements;
}
