#pragma once

#include "data/OptionSwitch.h"

#include <QList>

class Session;

// The option switches of the main window: which item each stored value checks, and what
// choosing an item writes. The one way to read a stored switch; Print Location is kept in a
// file of the machine folder, the others in their settings rows (SettingsRow).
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
    // The item of "Print Location" that sends direct printing to the print queue.
    static constexpr int RemotePrinterItem = 1;

    explicit OptionSwitches(Session& session);

    static const OptionSwitch& definition(Id id);

    // The item that the stored value checks.
    int checkedItem(Id id) const;
    // The first item is checked: "Print", "Show", "&Allow", "Local Printer", ...
    bool isOn(Id id) const { return checkedItem(id) == 0; }
    // Writes the item's value where the switch keeps it.
    void choose(Id id, int item) const;

    // The "Page Size" items serve the two page printing modes only.
    static bool pageSizeEnabled(int invoicePrintingItem);

private:
    QString storedValue(const OptionSwitch& option) const;

    Session& session;
};
