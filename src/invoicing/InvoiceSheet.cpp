/*
 * Holds an invoice sheet's state: the header, the line store with its editing row, the over-all
 * discount, the running figures, and the saved and payment flags. It also holds the rules for
 * moving through the lines, deleting them, starting a new invoice and turning the sheet into an
 * InvoiceDraft for InvoiceSaving. Box texts are read and written through text and setText, keyed
 * by SheetBox. The editing row is a copy of the cursor line's texts that every move reloads, and
 * moves are refused while rowChanged is set. Invoice and form numbers come from database serials,
 * and a failing read leaves the earlier value.
 */
#include "invoicing/InvoiceSheet.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/MachineFolder.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/SerialNumbers.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "invoicing/InvoiceNumberReservation.h"
#include "invoicing/InvoiceSaving.h"
#include "invoicing/ItemLookup.h"

#include <algorithm>

InvoiceSheet::InvoiceSheet(Session& session) : session(session), date(session.clock().today()) {
    const Database database = db();
    profitLines = SheetOptions::read(session).profitShown;
    formText = nextFormNumber();
    // The number and the day profit share one try, so a SqlError on the number also skips the
    // profit read, and both keep their defaults.
    try {
        // Shown until a number is reserved for the first invoice.
        number = SerialNumbers(database).nextNumber("invpar", "invno");
        dayProfit = SettingsStore(database).number(SettingsRow::DayProfit);
    } catch (const SqlError&) {
    }
    // The local sale total comes from the first line of a file in the workstation's machine
    // folder, not from the database, so it stays outside the try.
    localSale = SettingsStore::toNumber(
        MachineFolder(session.folders().machine()).firstLine(MachineFolder::LocalSale));
}

InvoiceSheet::~InvoiceSheet() = default;

// A Database is built from the session at each call rather than kept.
Database InvoiceSheet::db() const {
    return Database(session);
}

QString InvoiceSheet::nextFormNumber() const {
    // The form number is the next FRM value among invpar rows whose dat is today's ISO date.
    const long long next = SerialNumbers(db()).nextNumberWhere(
        "invpar", "FRM", "dat=?", {IsoDateText::of(session.clock().today())});
    return QString::number(next);
}

void InvoiceSheet::message(const QString& text, const QString& title) const {
    session.prompter().message(text, title, Prompter::Icon::None, Prompter::Buttons::Ok);
}

bool InvoiceSheet::ask(const QString& text, const QString& title,
                       Prompter::Answer preselected) const {
    return session.prompter().message(text, title, Prompter::Icon::None, Prompter::Buttons::YesNo,
                                      preselected) == Prompter::Answer::Yes;
}

RowTexts InvoiceSheet::rowTexts(int visibleRow) const {
    const int index = store.lineOfRow(visibleRow);
    // The cursor's row shows the editing texts, which may hold unsaved changes, rather than the
    // stored line.
    if (index == store.cursor())
        return editing;
    return RowTexts::of(line(index));
}

QString InvoiceSheet::invoiceNumberText() const {
    return "Invoice No :" + QString::number(number);
}

QString InvoiceSheet::dayProfitText() const {
    return Rounding::formatted(dayProfit, 2);
}

QString InvoiceSheet::localSaleText() const {
    // The day profit is shown with two decimals; the local sale is shown as a whole number.
    return Rounding::formatted(localSale, 0);
}

// Only records the box and its selection; focusOn adds the enter rules for particular boxes.
void InvoiceSheet::setFocus(SheetBox box, bool selected) {
    cursorBox = box;
    cursorSelected = selected;
}

QString InvoiceSheet::text(SheetBox box) const {
    switch (box) {
    case SheetBox::Account:
        return accountText;
    case SheetBox::CustomerName:
        return customerName;
    case SheetBox::Form:
        return formText;
    case SheetBox::Code:
        return editing.code;
    case SheetBox::Name:
        return editing.name;
    case SheetBox::Price:
        return editing.price;
    case SheetBox::Quantity:
        return editing.quantity;
    case SheetBox::Tax:
        return editing.tax;
    case SheetBox::Discount:
        return editing.discount;
    case SheetBox::Net:
        return editing.net;
    case SheetBox::Percent:
        return discount.percentText;
    case SheetBox::Amount:
        return discount.amountText;
    case SheetBox::Recovery:
        return recoveryText;
    case SheetBox::Password:
        return passwordText;
    case SheetBox::LoadNumber:
        return loadNumberText;
    // The list boxes read from the row under the list's cursor; Formulas has no text and gives an
    // empty string.
    case SheetBox::ListCode:
        return list.rowTexts(list.cursor()).code;
    case SheetBox::ListCost:
        return list.rowTexts(list.cursor()).cost;
    case SheetBox::ListSale:
        return list.rowTexts(list.cursor()).sale;
    case SheetBox::ListStock:
        return list.rowTexts(list.cursor()).stock;
    case SheetBox::Formulas:
        break;
    }
    return {};
}

void InvoiceSheet::setText(SheetBox box, const QString& text) {
    switch (box) {
    case SheetBox::Account:
        accountText = text;
        break;
    case SheetBox::CustomerName:
        customerName = text;
        break;
    case SheetBox::Form:
        formText = text;
        break;
    case SheetBox::Code:
        editing.code = text;
        break;
    case SheetBox::Name:
        editing.name = text;
        break;
    case SheetBox::Price:
        editing.price = text;
        break;
    case SheetBox::Quantity:
        editing.quantity = text;
        break;
    case SheetBox::Discount:
        editing.discount = text;
        break;
    case SheetBox::Percent:
        discount.percentText = text;
        break;
    case SheetBox::Amount:
        discount.amountText = text;
        break;
    case SheetBox::Recovery:
        recoveryText = text;
        break;
    case SheetBox::Password:
        passwordText = text;
        break;
    case SheetBox::LoadNumber:
        loadNumberText = text;
        break;
    // Read-only boxes fall through to a break, so setting them is ignored.
    case SheetBox::Tax: // locked, filled from the item
    case SheetBox::Net: // locked, computed
    case SheetBox::ListCode:
    case SheetBox::ListCost: // taken by listEnterPrice
    case SheetBox::ListSale:
    case SheetBox::ListStock:
    case SheetBox::Formulas:
        break;
    }
}

// ---- Navigation

void InvoiceSheet::loadEditRow() {
    // Reloading discards any typed changes on the editing row.
    editing = RowTexts::of(store.cursorLine());
}

void InvoiceSheet::updateIndicator() {
    // The indicator counts from one, and the cursor may sit on the empty row after the last line:
    // with three lines and the cursor at index 3, it reads "4 / 3".
    indicator = QString::number(store.cursor() + 1) + " / " + QString::number(store.count());
}

void InvoiceSheet::clearInformation() {
    panel = ItemInformation();
}

void InvoiceSheet::refreshInformation(ItemInformation::ExpirySource source) {
    const std::optional<ItemRecord> item = ItemLookup(db()).firstByCode(editing.code);
    // A blank code, or a code with no item, clears the panel instead of showing stale information.
    if (editing.code.isEmpty() || !item)
        clearInformation();
    else
        panel = ItemInformation::of(db(), *item, session.clock().today(), source);
}

void InvoiceSheet::refreshForLine() {
    refreshInformation(ItemInformation::ExpirySource::TextColumn);
    const SheetLine& at = store.cursorLine();
    // Item profit is the line's profit less its share of the over-all discount: a profit of 50
    // with a share of 12.5 gives 37.5, shown with two decimals.
    itemProfit = Rounding::formatted(at.profit - at.share, 2);
    itemProfitAbove = at.profit > 0;
    updateIndicator();
    editingCode = editing.code;
}

bool InvoiceSheet::sayIncompleteChanges() const {
    // Always returns false, so moveTo can return this call directly as a refused move.
    message("You have Changed in this row. Please complete it with Enter in Discount\n"
            "Press F10 TWICE to undo changes",
            "Incomplete Changes");
    return false;
}

bool InvoiceSheet::moveTo(int target, SheetBox box) {
    // A changed row blocks every move until it is completed with Enter or undone.
    if (rowChanged)
        return sayIncompleteChanges();
    store.moveCursor(target);
    loadEditRow();
    // Every move shows the new line's item, whichever box the cursor is in.
    refreshForLine();
    setFocus(box);
    return true;
}

void InvoiceSheet::moveDown() {
    // Down moves only from a stored line, so the cursor stops at the empty row after the last
    // line.
    if (store.cursorOnLine())
        moveTo(store.cursor() + 1, cursorBox);
}

void InvoiceSheet::moveUp() {
    if (store.cursor() > 0)
        moveTo(store.cursor() - 1, cursorBox);
    else if (cursorBox == SheetBox::Code)
        setFocus(SheetBox::CustomerName);
}

void InvoiceSheet::moveToFirstLine() {
    if (moveTo(0, SheetBox::Code))
        store.showFirst();
}

void InvoiceSheet::moveToLastLine() {
    // The target is count(), the empty row after the last line, ready for typing a new line.
    if (moveTo(store.count(), SheetBox::Code))
        store.showLast();
}

void InvoiceSheet::moveLeft() {
    // Left steps back through the editable row boxes; Left in any other box is ignored.
    switch (cursorBox) {
    case SheetBox::Name:
        setFocus(SheetBox::Code);
        break;
    case SheetBox::Price:
        setFocus(SheetBox::Name);
        break;
    case SheetBox::Quantity:
        setFocus(SheetBox::Price);
        break;
    case SheetBox::Discount:
        setFocus(SheetBox::Quantity);
        break;
    default:
        break;
    }
}

void InvoiceSheet::focusOn(SheetBox box, int visibleRow) {
    // A click on a row box of another row is a move, and it is refused while the row is changed;
    // otherwise only a change of box is applied, and the Recovery and LoadNumber boxes run their
    // enter rules.
    if (isRowBox(box) && visibleRow >= 0 && store.lineOfRow(visibleRow) != store.cursor()) {
        moveTo(store.lineOfRow(visibleRow), box);
        return;
    }
    if (box == cursorBox)
        return;
    setFocus(box);
    if (box == SheetBox::Recovery)
        enterRecoveryBox();
    else if (box == SheetBox::LoadNumber)
        enterLoadNumberBox();
}

void InvoiceSheet::undoRow() {
    rowChanged = false;
    loadEditRow();
    setFocus(SheetBox::Code);
}

void InvoiceSheet::deleteRow() {
    // A saved invoice is locked against deleting lines; the empty row can't be deleted either.
    if (isSaved) {
        message("Cant not make changes to a saved invoice", "No Changes");
        return;
    }
    if (!store.cursorOnLine()) {
        message("Sorry ! Can't delete an empty row !", "Empty Row");
        return;
    }
    if (!ask("Do you want to delete this row?", "Deletion"))
        return;
    // A deleted saved line's stock comes back with the amended save, not before.
    const int current = store.cursor();
    // A saved line leaves savedLines for removedLines, so the loaded invoice keeps a record of it
    // for the amended save.
    if (loaded.isSavedLine(current))
        loaded.removedLines.append(loaded.savedLines.takeAt(current));
    // The lines below move up; each place keeps its share of the over-all discount.
    store.removeAt(
        current, [](SheetLine& arriving, const SheetLine& place) { arriving.share = place.share; });
    rowChanged = false;
    // Deleting the only line clears the store and the editing row; otherwise the view follows the
    // cursor and loads the line now under it.
    if (store.count() == 0) {
        clearLines();
    } else {
        store.scrollToCursor();
        loadEditRow();
    }
    // The running figures are summed again before recalculate, and only then are the information
    // panel, the marker and the focus refreshed.
    resumRunningFigures();
    recalculate();
    refreshForLine();
    savedMarker = Marker::Changed;
    setFocus(SheetBox::Code);
}

void InvoiceSheet::clearLines() {
    store.clear();
    editing = RowTexts();
    editingCode.clear();
}

void InvoiceSheet::resumRunningFigures() {
    // The figures are summed from scratch over lines(), so earlier changes leave no leftover
    // amounts.
    profitRun = 0;
    grossRun = 0;
    quantityRun = 0;
    for (const SheetLine& each : lines()) {
        profitRun += each.profit;
        grossRun += each.net;
        quantityRun += each.quantity;
    }
}

// Clears the customer, return, balance and recovery parts, sets the date to today and takes a
// fresh form number; the lines are left to clearLines.
void InvoiceSheet::resetHeader() {
    accountText.clear();
    customerName.clear();
    customerAddress.clear();
    passwordText.clear();
    title.clear();
    account = 0;
    returning = false;
    date = session.clock().today();
    formText = nextFormNumber();
    balanceCaption = "Prev Balance";
    balanceText.clear();
    balance = 0;
    recoveryText.clear();
    newBalance.clear();
    saleTrack.clear();
}

bool InvoiceSheet::newInvoice() {
    // The question comes only when there are lines and the sheet is unsaved; the pending-payment
    // question follows, and a No to either keeps the sheet as it is.
    if (store.count() > 0 && !isSaved &&
        !ask("This List is NOT saved!. Do You want to Refresh?", "NOT Saved!"))
        return false;
    if (!confirmLeavingPayment())
        return false;
    startNewInvoice();
    return true;
}

void InvoiceSheet::startNewInvoice() {
    clearLines();
    resetHeader();
    discount.percentText.clear();
    discount.amountText.clear();
    // A rupee discount does not carry over to the next invoice; the other modes stay, with their
    // texts cleared.
    if (discount.mode == OverallDiscount::Mode::Rupees)
        discount.mode = OverallDiscount::Mode::None;
    // With a reservation the number is reserved; otherwise the next serial is read, and a SqlError
    // keeps the previous number.
    if (reservation)
        number = reservation->reserve();
    else
        try {
            number = SerialNumbers(db()).nextNumber("invpar", "invno");
        } catch (const SqlError&) {
        }
    // Every save, payment, print and row flag is cleared, so nothing from the last invoice reaches
    // the new one.
    saveThisOn = false;
    pendingPayment = false;
    printRequest = false;
    rowChanged = false;
    isSaved = false;
    savedLock = false;
    skipDouble = false;
    snapshotTaken = false;
    loaded = LoadedInvoice();
    list.close();
    formulas.clear();
    totals = InvoiceTotals::Figures();
    profitRun = 0;
    grossRun = 0;
    quantityRun = 0;
    clearInformation();
    itemProfit = "0.00";
    itemProfitAbove = false;
    savedMarker = Marker::None;
    indicator = "0 / 0";
    setFocus(SheetBox::Account);
}

void InvoiceSheet::reserveInvoiceNumber() {
    // Without a reservation, the number stays as read.
    if (reservation)
        number = reservation->reserve();
}

void InvoiceSheet::setInvoiceDate(const QDate& value) {
    // A loaded invoice keeps its stored date; an invalid date is ignored.
    if (!loaded.active && value.isValid())
        date = value;
}

void InvoiceSheet::restoreLines(const QList<SheetLine>& restored) {
    clearLines();
    // The store keeps at most MaxLines of the restored lines.
    store.restore(restored, MaxLines);
    loadEditRow();
    resumRunningFigures();
    indicator = QString::number(store.cursor()) + " / " + QString::number(store.count());
    recalculate();
}

// Sets the saved flag, the lock and the marker together and enables "Save This" for the payment
// step.
void InvoiceSheet::markSaved() {
    isSaved = true;
    savedLock = true;
    savedMarker = Marker::Saved;
    saveThisOn = true;
}

void InvoiceSheet::setPreviousBalance(const QString& caption, double value) {
    balanceCaption = caption;
    balance = value;
    balanceText = Rounding::formatted(value, 2);
}

void InvoiceSheet::toggleReturn() {
    // The account box's leave rule runs first, so the account is settled before the return flag
    // flips and the cursor goes to the code box.
    leaveAccountBox();
    returning = !returning;
    if (returning)
        message("Invoice will be returned", "Return Stock");
    setFocus(SheetBox::Code);
}

QString InvoiceSheet::pendingPaymentText() {
    return "This bill was saved on credit and what the customer paid is not saved yet. "
           "Leave it on credit?";
}

bool InvoiceSheet::confirmLeavingPayment() const {
    // Asks only while a credit bill waits for its payment; otherwise leaving is allowed.
    return !pendingPayment || ask(pendingPaymentText(), pendingPaymentTitle());
}

InvoiceDraft InvoiceSheet::draft() const {
    InvoiceDraft draft;
    draft.number = number;
    draft.date = date;
    draft.returnInvoice = returning;
    // A blank account, or a number below the counter-sale account, saves as a counter sale; only a
    // blank box also takes the counter-sale name, while a typed low number keeps the typed
    // customer name.
    if (accountText.trimmed().isEmpty() || account < InvoiceDraft::CounterSaleAccount) {
        draft.account = InvoiceDraft::CounterSaleAccount;
        draft.customerName =
            accountText.trimmed().isEmpty() ? InvoiceDraft::counterSaleName() : customerName;
    } else {
        draft.account = account;
        draft.customerName = customerName;
    }
    draft.address = customerAddress;
    // The form number is read from its text and cut to a whole number.
    draft.form = static_cast<long long>(TypedNumber::valueOf(formText));
    draft.discount = discount;
    const std::span<const SheetLine> typed = lines();
    // The draft gets its own copy of the lines, so later edits to the sheet don't change it.
    draft.lines = QList<SheetLine>(typed.begin(), typed.end());
    draft.figures = totals;
    draft.previousBalance = balance;
    draft.loaded = loaded;
    return draft;
}

void InvoiceSheet::leaveAccountBox() {
    // The account box's leave rule holds whichever key takes the cursor out of it, whether
    // or not the window sees the box lose the focus (a message box may take it first).
    if (cursorBox == SheetBox::Account)
        leaveAccount();
}
