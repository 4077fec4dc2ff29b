#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>
#include <optional>

// Each salesman's sale per day (`salemansale`) and its running total.
class SalesmanTotals {
public:
    explicit SalesmanTotals(const Database& db) : database(db) {}

    // Recomputes the running totals (whole numbers) of one salesman in date order.
    // Returns the day's sale of `today` as the invoice window shows it ("0" format),
    // when the salesman has a row for that day. Failures leave the totals as they were.
    std::optional<QString> recalcSalesmanTotals(long long sid, const QDate& today) const;
    // The same from the day `from` onward, carrying the stored total of the day before;
    // the whole list when that total was never stored.
    std::optional<QString> recalcSalesmanTotalsFrom(long long sid, const QDate& from,
                                                    const QDate& today) const;

private:
    Database database;
};
