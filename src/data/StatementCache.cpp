#include "data/StatementCache.h"

QSqlQuery* StatementCache::find(sqlite3* handle, const QString& sql) {
    if (handle != connection) {
        statements.clear();
        connection = handle;
        return nullptr;
    }
    const auto found = statements.find(sql);
    return found == statements.end() ? nullptr : &found.value();
}

QSqlQuery* StatementCache::keep(const QString& sql, QSqlQuery query) {
    if (statements.size() >= Limit)
        statements.clear();
    return &statements.emplace(sql, std::move(query)).value();
}

bool StatementCache::keepable(const QString& sql) {
    const QStringView text = QStringView(sql).trimmed();
    for (const char* verb : {"insert ", "update ", "delete "})
        if (text.startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    return false;
}
