#pragma once

#include <QString>
#include <QStringList>

// One thing a report asks for before it reads, as its parameter bar shows it.
struct ReportAsk {
    enum class Kind {
        Period,    // "&Today", "This &Month" or "Date &wise" with From and To
        DateRange, // From and To
        Choice,    // one of `choices` (ReportParameters::choice is its index)
        Pick,      // an entry of `listSql`'s rows (code, name), typed or chosen
    };

    Kind kind = Kind::Period;
    QString caption;
    QStringList choices;
    QString listSql;

    static ReportAsk period() { return {Kind::Period, {}, {}, {}}; }
    static ReportAsk dateRange() { return {Kind::DateRange, {}, {}, {}}; }
    static ReportAsk choice(QString caption, QStringList choices) {
        return {Kind::Choice, std::move(caption), std::move(choices), {}};
    }
    static ReportAsk pick(QString caption, QString listSql) {
        return {Kind::Pick, std::move(caption), {}, std::move(listSql)};
    }
};
