#pragma once

#include <QDate>

// The days whose numbers the list shows: one day (the picker's, today or the chosen day), or
// "From Date to Date", which the printout heads as a period even when both are one day.
struct NumberIssuePeriod {
    QDate from;
    QDate to;
    bool range = false;

    static NumberIssuePeriod day(const QDate& date) { return {date, date, false}; }
    static NumberIssuePeriod between(const QDate& from, const QDate& to) {
        return {from, to, true};
    }
};
