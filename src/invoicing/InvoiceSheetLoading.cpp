// Loading a saved invoice into the sheet to amend it: End, the administrator password and
// the invoice number.
#include "invoicing/InvoiceSheet.h"

#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/AdministratorPassword.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "invoicing/StoredInvoice.h"

#include <QSqlQuery>
#include <algorithm>
#include <numeric>

// The account box is left first, so its own leaving steps run before the cursor moves to the
// password.
void InvoiceSheet::goToPassword() {
    leaveAccountBox();
    setFocus(SheetBox::Password);
}

// loadNumberOn is the gate that loadInvoice checks. A wrong password closes it and keeps the
// cursor on the password box. A right one opens it, wipes the typed password and readies an empty
// number box.
void InvoiceSheet::enterPassword() {
    // The stored password is a hash: the typed text is compared through it.
    if (!AdministratorPassword(session).matchesExact(passwordText)) {
        loadNumberOn = false;
        message("Password Invalid", "Invalid");
        setFocus(SheetBox::Password);
        return;
    }
    loadNumberOn = true;
    passwordText.clear();
    loadNumberText.clear();
    setFocus(SheetBox::LoadNumber);
}

void InvoiceSheet::leavePassword() {
    passwordText.clear();
    setFocus(SheetBox::Code);
}

void InvoiceSheet::enterLoadNumberBox() {
    loadNumberText.clear();
}

// Writing "End" and closing the gate means a later load needs the password again.
void InvoiceSheet::leaveLoadNumberBox() {
    loadNumberText = "End";
    loadNumberOn = false;
}

void InvoiceSheet::escapeLoadNumber() {
    leaveLoadNumberBox();
    setFocus(SheetBox::Code);
}

// Nothing loads unless the password opened the gate.
void InvoiceSheet::loadInvoice() {
    if (!loadNumberOn)
        return;
    // An unsaved sheet needs a yes, and confirmLeavingPayment must agree as well. If either
    // declines, the number box is closed and the cursor returns to the code box.
    if ((!isSaved &&
         !ask("Do you want to Load New?", "Invoice not saved", Prompter::Answer::Yes)) ||
        !confirmLeavingPayment()) {
        escapeLoadNumber();
        return;
    }
    // The typed text is kept so it can go back into the box when nothing is found. The cast drops
    // any fraction, so 12.7 becomes invoice 12.
    const QString typed = loadNumberText;
    const auto invno = static_cast<long long>(TypedNumber::valueOf(typed));
    // The sheet is started afresh before reading, so nothing of the previous invoice mixes with
    // the loaded one.
    startNewInvoice();
    savedMarker = Marker::Changed;
    bool found = false;
    // When a database step throws, success is judged by loaded.active. fillLoaded sets that only
    // once stored lines were copied.
    try {
        found = fillLoaded(invno);
    } catch (const SqlError&) {
        // Loading goes on after a failed step; what was read stays on the sheet.
        found = loaded.active;
    }
    // On failure the typed number goes back into the box with the cursor on it, ready for another
    // try.
    if (!found) {
        loadNumberText = typed;
        setFocus(SheetBox::LoadNumber, true);
        return;
    }
    leaveLoadNumberBox();
    savedMarker = Marker::Changed;
}

// Returns false only when no stored invoice is read. It returns true with nothing taken when the
// stored invoice yields no lines.
bool InvoiceSheet::fillLoaded(long long invno) {
    const Database database = db();
    const std::optional<StoredInvoice> stored = StoredInvoice::read(database, invno);
    if (!stored) {
        message("Invoce not found. Or the invoice is related to aother user", "Search Fail");
        return false;
    }
    // When both figures are positive, the amount is checked second and wins as the mode.
    if (TypedNumber::valueOf(stored->percentText) > 0) {
        discount.mode = OverallDiscount::Mode::Percent;
        discount.percentText = stored->percentText;
    }
    if (TypedNumber::valueOf(stored->amountText) > 0) {
        discount.mode = OverallDiscount::Mode::Rupees;
        discount.amountText = stored->amountText;
        // The returned units took their share of the amount with them: the lines left share
        // the rest. The save adds it back to the stored amount.
        if (stored->returnedShare > 0)
            discount.amountText = Rounding::formatted(
                std::max(0.0, TypedNumber::valueOf(stored->amountText) - stored->returnedShare), 2);
    }

    QList<SheetLine> lines;
    QList<LoadedInvoice::SavedLine> saved;
    double gross = 0;
    double profit = 0;
    // At most MaxLines lines are copied, and later stored lines are skipped. Each line also gets a
    // saved record of its code, quantity, returned units and returned figures. gross and profit
    // sum the copied lines' net and profit.
    for (const StoredInvoice::Line& row : stored->lines) {
        if (lines.size() >= MaxLines)
            break;
        SheetLine line;
        line.code = row.code;
        line.name = row.name;
        line.quantity = row.quantity;
        line.price = row.price;
        line.net = row.net;
        line.discount = row.discount;
        line.tax = row.tax;
        line.profit = row.profit;
        line.retail = row.retail;
        line.unitCost = row.unitCost;
        lines.append(line);
        LoadedInvoice::SavedLine savedLine{line.code, line.quantity, row.returned};
        savedLine.nbr = row.nbr;
        savedLine.returnedSale = row.returnedSale;
        savedLine.returnedProfit = row.returnedProfit;
        saved.append(savedLine);
        gross += line.net;
        profit += line.profit;
    }
    // With no lines, the loaded record and the sheet's header stay as startNewInvoice left them.
    if (lines.isEmpty())
        return true;

    loaded.active = true;
    loaded.number = invno;
    loaded.date = stored->date;
    loaded.account = stored->account;
    loaded.savedLines = saved;
    loaded.gross = gross;
    loaded.returnedAmount = stored->returnedAmount;
    loaded.returnedShare = stored->returnedShare;
    number = invno;
    // An invalid stored date keeps the sheet's current date.
    date = stored->date.isValid() ? stored->date : date;
    accountText = QString::number(stored->account);
    account = loaded.account;
    customerName = stored->name;
    customerAddress = stored->headerAddress;

    restoreLines(lines);
    // The loaded profit takes off totals.discount as it stands after restoreLines.
    loaded.profit = profit - totals.discount;

    // The payment history: what was received, and the balance before this invoice.
    QList<double> cash;
    // Each query is finished after its rows are read, before the next one runs.
    QSqlQuery paid = database.run("select amount from cash where invno=?", {invno});
    while (paid.next())
        cash.append(paid.value(0).toDouble());
    paid.finish();
    QList<double> balances;
    QSqlQuery owed = database.run("select balance from customer where accno=?", {loaded.account});
    while (owed.next())
        balances.append(owed.value(0).toDouble());
    owed.finish();
    // A previous balance is shown only when exactly one customer row exists. A single receipt
    // fills the recovery box and cashAmount, and several receipts are summed. Example: balance
    // 1500, net 1000, receipts 300 and 200 give 1500 - 1000 + 500 = 1000. With no receipt,
    // whatever the recovery box holds counts as received.
    if (balances.size() == 1) {
        if (cash.size() == 1) {
            loaded.cashAmount = cash.first();
            recoveryText = Rounding::formatted(cash.first(), 2);
        }
        // The balance before this bill: every receipt on it added back, its own and those of
        // bill payments, which the recovery box does not show.
        double received = TypedNumber::valueOf(recoveryText);
        if (cash.size() > 1)
            received = std::accumulate(cash.cbegin(), cash.cend(), 0.0);
        setPreviousBalance("Prev Balance:",
                           Rounding::rounded(balances.first() - totals.netAmount + received, 2));
    }
    // cashAmount here is the single receipt; with no receipt or several, it keeps its earlier
    // value.
    loaded.creditPart = gross - loaded.cashAmount;

    setFocus(SheetBox::Code);
    // The amended invoice counts as unsaved, so it must be saved again. The totals are rebuilt
    // last, over the restored lines and discount.
    isSaved = false;
    recalculate();
    return true;
}

// Blank account text keeps the current account; otherwise the typed number, truncated, replaces
// it.
void InvoiceSheet::adoptTypedAccount() {
    if (!accountText.trimmed().isEmpty())
        account = static_cast<long long>(TypedNumber::valueOf(accountText));
}

// Drops the record of saved and removed lines and the loaded profit, so nothing of a loaded
// invoice is carried further.
void InvoiceSheet::forgetSavedLines() {
    loaded.savedLines.clear();
    loaded.removedLines.clear();
    loaded.profit = 0;
}
