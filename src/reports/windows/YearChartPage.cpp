/*
 * Builds the year page: a year combo, a large year label, a bar chart of three series over the
 * months and a read-only table of the same figures under it. Choosing a year in the combo, or a
 * call to `drawOnActivation`, asks YearChart which year to draw. `draw` then reads that year's
 * figures, writes each value into the matching bar and table cell, and rescales the value axis.
 * `sets` keeps the bar sets in the order of `seriesNames`, which is also the table's row order and
 * the series index that `chartValue` switches on. A failed figure read is shown through the
 * session's prompter and leaves the drawing as it was.
 */
#include "reports/windows/YearChartPage.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

// The legend's names and the rows' captions, in the series' order.
const QStringList& seriesNames() {
    static const QStringList names{"Profit", "Expances", "Net Profit"};
    return names;
}

const QStringList& rowCaptions() {
    static const QStringList captions{" Profit", " Expence", " Net Profit"};
    return captions;
}

// Series 0 and 1 read the stored lists directly, and any other index takes `net(month)`; `month`
// runs from 0 to Months-1.
double chartValue(const YearChartFigures& figures, int series, int month) {
    switch (series) {
    case 0:
        return figures.profit[month];
    case 1:
        return figures.expenses[month];
    default:
        return figures.net(month);
    }
}

} // namespace

YearChartPage::YearChartPage(Session& session, QWidget* parent)
    : QWidget(parent), session(session), logic(session) {
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* yearCaption = new QLabel("Select  Year", this);
    years = new QComboBox(this);
    years->setObjectName("years");
    years->setMinimumContentsLength(8);
    yearCaption->setBuddy(years);
    yearLabel = new QLabel(this);
    yearLabel->setObjectName("shownYear");
    QFont large = yearLabel->font();
    large.setPointSize(28);
    large.setBold(true);
    yearLabel->setFont(large);
    auto* reportButton = new QPushButton("Show Year &Report", this);
    top->addWidget(yearCaption);
    top->addWidget(years);
    top->addSpacing(40);
    top->addWidget(yearLabel);
    top->addStretch(1);
    top->addWidget(reportButton);
    column->addLayout(top);
    column->addWidget(buildChart(), 1);

    // One row per caption (three) and one column per month, so row `series` and column `month` in
    // `draw` address one figure.
    figures =
        new QTableWidget(static_cast<int>(rowCaptions().size()), YearChartFigures::Months, this);
    figures->setObjectName("figureRows");
    figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    figures->setHorizontalHeaderLabels(YearChart::monthNames());
    figures->setVerticalHeaderLabels(rowCaptions());
    figures->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    figures->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With the scroll bars off, AdjustToContents and a Maximum vertical policy keep the table at
    // the height of its rows, and the chart takes the layout's stretch.
    figures->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    figures->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    figures->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    figures->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(figures);

    connect(reportButton, &QPushButton::clicked, this, &YearChartPage::yearReportChosen);
    // `fillYears` blocks this signal, so refilling the list draws nothing by itself. An index of
    // -1 (an empty list) draws nothing either.
    connect(years, &QComboBox::currentIndexChanged, this, [this] {
        if (const std::optional<int> year = chosenYear())
            draw(logic.yearOnChoice(*year));
    });

    // Runs before `fillYears`, so the years are listed from data read after the refresh.
    logic.refreshMonth();
    fillYears();
}

QWidget* YearChartPage::buildChart() {
    auto* series = new QBarSeries;
    for (const QString& name : seriesNames()) {
        auto* set = new QBarSet(name);
        // Each set starts with one zero per month, so `draw` can replace values by month index
        // instead of appending.
        for (int month = 0; month < YearChartFigures::Months; ++month)
            set->append(0.0);
        series->append(set);
        sets << set;
    }
    yearChart = new QChart;
    yearChart->addSeries(series);
    auto* months = new QBarCategoryAxis;
    months->append(YearChart::monthNames());
    yearChart->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    auto* amounts = new QValueAxis;
    // The axis labels show whole amounts, with no decimals.
    amounts->setLabelFormat("%.0f");
    yearChart->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);
    yearChart->legend()->setVisible(true);
    yearChart->legend()->setAlignment(Qt::AlignTop);
    // Without animation, a new year's bars appear at once on every redraw.
    yearChart->setAnimationOptions(QChart::NoAnimation);
    view = new QChartView(yearChart, this);
    view->setObjectName("yearChart");
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(240);
    return view;
}

void YearChartPage::fillYears() {
    QList<int> found;
    try {
        // If the read fails, `found` stays empty, so the combo is cleared and nothing is selected.
        found = logic.years();
    } catch (const SqlError& error) {
        session.prompter().inform("The years of the year report could not be read: " +
                                      FailureCause::of(error),
                                  "Daily Report", Prompter::Icon::Warning);
    }
    // The blocker stops `clear`, `addItem` and `setCurrentIndex` from firing
    // `currentIndexChanged`, so filling the list never triggers a drawing.
    const QSignalBlocker quiet(years);
    years->clear();
    for (int year : found)
        years->addItem(QString::number(year), year);
    // Selects the last year listed; three years give index 2. With no years, count-1 is -1 and
    // nothing is selected.
    years->setCurrentIndex(years->count() - 1);
}

std::optional<int> YearChartPage::chosenYear() const {
    if (years->currentIndex() < 0)
        return std::nullopt;
    // The year comes from the item data that `fillYears` stored, not from the item text.
    return years->currentData().toInt();
}

void YearChartPage::drawOnActivation() {
    draw(logic.yearOnActivation(chosenYear()));
}

void YearChartPage::draw(int year) {
    YearChartFigures read;
    try {
        read = logic.figures(year);
    } catch (const SqlError& error) {
        session.prompter().inform("The figures of " + QString::number(year) +
                                      " could not be read: " + FailureCause::of(error),
                                  "Daily Report", Prompter::Icon::Warning);
        return;
    }
    // `shown` is replaced only after a successful read, so `shownYear` and `shownFigures` always
    // match the bars on screen.
    shown = read;
    yearLabel->setText(QString::number(year));
    // Both bounds start at 0, so the range always includes 0, even when every figure is positive
    // or every figure is negative.
    double low = 0;
    double high = 0;
    for (int series = 0; series < sets.size(); ++series) {
        for (int month = 0; month < YearChartFigures::Months; ++month) {
            const double value = chartValue(shown, series, month);
            sets[series]->replace(month, value);
            low = std::min(low, value);
            high = std::max(high, value);
            // Every drawing gives each cell a new item; `setItem` deletes the item it replaces.
            auto* item = new QTableWidgetItem(YearChart::figureText(value));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            figures->setItem(series, month, item);
        }
    }
    // The scale follows the figures, 0 always on it; a year without figures still has one.
    for (QAbstractAxis* axis : yearChart->axes(Qt::Vertical)) {
        // Only the value axis is rescaled; the month axis keeps its categories.
        if (auto* amounts = qobject_cast<QValueAxis*>(axis)) {
            // Figures from -200 to 900 give the range -200..900. A year of all zeros has low ==
            // high == 0 and gets 0..1.
            amounts->setRange(low, high > low ? high : low + 1);
            // Rounds the bounds outward to even tick steps, so the axis can reach past `low` and
            // `high`.
            amounts->applyNiceNumbers();
        }
    }
}
