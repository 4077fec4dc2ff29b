/*
 * Builds the report descriptions for expenses: one SQL statement per view kind, a title per kind,
 * a grid and a printout that select the same columns, and the total line shown under the grid. The
 * statement and title are stored as lambdas that rebuild an ExpenseView from the parameters on
 * each run. The view passed in only supplies the defaults, so each run reflects the parameters it
 * is given.
 */
#include "accounts/ExpenseReports.h"

#include "base/FormatPattern.h"
#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "layouts/ExpenseReportLayout.h"
#include "printing/ReportBinding.h"

#include <QLocale>

namespace {

// dat is selected as Dated so that both column lists bind to the field name Dated.
constexpr const char* ExpenseColumns =
    "select SNo, Code, Expression, dat as Dated, Detail, Amount from exp";
// rowid breaks ties between equal serials, which keeps the row order stable.
constexpr const char* InSerialOrder = " order by SNo, rowid";

QString expenseDayText(const QDate& date) {
    return FormatPattern::apply(date, "dd - mmm - yyyy");
}

// Always uses English month names, whatever the system locale. Example: a date in March 2026 gives
// "March 2026".
QString expenseMonthText(const QDate& date) {
    return QLocale(QLocale::English).standaloneMonthName(date.month()) + " " +
           QString::number(date.year());
}

// Finds the Amount column by its field name, not by position, and returns -1 when no column has
// that name.
int amountColumn(const ReportResult& rows) {
    for (int column = 0; column < rows.columns.size(); ++column)
        if (rows.columns[column].field == QLatin1String("Amount"))
            return column;
    return -1;
}

} // namespace

ReportStatement ExpenseReports::statement(const ExpenseView& view) {
    using Kind = ExpenseView::Kind;
    // All and Head return their statements directly. Every dated kind falls through to the shared
    // range below.
    switch (view.kind) {
    case Kind::All:
        return {QString(ExpenseColumns) + InSerialOrder, {}};
    case Kind::Head:
        return {QString(ExpenseColumns) + " where Code=?" + InSerialOrder, {view.code}};
    case Kind::Date:
    case Kind::ThisMonth:
    case Kind::Month:
    case Kind::Year:
        // Example: Month for March 2026 binds 1 March and 1 April, and dat< leaves April out, so
        // adding one day to `to` keeps the last day in. A Date view binds the day itself and the
        // day after.
        break;
    }
    // A period as a range of days, never month() or year() of each row, so the date index
    // finds its rows and a month is the month of its own year only.
    return {QString(ExpenseColumns) + " where dat>=? and dat<?" + InSerialOrder,
            {IsoDateText::of(view.from), IsoDateText::of(view.to.addDays(1))}};
}

QString ExpenseReports::title(const ExpenseView& view) {
    using Kind = ExpenseView::Kind;
    // Date and Month build their text from `from` only, and ThisMonth names the month that `from`
    // falls in.
    switch (view.kind) {
    case Kind::Date:
        return "Expenses of " + expenseDayText(view.from);
    case Kind::All:
        return QStringLiteral("All Expenses");
    case Kind::ThisMonth:
        return "Expenses This month (" + expenseMonthText(view.from) + ")";
    case Kind::Head:
        return "Expenses of Code " + QString::number(view.code);
    case Kind::Month:
        return "Expenses of " + expenseMonthText(view.from);
    case Kind::Year:
        return "Expenses of " + QString::number(view.from.year());
    }
    // Reached only for a value outside the enum, such as a choice number cast back from
    // parameters.
    return {};
}

ReportDescription ExpenseReports::grid(const ExpenseView& view) {
    ReportDescription made;
    made.name = QStringLiteral("Expenses");
    made.title = [](const ReportParameters& p) { return title(ExpenseView::of(p)); };
    // The defaults hold the view as it was at creation. The lambdas read the view back from
    // whichever parameters the report runs with.
    made.defaults = view.parameters();
    made.columns = {
        ReportColumn::number("SNo", "SNo", 700),
        ReportColumn::number("Code", "Code", 700),
        ReportColumn::text("Expression", "Expression", 2400),
        ReportColumn::date("Dated", "Dated", 1800, "dd - mmm - yyyy"),
        ReportColumn::text("Detail", "Detail", 3200),
        ReportColumn::money("Amount", "Amount", 1400, true),
    };
    made.statement = [](const ReportParameters& p) { return statement(ExpenseView::of(p)); };
    return made;
}

ReportDescription ExpenseReports::printout(const ExpenseView& view) {
    ReportDescription made;
    made.name = ExpenseReportLayout::Name;
    made.title = [](const ReportParameters&) { return QString(ExpenseReportLayout::Title); };
    made.defaults = view.parameters();
    // Bound by name: each heading prints its own column.
    made.columns = {
        ReportColumn::number("SNO", "SNo", 700),
        ReportColumn::number("CODE", "Code", 700),
        ReportColumn::date("DATE", "Dated", 1700, "dd - mmm - yyyy"),
        ReportColumn::text("NAME", "Expression", 2300),
        ReportColumn::text("DETAILS", "Detail", 3400),
        ReportColumn::money("AMOUNT", "Amount", 1600, true),
    };
    made.statement = [](const ReportParameters& p) { return statement(ExpenseView::of(p)); };
    // A fresh layout is built on each run and its headings are set from the database by name. The
    // parameters and the result rows are ignored.
    made.layout = [](const Database& db, const ReportParameters&, const ReportResult&) {
        ReportLayout layout = ExpenseReportLayout::make();
        ReportBinding::setReportHeadingsByName(layout, db);
        return layout;
    };
    return made;
}

QString ExpenseReports::totalLine(const ReportResult& rows) {
    const int column = amountColumn(rows);
    // When there is no Amount column the total is 0, and the line still reads "Total : " followed
    // by two decimals.
    const double total = column < 0 ? 0.0 : rows.totals.value(column);
    return "Total : " + Rounding::formatted(total, 2);
}
