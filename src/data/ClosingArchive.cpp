/*
 * Takes a checked copy of the whole shop into a new dated folder before a command rewrites data.
 * take makes the folder and writes the unfinished mark when the purpose asks for it. It then holds
 * a write transaction that is never committed, copies the live data through DataFileCopy, and
 * compares the copy with the live data table by table on a separate read-only connection. Any
 * failure removes the folder and returns a message naming the command. Success logs the copy and
 * returns its path; markSaved and discard later drop the mark or the whole folder.
 */
#include "data/ClosingArchive.h"

#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/Progress.h"
#include "base/Session.h"
#include "data/DataConnection.h"
#include "data/DataFileCopy.h"
#include "data/DataFileTables.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/ShopCopy.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace {

QString archiveFolderName(const QDate& day, int number) {
    // The date is written year first, so a day's folders sort together by name and in date order.
    return QString("%1-%2").arg(day.toString("yyyy-MM-dd")).arg(number);
}

} // namespace

ClosingArchive::ClosingArchive(const Session& session)
    : ClosingArchive(session, Purpose{session.folders().closing(), "closing", true}) {}

ClosingArchive::ClosingArchive(const Session& session, Purpose purpose)
    : session(session), purpose(std::move(purpose)) {}

void ClosingArchive::markSaved(const QString& path) {
    // Only the mark goes; the folder and its archive stay.
    QFile::remove(QFileInfo(path).absolutePath() + "/" + UnfinishedMark);
}

void ClosingArchive::discard(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    // Only a folder still carrying the mark is removed, so a saved closing's archive survives a
    // call to discard.
    if (isUnfinished(folder))
        QDir(folder).removeRecursively();
}

bool ClosingArchive::isUnfinished(const QString& folder) {
    return QFileInfo::exists(folder + "/" + UnfinishedMark);
}

QString ClosingArchive::nextFolder(const QString& closingFolder, const QDate& day) {
    // Stops at the first gap: with "<day>-1" and "<day>-3" present it returns "<day>-2".
    for (int number = 1;; ++number) {
        const QString folder = closingFolder + "/" + archiveFolderName(day, number);
        if (!QFileInfo::exists(folder))
            return folder;
    }
}

QString ClosingArchive::makeFolder(const QDate& day) const {
    const QString& root = purpose.root;
    if (!QDir().mkpath(root))
        return {};
    // mkdir fails on a folder that exists: another closing that took this name meanwhile
    // moves this one on to the next.
    for (;;) {
        const QString folder = nextFolder(root, day);
        if (QDir().mkdir(folder))
            return folder;
        // mkdir failing while the folder still does not exist is not a name clash, so trying again
        // would not help.
        if (!QFileInfo::exists(folder))
            return {};
    }
}

QString ClosingArchive::differences(const QString& path, Progress& progress) const {
    // A counter shared by every call gives each check its own connection name, even when checks
    // run at once on different threads.
    static std::atomic<int> checks = 0;
    const QString connection = QString("closing-archive-check-%1").arg(++checks);
    QString found;
    {
        const auto opened = DataConnection::open(connection, path, DataConnection::Mode::ReadOnly);
        if (!opened.ok) {
            found = QString("the archive '%1' can not be read: %2").arg(path, opened.error);
        } else {
            try {
                // The progress total is the number of known tables, advanced by one each time the
                // compare reports a table.
                progress.start(static_cast<long long>(DataFileTables::tables().size()));
                const QList<ShopCopy::Table> tables =
                    ShopCopy::compare(Database(session), Database(connection),
                                      [&progress](const QString&) { progress.advance(1); });
                // Only the first differing table is named.
                if (const ShopCopy::Table* differing = ShopCopy::firstDiffering(tables))
                    found = QString("the archive '%1' differs from the data in table %2.")
                                .arg(path, differing->name);
            } catch (const SqlError& error) {
                found = QString("the archive '%1' could not be checked: %2.")
                            .arg(path, FailureCause::of(error));
            }
            // Finished only on the branch where progress was started.
            progress.finish();
        }
    }
    DataConnection::close(connection);
    return found;
}

ClosingArchive::Outcome ClosingArchive::take(Progress& progress) const {
    const auto notArchived = [this](const QString& why) {
        return QString("The %1 was stopped and nothing was changed: %2").arg(purpose.command, why);
    };
    // One time serves both the folder's date and the copy.
    const QDateTime now = session.clock().now();
    const QString folder = makeFolder(now.date());
    if (folder.isEmpty())
        return {{},
                notArchived(QString("the folder for its archive could not be made in '%1'.")
                                .arg(purpose.root))};
    // From here on every failure removes the folder, taking the mark and any partial copy with it.
    const auto failed = [&folder, &notArchived](const QString& why) {
        QDir(folder).removeRecursively();
        return Outcome{{}, notArchived(why)};
    };
    if (purpose.markedUntilSaved) {
        QFile mark(folder + "/" + UnfinishedMark);
        if (!mark.open(QIODevice::WriteOnly))
            return failed(QString("the archive's folder '%1' can not be written: %2.")
                              .arg(folder, mark.errorString()));
    }
    try {
        const Database db(session);
        // Held to the end of the check and never committed: no counter saves meanwhile, and
        // the live shop is only read.
        WriteTransaction lock(db);
        const DataFileCopy copy(folder, FileName);
        // The copy is never asked to stop.
        const std::atomic<bool> noStop = false;
        const DataFileCopy::Online made =
            copy.makeOnline(session.dataLocation(), now, progress, noStop);
        if (!made.failure.isEmpty())
            return failed(made.failure);
        if (const QString differing = differences(copy.path(), progress); !differing.isEmpty())
            return failed(differing);
        // A failure is not logged here: the command it stops says it.
        session.log().copy(QString("The copy of the data before the %1 was made and checked: "
                                   "'%2'.")
                               .arg(purpose.command, copy.path()));
        return {copy.path(), {}};
    } catch (const SqlError& error) {
        // A SqlError here comes from taking the lock or from the copy; the folder goes, as for any
        // other failure.
        return failed(QString("the data could not be locked for its archive: %1 (%2).")
                          .arg(FailureCause::of(error), Database(session).where()));
    }
}
