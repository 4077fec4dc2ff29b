#pragma once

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
    static constexpr long long LastCounterAccount = 3;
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
};
