/*
 * Links each switch of the Options menu to where its value is stored. A fixed table, indexed by
 * Id, gives each switch's captions, values, settings row and fallback item. checkedItem reads that
 * table and choose writes through it. Print Location is kept in a file of the machine folder and
 * in the session's kept remotePrinter flag. Every other switch goes through SettingsStore on the
 * session's database.
 */
#include "data/OptionSwitches.h"

#include "base/MachineFolder.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"

#include <array>

namespace {

using Store = OptionSwitch::Store;
namespace Row = SettingsRow;

const std::array<OptionSwitch, OptionSwitches::Count>& definitions() {
    // Entries must follow the order of Id, because definition() indexes by Id. Each entry gives
    // menu, captions, values, row, otherwiseItem and store, in that order. The array holds Count
    // entries, so a table longer than the enum does not compile.
    static const std::array<OptionSwitch, OptionSwitches::Count> list = {{
        {"Screen Headings",
         {"Show Urdu Headings", "Show English Headings"},
         {"U", "E"},
         Row::ScreenHeadings,
         1},
        {"Dou&ble Entries", {"&Allow", "&Do not allow"}, {"Y", "N"}, Row::DoubleEntries, 1},
        {"Bonus Transaction", {"Stop", "Start"}, {"0", "1"}, Row::BonusTransaction, 0},
        {"Data checking and Backup",
         {"Check Data and Bakup on 1st Start", "Do not check or Backup"},
         {"1", "0"},
         Row::DataCheckingAndBackup,
         1},
        {"Invoice &Headings", {"&Print", "&Do not print"}, {"1", "0"}, Row::InvoiceHeadings, 1},
        {"Warranty", {"Print", "Do not Print"}, {"1", "0"}, Row::Warranty, 1},
        {"Stock Addition Form",
         {"Detailed Form", "Short Form"},
         {"0", "1"},
         Row::StockAdditionForm,
         1},
        {"&Daily Profit", {"Show", "Hide"}, {"1", "0"}, Row::DailyProfit, 1},
        {"&Negative Stock",
         {"Direct Invoiceing", "On Permission"},
         {"1", "0"},
         Row::NegativeStock,
         1},
        {"Accounts (Invoice Sale)",
         {"On Permission", "Always on Credit", "Always on Debit"},
         {"0", "1", "2"},
         Row::AccountsInvoiceSale,
         2},
        {"Previous Ref", {"Print", "Do not Print"}, {"1", "0"}, Row::PreviousRef, 1},
        {"Discount on Invoice", {"From Data fixed", "Zero"}, {"1", "0"}, Row::DiscountOnInvoice, 1},
        {"Discount Print", {"In Percentage", "In Amount"}, {"0", "1"}, Row::DiscountPrint, 0},
        {"Invoice Printing",
         {"Direct Printing", "Report View", "Full Page Invoice", "Thermal Printer",
          "Thermal Print 2"},
         {"0", "1", "2", "3", "4"},
         Row::InvoicePrinting,
         4},
        {"Print Location",
         {"Local Printer", "Remote Printer"},
         {"0", "1"},
         0,
         1,
         Store::PrintLocationFile},
        {"Page Size", {"Full Page", "Invoice Length Page"}, {"0", "1"}, Row::PageSize, 0},
    }};
    // The table is built once, on the first call.
    return list;
}

} // namespace

OptionSwitches::OptionSwitches(Session& session) : session(session) {}

const OptionSwitch& OptionSwitches::definition(Id id) {
    // There is no range check; `id` must be below Count.
    return definitions()[static_cast<size_t>(id)];
}

QString OptionSwitches::storedValue(const OptionSwitch& option) const {
    if (option.store == Store::PrintLocationFile) {
        const QString line =
            MachineFolder(session.folders().machine()).firstLine(MachineFolder::PrintLocation);
        // Any line that toNumber reads as nonzero becomes "1", and every other line "0", so the
        // file can only check one of the two items.
        return SettingsStore::toNumber(line) != 0 ? "1" : "0";
    }
    return SettingsStore(Database(session)).text(option.row);
}

int OptionSwitches::checkedItem(Id id) const {
    const OptionSwitch& option = definition(id);
    const QString value = storedValue(option);
    // Two-item switches check their "on" item only on an exact match; longer ones check
    // every item they know and fall back for the rest.
    if (option.values.size() == 2) {
        // The "on" item is whichever one is not the fallback. Double Entries has fallback 1, so
        // only "Y" checks "&Allow"; any other value, even an empty one, checks "&Do not allow".
        const int onItem = 1 - option.otherwiseItem;
        return value == option.values[onItem] ? onItem : option.otherwiseItem;
    }
    // For Invoice Printing, "3" checks Thermal Printer, while "7" or an empty value falls back to
    // item 4.
    const auto found = option.values.indexOf(value);
    return found >= 0 ? static_cast<int>(found) : option.otherwiseItem;
}

void OptionSwitches::choose(Id id, int item) const {
    const OptionSwitch& option = definition(id);
    // An item outside the switch's list writes nothing.
    if (item < 0 || item >= option.values.size())
        return;
    const QString& value = option.values[item];
    if (option.store == Store::PrintLocationFile) {
        MachineFolder(session.folders().machine()).writeLine(MachineFolder::PrintLocation, value);
        // The kept flag follows the value just written, so direct printing goes to the print queue
        // with "1".
        session.kept().remotePrinter = value != "0";
        return;
    }
    SettingsStore(Database(session)).write(option.row, value);
}

bool OptionSwitches::pageSizeEnabled(int invoicePrintingItem) {
    // Items 1 and 2 of Invoice Printing are Report View and Full Page Invoice.
    return invoicePrintingItem == 1 || invoicePrintingItem == 2;
}
