#pragma once

#include "data/GridContent.h"
#include "reports/OpenBalance.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class Database;
class Session;

// The daily invoicing record of one date: the customers who bought that day ("Invoice Rec")
// with the total of their bills, or the customers with an open balance who did not
// ("Prev Balance"). Only sale invoices count as buying; the buyers are excluded by a
// subquery, with the day's bounds as bound values. Errors pass to the caller as SqlError.
class InvoiceRecord {
public:
    // Owing more than this is an open balance.
    static constexpr double OpenBalanceAbove = 5;

    explicit InvoiceRecord(Session& session) : session(session) {}

    // One row per customer who bought on the date (account, name, city, the nets' sum),
    // with the serial column the grid hides.
    GridContent buyers(const QDate& date) const;
    // The total line: the sum of the same sale invoices' lines.
    QString dayTotal(const QDate& date) const;
    bool anyBuyer(const QDate& date) const;
    // "Prev Balance": account, name, address and balance of each customer owing more than 5
    // who did not buy on the date. Nothing when nobody bought that day.
    std::optional<GridContent> openBalanceList(const QDate& date) const;
    // The same customers, for the printouts; nothing when nobody bought that day.
    std::optional<QList<OpenBalance>> openBalances(const QDate& date) const;

    // The grids' column widths in twips, the serial column hidden.
    static QList<int> buyerWidths() { return {0, 1000, 2500, 3500, 2500}; }
    static QList<int> openBalanceWidths() { return {0, 500, 2500, 3500, 1200}; }

    // The customers owing more than 5 who did not buy on a day, as `columns` of `Customer`
    // in account order; bound to `dayValues`.
    static QString openBalanceSql(const QString& columns);
    // A day as the bounds of its dates: itself and the day after.
    static QVariantList dayValues(const QDate& date);

private:
    Session& session;
};
