#include "data/DataFileRebuild.h"

#include "data/RawConnection.h"
#include "data/SqlFunctions.h"
#include "data/TableRowCopy.h"

#include <QFile>
#include <sqlite3.h>

namespace {

QString columnText(sqlite3_stmt* statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

bool createEmpty(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    file.close();
    // The engine gives its journal files the data file's permissions.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// Header settings that must be in place before the first table is made.
void copyHeaderSettings(const RawConnection& from, const RawConnection& to) {
    for (const QString pragma : {"page_size", "auto_vacuum", "user_version", "application_id"}) {
        const std::optional<qint64> value = from.integer("PRAGMA " + pragma);
        // A pragma takes no bound parameters; the value is an integer the engine gave.
        if (value)
            to.exec(QString("PRAGMA %1 = %2").arg(pragma).arg(*value));
    }
}

bool writeSequence(sqlite3_stmt* write, sqlite3_stmt* read) {
    sqlite3_bind_value(write, 1, sqlite3_column_value(read, 0));
    sqlite3_bind_value(write, 2, sqlite3_column_value(read, 1));
    const int rc = sqlite3_step(write);
    sqlite3_reset(write);
    return rc == SQLITE_DONE;
}

// AUTOINCREMENT promises never to hand out a number twice, including numbers of rows that
// were deleted: the counters come over, not just the rows.
bool copySequences(const RawConnection& from, const RawConnection& to) {
    const auto read = from.prepare("SELECT name, seq FROM sqlite_sequence");
    const auto raise = to.prepare("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1");
    const auto add = to.prepare("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)");
    if (!read || !raise || !add)
        return true; // no AUTOINCREMENT table
    // A damaged sequence table leaves the counters at the highest rowid copied.
    while (sqlite3_step(read.get()) == SQLITE_ROW) {
        if (!writeSequence(raise.get(), read.get()))
            return false;
        if (sqlite3_changes(to.handle()) == 0 && !writeSequence(add.get(), read.get()))
            return false;
    }
    return true;
}

class Builder {
public:
    Builder(const RawConnection& from, const QList<DataFileRebuild::SchemaObject>& objects)
        : from(from), objects(objects) {}

    DataFileRebuild::Outcome run(const QString& target) {
        QFile::remove(target);
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(target + suffix);
        if (!createEmpty(target, &outcome.error) || !open(target))
            return outcome;
        copyHeaderSettings(from, to);
        if (!exec("BEGIN") || !createAll("table") || !copyRows())
            return outcome;
        if (!copySequences(from, to))
            return failed("sqlite_sequence");
        if (!createAll("index") || !createAll("view") || !createAll("trigger") || !exec("COMMIT"))
            return outcome;
        const QString problem = to.integrityProblem();
        if (!problem.isEmpty())
            return failed("the check of the rebuilt file", problem);
        // The file keeps the journal mode the damaged one had (WAL for a shared file).
        if (from.text("PRAGMA journal_mode").compare("wal", Qt::CaseInsensitive) == 0 &&
            to.text("PRAGMA journal_mode = WAL").compare("wal", Qt::CaseInsensitive) != 0)
            return failed("PRAGMA journal_mode");
        to.close();
        outcome.ok = true;
        return outcome;
    }

private:
    const RawConnection& from;
    const QList<DataFileRebuild::SchemaObject>& objects;
    RawConnection to;
    DataFileRebuild::Outcome outcome;

    DataFileRebuild::Outcome failed(const QString& where, const QString& why = {}) {
        outcome.error = QString("%1: %2").arg(where, why.isEmpty() ? to.errorText() : why);
        to.close();
        return outcome;
    }

    bool open(const QString& target) {
        if (!to.open(target, SQLITE_OPEN_READWRITE)) {
            failed(target);
            return false;
        }
        // Views, triggers and checks may call the program's own functions.
        SqlFunctions::registerAll(to.handle());
        return true;
    }

    bool exec(const QString& sql) {
        if (to.exec(sql))
            return true;
        failed(sql);
        return false;
    }

    bool createAll(const QString& type) {
        for (const auto& object : objects) {
            if (object.type != type)
                continue;
            if (!to.exec(object.sql)) {
                failed(object.name);
                return false;
            }
            if (type == "table")
                ++outcome.tables;
        }
        return true;
    }

    bool copyRows() {
        for (const auto& object : objects) {
            if (object.type != "table")
                continue;
            const auto copied = TableRowCopy::copy(from, to, object.name);
            if (!copied.written) {
                failed(object.name, copied.error);
                return false;
            }
            if (copied.rowsLost)
                outcome.tablesWithLostRows << object.name;
        }
        return true;
    }
};

} // namespace

bool DataFileRebuild::readSchema(const RawConnection& from, QList<SchemaObject>* objects) {
    // sqlite_sequence comes back by itself with the first AUTOINCREMENT table; statistics and
    // automatic indexes are the engine's to make again.
    const auto statement = from.prepare("SELECT type, name, sql FROM sqlite_master "
                                        "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' "
                                        "ESCAPE '\\' ORDER BY rowid");
    if (!statement)
        return false;
    objects->clear();
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        objects->append({columnText(statement.get(), 0), columnText(statement.get(), 1),
                         columnText(statement.get(), 2)});
    return rc == SQLITE_DONE;
}

DataFileRebuild::Outcome DataFileRebuild::build(const RawConnection& from,
                                                const QList<SchemaObject>& objects,
                                                const QString& target) {
    return Builder(from, objects).run(target);
}
