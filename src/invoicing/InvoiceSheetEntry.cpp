// Item entry on the invoice sheet: the customer, item lookups and their lists, quantity
// and line completion.
#include "invoicing/InvoiceSheet.h"

#include "base/Clock.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "books/BatchStock.h"
#include "data/BatchOptions.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "invoicing/CustomerChoice.h"
#include "invoicing/FormulaLookup.h"
#include "invoicing/ItemLookup.h"
#include "invoicing/LineBatches.h"

namespace {

// A number as the loss question shows it: no trailing zeros, never "-0".
QString plainNumber(double value) {
    // Comparing with zero makes both 0 and -0 show "0": a margin of exactly 0, once negated, reads
    // "LOSS = 0" and not "-0". QString::number drops trailing zeros, so 12.50 shows as "12.5".
    return value == 0 ? QString("0") : QString::number(value);
}

// Gives each number box the kind of number it takes and the word used for it when the number is
// refused. Any box not listed, such as the row's price box, is checked as money called "price".
NumberRule ruleOf(SheetBox box) {
    using Kind = NumberRule::Kind;
    switch (box) {
    case SheetBox::Quantity:
        return {Kind::Quantity, "quantity"};
    case SheetBox::Discount:
        return {Kind::Percent, "discount"};
    case SheetBox::Percent:
        return {Kind::Percent, "over-all discount"};
    case SheetBox::Amount:
        return {Kind::Money, "discount in rupees"};
    case SheetBox::Recovery:
        return {Kind::Money, "amount received"};
    case SheetBox::ListCost:
        return {Kind::Money, "cost"};
    case SheetBox::ListSale:
        return {Kind::Money, "sale price"};
    default:
        return {Kind::Money, "price"};
    }
}

} // namespace

// The rule's check is handed the prompter, and this method only handles the cursor. On a refusal
// the box keeps the cursor with its text selected, so whatever is typed next replaces the refused
// number.
bool InvoiceSheet::refusedNumber(SheetBox box) {
    if (ruleOf(box).check(text(box), session.prompter()))
        return false;
    setFocus(box, true);
    return true;
}

// ---- Customer

void InvoiceSheet::fillCustomer(const CustomerRecord& customer, double customerBalance) {
    // The balance comes in apart from the record because listEnter reads the stored balance from
    // the database. The other callers pass the record's own balance. The text is made from the
    // rounded value, so the shown balance and the one kept always agree.
    accountText = QString::number(customer.accno);
    customerName = customer.name;
    customerAddress = customer.address;
    balance = Rounding::rounded(customerBalance, 2);
    balanceText = Rounding::formatted(balance, 2);
    // An amended invoice keeps the account it was loaded with until it is saved.
    if (!loaded.active)
        account = customer.accno;
}

// Unlike fillCustomer alone, this sets the account even while a loaded invoice is active.
void InvoiceSheet::setCustomer(const CustomerRecord& customer) {
    fillCustomer(customer, customer.balance);
    account = customer.accno;
}

// An empty box does nothing and the cursor stays. The named counter-sale number clears the name
// and goes to the code box without a lookup. One match fills the header and title. Several matches
// open the customer list unless a list is already open. No match leaves the cursor where it is.
void InvoiceSheet::enterAccount() {
    const QString typed = accountText;
    if (typed.trimmed().isEmpty())
        return;
    if (TypedNumber::valueOf(typed) == CustomerChoice::NamedCounterSale) {
        customerName.clear();
        setFocus(SheetBox::Code);
        return;
    }
    const QList<CustomerRecord> found = CustomerChoice(db()).find(typed);
    if (found.size() == 1) {
        fillCustomer(found.first(), found.first().balance);
        title = "INVOICE FOR " + found.first().name;
        setFocus(SheetBox::Code);
    } else if (found.size() > 1 && !list.isOpen()) {
        list.openCustomers(found);
        setFocus(SheetBox::ListCode);
    }
}

// Only an empty box becomes counter sale account 1. A typed account is left to enterAccount's
// lookup.
void InvoiceSheet::leaveAccount() {
    if (!accountText.trimmed().isEmpty())
        return;
    accountText = "1";
    customerName = "Counter Sale";
    if (!loaded.active)
        account = 1;
}

void InvoiceSheet::enterCustomerName() {
    setFocus(SheetBox::Code);
}

void InvoiceSheet::enterForm() {
    setFocus(SheetBox::CustomerName);
}

void InvoiceSheet::accountDown() {
    // The leave rule runs first, so an empty box becomes the counter sale before the cursor moves
    // to the code box.
    leaveAccountBox();
    setFocus(SheetBox::Code);
}

void InvoiceSheet::nameUp() {
    setFocus(SheetBox::Account);
}

// ---- Item lookup

bool InvoiceSheet::refusedAsDouble(const QString& code, Qt::CaseSensitivity sensitivity,
                                   const SheetOptions& options) {
    // No check is made when the shop allows doubles, when Escape in the code box set skipDouble,
    // or when there are no lines. None is made either when the code is that of the line being
    // edited, so re-choosing a line's own item is not a double.
    if (options.doubleEntriesAllowed || skipDouble || store.count() == 0 ||
        code.compare(editingCode, sensitivity) == 0)
        return false;
    for (const SheetLine& each : lines()) {
        if (each.code.compare(code, sensitivity) != 0)
            continue;
        message("Item Name " + each.name + " code : " + each.code +
                    " already entered. Make changes to that one",
                "Double Entry");
        // The typed code is replaced by the code of the line under the cursor, which undoes the
        // typing in the edit row.
        editing.code = store.cursorLine().code;
        return true;
    }
    return false;
}

void InvoiceSheet::applyItem(const ItemRecord& item, bool fromFormula,
                             const SheetOptions& options) {
    // On an existing line, its old net and tax are cleared so they do not stay beside the new
    // item.
    if (store.cursorOnLine()) {
        editing.net.clear();
        editing.tax.clear();
    }
    // The row stays marked as changed until completeLine clears the flag.
    rowChanged = true;
    editing.code = item.code;
    editing.name = item.name;
    const Database database = db();
    const QDate today = session.clock().today();
    // completeLine reads the retail price and unit cost from this panel, so the panel must
    // describe the item just chosen.
    panel = ItemInformation::of(database, item, today, ItemInformation::ExpirySource::DateColumn);
    // A formula item keeps its pack price and pack tax and the discount already typed. A plain
    // item takes unit figures, with a tax of "0.00" when it has no pack tax. Its discount comes
    // from the options: "0.00", the item's fixed discount, or otherwise 13.
    if (fromFormula) {
        // The formula list works in stored pack values and keeps the typed discount.
        editing.price = Rounding::formatted(item.packPrice, 2);
        editing.tax = Rounding::formatted(item.packTax.value_or(0), 2);
        panel.costCaption = "CST Price:";
        saleTrack = FormulaLookup(database).saleTrack(item.code, account);
    } else {
        editing.price = Rounding::formatted(item.unitPrice(), 2);
        editing.tax = item.packTax ? Rounding::formatted(item.unitTax(), 2) : QString("0.00");
        if (!options.discountFromData)
            editing.discount = "0.00";
        else if (item.fixedDiscount)
            editing.discount = QString::number(*item.fixedDiscount);
        else
            editing.discount = "13";
    }
    setFocus(SheetBox::Price);
}

// Nothing is looked up for an empty code, when the invoice already has 499 or more lines, after a
// save, or while a list is open.
void InvoiceSheet::enterCode() {
    if (editing.code.isEmpty() || store.count() >= LookupLineLimit || savedLock || list.isOpen())
        return;
    // A saved line that has returned units cannot take a different item, so the saved code is put
    // back.
    if (loaded.isSavedLine(store.cursor())) {
        const LoadedInvoice::SavedLine& saved = loaded.savedLines[store.cursor()];
        if (saved.returned > 0 && editing.code != saved.code) {
            message("The record contains a Return in invoice. You Can not Oner write it with a new "
                    "item.\nUse a new line for a new item.",
                    "Can not ower write");
            editing.code = saved.code;
            return;
        }
    }
    // When no item matches, nothing changes and the cursor stays in the code box.
    const QList<ItemRecord> found = ItemLookup(db()).find(editing.code);
    if (found.isEmpty())
        return;
    const SheetOptions options = SheetOptions::read(session);
    if (found.size() == 1) {
        if (refusedAsDouble(found.first().code, Qt::CaseSensitive, options)) {
            setFocus(SheetBox::Code, true);
            return;
        }
        applyItem(found.first(), false, options);
        return;
    }
    // A result the size of a full page is taken as a sign that more rows may follow; listDown then
    // reads them from the typed text.
    list.openItems(found, false);
    list.pageItems(editing.code, found.size() == ItemLookup::PageRows);
    setFocus(SheetBox::ListCode);
}

void InvoiceSheet::escapeCode() {
    skipDouble = true;
}

void InvoiceSheet::leaveCode() {
    if (editing.name.isEmpty())
        editing.code.clear();
}

// ---- Lookup list

void InvoiceSheet::listUp() {
    list.moveUp();
}

void InvoiceSheet::listDown() {
    // The next page of a long item list is read as the cursor reaches its last row.
    if (list.morePending() && list.cursor() + 1 >= list.count()) {
        // The list's count serves as the offset of the next page. The same full-page test decides
        // whether still more may follow.
        const QList<ItemRecord> more = ItemLookup(db()).find(list.pagedText(), list.count());
        list.appendItems(more, more.size() == ItemLookup::PageRows);
    }
    list.moveDown();
}

void InvoiceSheet::listEnter() {
    if (list.mode() == LookupList::Mode::Customers) {
        const CustomerRecord customer = list.customer(list.cursor());
        // The stored balance is read afresh and counts as 0 when none is found.
        const std::optional<double> stored = CustomerChoice(db()).balanceOf(customer.accno);
        fillCustomer(customer, stored.value_or(0));
        list.close();
        setFocus(SheetBox::Code);
        return;
    }
    if (list.mode() != LookupList::Mode::Items)
        return;
    const ItemRecord item = list.item(list.cursor());
    const SheetOptions options = SheetOptions::read(session);
    // In the list the codes compare without regard to case; a duplicate keeps it open.
    if (refusedAsDouble(item.code, Qt::CaseInsensitive, options))
        return;
    list.close();
    applyItem(item, false, options);
}

void InvoiceSheet::listEscape() {
    // Escape returns to the box that opened the list: the account box for customers, the code box
    // otherwise.
    const bool customers = list.mode() == LookupList::Mode::Customers;
    list.close();
    setFocus(customers ? SheetBox::Account : SheetBox::Code);
}

void InvoiceSheet::listToCost() {
    // Only the code column of an item list leads to the cost box.
    if (list.mode() == LookupList::Mode::Items && cursorBox == SheetBox::ListCode)
        setFocus(SheetBox::ListCost);
}

void InvoiceSheet::listRight() {
    // The order is cost, then sale price, then stock. listLeft walks it back, and each end goes no
    // further.
    if (cursorBox == SheetBox::ListCost)
        setFocus(SheetBox::ListSale);
    else if (cursorBox == SheetBox::ListSale)
        setFocus(SheetBox::ListStock);
}

void InvoiceSheet::listLeft() {
    if (cursorBox == SheetBox::ListStock)
        setFocus(SheetBox::ListSale);
    else if (cursorBox == SheetBox::ListSale)
        setFocus(SheetBox::ListCost);
}

// Only the cost and sale price boxes of an item list are written. The shown unit value is scaled
// to a pack value and rounded to 2 decimals. For example, 12.5 with a scale of 10 stores 125.00.
// The list keeps both values only after the database write succeeds.
void InvoiceSheet::listEnterPrice(SheetBox box, const QString& typed) {
    if (list.mode() != LookupList::Mode::Items ||
        (box != SheetBox::ListCost && box != SheetBox::ListSale))
        return;
    if (!ruleOf(box).check(typed, session.prompter())) {
        setFocus(box, true);
        return;
    }
    const int row = list.cursor();
    const double shown = TypedNumber::valueOf(typed);
    // The list shows unit prices: the stock row keeps the price of a pack.
    const double stored = Rounding::formattedValue(shown * list.priceScale(row), 2);
    const ItemLookup items(db());
    try {
        if (box == SheetBox::ListCost)
            items.storePackCost(list.item(row).code, stored);
        else
            items.storePackPrice(list.item(row).code, stored);
    } catch (const SqlError& error) {
        // On a database error the list keeps its old values and the cursor stays in the box.
        session.prompter().message(error.description(), "Error", Prompter::Icon::Critical,
                                   Prompter::Buttons::Ok);
        return;
    }
    if (box == SheetBox::ListCost)
        list.keepCost(row, shown, stored);
    else
        list.keepSale(row, shown, stored);
}

// ---- Formula list

void InvoiceSheet::openFormulas() {
    // Formulas are looked up from the typed code. When none are found, nothing opens and the
    // cursor stays.
    const QStringList found = FormulaLookup(db()).entries(editing.code);
    if (found.isEmpty())
        return;
    formulas = found;
    setFocus(SheetBox::Formulas);
}

void InvoiceSheet::closeFormulas() {
    formulas.clear();
    setFocus(SheetBox::Code);
}

void InvoiceSheet::chooseFormula(int index) {
    // An index outside the list is ignored and the list stays open.
    if (index < 0 || index >= formulas.size())
        return;
    const int formula = FormulaLookup::numberOf(formulas[index]);
    // The list is cleared before the lookup, so it is closed whatever the lookup finds.
    formulas.clear();
    const QList<ItemRecord> found = ItemLookup(db()).ofFormula(formula);
    if (found.isEmpty()) {
        setFocus(SheetBox::Code);
        return;
    }
    if (found.size() > 1) {
        // Several items open the item list in its formula form.
        list.openItems(found, true);
        setFocus(SheetBox::ListCode);
        return;
    }
    const SheetOptions options = SheetOptions::read(session);
    if (refusedAsDouble(found.first().code, Qt::CaseSensitive, options)) {
        setFocus(SheetBox::Code);
        return;
    }
    applyItem(found.first(), true, options);
}

// ---- Price and quantity

void InvoiceSheet::enterName() {
    setFocus(SheetBox::Price);
}

void InvoiceSheet::enterPrice() {
    if (refusedNumber(SheetBox::Price))
        return;
    setFocus(SheetBox::Quantity);
}

void InvoiceSheet::leavePrice() {
    // A refused price stays as typed: Enter, or completing the line, says why.
    if (!ruleOf(SheetBox::Price).accepts(editing.price))
        return;
    // An accepted price is rewritten to 2 decimals, so "12.5" becomes "12.50".
    editing.price = Rounding::formatted(TypedNumber::valueOf(editing.price), 2);
}

void InvoiceSheet::leaveQuantity() {
    // An empty quantity becomes "0", so Enter later stops at "Enter the stock".
    if (editing.quantity.isEmpty())
        editing.quantity = "0";
}

// The checks run in order: a code must be present, the number must pass its rule, and it must not
// be 0. A zero keeps the cursor in place without selecting. An item that cannot be read by its
// code sends the cursor back to the code box.
void InvoiceSheet::enterQuantity() {
    if (editing.code.isEmpty()) {
        message("Enter Code, Please!", "Code ?");
        editing.quantity.clear();
        setFocus(SheetBox::Code);
        return;
    }
    if (refusedNumber(SheetBox::Quantity))
        return;
    const double quantity = TypedNumber::valueOf(editing.quantity);
    if (quantity == 0) {
        message("Enter the stock, Please!", "Stock ?");
        return;
    }
    const std::optional<ItemRecord> item = ItemLookup(db()).firstByCode(editing.code);
    if (!item) {
        editing.quantity.clear();
        setFocus(SheetBox::Code);
        return;
    }
    const SheetOptions options = SheetOptions::read(session);
    const long long units = item->unitsInStock();
    // The stock question is asked only for sales without direct invoicing. No is preselected, and
    // answering No selects the quantity again.
    if (!options.directInvoicing && !returning && quantity > static_cast<double>(units) &&
        !ask("The existing stock has only " + QString::number(units) +
                 " items. Do yuou want to continue?",
             "Insufficient Stock")) {
        setFocus(SheetBox::Quantity, true);
        return;
    }
    // Returns skip the batch check. A fractional quantity is truncated here, so 2.7 units plans 2.
    if (!returning && !batchesConfirmed(*item, static_cast<long long>(quantity))) {
        setFocus(SheetBox::Quantity, true);
        return;
    }
    setFocus(SheetBox::Discount, true);
}

bool InvoiceSheet::batchesConfirmed(const ItemRecord& item, long long units) {
    const Database database = db();
    const LineBatches batches(BatchStock(database).plan(item.code, units), session.clock().today());
    const QString several = batches.severalText();
    // Without expired batches, the note about several batches is added after any warning already
    // shown, separated by three spaces. With expired batches, the warning is replaced. The line is
    // then refused outright, or the shop keeper is asked with No preselected.
    if (!batches.expired()) {
        if (!several.isEmpty())
            panel.expiryWarning =
                panel.expiryWarning.isEmpty() ? several : panel.expiryWarning + "   " + several;
        return true;
    }
    panel.expiryWarning =
        batches.expiredWarning() + (several.isEmpty() ? QString() : "   " + several);
    if (BatchOptions::refuseExpired(database)) {
        message(batches.refusal(item.name), "Expired Batch");
        return false;
    }
    return ask(batches.question(item.name), "Expired Batch");
}

// ---- Line completion

void InvoiceSheet::enterDiscount() {
    if (savedLock)
        return;
    if (editing.code.isEmpty()) {
        message("Enter Code, Please!", "Code ?");
        editing.discount.clear();
        setFocus(SheetBox::Code);
        return;
    }
    // The price and quantity may have been left by a click without Enter.
    for (const SheetBox box : {SheetBox::Price, SheetBox::Quantity}) {
        if (refusedNumber(box))
            return;
    }
    const double lineDiscount = TypedNumber::valueOf(editing.discount);
    // A discount over 90 is cleared before its rule runs. For example, 95 empties the box and
    // returns the cursor there unselected.
    if (lineDiscount > HighestLineDiscount) {
        message("Extra high discount??????", "Extra High !!");
        editing.discount.clear();
        setFocus(SheetBox::Discount);
        return;
    }
    if (refusedNumber(SheetBox::Discount))
        return;
    const double price = TypedNumber::valueOf(editing.price);
    const int quantity = static_cast<int>(TypedNumber::valueOf(editing.quantity));
    // The quantity is truncated to a whole number. With price 100, quantity 2, discount 10 and
    // unit cost 85, the margin is 0.9 × 200 − 170 = 10, and no question is asked. With a unit cost
    // of 95 the margin is −10, which asks about "LOSS = 10". A margin of exactly 0 asks too. An
    // unknown item cost counts as 0.
    const double margin = Rounding::formattedValue(
        (1 - lineDiscount / 100) * (price * quantity) - shownUnitCost() * quantity, 2);
    if (margin <= 0 &&
        !ask("You have LOSS = " + plainNumber(-margin) + " in this item. Do you want to continue?",
             "LOSS In item Sale")) {
        setFocus(SheetBox::Discount, true);
        return;
    }
    completeLine();
}

void InvoiceSheet::completeLine() {
    if (editing.code.isEmpty() || editing.name.isEmpty() || editing.quantity.isEmpty() ||
        editing.price.isEmpty()) {
        message("Fill the entries, please", "Empty Box Found");
        setFocus(SheetBox::Code);
        return;
    }
    // The item is read again by its code, and its record supplies the line's name and the panel's
    // cost and retail price. If it is missing, the line is silently not completed.
    const std::optional<ItemRecord> item = ItemLookup(db()).byCode(editing.code);
    if (!item)
        return;
    editing.name = item->name;
    panel = ItemInformation::of(db(), *item, session.clock().today(),
                                ItemInformation::ExpirySource::DateColumn);
    isSaved = false;
    rowChanged = false;
    snapshotTaken = false;
    if (store.count() >= MaxLines) {
        message("YOU CAN  NOT ADD MORE THEN 500 ITEMS TO AN INVOICE", "UPPER LIMIT=500");
        return;
    }
    if (editing.discount.isEmpty())
        editing.discount = "0";
    if (editing.tax.isEmpty())
        editing.tax = "0.00";
    saveThisOn = true;
    skipDouble = false;

    // The line's net comes from its price, quantity, discount and tax. Its profit comes from that
    // net, the quantity, the tax and the unit cost.
    SheetLine completed;
    completed.code = editing.code;
    completed.name = editing.name;
    completed.quantity = static_cast<int>(TypedNumber::valueOf(editing.quantity));
    completed.price = TypedNumber::valueOf(editing.price);
    completed.discount = TypedNumber::valueOf(editing.discount);
    completed.tax = TypedNumber::valueOf(editing.tax);
    completed.net =
        SheetLine::netOf(completed.price, completed.quantity, completed.discount, completed.tax);
    completed.retail = panel.unitRetail;
    completed.unitCost = shownUnitCost();
    completed.profit =
        SheetLine::profitOf(completed.net, completed.quantity, completed.tax, completed.unitCost);
    // When put returns false, the running figures are summed again over all lines instead of being
    // added to.
    if (store.put(completed)) {
        profitRun += completed.profit;
        grossRun += completed.net;
        quantityRun += completed.quantity;
    } else {
        resumRunningFigures();
    }
    // After the move, the cursor index equals the completed line's number from 1. Completing line
    // index 2 shows "3 / 3" when it was the last line.
    store.moveCursor(store.cursor() + 1);
    loadEditRow();
    refreshForLine();
    indicator = QString::number(store.cursor()) + " / " + QString::number(store.count());
    clearInformation();
    // The totals are recalculated only after the new line is stored and the cursor has moved past
    // it.
    recalculate();
    savedMarker = Marker::Changed;
}
