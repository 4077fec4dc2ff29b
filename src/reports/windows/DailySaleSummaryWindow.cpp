#include "reports/windows/DailySaleSummaryWindow.h"

#include "base/Clock.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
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

QTableWidget* readOnlySummaryGrid(QWidget* parent, const QString& name) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

void showSummaryGrid(QTableWidget* grid, const GridContent& content, const QList<int>& widths,
                     const QList<int>& amountColumns) {
    GridFiller::show(grid, content, GridFiller::pixels(widths));
    for (int row = 0; row < grid->rowCount(); ++row)
        for (const int column : amountColumns)
            if (QTableWidgetItem* item = grid->item(row, column))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

DailySaleSummaryWindow::DailySaleSummaryWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), summaryReader(session) {
    setWindowTitle(" ");
    auto* column = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* frame = new QGroupBox("Duration", this);
    auto* frameRow = new QHBoxLayout(frame);
    duration = new PeriodChooser(PeriodChooser::Choices::TodayMonthOrDates, frame);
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

    const QDate today = session.clock().today();
    dateLine->setText(DailySaleSummary::dateLine(today));
    duration->setToday(today);
    duration->setPeriod(ReportPeriod::today(today));
    connect(duration, &PeriodChooser::changed, this, [this] { showSummary(); });
    connect(show, &QPushButton::clicked, this, [this] { showSummary(); });
    duration->firstBox()->setFocus();
    showSummary();
}

QLabel* DailySaleSummaryWindow::namedLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    labels.insert(name, label);
    return label;
}

QWidget* DailySaleSummaryWindow::buildSalePage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    sales = readOnlySummaryGrid(page, "sales");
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

void DailySaleSummaryWindow::showSummary() {
    try {
        showView(summaryReader.read(period()));
    } catch (const SqlError& error) {
        clearView();
        session.prompter().message(
            QString("The daily sale could not be read from %1: %2")
                .arg(session.dataLocation().describe(), FailureCause::of(error)),
            DailySaleSummary::MessageTitle, Prompter::Icon::Warning, Prompter::Buttons::Ok);
    }
}

void DailySaleSummaryWindow::showView(const DailySaleView& view) {
    labels.value("title")->setText(view.title);
    showSummaryGrid(sales, view.sales, view.saleWidths, view.saleAmountColumns);
    showSummaryGrid(returns, view.returns, view.returnWidths, view.returnAmountColumns);
    labels.value("grossSale")->setText(DailySaleSummary::grossSaleText(view.figures));
    labels.value("grossProfit")->setText(DailySaleSummary::grossProfitText(view.figures));
    labels.value("returnSale")->setText(DailySaleSummary::returnSaleText(view.figures));
    labels.value("returnProfit")->setText(DailySaleSummary::returnProfitText(view.figures));
    summary->showFigures(view.figures);
}

void DailySaleSummaryWindow::clearView() {
    DailySaleView empty;
    empty.title = DailySaleSummary::title(period());
    showView(empty);
}

QString DailySaleSummaryWindow::text(const QString& name) const {
    const QLabel* label = labels.value(name);
    return label ? label->text() : QString();
}
