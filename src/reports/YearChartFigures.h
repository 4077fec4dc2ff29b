#pragma once

#include <array>

// One year of the daily report's chart: each month's profit (the year report's live and
// closed profit), its expenses, and the net profit between them. Months count from 0.
struct YearChartFigures {
    static constexpr int Months = 12;

    int year = 0;
    std::array<double, Months> profit{};
    std::array<double, Months> expenses{};

    double net(int month) const { return profit[month] - expenses[month]; }
};
