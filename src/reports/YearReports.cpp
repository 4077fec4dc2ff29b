#include "reports/YearReports.h"

#include "data/Database.h"
#include "layouts/YearReportLayout.h"

namespace {

// A closing moves a month's live sale and profit into `csale` and `cprofit`; an empty part
// counts 0. A month's expenses are the expenses of its days, as the daily report's chart reads
// them (the row's own `Exp` is refreshed only while its month runs); a month held twice takes
// them on its first row.
QString yearRowsSql(const QString& condition) {
    const QString spent = "coalesce(case when YearRep.rowid=(select min(held.rowid) from YearRep "
                          "held where held.Yr=YearRep.Yr and held.mont=YearRep.mont) then "
                          "spent.Amount end, 0)";
    return "select Yr, mont as Mont,"
           " coalesce(Sale, 0) + coalesce(csale, 0) as Sal,"
           " coalesce(Profit, 0) + coalesce(cprofit, 0) as Prof,"
           " coalesce(Profit, 0) + coalesce(cprofit, 0) - " +
           spent + " as NETP, Assets, Liab, coalesce(Assets, 0) - coalesce(Liab, 0) as NetAss, " +
           spent + " as Exp from YearRep left join (" + YearReports::monthExpensesSql() +
           ") spent on spent.ExpYear=YearRep.Yr and spent.ExpMonth=YearRep.mont where " +
           condition + " order by Yr, mont";
}

} // namespace

QString YearReports::monthExpensesSql() {
    return "select year(dat) as ExpYear, month(dat) as ExpMonth, sum(Amount) as Amount from exp"
           " group by year(dat), month(dat)";
}

ReportStatement YearReports::statement() {
    return {yearRowsSql("Yr is not null"), {}};
}

ReportDescription YearReports::description() {
    ReportDescription made;
    made.name = YearReportLayout::Name;
    made.title = [](const ReportParameters&) { return QString(YearReportLayout::Title); };
    made.columns = YearReportLayout::columns();
    made.statement = [](const ReportParameters&) { return statement(); };
    made.layout = [](const Database&, const ReportParameters&, const ReportResult& rows) {
        return YearReportLayout::make(rows.columns);
    };
    return made;
}
