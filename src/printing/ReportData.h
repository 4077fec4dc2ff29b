#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Database;

// The rows a report prints, read whole (a static cursor): the columns' names in the
// statement's order and one list of values per row.
struct ReportData {
    QStringList columns;
    QList<QVariantList> rows;

    // The column's position by name, without regard to case; a "table.column" name also
    // finds "column". -1 when there is none.
    int columnOf(const QString& name) const;
    QVariant value(int row, int column) const;

    // Runs the statement with its bound values and reads every row. Errors pass to the
    // caller as SqlError.
    static ReportData fromSql(const Database& db, const QString& sql,
                              const QVariantList& params = {});
};
