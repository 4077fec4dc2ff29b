/*
 * Builds the statements window. A duration chooser sits above three tabs: the sale summary with
 * its printout choices, the pending bills and the account summary. Each tab reads its days through
 * period(), which combines the chosen duration with today's date from the session clock. A change
 * of duration redraws the summary and reloads the bills. The account page is refreshed only when
 * its tab is entered, and bills chosen for loading are passed on through loadRecordChosen.
 */
#include "reports/windows/StatementsWindow.h"

#include "base/Clock.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "reports/DailySaleSummary.h"
#include "reports/StatementsFailure.h"
#include "reports/windows/AccountSummaryPage.h"
#include "reports/windows/PendingBillPage.h"
#include "widgets/GridFiller.h"
#include "widgets/PeriodChooser.h"
#include "widgets/ReportWindow.h"
#include "widgets/WindowFrame.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

StatementsWindow::StatementsWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session) {
    setWindowTitle(" ");
    auto* column = new QVBoxLayout(this);

    auto* durationFrame = new QGroupBox("Duration", this);
    auto* durationRow = new QHBoxLayout(durationFrame);
    // The duration must exist before the pages are built, because the days lambda given to them
    // reads it through period().
    duration = new PeriodChooser(PeriodChooser::Choices::TodayMonthOrDates, durationFrame);
    duration->setObjectName("duration");
    durationRow->addWidget(duration);
    durationRow->addStretch(1);
    column->addWidget(durationFrame);

    pages = new QTabWidget(this);
    const auto days = [this] { return period(); };
    bills = new PendingBillPage(session, days, pages);
    account = new AccountSummaryPage(session, days, pages);
    // Tabs are added in the order that ReportsTab, PendingBillsTab and AccountSummaryTab assume,
    // and tabChosen compares against those indexes.
    pages->addTab(buildReportsPage(), "&1 Reports");
    pages->addTab(bills, " &2 Pending Bills");
    pages->addTab(account, "&3 Account Summary");
    column->addWidget(pages, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* closeButton = new QPushButton("Clo&se", this);
    bottom->addWidget(closeButton);
    column->addLayout(bottom);

    // The chooser starts on today, with a date range running from the first of the month to today.
    const QDate today = session.clock().today();
    duration->setToday(today);
    duration->setPeriod(ReportPeriod::today(today));
    duration->setDates(QDate(today.year(), today.month(), 1), today);

    // The connections are made only after the initial values are set, so setting them does not
    // trigger durationChanged. The constructor instead draws the summary once at its end.
    connect(duration, &PeriodChooser::changed, this, [this] { durationChanged(); });
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) { tabChosen(index); });
    connect(closeButton, &QPushButton::clicked, this, [this] { WindowFrame::close(this); });
    connect(bills, &PendingBillPage::loadRecordChosen, this, &StatementsWindow::loadRecordChosen);
    duration->firstBox()->setFocus();
    showSummary();
}

QWidget* StatementsWindow::buildReportsPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    title = new QLabel(page);
    title->setObjectName("summaryTitle");
    QFont bold = title->font();
    bold.setBold(true);
    // The title is bold and 1.2 times the page's font size.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    column->addWidget(title);

    summary = new SaleSummaryBox(page);
    column->addWidget(summary);

    auto* criteriaFrame = new QGroupBox("Criteria", page);
    auto* criteriaColumn = new QVBoxLayout(criteriaFrame);
    criteria = new QButtonGroup(criteriaFrame);
    const QStringList captions = Statements::reportCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto* choice = new QRadioButton(captions[i], criteriaFrame);
        // Each button's id is its caption's index. chooseReport and showReport convert between
        // that id and Statements::Report, so the enum values must follow the caption order.
        criteria->addButton(choice, i);
        criteriaColumn->addWidget(choice);
    }
    chooseReport(Statements::Report::SaleReport);
    auto* showButton = new QPushButton("Show Report", criteriaFrame);
    criteriaColumn->addWidget(showButton);
    connect(showButton, &QPushButton::clicked, this, [this] { showReport(); });

    auto* row = new QHBoxLayout;
    row->addWidget(criteriaFrame);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    return page;
}

ReportPeriod StatementsWindow::period() const {
    return Statements::covered(duration->period(), session.clock().today());
}

QString StatementsWindow::summaryTitle() const {
    return title->text();
}

void StatementsWindow::showSummary() {
    const ReportPeriod days = period();
    title->setText(Statements::summaryTitle(days));
    SaleFigures figures;
    try {
        figures = Statements::figures(Database(session), days);
    } catch (const SqlError& error) {
        StatementsFailure::say(session, "The sale figures", error);
    }
    summary->showFigures(figures);
}

void StatementsWindow::chooseReport(Statements::Report report) {
    criteria->button(static_cast<int>(report))->setChecked(true);
}

void StatementsWindow::showReport() {
    const auto chosen = static_cast<Statements::Report>(criteria->checkedId());
    const ReportDescription report = Statements::report(chosen, period());
    // Only the most recently opened report window is tracked. Being a QPointer, lastReport becomes
    // null once that window is destroyed.
    lastReport = ReportWindow::open(this, session, report, report.defaults);
}

void StatementsWindow::showList() {
    bills->showList();
}

void StatementsWindow::durationChanged() {
    // The account summary is not refreshed here; it rereads only when its tab is chosen.
    showSummary();
    bills->showList();
}

void StatementsWindow::tabChosen(int index) {
    if (index == PendingBillsTab)
        bills->showList();
    else if (index == AccountSummaryTab)
        account->entered();
}
