// The two roundings over a million amounts, on a clean processor state and after Qt's SQL
// layer has bound a value (which, on some processors, leaves the vector registers' upper
// halves in use and slows `pow` down many times). `…PowYardstick` scales with `pow` as the
// roundings once did.
#include "base/Rounding.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int Amounts = 1000000;

std::vector<double> amounts() {
    std::vector<double> values;
    values.reserve(Amounts);
    for (int i = 0; i < Amounts; ++i)
        values.push_back(i * 0.0137 + 0.005);
    return values;
}

// What the roundings did before: the scale from `pow` on every call, around the same core.
double powFormatted(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return Rounding::formattedValue(value * scale, 0) / scale;
}

// Binds a value through Qt's SQL layer and hashes a text, as the program does all day.
void touchQtSql() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rounding-bench");
    db.setDatabaseName(":memory:");
    db.open();
    QSqlQuery query(db);
    query.prepare("select ?");
    query.addBindValue(1.5);
    query.exec();
    benchmark::DoNotOptimize(qHash(QString(1000, QChar('x'))));
}

template <typename Round> void roundAll(benchmark::State& state, Round round, bool afterSql) {
    const std::vector<double> values = amounts();
    if (afterSql)
        touchQtSql();
    for (auto _ : state) {
        double sum = 0;
        for (const double value : values)
            sum += round(value);
        benchmark::DoNotOptimize(sum);
    }
}

void formatted(benchmark::State& state) {
    roundAll(
        state, [](double v) { return Rounding::formattedValue(v, 2); }, state.range(0));
}
void roundedHalfEven(benchmark::State& state) {
    roundAll(
        state, [](double v) { return Rounding::rounded(v, 2); }, state.range(0));
}
void powYardstick(benchmark::State& state) {
    roundAll(
        state, [](double v) { return powFormatted(v, 2); }, state.range(0));
}

} // namespace

// Clean state first: once the SQL layer has run, the state stays as it left it.
BENCHMARK(formatted)
    ->Name("FormattedValue")
    ->ArgName("after_sql")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(roundedHalfEven)
    ->Name("Rounded")
    ->ArgName("after_sql")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(powYardstick)
    ->Name("FormattedPowYardstick")
    ->ArgName("after_sql")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(formatted)
    ->Name("FormattedValue")
    ->ArgName("after_sql")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(roundedHalfEven)
    ->Name("Rounded")
    ->ArgName("after_sql")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(powYardstick)
    ->Name("FormattedPowYardstick")
    ->ArgName("after_sql")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
