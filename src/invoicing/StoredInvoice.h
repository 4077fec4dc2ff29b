#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;

// A saved invoice as its rows keep it: the header (`invpar`), the lines (`invoice`), the
// customer and the figures. Every printout of an invoice starts from it (the sheet's after
// a save, the remote queue's, a reprint), so an invoice prints the same wherever it is
// printed from; and the sheet loads it from here to amend it.
struct StoredInvoice {
    struct Line {
        QString code;
        QString name;
        int quantity = 0; // what is left of it; a return invoice's lines what came back
        double price = 0;
        double discount = 0; // percent
        double tax = 0;      // per unit
        double net = 0;
        double retail = 0;
        // As the row keeps them, for an amendment to write the line again.
        int returned = 0;
        int nbr = 0;
        double profit = 0;
        double share = 0;    // `sepd`, the line's share of the over-all discount
        double unitCost = 0; // `per`
        // What the returned units still count in the row's `totsal` and `totprof`.
        double returnedSale = 0;
        double returnedProfit = 0;
    };

    long long number = 0;
    QDate date;
    long long account = 0;
    QString name;    // as the header keeps it
    QString address; // the customer's; empty without a customer row
    QString city;
    QString headerAddress; // as the header keeps it
    // The over-all discount as typed: percent (`d4`) and amount (`d5`).
    QString percentText;
    QString amountText;
    QList<Line> lines;

    double gross = 0;           // the lines' nets
    double overallDiscount = 0; // `DSC`
    // The account's balance before this invoice, from its line in the customer's ledger;
    // 0 for a counter sale and a return.
    double previousBalance = 0;
    // What the cash book holds for the sale (its rows of kind 1): all of a paid bill, what
    // "Save This" recorded, nothing for a bill on credit.
    double received = 0;
    // Goods that came back from the sale later (the invoice view's returns), as their
    // return rows settled them: the money, and the over-all discount that went with them.
    // The lines above are what is left; the bill was for both.
    double returnedAmount = 0;
    double returnedShare = 0;

    // The over-all discount of what is left, as the invoice view shows it: goods that came
    // back took their share with them.
    double discountLeft() const;
    double net() const { return gross - discountLeft(); }

    // Nothing when the invoice has no header. Throws SqlError when any of its rows cannot
    // be read: an invoice is printed whole or not at all.
    static std::optional<StoredInvoice> read(const Database& db, long long number);
    // The lines alone, as `read` takes them, in their order; the invoice view reads a
    // sale's lines even when its header is missing.
    static QList<Line> readLines(const Database& db, long long number);
};
