/*
 * Builds the expenditure tab's profit panel values from YearRep income and `exp` expenses.
 * `currentMonth` makes the panel shown at opening, and `forView` derives one for a chosen view,
 * reusing the shown panel for day and head views. The text methods format the figures with a
 * whole-number pattern or a two-decimal one.
 */
#include "accounts/ProfitPanel.h"

#include "accounts/ExpenseView.h"
#include "base/FormatPattern.h"
#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "data/Database.h"

#include <QLocale>

namespace {

// The year report's rows written by the month routine leave `cprofit` empty: each part
// counts as 0 rather than emptying the sum.
constexpr const char* ProfitOfRow = "(coalesce(Profit, 0) + coalesce(cprofit, 0))";

// Month names are always in English, whatever the system locale is.
QString profitMonthName(int month) {
    return QLocale(QLocale::English).standaloneMonthName(month);
}

double figureOrZero(const QVariant& value) {
    return value.isNull() ? 0.0 : value.toDouble();
}

// The expenses of a period, by its days: the date index finds them, and a date stored with a
// time still falls on its day.
double expensesBetween(const Database& db, const QDate& from, const QDate& to) {
    // `to` is inclusive: the bound is the day after it, so a period ending on the 31st matches
    // every `dat` text before the next day begins, including one stored with a time.
    return figureOrZero(db.value("select sum(Amount) from exp where dat>=? and dat<?",
                                 {IsoDateText::of(from), IsoDateText::of(to.addDays(1))}));
}

// A month's income: its first row of the year report.
double monthIncome(const Database& db, const QDate& month) {
    // Only the month's first row by rowid counts; any further rows for the same month are ignored.
    return figureOrZero(
        db.value(QString("select %1 from YearRep where mont=? and Yr=? order by rowid "
                         "limit 1")
                     .arg(QLatin1String(ProfitOfRow)),
                 {month.month(), month.year()}));
}

// Any nonzero `decimals` gives two places; 0 gives a whole number.
QString panelFigure(double value, int decimals) {
    return FormatPattern::apply(value,
                                decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.00"));
}

} // namespace

QString ProfitPanel::incomeText() const {
    return panelFigure(income, decimals);
}

QString ProfitPanel::expensesText() const {
    return panelFigure(expenses, decimals);
}

QString ProfitPanel::netText() const {
    return panelFigure(net(), decimals);
}

// Unlike the month views, this uses only `Profit`, not `cprofit`, and does not round the income;
// zero rows or several rows for the month give 0.
ProfitPanel ProfitPanel::currentMonth(const Database& db, const QDate& today) {
    ProfitPanel panel;
    panel.shown = true;
    panel.caption = QStringLiteral("THIS MONTH");
    panel.heading = profitMonthName(today.month()) + "  " + QString::number(today.year());
    panel.decimals = 2;
    const QList<QVariantList> rows =
        db.rows("select Profit from YearRep where mont=? and Yr=?", {today.month(), today.year()});
    panel.income = rows.size() == 1 ? figureOrZero(rows.first().value(0)) : 0.0;
    const ExpenseView month = ExpenseView::thisMonth(today);
    panel.expenses = expensesBetween(db, month.from, month.to);
    return panel;
}

// Day and head views start from a copy of the shown panel. Every other view starts from an empty
// panel, so its decimals are 0.
ProfitPanel ProfitPanel::forView(const Database& db, const ExpenseView& view,
                                 const ProfitPanel& shown) {
    using Kind = ExpenseView::Kind;
    ProfitPanel panel;
    switch (view.kind) {
    case Kind::Date:
        panel = shown;
        panel.shown = false;
        return panel;
    case Kind::Head:
        panel = shown;
        panel.shown = false;
        panel.caption = QStringLiteral("This Code");
        panel.decimals = 0;
        // A head's expenses are its code's total over all dates; the income and heading stay as
        // they were.
        panel.expenses =
            figureOrZero(db.value("select sum(Amount) from exp where Code=?", {view.code}));
        return panel;
    case Kind::All:
        panel.caption = QStringLiteral("This code");
        panel.heading = QStringLiteral("Total Since Start");
        panel.income = figureOrZero(
            db.value(QString("select sum(%1) from YearRep").arg(QLatin1String(ProfitOfRow))));
        panel.expenses = figureOrZero(db.value("select sum(Amount) from exp"));
        break;
    case Kind::ThisMonth:
        panel.caption = QStringLiteral("This code");
        panel.heading = QStringLiteral("This month");
        panel.income = monthIncome(db, view.from);
        panel.expenses = expensesBetween(db, view.from, view.to);
        break;
    case Kind::Month:
        panel.caption = QStringLiteral("This Month");
        panel.heading =
            profitMonthName(view.from.month()) + " ,  " + QString::number(view.from.year());
        panel.income = monthIncome(db, view.from);
        panel.expenses = expensesBetween(db, view.from, view.to);
        break;
    case Kind::Year:
        panel.caption = QStringLiteral("This Year");
        panel.heading = "Year :  " + QString::number(view.from.year());
        panel.income = figureOrZero(db.value(
            QString("select sum(%1) from YearRep where Yr=?").arg(QLatin1String(ProfitOfRow)),
            {view.from.year()}));
        panel.expenses = expensesBetween(db, view.from, view.to);
        break;
    }
    // Only the All, month and year views reach here; their income is rounded, while their expenses
    // are left as they are.
    panel.shown = true;
    panel.income = Rounding::rounded(panel.income);
    return panel;
}
