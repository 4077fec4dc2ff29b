#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

class Database;

// The two small access helpers that most windows use.
class RecordAccess {
public:
    // "select <field> from <table> where <condition>": the first column of the first row,
    // or an empty value when there is no row or the statement fails. Table, field and
    // condition come from code; values go in `params`.
    static QVariant lookupField(const Database& db, const QString& table, const QString& field,
                                const QString& condition, const QVariantList& params = {});
    // True when "select <field> from <table> where <condition>" gives a row.
    static bool recordExists(const Database& db, const QString& table, const QString& field,
                             const QString& condition, const QVariantList& params = {});
    // Rows of <table> that meet <condition>; 0 when the statement fails.
    static long long countRecords(const Database& db, const QString& table,
                                  const QString& condition, const QVariantList& params = {});
    // The first column of the first row as a whole number (a rowid, a key), or nothing.
    // Errors pass to the caller as SqlError.
    static std::optional<long long> firstNumber(const Database& db, const QString& sql,
                                                const QVariantList& params = {});
    // Opens a result to step through; errors pass to the caller as SqlError.
    static QSqlQuery openRecordset(const Database& db, const QString& sql,
                                   const QVariantList& params = {});
};
