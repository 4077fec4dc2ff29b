#include "data/CommitMarks.h"

#include "base/Clock.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SqlError.h"

#include <QUuid>

namespace {
constexpr int KeptDays = 7;

QString timeText(const QDateTime& at) {
    return at.toString("yyyy-MM-dd HH:mm:ss");
}
} // namespace

void CommitMarks::ensureTable(const Database& db) {
    if (!db.isServer())
        return;
    // Looked for first: a start changes the schema only when it lacks something.
    if (db.value("select count(*) from information_schema.tables "
                 "where table_schema=current_schema() and table_name=?",
                 {QString(Table)})
            .toLongLong() > 0)
        return;
    db.runAsWritten(
        QString("create table if not exists %1 (token text primary key, compn text, made text)")
            .arg(Table));
}

QString CommitMarks::make() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void CommitMarks::commitWith(const Database& db, const QString& token) {
    const Session* session = db.session();
    db.commitAfter(QString("insert into %1 (Token, compN, Made) values (?, ?, ?)").arg(Table),
                   {token, session ? session->workstationTag() : QString(),
                    timeText(session ? session->clock().now() : QDateTime::currentDateTime())});
}

CommitMarks::Found CommitMarks::lookFor(const Database& db, const QString& token) {
    // Never inside another transaction: the lock would be that one's, and it may be the lost one.
    if (db.inTransaction())
        return Found::CannotTell;
    try {
        // Under the writers' lock, then rolled back: the look writes nothing.
        db.beginWrite();
    } catch (const SqlError&) {
        return Found::CannotTell;
    }
    Found found = Found::CannotTell;
    try {
        found = db.value(QString("select count(*) from %1 where Token=?").arg(Table), {token})
                            .toLongLong() > 0
                    ? Found::Yes
                    : Found::No;
    } catch (const SqlError&) {
    }
    try {
        db.run("ROLLBACK");
    } catch (const SqlError&) {
    }
    return found;
}

void CommitMarks::prune(const Database& db, const QDateTime& now) {
    if (db.isServer())
        db.run(QString("delete from %1 where Made<?").arg(Table),
               {timeText(now.addDays(-KeptDays))});
}
