#pragma once

#include "books/CounterAccounts.h"
#include "invoicing/InvoiceTotals.h"
#include "invoicing/LoadedInvoice.h"
#include "invoicing/OverallDiscount.h"
#include "invoicing/SheetLine.h"

#include <QDate>
#include <QList>
#include <QString>

// An invoice as the sheet hands it to its save: the header, the completed lines and their
// figures, and what was loaded when it amends a saved invoice. The save reads nothing else,
// so whatever produces a draft (the sheet, the sample shop) saves alike.
struct InvoiceDraft {
    // Accounts 1 to 3 are counter sales; an empty account box is account 1.
    static constexpr long long LastCounterAccount = CounterAccounts::Last;
    static constexpr long long CounterSaleAccount = 1;
    static QString counterSaleName() { return "Counter Sale"; }

    long long number = 0; // the reserved number, or the loaded invoice's
    QDate date;
    bool returnInvoice = false;
    long long account = CounterSaleAccount;
    QString customerName;
    QString address;
    long long form = 0;
    OverallDiscount discount;
    QList<SheetLine> lines;
    InvoiceTotals::Figures figures;
    // The account's balance before this invoice, as the sheet showed it.
    double previousBalance = 0;
    LoadedInvoice loaded;

    bool counterSale() const { return account <= LastCounterAccount; }
    bool amends() const { return loaded.active; }
    // What the customer is billed: the sheet's net amount and, for an amended sale, what
    // came back from it before, which its returns settled and its bill still counts.
    double bill() const { return figures.netAmount + (amends() ? loaded.returnedAmount : 0.0); }
    // The over-all discount of the whole bill, the returned units' share included.
    double billDiscount() const {
        return figures.discount + (amends() ? loaded.returnedShare : 0.0);
    }
};
