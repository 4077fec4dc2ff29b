#pragma once

#include "reports/YearChart.h"

#include <QWidget>

class QBarSet;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QTableWidget;
class Session;

// The "&Profit Details" tab: "Select  Year", the year shown large, the chart of the year's
// twelve months (profit, expenses and net profit), under it their figures as whole numbers,
// and "Show Year &Report". The figures are `YearChart`'s; the page draws them.
class YearChartPage : public QWidget {
    Q_OBJECT

public:
    // Opening refreshes this month's row of the year report, then lists the years and chooses
    // the last.
    explicit YearChartPage(Session& session, QWidget* parent = nullptr);

    // The window became active: the current year the first time, the chosen year after.
    void drawOnActivation();

    QComboBox* yearList() const { return years; }
    QChart* chart() const { return yearChart; }
    QChartView* chartView() const { return view; }
    QTableWidget* figureRows() const { return figures; }
    // The year drawn, 0 before the first drawing.
    int shownYear() const { return shown.year; }
    const YearChartFigures& shownFigures() const { return shown; }

Q_SIGNALS:
    void yearReportChosen();

private:
    QWidget* buildChart();
    void fillYears();
    std::optional<int> chosenYear() const;
    void draw(int year);

    Session& session;
    YearChart logic;
    YearChartFigures shown;
    QComboBox* years = nullptr;
    QLabel* yearLabel = nullptr;
    QChart* yearChart = nullptr;
    QChartView* view = nullptr;
    QList<QBarSet*> sets;
    QTableWidget* figures = nullptr;
};
