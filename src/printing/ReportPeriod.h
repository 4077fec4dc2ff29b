#pragma once

#include <QDate>
#include <QString>

// The days a report covers, and how they were chosen: the titles say "Today" or "This month"
// where the window chose so. Every period is a range of dates, both ends included.
struct ReportPeriod {
    enum class Kind { Today, ThisMonth, Range };

    Kind kind = Kind::Range;
    QDate from;
    QDate to;

    static ReportPeriod today(const QDate& today);
    // The month of `today`, from its first day to today.
    static ReportPeriod thisMonth(const QDate& today);
    static ReportPeriod range(const QDate& from, const QDate& to);

    // The bounds as the stored dates read (yyyy-MM-dd), for bound values.
    QString fromText() const;
    QString toText() const;
    // The day after the last, for `dat < ?`: a date stored with a time still falls on its day.
    QString endText() const;
    bool operator==(const ReportPeriod&) const = default;
};
