#include "reports/YearReports.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "books/YearReport.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "layouts/YearReportLayout.h"
#include "widgets/ReportWindow.h"

namespace {

// A closing moves a month's live sale and profit into `csale` and `cprofit`; an empty part
// counts 0.
constexpr const char* YearRowsSql =
    "select Yr, mont as Mont,"
    " coalesce(Sale, 0) + coalesce(csale, 0) as Sal,"
    " coalesce(Profit, 0) + coalesce(cprofit, 0) as Prof,"
    " coalesce(Profit, 0) + coalesce(cprofit, 0) - coalesce(Exp, 0) as NETP,"
    " Assets, Liab, coalesce(Assets, 0) - coalesce(Liab, 0) as NetAss, Exp"
    " from YearRep where Yr is not null order by Yr, mont";

} // namespace

ReportStatement YearReports::statement() {
    return {YearRowsSql, {}};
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

ReportWindow* YearReports::window(Session& session) {
    try {
        YearReport(session).updateYearReportMonth();
    } catch (const SqlError& error) {
        session.prompter().inform(
            FailureCause::notSaved("This month's row of the year report", Database(session), error),
            YearReportLayout::Title, Prompter::Icon::Warning);
    }
    const ReportDescription report = description();
    auto* made = new ReportWindow(session, report, report.defaults);
    made->refresh();
    return made;
}
