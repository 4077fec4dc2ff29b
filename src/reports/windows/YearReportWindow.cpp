/*
 * Opens the year report window. This month's row is refreshed in its own step, and a failure there
 * is only warned about under the report's title. A ReportWindow is then built from the description
 * in YearReports with its defaults, and refreshed once before it is returned.
 */
#include "reports/windows/YearReportWindow.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "books/YearReport.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "layouts/YearReportLayout.h"
#include "reports/YearReports.h"
#include "widgets/ReportWindow.h"

ReportWindow* YearReportWindow::open(Session& session) {
    try {
        YearReport(session).updateYearReportMonth();
    } catch (const SqlError& error) {
        session.prompter().inform(
            FailureCause::notSaved("This month's row of the year report", Database(session), error),
            YearReportLayout::Title, Prompter::Icon::Warning);
    }
    const ReportDescription report = YearReports::description();
    auto* made = new ReportWindow(session, report, report.defaults);
    made->refresh();
    return made;
}
