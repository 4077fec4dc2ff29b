#include "printing/ReportPeriod.h"

ReportPeriod ReportPeriod::today(const QDate& today) {
    return {Kind::Today, today, today};
}

ReportPeriod ReportPeriod::thisMonth(const QDate& today) {
    // Up to today: the days still to come hold nothing, and a heading must not promise them.
    return {Kind::ThisMonth, QDate(today.year(), today.month(), 1), today};
}

ReportPeriod ReportPeriod::range(const QDate& from, const QDate& to) {
    return {Kind::Range, from, to};
}

QString ReportPeriod::fromText() const {
    return from.toString(Qt::ISODate);
}

QString ReportPeriod::toText() const {
    return to.toString(Qt::ISODate);
}

QString ReportPeriod::endText() const {
    return to.addDays(1).toString(Qt::ISODate);
}
