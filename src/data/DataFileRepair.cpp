#include "data/DataFileRepair.h"

#include "data/DamageMark.h"
#include "data/DataFileRebuild.h"
#include "data/RawConnection.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;

constexpr int BusyTimeoutMs = 15000;

DataFileRepair::Result failure(const QString& message) {
    return {false, message, {}};
}

fs::path fsPath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

void removeWithJournals(const QString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + suffix);
}

// Opening a file in WAL mode makes its -wal and -shm files, and a connection that does not
// checkpoint on close leaves them. A look that must leave the file as it was removes the ones
// it made while they hold nothing.
class WalFilesMadeHere {
public:
    explicit WalFilesMadeHere(const QString& path)
        : path(path), hadWal(QFileInfo::exists(path + "-wal")),
          hadShm(QFileInfo::exists(path + "-shm")) {}

    void remove() const {
        if (hadWal || QFileInfo(path + "-wal").size() > 0)
            return;
        QFile::remove(path + "-wal");
        if (!hadShm)
            QFile::remove(path + "-shm");
    }

private:
    QString path;
    bool hadWal;
    bool hadShm;
};

// Opens read-write first, so that rows committed to the WAL but not yet checkpointed are
// read; read-only only where read-write is refused. Closing must not checkpoint: the WAL
// goes with the damaged file as it is.
bool openDamaged(RawConnection& db, const QString& path,
                 QList<DataFileRebuild::SchemaObject>* objects) {
    for (const int flags : {SQLITE_OPEN_READWRITE, SQLITE_OPEN_READONLY}) {
        if (db.open(path, flags)) {
            sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_busy_timeout(db.handle(), BusyTimeoutMs);
            if (DataFileRebuild::readSchema(db, objects))
                return true;
            // The file's own bytes are at fault; reading them another way will not help.
            if (db.errorCode() == SQLITE_NOTADB || db.errorCode() == SQLITE_CORRUPT)
                return false;
        }
    }
    return false;
}

QString keptName(const QString& path) {
    const QString base =
        path + ".damaged-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = QString("%1-%2").arg(base).arg(n);
    return name;
}

// Moves the damaged file (as a second name where the file system allows, so `path` never goes
// missing) and its journals to `kept`, then the rebuild to `path`. Undone on failure.
bool swapIn(const QString& path, const QString& rebuilt, const QString& kept, QString* error) {
    std::error_code ec;
    fs::create_hard_link(fsPath(path), fsPath(kept), ec);
    const bool linked = !ec;
    if (!linked)
        fs::rename(fsPath(path), fsPath(kept), ec);
    if (ec) {
        *error = QString::fromStdString(ec.message());
        return false;
    }
    QStringList moved;
    // A WAL left beside the new file would be replayed into it.
    for (const QString suffix : {"-wal", "-journal"}) {
        if (QFileInfo(path + suffix).size() == 0) {
            QFile::remove(path + suffix);
        } else {
            fs::rename(fsPath(path + suffix), fsPath(kept + suffix), ec);
            if (ec)
                break;
            moved << suffix;
        }
    }
    if (!ec) {
        QFile::remove(path + "-shm");
        QFile::setPermissions(rebuilt, QFile::ReadOwner | QFile::WriteOwner);
        fs::rename(fsPath(rebuilt), fsPath(path), ec);
    }
    if (!ec)
        return true;
    *error = QString::fromStdString(ec.message());
    std::error_code ignored;
    for (const QString& suffix : moved)
        fs::rename(fsPath(kept + suffix), fsPath(path + suffix), ignored);
    if (linked)
        fs::remove(fsPath(kept), ignored); // only the second name; `path` still holds the file
    else
        fs::rename(fsPath(kept), fsPath(path), ignored);
    return false;
}

QString summary(const DataFileRebuild::Outcome& built) {
    const QString copied = QString("Repaired: %1 %2 copied")
                               .arg(built.tables)
                               .arg(built.tables == 1 ? "table" : "tables");
    if (built.tablesWithLostRows.isEmpty())
        return copied + ".";
    return QString("%1; rows of %2 past a damaged page were lost.")
        .arg(copied, built.tablesWithLostRows.join(", "));
}

} // namespace

DataFileRepair::Result DataFileRepair::repair(const QString& path) {
    if (!QFileInfo(path).isFile())
        return failure(QString("There is no data file at %1.").arg(path));

    const WalFilesMadeHere walFiles(path);
    RawConnection damaged;
    QList<DataFileRebuild::SchemaObject> objects;
    if (!openDamaged(damaged, path, &objects)) {
        const QString message =
            damaged.errorCode() == SQLITE_NOTADB
                ? QString("%1 is not a data file: its header is damaged.").arg(path)
                : QString("The list of tables in %1 cannot be read (%2).")
                      .arg(path, damaged.errorText());
        damaged.close();
        walFiles.remove();
        return failure(message);
    }
    const bool hasTables = std::any_of(objects.cbegin(), objects.cend(),
                                       [](const auto& object) { return object.type == "table"; });
    if (!hasTables) {
        damaged.close();
        walFiles.remove();
        return failure(QString("%1 holds no tables to repair from.").arg(path));
    }

    const QString rebuilt = path + ".rebuild";
    const DataFileRebuild::Outcome built = DataFileRebuild::build(damaged, objects, rebuilt);
    damaged.close();
    if (!built.ok) {
        walFiles.remove();
        removeWithJournals(rebuilt);
        return failure(QString("The rebuilt copy could not be made (%1).").arg(built.error));
    }

    const QString kept = keptName(path);
    QString error;
    if (!swapIn(path, rebuilt, kept, &error)) {
        walFiles.remove();
        removeWithJournals(rebuilt);
        return failure(
            QString("The rebuilt copy could not take the place of %1 (%2).").arg(path, error));
    }
    // The rebuilt file holds only pages that could be read: the counters save again.
    DamageMark::clear(path);
    return {true, summary(built), kept};
}

bool DataFileRepair::isIntact(const QString& path, QString* problem) {
    QString found;
    const WalFilesMadeHere walFiles(path);
    RawConnection db;
    if (!QFileInfo(path).isFile())
        found = QString("There is no data file at %1.").arg(path);
    else if (!db.open(path, SQLITE_OPEN_READONLY))
        found = db.errorText();
    else {
        sqlite3_busy_timeout(db.handle(), BusyTimeoutMs);
        found = db.integrityProblem();
    }
    db.close();
    walFiles.remove();
    if (problem)
        *problem = found;
    return found.isEmpty();
}
