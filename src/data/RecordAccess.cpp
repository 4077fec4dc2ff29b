/*
 * Helpers that build a statement from a table, field and condition text supplied by code, with
 * values bound through `params`, and run it on a Database. lookupField and countRecords catch
 * SqlError and return an empty value or 0. recordExists, firstNumber and openRecordset let errors
 * reach the caller.
 */
#include "data/RecordAccess.h"

#include "data/Database.h"
#include "data/SqlError.h"

QVariant RecordAccess::lookupField(const Database& db, const QString& table, const QString& field,
                                   const QString& condition, const QVariantList& params) {
    try {
        return db.value("Select " + field + " from " + table + " where " + condition, params);
    } catch (const SqlError&) {
        return {};
    }
}

bool RecordAccess::recordExists(const Database& db, const QString& table, const QString& field,
                                const QString& condition, const QVariantList& params) {
    // A `limit 1` stops the scan at the first matching row.
    return db
        .firstRow("select " + field + " from " + table + " where " + condition + " limit 1", params)
        .has_value();
}

long long RecordAccess::countRecords(const Database& db, const QString& table,
                                     const QString& condition, const QVariantList& params) {
    try {
        return db.value("select count(*) from " + table + " where " + condition, params)
            .toLongLong();
    } catch (const SqlError&) {
        // A failure and a count of no matching rows both give 0.
        return 0;
    }
}

std::optional<long long> RecordAccess::firstNumber(const Database& db, const QString& sql,
                                                   const QVariantList& params) {
    const QVariant value = db.value(sql, params);
    // An invalid value and a NULL, such as max() over no rows, both give nothing.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

QSqlQuery RecordAccess::openRecordset(const Database& db, const QString& sql,
                                      const QVariantList& params) {
    return db.run(sql, params);
}
