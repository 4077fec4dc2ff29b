#include "reports/YearChart.h"

#include "base/Clock.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "books/YearReport.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "reports/YearReports.h"

#include <QLocale>

namespace {

// Both figures of a year in one read: the year report's rows by month (a closing moves a
// month's live profit into `cprofit`, so the two make the month's profit; an empty part counts
// 0 and a month held twice counts both rows, as the year report's totals do), and the
// expenses by month, as the year report reads them.
QString yearFiguresSql() {
    return "select mont, 1 as kind, sum(coalesce(Profit, 0) + coalesce(cprofit, 0)) as amount"
           " from YearRep where Yr=? group by mont"
           " union all"
           " select ExpMonth, 2 as kind, Amount from (" +
           YearReports::monthExpensesSql() + ") spent where ExpYear=?";
}
constexpr int ProfitKind = 1;

} // namespace

YearChart::YearChart(Session& session) : session(session) {}

void YearChart::refreshMonth() const {
    try {
        YearReport(session).updateYearReportMonth();
    } catch (const SqlError& error) {
        session.prompter().inform(
            FailureCause::notSaved("The year report's month", Database(session), error),
            "Daily Report", Prompter::Icon::Warning);
    }
}

QList<int> YearChart::years() const {
    QList<int> found;
    const QList<QVariantList> rows =
        Database(session).rows("select distinct Yr from YearRep where Yr is not null order by Yr");
    for (const QVariantList& row : rows)
        found << row.value(0).toInt();
    return found;
}

YearChartFigures YearChart::figures(int year) const {
    YearChartFigures made;
    made.year = year;
    const QList<QVariantList> rows = Database(session).rows(yearFiguresSql(), {year, year});
    for (const QVariantList& row : rows) {
        const int month = row.value(0).toInt() - 1;
        if (row.value(0).isNull() || month < 0 || month >= YearChartFigures::Months)
            continue;
        const double amount = row.value(2).isNull() ? 0.0 : row.value(2).toDouble();
        if (row.value(1).toInt() == ProfitKind)
            made.profit[month] += amount;
        else
            made.expenses[month] += amount;
    }
    return made;
}

int YearChart::yearOnActivation(std::optional<int> chosen) {
    const bool first = !drawnOnce;
    drawnOnce = true;
    if (first || !chosen)
        return session.clock().today().year();
    return *chosen;
}

int YearChart::yearOnChoice(int chosen) {
    drawnOnce = true;
    return chosen;
}

QStringList YearChart::monthNames() {
    const QLocale english(QLocale::English);
    QStringList names;
    for (int month = 1; month <= YearChartFigures::Months; ++month)
        names << english.standaloneMonthName(month, QLocale::ShortFormat);
    return names;
}

QString YearChart::figureText(double value) {
    return Rounding::formatted(value, 0);
}
