#pragma once

#include "RatioReporter.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <unistd.h>
#include <utility>

// What every benchmark program does before its runs: the library's own flags, a Qt core
// application, and one temporary folder for the data files, removed when the run ends.
class BenchStart {
public:
    // Core for the reads and writes; Widgets for what paints (offscreen unless a platform is
    // named).
    enum class App { Core, Widgets };

    BenchStart(int& argc, char** argv, App kind = App::Core)
        : givenMinTime(std::any_of(argv + 1, argv + argc, [](const char* argument) {
              return QByteArray(argument).startsWith("--benchmark_min_time");
          })) {
        benchmark::Initialize(&argc, argv);
        understood = !benchmark::ReportUnrecognizedArguments(argc, argv);
        if (kind == App::Widgets) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        if (!files.isValid())
            qFatal("Could not make a temporary folder under %s", qPrintable(QDir::tempPath()));
    }

    bool flagsUnderstood() const { return understood; }
    // A minimum time set in code would override the one given on the command line.
    bool minTimeGiven() const { return givenMinTime; }
    QString folder() const { return files.path(); }

private:
    bool givenMinTime;
    bool understood = false;
    std::unique_ptr<QCoreApplication> app;
    QTemporaryDir files{QDir::tempPath() + "/shopdesk-bench-XXXXXX"};
};

// The whole of a benchmark program that reads one shop: the `Shop` made in the run's folder
// (with `shopArguments` after the folder), its benchmarks registered, run and reported.
template <typename Shop, typename Register, typename... ShopArguments>
int runReadBenchmarks(int& argc, char** argv, Register registerAll,
                      ShopArguments&&... shopArguments) {
    BenchStart start(argc, argv);
    if (!start.flagsUnderstood())
        return 1;
    Shop shop(start.folder(), std::forward<ShopArguments>(shopArguments)...);
    registerAll(shop);
    RatioReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// The whole of a benchmark program whose files are a `Files` made in the run's folder:
// registers the benchmarks, runs them and prints each routine's ratio to its floor.
template <typename Files, typename Register>
int runBenchmarksWithRatios(int& argc, char** argv, Register registerAll) {
    BenchStart start(argc, argv);
    if (!start.flagsUnderstood())
        return 1;
    Files files(start.folder());
    registerAll(files, start.minTimeGiven());
    RatioReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
