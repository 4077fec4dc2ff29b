#pragma once

#include <QString>

class Database;
struct ExpenseView;
class QDate;

// The expenditure tab's profit panel: its caption, its heading and the income, expenses and
// net profit of the view chosen. Income is the year report's profit of the period; a missing
// figure, or a missing part of one, counts as 0.
struct ProfitPanel {
    bool shown = false;
    QString caption;
    QString heading;
    double income = 0;
    double expenses = 0;
    int decimals = 0; // the views show whole numbers, the current month two decimals

    double net() const { return income - expenses; }
    QString incomeText() const;
    QString expensesText() const;
    QString netText() const;

    // The current month, at opening and after each save: the month's `Profit` when the year
    // report holds exactly one row of it (else 0), and the month's expenses.
    static ProfitPanel currentMonth(const Database& db, const QDate& today);
    // The panel for a view: "All", "This month", a month and a year show their figures (the
    // income taken to a whole number); a head keeps the income shown and hides the panel with
    // its expenses; a day only hides it. Errors pass to the caller as SqlError.
    static ProfitPanel forView(const Database& db, const ExpenseView& view,
                               const ProfitPanel& shown);

    bool operator==(const ProfitPanel&) const = default;
};
