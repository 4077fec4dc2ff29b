#pragma once

#include "BenchShop.h"

#include <QDate>

// A data file made once and opened as a workstation opens it, for the benchmarks that read
// what a window or report shows. `fill` writes the rows through the C API in one transaction,
// given today's date.
class ReadBenchShop {
public:
    using Fill = std::function<void(const RawConnection& db, const QDate& today)>;

    ReadBenchShop(const QString& folder, const QString& name, const Fill& fill)
        : workstation(
              std::make_unique<Session>("BENCH", HomeFolders::resolve(folder), clock, prompter)) {
        const QString path = folder + '/' + name + ".db";
        const QDate day = clock.today();
        BenchShop::makeFilled(*workstation, path, [&](const RawConnection& db) { fill(db, day); });
        // The fill's pages reach the disk now, not in the background during a measure.
        ::sync();
        const auto opened = DataFile::open(*workstation, path);
        if (!opened.ok)
            qFatal("%s", qPrintable(opened.error));
    }
    ~ReadBenchShop() { DataFile::close(*workstation); }
    ReadBenchShop(const ReadBenchShop&) = delete;
    ReadBenchShop& operator=(const ReadBenchShop&) = delete;

    Session& session() { return *workstation; }
    Database db() const { return Database(*workstation); }
    QDate today() const { return clock.today(); }
    const Clock& shopClock() const { return clock; }
    ScriptedPrompter& messages() { return prompter; }

private:
    SystemClock clock;
    ScriptedPrompter prompter;
    std::unique_ptr<Session> workstation;
};
