#pragma once

#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>

class PeriodChooser;
class Session;

// The "&Daily Sa&le" tab: the frame "Duration" ("&Today", "This &Month", "Date &wise" with From
// and To, first the month so far) and the frame "Reports": "Create Daily Report" chooses
// "&Today" and shows the day's invoice lines (`rptLP`), "Duration Report" chooses "Date &wise"
// and shows the items sold from From to To (`rptLP2`), each in the report window.
class DailyReportSalePage : public QWidget {
    Q_OBJECT

public:
    explicit DailyReportSalePage(Session& session, QWidget* parent = nullptr);

    PeriodChooser* duration() const { return chooser; }
    ReportWindow* lastReport() const { return reportWindow; }

    void createDailyReport();
    void durationReport();

private:
    Session& session;
    PeriodChooser* chooser = nullptr;
    QPointer<ReportWindow> reportWindow;
};
