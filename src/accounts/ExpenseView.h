#pragma once

#include "printing/ReportParameters.h"

#include <QDate>
#include <QString>
#include <optional>

// Which expenses the expenditure tab lists: one day's ("Date"), all, this month's, one
// head's (the "Code" list), a month's of a year or a year's. Every period is a range of
// dates, so the date index finds its rows and a month is always the month of its year.
struct ExpenseView {
    enum class Kind { Date, All, ThisMonth, Head, Month, Year };

    Kind kind = Kind::All;
    QDate from; // the period's first day; unused by All and Head
    QDate to;   // its last day
    long long code = 0;

    static ExpenseView onDate(const QDate& day);
    static ExpenseView all();
    static ExpenseView thisMonth(const QDate& today);
    static ExpenseView head(long long code);
    static ExpenseView month(int year, int month);
    static ExpenseView year(int year);

    // An entry of the head list: "All", "This month", or a head ("12    Rent") by the number
    // it starts with (0 when it starts with none).
    static ExpenseView ofHeadEntry(const QString& entry, const QDate& today);
    // An entry of the month list ("March ,  2026"); none when it names no month.
    static std::optional<ExpenseView> ofMonthEntry(const QString& entry);
    // The number a head entry starts with, 0 when none.
    static long long leadingNumber(const QString& entry);

    // Chosen from the head list ("Code"): what "REPORT" prints.
    bool fromHeadList() const {
        return kind == Kind::All || kind == Kind::ThisMonth || kind == Kind::Head;
    }

    // As report parameters (the kind as the choice), and back.
    ReportParameters parameters() const;
    static ExpenseView of(const ReportParameters& parameters);

    bool operator==(const ExpenseView&) const = default;
};
