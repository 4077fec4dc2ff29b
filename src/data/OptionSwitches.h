#pragma once

#include "data/OptionSwitch.h"

#include <QList>

class Session;

// The option switches of the main window: which item each stored value checks, and what
// choosing an item writes. Discount Print keeps its choice in a row of its own (76).
class OptionSwitches {
public:
    enum Id {
        ScreenHeadings,
        DoubleEntries,
        BonusTransaction,
        DataCheckingAndBackup,
        InvoiceHeadings,
        Warranty,
        StockAdditionForm,
        DailyProfit,
        NegativeStock,
        AccountsInvoiceSale,
        PreviousRef,
        DiscountOnInvoice,
        DiscountPrint,
        InvoicePrinting,
        PrintLocation,
        PageSize,
        Count
    };
    static constexpr int DiscountPrintRow = 76;

    explicit OptionSwitches(Session& session);

    static const OptionSwitch& definition(Id id);

    // The item that the stored value checks.
    int checkedItem(Id id) const;
    // Writes the item's value where the switch keeps it.
    void choose(Id id, int item) const;

    // The "Page Size" items serve the two page printing modes only.
    static bool pageSizeEnabled(int invoicePrintingItem);

private:
    QString storedValue(const OptionSwitch& option) const;

    Session& session;
};
