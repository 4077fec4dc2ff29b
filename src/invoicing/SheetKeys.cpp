/*
 * Builds the invoice sheet's key table once and answers each key press through it. Each entry
 * names the boxes it covers, a key, the modifiers it accepts and an action: either a sheet method
 * wrapped by Table::run or a local function that returns an Outcome itself. Keys that the window
 * must act on return their outcome without touching the sheet. The save keys and F12 go through
 * small helpers so that several boxes share them. press passes the sheet, box, key, modifiers and
 * typed text straight on to the table.
 */
#include "invoicing/SheetKeys.h"

#include "invoicing/InvoiceSheet.h"

namespace {

using Box = SheetBox;
using Outcome = SheetKeys::Outcome;
using Table = SheetKeys::Table;
using Mods = KeyModifiers;

// Tax and Net are not in this list, and Code has its own entries, so these shared keys reach only
// the four boxes listed.
const std::vector<Box> RowBoxes{Box::Name, Box::Price, Box::Quantity, Box::Discount};
// All four list boxes share the movement and escape keys below.
const std::vector<Box> ListBoxes{Box::ListCode, Box::ListCost, Box::ListSale, Box::ListStock};
// ListCode is left out because Enter there calls listEnter, while Enter in these three price boxes
// passes the typed text to listEnterPrice.
const std::vector<Box> ListPriceBoxes{Box::ListCost, Box::ListSale, Box::ListStock};

// An outcome the window acts on, without a call on the sheet.
template <Outcome outcome> Outcome windowKey(InvoiceSheet&, Box, const QString&) {
    return outcome;
}

Outcome newInvoice(InvoiceSheet& sheet, Box, const QString&) {
    // Gives InvoiceStarted only when the sheet reports that a new invoice was begun; otherwise the
    // key still counts as taken and nothing reaches the window.
    return sheet.newInvoice() ? Outcome::InvoiceStarted : Outcome::Handled;
}

Outcome save(InvoiceSheet& sheet, Box, const QString&) {
    // The same request as saveAndPrint, with false where F4 passes true; F5 is bound to this one.
    sheet.requestSave(false);
    return Outcome::Handled;
}

Outcome saveAndPrint(InvoiceSheet& sheet, Box, const QString&) {
    sheet.requestSave(true);
    return Outcome::Handled;
}

// Answers Handled so that the key is swallowed and not treated as typing, which would follow from
// Ignored.
Outcome nothing(InvoiceSheet&, Box, const QString&) {
    return Outcome::Handled;
}

} // namespace

const SheetKeys::Table& SheetKeys::table() {
    // A function-local static, built on the first call and shared by every later one; C++ makes
    // its first initialisation run only once, even across threads.
    static const Table keys({
        // The code box: with Ctrl, only these.
        {{Box::Code}, Qt::Key_Up, Mods::Ctrl, Table::run<&InvoiceSheet::moveToFirstLine>},
        {{Box::Code}, Qt::Key_Down, Mods::Ctrl, Table::run<&InvoiceSheet::moveToLastLine>},
        {{Box::Code}, Qt::Key_F2, Mods::Ctrl, Table::run<&InvoiceSheet::openFormulas>},
        {{Box::Code}, Qt::Key_Plus, Mods::CtrlKeypad, windowKey<Outcome::QuickAdd>},
        {{Box::Code}, Qt::Key_Return, Mods::WithoutCtrl, Table::run<&InvoiceSheet::enterCode>},
        {{Box::Code}, Qt::Key_Up, Mods::WithoutCtrl, Table::run<&InvoiceSheet::moveUp>},
        {{Box::Code}, Qt::Key_Down, Mods::WithoutCtrl, Table::run<&InvoiceSheet::moveDown>},
        {{Box::Code}, Qt::Key_Escape, Mods::WithoutCtrl, Table::run<&InvoiceSheet::escapeCode>},
        {{Box::Code}, Qt::Key_F7, Mods::WithoutCtrl, Table::run<&InvoiceSheet::toggleReturn>},
        {{Box::Code}, Qt::Key_PageDown, Mods::WithoutCtrl, windowKey<Outcome::Minimise>},
        {{Box::Code}, Qt::Key_PageUp, Mods::WithoutCtrl, windowKey<Outcome::Maximise>},
        {{Box::Code},
         Qt::Key_Home,
         Mods::WithoutCtrl,
         [](InvoiceSheet& sheet, Box, const QString&) {
             // The code box calls recovery with true, while the other row boxes call it with
             // false.
             sheet.recovery(true);
             return Outcome::Handled;
         }},
        {{Box::Code}, Qt::Key_End, Mods::WithoutCtrl, Table::run<&InvoiceSheet::goToPassword>},
        {{Box::Code}, Qt::Key_F10, Mods::WithoutCtrl, Table::run<&InvoiceSheet::undoRow>},
        {{Box::Code}, Qt::Key_F9, Mods::WithoutCtrl, Table::run<&InvoiceSheet::deleteRow>},
        {{Box::Code}, Qt::Key_F8, Mods::WithoutCtrl, nothing},
        {{Box::Code}, Qt::Key_F4, Mods::WithoutCtrl, saveAndPrint},
        {{Box::Code}, Qt::Key_F5, Mods::WithoutCtrl, save},
        {{Box::Code}, Qt::Key_F1, Mods::WithoutCtrl, windowKey<Outcome::AnotherSheet>},
        {{Box::Code}, Qt::Key_F12, Mods::WithoutCtrl, newInvoice},

        // The other boxes of the cursor row.
        {RowBoxes, Qt::Key_Up, Mods::Any, Table::run<&InvoiceSheet::moveUp>},
        {RowBoxes, Qt::Key_Down, Mods::Any, Table::run<&InvoiceSheet::moveDown>},
        {RowBoxes, Qt::Key_F10, Mods::Any, Table::run<&InvoiceSheet::undoRow>},
        {RowBoxes, Qt::Key_Home, Mods::Any,
         [](InvoiceSheet& sheet, Box, const QString&) {
             // Same key as in the code box, but with false as the argument.
             sheet.recovery(false);
             return Outcome::Handled;
         }},
        {RowBoxes, Qt::Key_End, Mods::Any, Table::run<&InvoiceSheet::goToPassword>},
        {RowBoxes, Qt::Key_Left, Mods::Any, Table::run<&InvoiceSheet::moveLeft>},
        {{Box::Name}, Qt::Key_Return, Mods::Any, Table::run<&InvoiceSheet::enterName>},
        {{Box::Price}, Qt::Key_Return, Mods::Any, Table::run<&InvoiceSheet::enterPrice>},
        {{Box::Quantity}, Qt::Key_Return, Mods::Any, Table::run<&InvoiceSheet::enterQuantity>},
        {{Box::Discount}, Qt::Key_Return, Mods::Any, Table::run<&InvoiceSheet::enterDiscount>},
        {{Box::Discount}, Qt::Key_F4, Mods::Any, saveAndPrint},
        {{Box::Discount}, Qt::Key_F5, Mods::Any, save},
        {{Box::Discount}, Qt::Key_F12, Mods::Any, newInvoice},
        {{Box::Discount}, Qt::Key_F8, Mods::Any, nothing},

        // The header and the boxes beside the grid.
        {{Box::Account}, Qt::Key_Return, Mods::Any, Table::run<&InvoiceSheet::enterAccount>},
        {{Box::Account}, Qt::Key_End, Mods::Any, Table::run<&InvoiceSheet::goToPassword>},
        {{Box::Account}, Qt::Key_F12, Mods::Any, newInvoice},
        {{Box::Account}, Qt::Key_F7, Mods::Any, Table::run<&InvoiceSheet::toggleReturn>},
        {{Box::Account}, Qt::Key_Down, Mods::Any, Table::run<&InvoiceSheet::accountDown>},
        {{Box::CustomerName},
         Qt::Key_Return,
         Mods::Any,
         Table::run<&InvoiceSheet::enterCustomerName>},
        {{Box::CustomerName}, Qt::Key_Up, Mods::Any, Table::run<&InvoiceSheet::nameUp>},
        {{Box::Form}, Qt::Key_Return, Mods::Any, Table::run<&InvoiceSheet::enterForm>},
        // Both go back to a code box; leaving the box brings in the discount.
        {{Box::Percent, Box::Amount},
         Qt::Key_Return,
         Mods::Any,
         Table::run<&InvoiceSheet::enterPercent>},
        {{Box::Percent, Box::Amount},
         Qt::Key_Escape,
         Mods::Any,
         Table::run<&InvoiceSheet::enterPercent>},
        {{Box::Recovery}, Qt::Key_Return, Mods::Any, Table::run<&InvoiceSheet::enterRecovery>},
        {{Box::Password}, Qt::Key_Return, Mods::Any, Table::run<&InvoiceSheet::enterPassword>},
        {{Box::Password}, Qt::Key_Escape, Mods::Any, Table::run<&InvoiceSheet::leavePassword>},
        {{Box::LoadNumber}, Qt::Key_Return, Mods::Any, Table::run<&InvoiceSheet::loadInvoice>},
        {{Box::LoadNumber}, Qt::Key_Escape, Mods::Any, Table::run<&InvoiceSheet::escapeLoadNumber>},
        {{Box::LoadNumber}, Qt::Key_Up, Mods::Any, Table::run<&InvoiceSheet::escapeLoadNumber>},
        {{Box::LoadNumber}, Qt::Key_F5, Mods::Any, save},
        {{Box::LoadNumber}, Qt::Key_F12, Mods::Any, newInvoice},

        // The lookup list: with Ctrl, only Right.
        {ListBoxes, Qt::Key_Right, Mods::Ctrl, Table::run<&InvoiceSheet::listToCost>},
        {ListBoxes, Qt::Key_Up, Mods::WithoutCtrl, Table::run<&InvoiceSheet::listUp>},
        {ListBoxes, Qt::Key_Down, Mods::WithoutCtrl, Table::run<&InvoiceSheet::listDown>},
        {ListBoxes, Qt::Key_Escape, Mods::WithoutCtrl, Table::run<&InvoiceSheet::listEscape>},
        {ListBoxes, Qt::Key_Right, Mods::WithoutCtrl, Table::run<&InvoiceSheet::listRight>},
        {ListBoxes, Qt::Key_Left, Mods::WithoutCtrl, Table::run<&InvoiceSheet::listLeft>},
        {{Box::ListCode}, Qt::Key_Return, Mods::WithoutCtrl, Table::run<&InvoiceSheet::listEnter>},
        {ListPriceBoxes, Qt::Key_Return, Mods::WithoutCtrl,
         [](InvoiceSheet& sheet, Box box, const QString& typed) {
             // Unlike the other entries, this one passes on the box the cursor is in and the box's
             // text, so the sheet knows which price was typed and what it is.
             sheet.listEnterPrice(box, typed);
             return Outcome::Handled;
         }},

        // The formula list; Enter takes the chosen entry, which the list knows.
        {{Box::Formulas}, Qt::Key_Escape, Mods::Any, Table::run<&InvoiceSheet::closeFormulas>},
    });
    // Every call returns this same table.
    return keys;
}

SheetKeys::Outcome SheetKeys::press(InvoiceSheet& sheet, SheetBox box, int key,
                                    Qt::KeyboardModifiers modifiers, const QString& typed) {
    // `typed` defaults to empty, so only callers that need it, such as the list's price boxes on
    // Enter, pass the box text.
    return table().press(sheet, box, key, modifiers, typed);
}
