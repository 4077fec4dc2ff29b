#pragma once

#include "books/CustomerDaySummary.h"
#include "data/Database.h"

#include <QDate>
#include <QString>

// The writes that every posting of cash to or from a customer's account shares (a receipt or a
// loan in credit and debt, a payment against a pending bill, the sample shop's receipts): the
// movement row, cash in hand and the account entry, then the account recomputed with today's day
// summary and the customer's balance sheet row taken from the recomputed balance. Run inside the
// caller's WriteTransaction; errors pass to it as SqlError.
class CustomerPosting {
public:
    // Cash received: a `cash` row of its own, kind 4 into cash in hand.
    struct Receipt {
        double amount = 0;
        long long invno = 0; // the bill paid, 0 for money on account
        QString cashDetail;  // cash in hand's line
        QString entryDetail; // the account entry's line
    };

    // The words that begin the entry of goods taken back from a sale and debited to the
    // account: it moves no cash and writes no movement row.
    static constexpr const char* SoldReturnEntry = "Stock Return in invnoice No : ";

    CustomerPosting(const Database& db, long long accno, const QString& name, const QDate& today)
        : database(db), accno(accno), name(name), today(today) {}

    // Cash lent: a `Loan` row, kind 3 out of cash in hand, a credit entry.
    void lend(double amount, const QString& cashDetail, const QString& entryDetail) const;
    void receive(const Receipt& receipt) const;
    // An opening amount (what the customer owed before the shop kept this account): a credit
    // entry without cash, settled into the day summary's loans and the balance sheet.
    // Returns the balance.
    double open(double amount, const QString& entryDetail) const;
    // The account's balance carried over the entries added at its end since its last stored
    // balance (every caller only adds entries); today's day row moved by `movement`
    // with that balance as its Net; the `assets` row set to it when `keepSheetRow`.
    double settle(const CustomerDaySummary::Movement& movement, bool keepSheetRow) const;

private:
    void addEntry(const QString& detail, double credit, double debit) const;

    Database database;
    long long accno;
    QString name;
    QDate today;
};
