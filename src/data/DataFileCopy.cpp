/*
 * Makes a copy of a session's data at path() in three steps. reserveTemporary creates an empty
 * owner-only temporary file in the target folder. Then the temporary is filled: by VACUUM INTO for
 * an open data file, by ShopCopy into a freshly prepared file for a server, or by the engine's
 * backup interface for a data file read while other counters use it. Each filled copy is switched
 * to a DELETE journal, and VerifiedCopy::promote then moves it over path() with its time. A
 * failure while filling removes the temporary, and a raised stop flag ends makeOnline with its
 * second member true.
 */
#include "data/DataFileCopy.h"

#include "base/Progress.h"
#include "data/DataConnection.h"
#include "data/DataFile.h"
#include "data/DataFileSchema.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/RawConnection.h"
#include "data/ShopCopy.h"
#include "data/SqlError.h"
#include "data/VerifiedCopy.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <sqlite3.h>

namespace {

constexpr QFile::Permissions OwnerFile = QFile::ReadOwner | QFile::WriteOwner;
// Folders need the owner's execute bit as well, or their files can not be reached.
constexpr QFile::Permissions OwnerFolder = OwnerFile | QFile::ExeOwner;

// Turns a raw connection's last error into the shop keeper's cause text.
QString causeOf(const RawConnection& connection) {
    return FailureCause::of(SqlError(connection.errorText(), {}, connection.errorCode()));
}

} // namespace

QString DataFileCopy::notMade(const QString& cause) const {
    return QString("The copy '%1' could not be made: %2.").arg(path(), cause);
}

QString DataFileCopy::reserveTemporary(QString& temporary) const {
    if (!QDir().mkpath(target))
        return QString("The folder '%1' could not be made.").arg(target);
    // The target folder is made owner-only even when it already existed.
    QFile::setPermissions(target, OwnerFolder);
    // Written beside the old copy and renamed over it, so a failed copy leaves the old one;
    // the engine writes into an empty owner-only file, so the copy is private from its first byte.
    temporary = QString("%1.%2.part")
                    .arg(path())
                    .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    QFile reserved(temporary);
    // NewOnly fails on an existing name instead of truncating another copy's temporary file.
    if (!reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerFile))
        return notMade(reserved.error() == QFileDevice::PermissionsError
                           ? "there is no permission to write there"
                           : reserved.errorString());
    reserved.close();
    return {};
}

QString DataFileCopy::copyFromServer(const Database& source, const QString& temporary) {
    static std::atomic<int> copies = 0;
    // The counter gives each call its own connection name, so simultaneous copies never close each
    // other's connection.
    const QString connection = QString("server-copy-%1").arg(++copies);
    // Opening without creating works because reserveTemporary has already made the empty file.
    const auto opened = DataConnection::open(connection, temporary);
    if (!opened.ok)
        return opened.error;
    QString failure;
    try {
        const Database copy(connection);
        // The empty file first gets every table and the settings rows, and only then receives the
        // shop's rows.
        DataFileSchema::create(copy);
        DataFile::prepare(copy);
        const ShopCopy::Result result = ShopCopy(source, copy).copy();
        if (!result.ok)
            failure = result.message;
        // A copy that stands alone: no log files are needed beside it to read it.
        copy.value("PRAGMA journal_mode=DELETE");
    } catch (const SqlError& error) {
        failure = FailureCause::of(error);
    }
    // Runs on every path, so the connection is never left registered.
    DataConnection::close(connection);
    return failure;
}

QString DataFileCopy::make(const Database& db, const QDateTime& made) const {
    QString temporary;
    if (const QString failure = reserveTemporary(temporary); !failure.isEmpty())
        return failure;
    if (db.isServer()) {
        if (const QString failure = copyFromServer(db, temporary); !failure.isEmpty()) {
            QFile::remove(temporary);
            return notMade(failure);
        }
    } else {
        try {
            db.run("VACUUM INTO ?", {temporary});
        } catch (const SqlError& error) {
            QFile::remove(temporary);
            return notMade(FailureCause::of(error));
        }
    }
    if (const QString failure = VerifiedCopy::promote(temporary, path(), made); !failure.isEmpty())
        return notMade(failure);
    return {};
}

DataFileCopy::Online DataFileCopy::makeOnline(const DataLocation& source, const QDateTime& made,
                                              Progress& progress,
                                              const std::atomic<bool>& stop) const {
    if (!source.isServer())
        return makeOnline(source.file, made, progress, stop);
    // Each online copy from a server reads through its own read-only connection.
    static std::atomic<int> readers = 0;
    const QString connection = QString("server-copy-source-%1").arg(++readers);
    const auto opened = DataConnection::open(connection, source, DataConnection::Mode::ReadOnly);
    if (!opened.ok)
        return {notMade(opened.error)};
    QString temporary;
    QString failure = reserveTemporary(temporary);
    if (failure.isEmpty()) {
        // A server copy reports its progress as a single step.
        progress.start(1);
        failure = copyFromServer(Database(connection), temporary);
        progress.advance(1);
        progress.finish();
    }
    DataConnection::close(connection);
    // The stop flag is checked after the copy, so a stopped copy is discarded even when it
    // succeeded.
    if (!failure.isEmpty() || stop.load()) {
        if (!temporary.isEmpty())
            QFile::remove(temporary);
        return stop.load() ? Online{{}, true} : Online{notMade(failure)};
    }
    failure = VerifiedCopy::promote(temporary, path(), made, &stop);
    if (stop.load())
        return {{}, true};
    return failure.isEmpty() ? Online{} : Online{notMade(failure)};
}

DataFileCopy::Online DataFileCopy::makeOnline(const QString& sourcePath, const QDateTime& made,
                                              Progress& progress,
                                              const std::atomic<bool>& stop) const {
    QString temporary;
    if (const QString failure = reserveTemporary(temporary); !failure.isEmpty())
        return {failure};
    const auto fail = [&](const QString& cause) {
        QFile::remove(temporary);
        return Online{notMade(cause)};
    };
    {
        RawConnection source;
        if (!source.open(sourcePath, SQLITE_OPEN_READWRITE))
            return fail(
                QString("the data file '%1' can not be read: %2").arg(sourcePath, causeOf(source)));
        RawConnection copy;
        if (!copy.open(temporary, SQLITE_OPEN_READWRITE))
            return fail(causeOf(copy));
        // The source waits up to 60 s for another counter's lock before a statement gives up.
        sqlite3_busy_timeout(source.handle(), 60000);
        // One read of the source across every step: the copy is the file as it stood when
        // the copy began, and other counters' saves meanwhile do not start it over.
        if (!source.exec("BEGIN") || !source.integer("select count(*) from sqlite_master"))
            return fail(causeOf(source));
        sqlite3_backup* backup =
            sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
        if (!backup)
            return fail(causeOf(copy));
        int rc = SQLITE_OK;
        long long done = -1;
        // Busy and locked results are retried after a 50 ms pause, and any other result ends the
        // loop.
        while (!stop.load() && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)) {
            rc = sqlite3_backup_step(backup, PagesPerStep);
            const long long total = sqlite3_backup_pagecount(backup);
            // The total is known only after the first step, so progress starts there.
            if (done < 0) {
                progress.start(total);
                done = 0;
            }
            const long long copied = total - sqlite3_backup_remaining(backup);
            // The progress advances by the pages copied since the previous step: with 1000 pages
            // total and 900 remaining, it advances by 100.
            progress.advance(copied - done);
            done = copied;
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                QThread::msleep(50);
        }
        // Finishing the backup and committing run even after a stop or failure, releasing the
        // source's read.
        sqlite3_backup_finish(backup);
        source.exec("COMMIT");
        if (done >= 0)
            progress.finish();
        if (stop.load()) {
            QFile::remove(temporary);
            return {{}, true};
        }
        if (rc != SQLITE_DONE)
            return fail(FailureCause::of(SqlError(sqlite3_errstr(rc), {}, rc & 0xff)));
        // A copy that stands alone: no log files are needed beside it to read it.
        copy.exec("PRAGMA journal_mode=DELETE");
    }
    // The braces above end both connections' lifetimes before the temporary is promoted.
    const QString failure = VerifiedCopy::promote(temporary, path(), made, &stop);
    if (stop.load())
        return {{}, true};
    if (!failure.isEmpty())
        return {notMade(failure)};
    return {};
}
