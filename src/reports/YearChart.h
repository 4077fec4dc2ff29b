#pragma once

#include "reports/YearChartFigures.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Session;

// The daily report's year chart: the years the year report holds, a year's figures by month,
// and which year a drawing shows (the current year the first time the window is drawn, the
// year chosen in the list after that).
class YearChart {
public:
    explicit YearChart(Session& session);

    // Refreshes this month's row of the year report, as the window's opening does; never on
    // an old closing's data. A failure is said once; the window opens all the same.
    void refreshMonth() const;
    // The years of the year report, oldest first. Errors pass to the caller as SqlError.
    QList<int> years() const;
    // Each month's profit and expenses of `year`; a month without figures counts 0. One
    // statement reads both. Errors pass to the caller as SqlError.
    YearChartFigures figures(int year) const;
    // The year a drawing on the window's activation shows: the current year the first time,
    // the year chosen in the list after that.
    int yearOnActivation(std::optional<int> chosen);
    // A year chosen in the list is drawn at once.
    int yearOnChoice(int chosen);

    // The months' short names, January first ("Jan").
    static QStringList monthNames();
    // A figure as the rows under the chart show it: a whole number.
    static QString figureText(double value);

private:
    Session& session;
    bool drawnOnce = false;
};
