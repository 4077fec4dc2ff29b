/*
 * Puts a chosen copy in place of the session's shop. restore() first asks refusal() about old data
 * and other counters, then checks the copy with VerifiedCopy. It takes a dated "Before restore"
 * copy of the present data and records it in CopyHistory. Only then does onServer() or onFile()
 * put the copy in place, and restore() logs the outcome either way.
 */
#include "data/ShopRestore.h"

#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/Session.h"
#include "data/CopyHistory.h"
#include "data/CopyKeeping.h"
#include "data/CounterPresence.h"
#include "data/DataConnection.h"
#include "data/DataFile.h"
#include "data/DataFileCopy.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/ShopCopy.h"
#include "data/SqlError.h"
#include "data/VerifiedCopy.h"

#include <QFileInfo>
#include <atomic>

namespace {

// otherCounters() strips this prefix to get a workstation name back, so serverName() and the query
// rely on the same text. For example, "till2" becomes "ShopDesk counter till2".
constexpr const char* ServerNamePrefix = "ShopDesk counter ";

} // namespace

QString ShopRestore::serverName(const QString& workstation) {
    return ServerNamePrefix + workstation;
}

QStringList ShopRestore::otherCounters() const {
    const Database db(session);
    // On a data file the counters come from CounterPresence, with this workstation removed. On a
    // server they come from the live connections.
    if (!db.isServer()) {
        QStringList others =
            CounterPresence::others(session.dataLocation().file, session.connectionName());
        others.removeAll(session.workstationName());
        return others;
    }
    QStringList others;
    const QList<QVariantList> rows =
        db.rows("select distinct application_name from pg_stat_activity where datname = "
                "current_database() and pid <> pg_backend_pid() and application_name like ?",
                {QString(ServerNamePrefix) + "%"});
    for (const QVariantList& row : rows) {
        const QString name = row.value(0).toString().mid(QString(ServerNamePrefix).size());
        // This counter's own name is skipped too, since it may hold more connections than the one
        // asking.
        if (name != session.workstationName())
            others << name;
    }
    others.sort();
    return others;
}

ShopRestore::Result ShopRestore::refused(const QString& why) const {
    // Every refusal says nothing was changed and is logged as a failure; its Result has restored
    // false and no copyBefore.
    const QString text = why + " Nothing was changed.";
    session.log().failure("Restore: " + text);
    return {false, text, {}};
}

std::optional<ShopRestore::Result> ShopRestore::refusal() const {
    if (session.oldDataMode())
        return refused("An old closing's data is open: go back to the present data first.");
    try {
        if (const QStringList others = otherCounters(); !others.isEmpty())
            return refused(QString("The shop is open on %1: close ShopDesk there first.")
                               .arg(others.join(", ")));
    } catch (const SqlError& error) {
        // A failed query refuses as well, so a restore never goes on while other counters can not
        // be ruled out.
        return refused(QString("The counters that have the shop open could not be read: %1.")
                           .arg(FailureCause::of(error)));
    }
    return std::nullopt;
}

ShopRestore::Result ShopRestore::restore(const DataCopies::Copy& copy) const {
    if (const std::optional<Result> refused = refusal())
        return *refused;
    if (const QString problem = VerifiedCopy::problem(copy.path); !problem.isEmpty())
        return refused(QString("The copy '%1' can not be used: %2.").arg(copy.path, problem));

    const Database db(session);
    const QDateTime now = session.clock().now();
    // A dated name of its own: the chosen copy may be the newest of this very folder.
    const QString folder = session.folders().backups() + "/" + CopyKeeping::BeforeRestore;
    const QString plain = folder + "/" + db.location().copyName();
    QString name = VerifiedCopy::datedName(plain, now);
    // While the dated name is taken, one more second is added to the time: now, then now + 1s,
    // then now + 2s, until a free name is found.
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = VerifiedCopy::datedName(plain, now.addSecs(n));
    const DataFileCopy before(folder, QFileInfo(name).fileName());
    // A failed before-copy refuses the restore, so no data is replaced without a copy of it.
    if (const QString failure = before.make(db, now); !failure.isEmpty())
        return refused(failure);
    CopyHistory(session.folders()).kept(CopyKeeping::BeforeRestore, before.path(), now);

    Result result = db.isServer() ? onServer(copy.path) : onFile(copy.path);
    result.copyBefore = before.path();
    if (result.restored) {
        result.message +=
            QString(" The data as it was is kept in the checked copy '%1'.").arg(before.path());
        session.log().restore(result.message);
    } else {
        result.message += " Nothing was changed.";
        session.log().failure("Restore: " + result.message);
    }
    return result;
}

ShopRestore::Result ShopRestore::onServer(const QString& copy) const {
    static std::atomic<int> sources = 0;
    // A counter shared by all calls gives each restore its own connection name, restore-source-1
    // then restore-source-2, so an open name is never reused.
    const QString connection = QString("restore-source-%1").arg(++sources);
    const Database server(session);
    Result result;
    {
        const auto opened = DataConnection::open(connection, copy, DataConnection::Mode::ReadOnly);
        if (!opened.ok) {
            result.message = opened.error;
        } else {
            const ShopCopy::Result copied =
                ShopCopy(Database(connection), server).copy({}, ShopCopy::Target::Replaced);
            result.restored = copied.ok;
            result.message =
                copied.ok ? QString("The %1 now holds the copy '%2'.").arg(server.where(), copy)
                          : copied.message;
        }
    }
    // Closed only after the block, once the ShopCopy and the Database made from the name have gone
    // out of scope.
    DataConnection::close(connection);
    return result;
}

ShopRestore::Result ShopRestore::onFile(const QString& copy) const {
    // The engine lets a file be replaced only once every connection to it has gone, this
    // counter's own too.
    const DataLocation location = session.dataLocation();
    DataFile::close(session);
    const DataFileRestore::Result put =
        DataFileRestore(location.file, session.fileSteps()).restore(copy, session.clock().now());
    Result result{put.restored, put.message, {}};
    // The suffix is removed because restore() adds it again on failure; otherwise it would appear
    // twice.
    if (result.message.endsWith(" Nothing was changed."))
        result.message.chop(QString(" Nothing was changed.").size());
    // Opened again whether or not the restore worked; a failure here is added to the message.
    if (const auto opened = DataFile::open(session, location); !opened.ok)
        result.message +=
            " The data file could not be opened again: " + opened.error + " Start ShopDesk again.";
    return result;
}
