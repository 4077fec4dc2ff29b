/*
 * Describes a cash report whose title and SQL are built from the run's parameters, with the two
 * asks supplying the period and kind. `fill` writes rows into CashinHand with SNO counting up from
 * 1, so the statement's `order by sno` returns them in list order. `march` gives one row before
 * March, the first and last days, and one row after, so a March period tests both inclusive
 * bounds.
 */
#pragma once

#include "TestWorkstation.h"

#include "data/Database.h"
#include "printing/ReportDescription.h"

// A small report over the cash book for the report core's tests: the rows of a period, by
// kind, with the money in and out totalled.
namespace cashrows {

inline ReportDescription description() {
    ReportDescription report;
    report.name = "CashRows";
    report.title = [](const ReportParameters& p) {
        return QString("Cash rows %1 to %2").arg(p.period.fromText(), p.period.toText());
    };
    report.asks = {ReportAsk::period(), ReportAsk::choice("Kind", {"All", "In"})};
    report.columns = {
        ReportColumn::date("Date", "dat", 1200),
        ReportColumn::text("Details", "Detail", 3500),
        ReportColumn::money("Amount In", "inc", 1500, true),
        ReportColumn::money("Amount Out", "out", 1500, true),
    };
    report.statement = [](const ReportParameters& p) {
        ReportStatement made;
        // Both bounds are inclusive. If the period texts are 2026-03-01 and 2026-03-31, three of
        // `march`'s rows are selected.
        made.sql = "select dat, Detail, inc, out from CashinHand where dat >= ? and dat <= ?";
        made.values = {p.period.fromText(), p.period.toText()};
        // Choice 1 is "In". A null `inc`, as in "Paid to party", fails `> 0` in SQL, so that row
        // drops while the 0.1 row stays.
        if (p.choice == 1)
            made.sql += " and inc > 0";
        made.sql += " order by sno";
        return made;
    };
    return report;
}

struct Row {
    QString date;
    QString detail;
    QVariant in;
    QVariant out;
};

inline void fill(const Database& db, const QList<Row>& rows) {
    // `++sno` numbers the first row 1, and each row takes the next number in list order.
    long long sno = 0;
    for (const Row& row : rows)
        db.run("insert into CashinHand (SNO, Loc, Detail, Inv_Card, dat, INC, Out, Bal) "
               "values (?, 1, ?, 0, ?, ?, ?, 0)",
               {++sno, row.detail, row.date, row.in, row.out});
}

inline QList<Row> march() {
    return {
        {"2026-02-28", "Before the month", 100.0, 0.0},
        {"2026-03-01", "Sale, \"cash\"", 1234567.5, 0.0},
        {"2026-03-02", "Paid to party", QVariant(), 250.25},
        {"2026-03-31", "Last day", 0.1, 0.2},
        {"2026-04-01", "Next month", 7.0, 0.0},
    };
}

} // namespace cashrows
