/*
 * Keeps prepared statements keyed by their text as the caller wrote it, each owned by a unique_ptr
 * whose deleter finalizes it.
 */
#include "data/StatementCache.h"

#include <sqlite3.h>

void StatementCache::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

sqlite3_stmt* StatementCache::find(const QString& sql) const {
    const auto found = statements.find(sql);
    return found == statements.end() ? nullptr : found->second.get();
}

sqlite3_stmt* StatementCache::prepare(const QString& sql, const QString& engineSql) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = engineSql.toUtf8();
    if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK ||
        statement == nullptr) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    // Statements built from data (a report's own text) must not grow the cache for ever.
    if (statements.size() >= Limit)
        statements.clear();
    // A clear just before this finalizes every kept statement at once. If `sql` is already kept,
    // emplace keeps the old entry, the new statement is finalized with the discarded pair, and the
    // kept one is returned.
    return statements.emplace(sql, statement).first->second.get();
}

bool StatementCache::keepable(const QString& sql) {
    const QStringView text = QStringView(sql).trimmed();
    // Matched on the trimmed text, ignoring case: "  UPDATE stock ..." is kept, "select ..." is
    // not.
    for (const char* verb : {"insert ", "update ", "delete ", "begin", "commit", "rollback"})
        if (text.startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    return false;
}
