#pragma once

#include "base/Session.h"
#include "data/Database.h"
#include "data/ServerDialect.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// A statement with its values written in as literals: a server prepares no `explain`.
inline QString withLiterals(const QString& sql, const QVariantList& params) {
    QString out;
    qsizetype next = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            quote = c == quote ? QChar() : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            const QVariant value = params.value(next++);
            const bool number = value.typeId() == QMetaType::Int ||
                                value.typeId() == QMetaType::LongLong ||
                                value.typeId() == QMetaType::Double;
            out += number ? value.toString() : "'" + value.toString().replace("'", "''") + "'";
            continue;
        }
        out += c;
    }
    return out;
}

// The plan each engine makes for a statement, one line per step: SQLite's `explain query
// plan` on a file, `explain` on a server. A server plans a table of a few rows as a scan
// whatever indexes it has, so there sequential scans are priced out first: one still
// chosen means no index can serve the condition.
inline QStringList queryPlan(const Session& session, const QString& sql,
                             const QVariantList& params = {}) {
    const Database db(session);
    QStringList steps;
    if (!db.isServer()) {
        QSqlQuery plan = db.run("explain query plan " + sql, params);
        while (plan.next())
            steps << plan.value("detail").toString();
        return steps;
    }
    QSqlQuery plan(QSqlDatabase::database(session.connectionName(), false));
    if (!plan.exec("set enable_seqscan = off") ||
        !plan.exec("explain " + ServerDialect::translate(withLiterals(sql, params))))
        return {"Failed: " + plan.lastError().text()};
    while (plan.next())
        steps << plan.value(0).toString().trimmed().remove(QRegularExpression("^-> +"));
    plan.exec("reset enable_seqscan");
    return steps;
}

// Whether a plan reads the whole of `table` (or the whole of one of its indexes) rather than
// seeking in it: SQLite's SCAN step; a server's sequential scan, or an index scan of it
// with no index condition among its details.
inline bool planScans(const QStringList& plan, const QString& table) {
    const QString name = QRegularExpression::escape(table);
    const QRegularExpression fileScan("^SCAN (TABLE )?" + name + "\\b",
                                      QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression serverScan("Seq Scan on " + name + "\\b",
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression indexScan("Index (Only )?Scan (Backward )?using \\S+ on " + name +
                                           "\\b",
                                       QRegularExpression::CaseInsensitiveOption);
    for (qsizetype i = 0; i < plan.size(); ++i) {
        if (fileScan.match(plan[i]).hasMatch() || serverScan.match(plan[i]).hasMatch())
            return true;
        if (!indexScan.match(plan[i]).hasMatch())
            continue;
        bool sought = false;
        for (qsizetype j = i + 1; j < plan.size() && plan[j].contains(": "); ++j)
            sought = sought || plan[j].startsWith("Index Cond");
        if (!sought)
            return true;
    }
    return false;
}
