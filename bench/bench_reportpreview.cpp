// The report window's printout of a long report on the data check's shop (a million invoice
// lines): "Report 1" of the sale reports with no filter, every line, about 20 thousand pages.
// What the shop keeper waits for: the first page of the preview painted, a zoom, the grid's
// columns fitted, and a PDF of it that shows its progress and stops when asked. Each is beside
// its floor: the same work for a report of one page (its first page's rows alone). Every
// benchmark reports the process's peak memory so far (`peak_MB`, the rows read included).
#include "BenchStart.h"
#include "CheckBenchShop.h"
#include "ReadBenchShop.h"

#include "printing/ReportPainter.h"
#include "reports/SaleReportCommands.h"
#include "widgets/ReportGrid.h"
#include "widgets/ReportPageView.h"
#include "widgets/ReportPaintJob.h"
#include "widgets/ReportPreviewWindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>

namespace {

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The rows of a report's first page: enough for the floors' one-page report.
constexpr long long FirstPageRows = 60;

struct LongReport {
    ReportDescription report;
    ReportResult rows;
    ReportResult firstRows;
};

ReportResult firstRowsOf(const ReportResult& rows) {
    ReportTable table(rows.data.columns);
    for (long long row = 0; row < std::min(FirstPageRows, rows.rowCount()); ++row) {
        QVariantList values;
        for (int column = 0; column < rows.data.columns.size(); ++column)
            values << rows.data.value(row, column);
        table.append(values);
    }
    table.finish();
    return ReportResult::ofTable(rows.columns, table);
}

void add(const char* name, std::function<void(benchmark::State&)> measure) {
    benchmark::RegisterBenchmark(name, std::move(measure))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2);
}

// From "Pre&view" to its first page on screen: the document (its pages' breaks), the window,
// the pages in sight painted.
void previewFirstPage(benchmark::State& state, ReadBenchShop& shop, const ReportResult& rows,
                      const ReportDescription& report) {
    const Database db(shop.session());
    int pages = 0;
    for (auto _ : state) {
        ReportPreviewWindow window(report.document(db, report.defaults, rows, shop.shopClock()));
        window.resize(1000, 700);
        window.show();
        benchmark::DoNotOptimize(window.pages()->viewport()->grab());
        if (window.pages()->pagesPainted() < 1)
            state.SkipWithError("no page painted");
        pages = window.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = peakMegabytes();
}

void zoom(benchmark::State& state, ReadBenchShop& shop, const ReportResult& rows,
          const ReportDescription& report) {
    const Database db(shop.session());
    ReportPreviewWindow window(report.document(db, report.defaults, rows, shop.shopClock()));
    window.resize(1000, 700);
    window.show();
    benchmark::DoNotOptimize(window.pages()->viewport()->grab());
    double factor = 1.25;
    for (auto _ : state) {
        window.setZoom(factor);
        benchmark::DoNotOptimize(window.pages()->viewport()->grab());
        factor = factor > 1 ? 1.0 : 1.25;
    }
    state.counters["painted"] = window.pages()->pagesPainted();
    state.counters["peak_MB"] = peakMegabytes();
}

void gridShowRows(benchmark::State& state, const ReportResult& rows) {
    ReportGrid grid;
    grid.resize(1300, 600);
    for (auto _ : state)
        grid.showRows(rows);
    state.counters["rows"] = double(rows.rowCount());
}

// A PDF of every page, stopped once its progress has shown 50 pages: the time from "&Stop" to
// the window's being free again, and what is left under the file's name (nothing).
void pdfStop(benchmark::State& state, ReadBenchShop& shop, const ReportResult& rows,
             const ReportDescription& report, const QString& folder) {
    const Database db(shop.session());
    const ReportDocument document = report.document(db, report.defaults, rows, shop.shopClock());
    const QString path = folder + "/report.pdf";
    double pagesPerSecond = 0;
    bool fileLeft = false;
    for (auto _ : state) {
        const auto job = ReportPaintJob::pdf(document, path);
        QEventLoop loop;
        int shown = 0;
        QElapsedTimer painting;
        QElapsedTimer stopping;
        QObject::connect(job.get(), &ReportPaintJob::progressed, &loop, [&](int page, int) {
            shown = page;
            if (page >= 50 && !stopping.isValid()) {
                pagesPerSecond = page * 1000.0 / double(painting.elapsed());
                stopping.start();
                job->stop();
            }
        });
        QObject::connect(job.get(), &ReportPaintJob::finished, &loop, &QEventLoop::quit);
        painting.start();
        job->start();
        loop.exec();
        state.SetIterationTime(double(stopping.nsecsElapsed()) / 1e9);
        fileLeft = fileLeft || QFileInfo::exists(path);
    }
    state.counters["pages"] = document.pageCount;
    state.counters["pages_per_s"] = pagesPerSecond;
    state.counters["file_left"] = fileLeft ? 1 : 0;
    state.counters["peak_MB"] = peakMegabytes();
}

void registerAll(ReadBenchShop& shop, const QString& folder) {
    Session& session = shop.session();
    SaleReportRequest request;
    request.withProfit = true;
    auto made = std::make_shared<LongReport>();
    made->report = SaleReportCommands(session).firstReport(request);
    QElapsedTimer reading;
    reading.start();
    made->rows = made->report.read(Database(session), made->report.defaults);
    std::printf("Read %lld rows in %.2f s; peak %.0f MB\n", made->rows.rowCount(),
                double(reading.elapsed()) / 1000.0, peakMegabytes());
    made->firstRows = firstRowsOf(made->rows);

    add("PreviewFirstPage", [&shop, made](benchmark::State& state) {
        previewFirstPage(state, shop, made->rows, made->report);
    });
    add("PreviewFirstPageFloor", [&shop, made](benchmark::State& state) {
        previewFirstPage(state, shop, made->firstRows, made->report);
    });
    add("Zoom",
        [&shop, made](benchmark::State& state) { zoom(state, shop, made->rows, made->report); });
    add("ZoomFloor", [&shop, made](benchmark::State& state) {
        zoom(state, shop, made->firstRows, made->report);
    });
    add("GridShowRows", [made](benchmark::State& state) { gridShowRows(state, made->rows); });
    add("GridShowRowsFloor",
        [made](benchmark::State& state) { gridShowRows(state, made->firstRows); });
    benchmark::RegisterBenchmark("PdfStop",
                                 [&shop, made, folder](benchmark::State& state) {
                                     pdfStop(state, shop, made->rows, made->report, folder);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
}

} // namespace

int main(int argc, char** argv) {
    BenchStart start(argc, argv, BenchStart::App::Widgets);
    if (!start.flagsUnderstood())
        return 1;
    ReadBenchShop shop(start.folder(), "reportpreview",
                       [](const RawConnection& db, const QDate&) { checkshop::fill(db); });
    registerAll(shop, start.folder());
    RatioReporter reporter(isatty(fileno(stdout)) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("Peak memory of the process: %.0f MB\n", peakMegabytes());
    return 0;
}
