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

QSqlQuery RecordAccess::openRecordset(const Database& db, const QString& sql,
                                      const QVariantList& params) {
    return db.run(sql, params);
}
