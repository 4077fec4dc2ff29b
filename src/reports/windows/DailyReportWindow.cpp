/*
 * Builds the "Daily Report" window: a tab widget with the profit chart, the daily sale page, the
 * company page and an invoice range page, plus an "&Exit" button. The chart page's year report
 * request is passed on as this window's own signal. The first time the sale tab is reached, the
 * window emits `statementsWindowWanted`, and only once. The chart is redrawn whenever the window
 * becomes active. That comes through the work-area frame's `aboutToActivate` inside the work area,
 * and through `WindowActivate` as a top-level window. Closing clears the window's flag in the
 * session.
 */
#include "reports/windows/DailyReportWindow.h"

#include "base/Session.h"
#include "reports/windows/CompanyPage.h"
#include "reports/windows/DailyReportSalePage.h"
#include "reports/windows/InvoiceRangePage.h"
#include "reports/windows/YearChartPage.h"
#include "widgets/WindowFrame.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

DailyReportWindow::DailyReportWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session) {
    setWindowTitle(Title);
    auto* column = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    column->addWidget(pages, 1);
    addTabs();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* exitButton = new QPushButton("&Exit", this);
    bottom->addWidget(exitButton);
    column->addLayout(bottom);
    connect(exitButton, &QPushButton::clicked, this, [this] { WindowFrame::close(this); });

    // The signal-to-signal connection forwards the chart page's request without handling it here.
    connect(profit, &YearChartPage::yearReportChosen, this, &DailyReportWindow::yearReportChosen);
    // Both signals are watched. Clicking the tab that is already current emits no
    // `currentChanged`, and keyboard changes emit no `tabBarClicked`; `saleTabVisited` keeps the
    // two from emitting twice.
    connect(pages->tabBar(), &QTabBar::tabBarClicked, this,
            [this](int index) { tabClicked(index); });
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) { tabClicked(index); });
}

// The window's tabs, in their order: a page of its own is one more line here.
void DailyReportWindow::addTabs() {
    // The tab order decides the indexes in `Tab`, so `SaleTab` (1) must stay the daily sale page.
    profit = new YearChartPage(session, pages);
    sale = new DailyReportSalePage(session, pages);
    companiesTab = new CompanyPage(session, pages);
    pages->addTab(profit, "&Profit Details");
    pages->addTab(sale, "&Daily Sa&le");
    pages->addTab(companiesTab, "Comp&any");
    pages->addTab(new InvoiceRangePage(session, pages), "Rep&ort");
}

void DailyReportWindow::tabClicked(int index) {
    if (index != SaleTab || saleTabVisited)
        return;
    saleTabVisited = true;
    Q_EMIT statementsWindowWanted();
}

void DailyReportWindow::activated() {
    profit->drawOnActivation();
}

// Inside the work area the frame is what becomes active; a window of its own is activated
// itself.
void DailyReportWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a work-area frame as parent takes this path; a top-level window is handled in `event`.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Show events repeat, and `followsFrame` keeps the frame from being connected more than once.
    if (!frame || followsFrame)
        return;
    followsFrame = true;
    connect(frame, &QMdiSubWindow::aboutToActivate, this, [this] { activated(); });
    // If the frame is already active when first shown, its `aboutToActivate` has already passed,
    // so the chart is drawn now.
    if (frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame)
        activated();
}

bool DailyReportWindow::event(QEvent* event) {
    // `isWindow` is false inside a work-area frame, which keeps the chart from being drawn twice
    // there.
    if (event->type() == QEvent::WindowActivate && isWindow())
        activated();
    return QWidget::event(event);
}

void DailyReportWindow::closeEvent(QCloseEvent* event) {
    // Flag 5 in the session is marked closed before the close goes on.
    session.setWindowOpen(WindowFlag, false);
    QWidget::closeEvent(event);
}
