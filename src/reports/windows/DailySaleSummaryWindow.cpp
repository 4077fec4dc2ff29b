/*
 * Builds the daily sale summary window: a duration chooser with "Sho&w", a heading, and tabs for
 * sales, returns and a summary box, with a status line and "Sto&p" below. Each duration change or
 * "Sho&w" starts a new `DailySaleRead`, which replaces any read under way. While it runs, the
 * grids show only headings and "Sto&p" is visible. A finished read fills the grids a page at a
 * time through `SummaryGridPages`, then sets the figure labels and the summary box. A failed or
 * stopped read leaves the view empty instead. Every ending emits `readDone`. The labels are kept
 * in a hash by name, for `showView` and `text`.
 */
#include "reports/windows/DailySaleSummaryWindow.h"

#include "base/Clock.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "reports/DailySaleRead.h"
#include "reports/windows/SummaryGridPages.h"
#include "widgets/GridFiller.h"
#include "widgets/PeriodChooser.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grids take no in-place editing and select whole rows.
QTableWidget* readOnlySummaryGrid(QWidget* parent, const QString& name) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

} // namespace

DailySaleSummaryWindow::DailySaleSummaryWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session) {
    setWindowTitle(" ");
    auto* column = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* frame = new QGroupBox("Duration", this);
    auto* frameRow = new QHBoxLayout(frame);
    duration = new PeriodChooser(PeriodChooser::Choices::TodayMonthOrDates, frame);
    // "&Date wise" is set here as the caption of the chooser's dates choice.
    duration->setDatesCaption("&Date wise");
    frameRow->addWidget(duration);
    auto* show = new QPushButton("Sho&w", frame);
    frameRow->addWidget(show);
    top->addWidget(frame);
    auto* heading = new QVBoxLayout;
    QLabel* dateLine = namedLabel("dateLine", this);
    QLabel* title = namedLabel("title", this);
    QFont bold = title->font();
    bold.setBold(true);
    // The title is drawn bold at 1.3 times the default size; a 9-point font becomes 11.7 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    heading->addWidget(dateLine);
    heading->addWidget(title);
    top->addLayout(heading);
    top->addStretch(1);
    column->addLayout(top);

    pages = new QTabWidget(this);
    pages->addTab(buildSalePage(), "&Sale");
    pages->addTab(buildReturnPage(), "Retur&n");
    pages->addTab(buildSummaryPage(), "S&ummary");
    column->addWidget(pages, 1);

    auto* statusRow = new QHBoxLayout;
    status = new QLabel(this);
    status->setObjectName("status");
    stopping = new QPushButton("Sto&p", this);
    statusRow->addWidget(status, 1);
    statusRow->addWidget(stopping);
    column->addLayout(statusRow);
    connect(stopping, &QPushButton::clicked, this, [this] { stop(); });
    // "Sto&p" stays hidden until a read starts.
    stopping->hide();

    // The date line is set once from the opening day and is not updated afterwards.
    const QDate today = session.clock().today();
    dateLine->setText(DailySaleSummary::dateLine(today));
    duration->setToday(today);
    duration->setPeriod(ReportPeriod::today(today));
    connect(duration, &PeriodChooser::changed, this, [this] { showSummary(); });
    connect(show, &QPushButton::clicked, this, [this] { showSummary(); });
    duration->firstBox()->setFocus();
    // A first read of today starts as the window opens.
    showSummary();
}

QLabel* DailySaleSummaryWindow::namedLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // The label is stored under its name; reusing a name would replace the earlier entry in the
    // hash.
    labels.insert(name, label);
    return label;
}

QWidget* DailySaleSummaryWindow::buildSalePage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    sales = readOnlySummaryGrid(page, "sales");
    salePages = new SummaryGridPages(sales);
    column->addWidget(sales, 1);
    auto* figures = new QHBoxLayout;
    figures->addWidget(namedLabel("grossSale", page));
    figures->addSpacing(40);
    figures->addWidget(namedLabel("grossProfit", page));
    figures->addStretch(1);
    column->addLayout(figures);
    return page;
}

QWidget* DailySaleSummaryWindow::buildReturnPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    returns = readOnlySummaryGrid(page, "returns");
    returnPages = new SummaryGridPages(returns);
    column->addWidget(returns, 1);
    auto* figures = new QHBoxLayout;
    figures->addWidget(namedLabel("returnSale", page));
    figures->addSpacing(40);
    figures->addWidget(namedLabel("returnProfit", page));
    figures->addStretch(1);
    column->addLayout(figures);
    return page;
}

QWidget* DailySaleSummaryWindow::buildSummaryPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    summary = new SaleSummaryBox(page);
    column->addWidget(summary);
    column->addStretch(1);
    return page;
}

ReportPeriod DailySaleSummaryWindow::period() const {
    return duration->period();
}

DailySaleSummaryWindow::~DailySaleSummaryWindow() = default;

void DailySaleSummaryWindow::showSummary() {
    // Each new read counts as activity for the session.
    session.resetIdle();
    // Replacing the pointer destroys the earlier read, so its results never reach the window.
    currentRead = std::make_unique<DailySaleRead>(session, period());
    // The signals are connected before `start`, so a read that ends at once is not missed.
    connect(currentRead.get(), &DailySaleRead::done, this, [this](const DailySaleView& view) {
        showView(view);
        setReading(false);
        status->clear();
        Q_EMIT readDone();
    });
    connect(currentRead.get(), &DailySaleRead::failed, this, &DailySaleSummaryWindow::readFailed);
    // The view is cleared before the read starts, leaving only the duration's headings.
    clearView();
    setReading(true);
    status->setText("Reading the invoices...");
    currentRead->start();
}

bool DailySaleSummaryWindow::reading() const {
    // A finished read stays held, so `running` tells whether it is still under way.
    return currentRead && currentRead->running();
}

void DailySaleSummaryWindow::stop() {
    // With no read running, "Sto&p" does nothing and emits no signal.
    if (!reading())
        return;
    // Destroying the read object is what ends it.
    currentRead.reset();
    clearView();
    setReading(false);
    status->setText("Stopped: nothing read.");
    Q_EMIT readDone();
}

void DailySaleSummaryWindow::readFailed(const QString& cause) {
    clearView();
    setReading(false);
    // The cause is shown both on the status line and in a warning message box.
    status->setText(cause);
    session.prompter().message(cause, DailySaleSummary::MessageTitle, Prompter::Icon::Warning,
                               Prompter::Buttons::Ok);
    Q_EMIT readDone();
}

void DailySaleSummaryWindow::setReading(bool busy) {
    // Focus leaves the button before it hides, back to the duration.
    if (!busy && stopping->hasFocus())
        duration->firstBox()->setFocus();
    // "Sto&p" is shown only while a read is running.
    stopping->setVisible(busy);
}

void DailySaleSummaryWindow::showView(const DailySaleView& view) {
    // Every name looked up here was registered through `namedLabel` while the window was built.
    labels.value("title")->setText(view.title);
    // The column widths come in twips and are turned into pixels; the amount columns are passed to
    // the pager with them.
    salePages->show(view.sales, GridFiller::pixels(view.saleWidths), view.saleAmountColumns);
    returnPages->show(view.returns, GridFiller::pixels(view.returnWidths),
                      view.returnAmountColumns);
    labels.value("grossSale")->setText(DailySaleSummary::grossSaleText(view.figures));
    labels.value("grossProfit")->setText(DailySaleSummary::grossProfitText(view.figures));
    labels.value("returnSale")->setText(DailySaleSummary::returnSaleText(view.figures));
    labels.value("returnProfit")->setText(DailySaleSummary::returnProfitText(view.figures));
    summary->showFigures(view.figures);
}

// The duration's headings, no rows, no figures.
void DailySaleSummaryWindow::clearView() {
    // The empty view is built for the current duration, so its headings match what is chosen.
    showView(DailySaleSummary::emptyView(period()));
}

QString DailySaleSummaryWindow::text(const QString& name) const {
    const QLabel* label = labels.value(name);
    // An unknown name gives an empty string rather than a null pointer.
    return label ? label->text() : QString();
}
