#include "printing/ReportPeriod.h"

ReportPeriod ReportPeriod::today(const QDate& today) {
    return {Kind::Today, today, today};
}

ReportPeriod ReportPeriod::thisMonth(const QDate& today) {
    const QDate first(today.year(), today.month(), 1);
    return {Kind::ThisMonth, first, first.addMonths(1).addDays(-1)};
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
