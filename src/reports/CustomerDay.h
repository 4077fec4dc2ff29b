#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class Database;

// One customer's purchases of one day, as the "sum up invoice" printouts show them: the lines
// of his sale invoices that still hold goods (what came back taken off), his balance now and
// before that day, and the day's over-all discount.
struct CustomerDay {
    struct Line {
        long long invoice = 0;
        QString item;
        double quantity = 0; // sold less returned
        double tradePrice = 0;
        double tax = 0; // per unit
        double discount = 0;
        double net = 0;
    };

    long long account = 0;
    QString name;
    QString address;
    QString city;
    QDate date;
    QList<Line> lines;
    // Each printed invoice's whole bill: the sum of all its lines' nets, to two decimals.
    QHash<long long, double> invoiceTotals;
    double balance = 0;         // the customer's balance now
    double previousBalance = 0; // after his last account entry before the day
    double specialDiscount = 0; // the day's sale invoices' over-all discounts

    // The day's bill: each invoice's whole bill added once, when its first line prints, and
    // the sum rounded to a whole number (halves to even) after every line.
    double todaysBill() const;
    // The tax of the printed quantities.
    double taxTotal() const;
    // The balance before the day as the printouts show it, a whole number.
    double wholePreviousBalance() const;
    // What the customer owes after the day's bill: the balance before it, the bill, less the
    // over-all discount.
    double netAmount() const { return wholePreviousBalance() + todaysBill() - specialDiscount; }

    // The day of `account`; nothing when he has no line left that day. Errors pass to the
    // caller as SqlError.
    static std::optional<CustomerDay> read(const Database& db, long long account,
                                           const QDate& date);
    // A customer's balance as it stood when `date` began: the balance after his last account
    // entry dated before it, 0 without one.
    static double balanceBefore(const Database& db, long long account, const QDate& date);
};
