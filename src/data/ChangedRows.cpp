/*
 * Counts the rows changed per table while the object lives. It installs itself as the session
 * engine's changedRows receiver and puts the previous receiver back when it is destroyed, so
 * nested commands form a stack. Tables are parsed from statement text and merged regardless of
 * case, and text and log turn the counts into one line.
 */
#include "data/ChangedRows.h"

#include "base/Session.h"
#include "data/DataEngine.h"

#include <QRegularExpression>

namespace {

// The table an insert, update, delete or replace writes to, as its text names it.
QString tableOf(const QString& statement) {
    // Captures the first name after the write verb, past an optional quote, bracket or backtick:
    // "insert or replace into stock ..." gives "stock", and "update \"main.stock\" set ..." gives
    // "main.stock".
    static const QRegularExpression target(
        R"(^\s*(?:insert(?:\s+or\s+\w+)?\s+into|replace\s+into|update(?:\s+or\s+\w+)?|delete\s+from)\s+["\[`]?([\w.]+))",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = target.match(statement);
    return found.hasMatch() ? found.captured(1) : QString();
}

} // namespace

ChangedRows::ChangedRows(const Session& session, QString command)
    : session(session), command(std::move(command)), engine(session.dataEngine()) {
    // With no engine nothing is installed; the saved outer receiver is what the destructor
    // restores.
    if (engine) {
        outer = engine->changedRows;
        engine->changedRows = this;
    }
}

ChangedRows::~ChangedRows() {
    // Restores only while this is still the current receiver, so it never undoes a receiver
    // installed after it.
    if (engine && engine->changedRows == this)
        engine->changedRows = outer;
}

void ChangedRows::add(const QString& statement, long long rows) {
    const QString table = tableOf(statement);
    // A server's commit marks are the engine's own, not what the command changed.
    if (table.isEmpty() || rows <= 0 ||
        table.compare(DataEngine::CommitMarkTable, Qt::CaseInsensitive) == 0)
        return;
    for (auto& counted : tables)
        if (counted.first.compare(table, Qt::CaseInsensitive) == 0) {
            counted.second += rows;
            return;
        }
    // A new table is appended, so the text lists tables in the order they were first changed.
    tables.append({table, rows});
}

long long ChangedRows::total() const {
    long long sum = 0;
    for (const auto& counted : tables)
        sum += counted.second;
    return sum;
}

QString ChangedRows::text() const {
    if (tables.isEmpty())
        return command + ": no rows changed";
    QStringList parts;
    for (const auto& counted : tables)
        parts << QString("%1 %2 %3")
                     .arg(counted.first)
                     .arg(counted.second)
                     .arg(counted.second == 1 ? "row" : "rows");
    return command + ": " + parts.join(", ") + " changed";
}

void ChangedRows::log(const QString& detail) const {
    session.log().change(detail.isEmpty() ? text() : text() + "; " + detail);
}
