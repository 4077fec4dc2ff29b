// The invoice's figures on the sheet: totals and the over-all discount, recovery, and the
// keys that hand the invoice to its save.
#include "invoicing/InvoiceSheet.h"

#include "base/Rounding.h"
#include "base/TypedNumber.h"
#include "invoicing/InvoiceSaving.h"

// Rebuilds the totals from the store's changeable lines and the current over-all discount, then
// puts the cursor back in the code box. The discount boxes call this only after their number is
// accepted.
void InvoiceSheet::recalculate() {
    totals = InvoiceTotals::compute(store.changeableLines(), discount);
    setFocus(SheetBox::Code);
}

// ---- Over-all discount

void InvoiceSheet::chooseDiscount(OverallDiscount::Mode mode) {
    // Only the chosen mode's text is kept: percent wipes the typed amount and rupees wipes the
    // percent. Any other mode only sets the mode and leaves both texts and the cursor as they are.
    discount.mode = mode;
    if (mode == OverallDiscount::Mode::Percent) {
        discount.amountText.clear();
        setFocus(SheetBox::Percent);
    } else if (mode == OverallDiscount::Mode::Rupees) {
        discount.percentText.clear();
        setFocus(SheetBox::Amount);
    }
}

// The totals are recomputed only when refusedNumber accepts the typed percent; a refused one
// leaves the old totals standing.
void InvoiceSheet::leavePercent() {
    if (refusedNumber(SheetBox::Percent))
        return;
    recalculate();
}

// The typed number is checked only when the cursor is in one of the two discount boxes. From any
// other box Enter goes straight to the code box.
void InvoiceSheet::enterPercent() {
    if ((cursorBox == SheetBox::Percent || cursorBox == SheetBox::Amount) &&
        refusedNumber(cursorBox))
        return;
    setFocus(SheetBox::Code);
}

// Returns false when the amount is refused or is too high against the current net amount. That net
// amount is from before this discount, because recalculate runs only after both checks pass.
bool InvoiceSheet::leaveAmount() {
    if (refusedNumber(SheetBox::Amount))
        return false;
    if (InvoiceTotals::amountTooHigh(discount, totals.netAmount)) {
        message("Invalid High Discount", "High Discount");
        setFocus(SheetBox::Amount, true);
        return false;
    }
    recalculate();
    return true;
}

// ---- Recovery

void InvoiceSheet::recovery(bool fromCodeBox) {
    // Recovery from the code box needs a saved invoice. Counter sales get none, and a return in
    // progress does nothing. Any new balance from an earlier amount is cleared before the box
    // opens.
    if (fromCodeBox && !isSaved) {
        message("Fisrt save the invoice, please", "Invoice NOT saved");
        return;
    }
    if (counterSale()) {
        message("The Customer is a counter Sale. Can not use Recovery", "Sorry !");
        return;
    }
    if (returning)
        return;
    newBalance.clear();
    setFocus(SheetBox::Recovery, true);
    enterRecoveryBox();
}

// An unsaved sheet leaves the box at once. Otherwise any text that is not a number, such as the
// caption, is wiped so typing starts empty.
void InvoiceSheet::enterRecoveryBox() {
    if (!isSaved) {
        setFocus(SheetBox::Code);
        return;
    }
    if (!TypedNumber::isNumber(recoveryText))
        recoveryText.clear();
}

// Worked example: net 1000, balance 250, received 400 gives 1000 + 250 - 400 = 850, rounded and
// shown with two places as 850.00.
void InvoiceSheet::enterRecovery() {
    if (refusedNumber(SheetBox::Recovery))
        return;
    const double received = TypedNumber::valueOf(recoveryText);
    newBalance =
        Rounding::formatted(Rounding::rounded(totals.netAmount + balance - received, 2), 2);
}

// A counter sale puts the caption back in the recovery box and drops the new balance, so nothing
// typed lingers.
void InvoiceSheet::saveThis() {
    if (counterSale()) {
        message("There is no item  or the customer is a counter sale. Can not save for a "
                "counter sale",
                "Countre Sale");
        recoveryText = "Recovery";
        newBalance.clear();
        return;
    }
    if (!isSaved) {
        message("First Save the invoice, please", "Invoice NOT saved");
        return;
    }
    // "Recovery" is the box's caption, nothing typed.
    if (recoveryText != "Recovery" && refusedNumber(SheetBox::Recovery))
        return;
    // The sheet is handed on for posting only when a saver is set.
    if (saver)
        saver->postRecovery(*this);
}

// ---- Saving

void InvoiceSheet::requestSave(bool print) {
    // Without a saver, neither saving nor the refusal message happens.
    if (!saver)
        return;
    // Only an unsaved sheet with lines is saved, after a Yes-defaulted question. The running
    // figures are summed again just before the saver takes the sheet.
    if (store.count() > 0 && !isSaved) {
        if (!ask(print ? "Do you want to save and print the List?"
                       : "Do you want to save the List?",
                 "NOT Saved", Prompter::Answer::Yes))
            return;
        resumRunningFigures();
        saver->save(*this, print);
        return;
    }
    // Every other case is refused. The wording depends on the cursor's box and, from the code box,
    // on whether printing was asked.
    QString refusal = "Already Saved. Can not save again";
    if (cursorBox == SheetBox::LoadNumber)
        refusal = "Invoice already Saved. Can not again";
    else if (cursorBox == SheetBox::Code)
        refusal = print ? "Invoice already Saved. Can not again"
                        : "Invoice already Saved. Can not save again";
    message(refusal, "Already Saved");
}

QString InvoiceSheet::lossQuestionText() {
    return "You have loss in thie invoice. Do you want to Save this invoice in any case?\n"
           " If Yes then you have to type your PASSWORD then you can print and save this "
           "invoice.\n"
           "Otherwise Cancel it by pressing NO";
}

// Zero or positive profit passes without a question; a loss goes through only on the user's yes.
bool InvoiceSheet::confirmLoss() const {
    if (totals.profit >= 0)
        return true;
    return ask(lossQuestionText(), lossQuestionTitle());
}
