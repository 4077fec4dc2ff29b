/*
 * Reads four main-window switches into a SheetOptions on each call; an SqlError leaves the switch
 * that failed and any after it at false, while those already read keep their values.
 */
#include "invoicing/SheetOptions.h"

#include "data/OptionSwitches.h"
#include "data/SqlError.h"

SheetOptions SheetOptions::read(Session& session) {
    using Id = OptionSwitches::Id;
    const OptionSwitches switches(session);
    SheetOptions options;
    // Only SqlError is caught; any other exception passes to the caller.
    try {
        options.doubleEntriesAllowed = switches.isOn(Id::DoubleEntries);
        options.profitShown = switches.isOn(Id::DailyProfit);
        options.directInvoicing = switches.isOn(Id::NegativeStock);
        options.discountFromData = switches.isOn(Id::DiscountOnInvoice);
    } catch (const SqlError&) {
    }
    return options;
}
