/*
 * Runs one typed select on a read-only side session and turns its rows into a numbered grid. A
 * Deadline's watcher thread raises `ended` when the caller's `stop` is set or the time limit
 * passes, and the same flag is handed to StatementStop. A SqlError caught while `ended` is set
 * becomes a stopped or timed-out result; any other SqlError becomes `failure`.
 */
#include "maintenance/TableQuery.h"

#include "base/FormatPattern.h"
#include "base/Session.h"
#include "data/AdministratorPassword.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/ReadOnlySelect.h"
#include "data/SideSession.h"
#include "data/SqlError.h"
#include "data/StatementStop.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Puts "S.NO" before the result's columns and numbers each row from the grid's size so far, giving
// 1, 2, 3 and so on; each value goes through FormatPattern::apply with an empty pattern, and a
// value whose text comes out empty shows as "0".
GridContent shownRows(const ReadOnlySelect::Rows& read) {
    GridContent grid;
    grid.headings << QStringLiteral("S.NO") << read.columns;
    for (const QVariantList& values : read.rows) {
        QStringList row;
        row.reserve(values.size() + 1);
        row << QString::number(grid.rows.size() + 1);
        for (const QVariant& value : values) {
            const QString text = FormatPattern::apply(value, {});
            row << (text.isEmpty() ? QStringLiteral("0") : text);
        }
        grid.rows << row;
    }
    return grid;
}

// Sets `ended` once `stop` is set or the time is up, until it goes.
class Deadline {
public:
    Deadline(const std::atomic<bool>& stop, std::atomic<bool>& ended, int limitMs)
        : watcher([this, &stop, &ended, limitMs] {
              // The end is fixed once, when the thread starts: with 30000 ms the watcher gives up
              // about 30 s later, after some 1500 waits of 20 ms.
              const auto end =
                  std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
              std::unique_lock lock(mutex);
              // `stop` is a flag, not a call: it is looked at every 20 ms.
              while (!over && !stop.load()) {
                  if (std::chrono::steady_clock::now() >= end) {
                      passed = true;
                      break;
                  }
                  wake.wait_for(lock, std::chrono::milliseconds(20));
              }
              // `over` set means the destructor ran first, so a statement that already finished is
              // never marked ended.
              if (!over)
                  ended = true;
          }) {}
    // Raises `over` under the lock and wakes the watcher so it leaves at once rather than after
    // its next 20 ms wait, then joins it.
    ~Deadline() {
        {
            const std::lock_guard lock(mutex);
            over = true;
        }
        wake.notify_all();
        watcher.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    bool timePassed() const { return passed; }

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool over = false;
    std::atomic<bool> passed{false};
    // Declared last so the thread, started in the constructor's initializer, finds the mutex, the
    // condition and the flags already built.
    std::thread watcher;
};

} // namespace

TableQuery::TableQuery(const Session& session, int timeLimitMs)
    : session(session), timeLimitMs(timeLimitMs) {}

bool TableQuery::admitted(Session& session) {
    return AdministratorPassword(session).ask({"Enter Password please", "Administrator Password",
                                               "Password invalid. Can not show the tables",
                                               "Sorry!"});
}

// Seconds as a double: 30000 ms reads "30 seconds", 1500 ms "1.5 seconds".
QString TableQuery::timeLimitText() const {
    return QString("The statement was stopped: it ran longer than %1 seconds. Ask for fewer "
                   "rows (a where clause, a limit) and show it again.")
        .arg(timeLimitMs / 1000.0);
}

TableQuery::Result TableQuery::run(const QString& sql) const {
    // A flag no one sets, so only the time limit can end this statement.
    const std::atomic<bool> never{false};
    return run(sql, never);
}

TableQuery::Result TableQuery::run(const QString& sql, const std::atomic<bool>& stop) const {
    Result result;
    SideSession side(session, DataConnection::Mode::ReadOnly);
    if (!side.ok()) {
        result.failure = QString("The data could not be read from %1: %2")
                             .arg(session.dataLocation().describe(), side.error());
        return result;
    }
    const Database db(side.session());
    std::atomic<bool> ended{false};
    try {
        const Deadline deadline(stop, ended, timeLimitMs);
        try {
            const StatementStop stopping(db, ended);
            const ReadOnlySelect::Rows read = ReadOnlySelect::read(db, sql, ShownRows, timeLimitMs);
            result.grid = shownRows(read);
            result.cut = read.cut;
            result.ok = true;
        } catch (const SqlError&) {
            // A statement ended from outside fails; that is no failure to say.
            if (!ended.load())
                throw;
            // `ended` came either from the time limit, which also sets `passed`, or from `stop`;
            // so a statement ended before its time counts as stopped.
            result.timedOut = deadline.timePassed();
            result.stopped = !result.timedOut;
        }
    } catch (const SqlError& error) {
        result.failure = FailureCause::of(error);
    }
    return result;
}
