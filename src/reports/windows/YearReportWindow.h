#pragma once

class ReportWindow;
class Session;

// The year report's window (YearReports holds the report itself).
class YearReportWindow {
public:
    // This month's row refreshed first (never on an old closing's data; a failure is said and
    // the rows shown as they stand), then the rows read.
    static ReportWindow* open(Session& session);
};
