/*
 * Builds the "&Daily Sa&le" tab: a period chooser and two buttons that each open a report window.
 * The daily button switches the chooser to today and reports the current day. The duration button
 * sets the chooser to the typed dates and reports over them. Both reports carry the session's
 * workstation tag, and the last window opened is kept in a `QPointer`.
 */
#include "reports/windows/DailyReportSalePage.h"

#include "base/Clock.h"
#include "base/Session.h"
#include "reports/DailyReports.h"
#include "widgets/PeriodChooser.h"
#include "widgets/ReportWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

DailyReportSalePage::DailyReportSalePage(Session& session, QWidget* parent)
    : QWidget(parent), session(session) {
    auto* column = new QVBoxLayout(this);
    auto* durationFrame = new QGroupBox("Duration", this);
    auto* durationRow = new QHBoxLayout(durationFrame);
    chooser = new PeriodChooser(PeriodChooser::Choices::TodayMonthOrDates, durationFrame);
    chooser->setObjectName("duration");
    durationRow->addWidget(chooser);
    durationRow->addStretch(1);

    auto* reportsFrame = new QGroupBox("Reports", this);
    auto* reportsRow = new QHBoxLayout(reportsFrame);
    auto* dailyButton = new QPushButton("Create Daily Report", reportsFrame);
    auto* durationButton = new QPushButton("Duration Report", reportsFrame);
    reportsRow->addWidget(dailyButton);
    reportsRow->addWidget(durationButton);
    reportsRow->addStretch(1);

    column->addWidget(durationFrame);
    column->addWidget(reportsFrame);
    column->addStretch(1);

    // The chooser opens on today, with its dates filled from the first of the month to today; on
    // the 17th, for example, they run from the 1st to the 17th.
    const QDate today = session.clock().today();
    chooser->setToday(today);
    chooser->setPeriod(ReportPeriod::today(today));
    chooser->setDates(QDate(today.year(), today.month(), 1), today);

    connect(dailyButton, &QPushButton::clicked, this, [this] { createDailyReport(); });
    connect(durationButton, &QPushButton::clicked, this, [this] { durationReport(); });
}

void DailyReportSalePage::createDailyReport() {
    // Today is read from the clock again, so a page left open past midnight reports the new day.
    const QDate today = session.clock().today();
    // Choosing "&Today" keeps the dates typed for the duration.
    const ReportPeriod dates = chooser->dates();
    chooser->setToday(today);
    chooser->setPeriod(ReportPeriod::today(today));
    chooser->setDates(dates.from, dates.to);
    // The daily report uses only today's date, whatever dates are typed.
    const ReportDescription report = DailyReports::daily(today, session.workstationTag());
    reportWindow = ReportWindow::open(this, session, report, report.defaults);
}

void DailyReportSalePage::durationReport() {
    // The typed From and To become the chosen period, and the report covers exactly that span.
    const ReportPeriod dates = chooser->dates();
    chooser->setPeriod(dates);
    const ReportDescription report = DailyReports::duration(dates, session.workstationTag());
    reportWindow = ReportWindow::open(this, session, report, report.defaults);
}
