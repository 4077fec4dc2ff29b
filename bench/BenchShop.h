#pragma once

#include "RawStep.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"
#include "base/SystemClock.h"
#include "data/DataFile.h"
#include "data/Database.h"
#include "data/RawConnection.h"

#include <QFile>
#include <functional>
#include <memory>
#include <unistd.h>

// A data file made once for a benchmark, and its twin for the floor. The program's own
// file is opened through a Session as a workstation opens it; the twin holds the same rows
// and is opened through the C API with the same pragmas (WAL, synchronous=FULL).
class BenchShop {
public:
    using Fill = std::function<void(const RawConnection&)>;

    // `fill` writes the rows through the C API; it runs inside one transaction.
    BenchShop(const QString& folder, const QString& name, const Fill& fill)
        : workstation(
              std::make_unique<Session>(name, HomeFolders::resolve(folder), clock, prompter)) {
        const QString path = folder + '/' + name + ".db";
        const QString floorPath = folder + '/' + name + "-floor.db";
        makeFilled(*workstation, path, fill);
        // Closed files, so a plain copy is a faithful twin.
        if (!QFile::copy(path, floorPath))
            qFatal("Could not copy %s", qPrintable(path));
        // The fill's pages reach the disk now, not in the background during a measure.
        ::sync();
        check(DataFile::open(*workstation, path));
        if (!raw.open(floorPath, SQLITE_OPEN_READWRITE))
            qFatal("%s", qPrintable(raw.errorText()));
        sqlite3_busy_timeout(raw.handle(), 15000);
        raw.exec("PRAGMA journal_mode=WAL");
        raw.exec("PRAGMA synchronous=FULL");
        begin = raw.prepare("BEGIN IMMEDIATE");
        commit = raw.prepare("COMMIT");
    }

    ~BenchShop() { DataFile::close(*workstation); }
    BenchShop(const BenchShop&) = delete;
    BenchShop& operator=(const BenchShop&) = delete;

    Session& session() { return *workstation; }
    Database db() const { return Database(*workstation); }
    const RawConnection& floor() const { return raw; }

    // The floor's transaction, from statements prepared once.
    void beginFloor() const { RawStep::exec(begin.get()); }
    void commitFloor() const { RawStep::exec(commit.get()); }

    // A statement on the twin, prepared once by the caller.
    RawConnection::Statement prepareFloor(const char* sql) const {
        RawConnection::Statement statement = raw.prepare(QString::fromLatin1(sql));
        if (!statement)
            qFatal("%s: %s", sql, qPrintable(raw.errorText()));
        return statement;
    }

    // A fresh data file at `path`, made through `session` and closed, then filled in one
    // transaction through the C API.
    static void makeFilled(const Session& session, const QString& path, const Fill& fill) {
        check(DataFile::create(session, path));
        DataFile::close(session);
        RawConnection filler;
        if (!filler.open(path, SQLITE_OPEN_READWRITE))
            qFatal("%s", qPrintable(filler.errorText()));
        filler.exec("BEGIN");
        fill(filler);
        if (!filler.exec("COMMIT"))
            qFatal("%s", qPrintable(filler.errorText()));
    }

private:
    static void check(const DataConnection::Result& result) {
        if (!result.ok)
            qFatal("%s", qPrintable(result.error));
    }

    SystemClock clock;
    ScriptedPrompter prompter;
    std::unique_ptr<Session> workstation;
    RawConnection raw;
    RawConnection::Statement begin;
    RawConnection::Statement commit;
};
