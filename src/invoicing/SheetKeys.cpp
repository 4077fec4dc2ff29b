#include "invoicing/SheetKeys.h"

#include "invoicing/InvoiceSheet.h"

namespace {

using Outcome = SheetKeys::Outcome;

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

SheetKeys::Outcome SheetKeys::press(InvoiceSheet& sheet, SheetBox box, int key,
                                    Qt::KeyboardModifiers modifiers, const QString& typed) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (box) {
    case SheetBox::Code:
        return codeBox(sheet, key, ctrl, modifiers.testFlag(Qt::KeypadModifier));
    case SheetBox::Name:
    case SheetBox::Price:
    case SheetBox::Quantity:
    case SheetBox::Discount:
        return rowBox(sheet, box, key);
    case SheetBox::ListCode:
    case SheetBox::ListCost:
    case SheetBox::ListSale:
    case SheetBox::ListStock:
        return listBox(sheet, box, key, ctrl, typed);
    case SheetBox::Formulas:
        if (key == Qt::Key_Escape) {
            sheet.closeFormulas();
            return Outcome::Handled;
        }
        return Outcome::Ignored; // Enter takes the chosen entry, which the list knows
    default:
        return headerBox(sheet, box, key);
    }
}

SheetKeys::Outcome SheetKeys::newInvoice(InvoiceSheet& sheet) {
    return sheet.newInvoice() ? Outcome::InvoiceStarted : Outcome::Handled;
}

SheetKeys::Outcome SheetKeys::codeBox(InvoiceSheet& sheet, int key, bool ctrl, bool keypad) {
    if (ctrl) {
        switch (key) {
        case Qt::Key_Up:
            sheet.moveToFirstLine();
            return Outcome::Handled;
        case Qt::Key_Down:
            sheet.moveToLastLine();
            return Outcome::Handled;
        case Qt::Key_F2:
            sheet.openFormulas();
            return Outcome::Handled;
        case Qt::Key_Plus:
            return keypad ? Outcome::QuickAdd : Outcome::Ignored;
        default:
            return Outcome::Ignored;
        }
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        sheet.enterCode();
        return Outcome::Handled;
    case Qt::Key_Up:
        sheet.moveUp();
        return Outcome::Handled;
    case Qt::Key_Down:
        sheet.moveDown();
        return Outcome::Handled;
    case Qt::Key_Escape:
        sheet.escapeCode();
        return Outcome::Handled;
    case Qt::Key_F7:
        sheet.toggleReturn();
        return Outcome::Handled;
    case Qt::Key_PageDown:
        return Outcome::Minimise;
    case Qt::Key_PageUp:
        return Outcome::Maximise;
    case Qt::Key_Home:
        sheet.recovery(true);
        return Outcome::Handled;
    case Qt::Key_End:
        sheet.goToPassword();
        return Outcome::Handled;
    case Qt::Key_F10:
        sheet.undoRow();
        return Outcome::Handled;
    case Qt::Key_F9:
        sheet.deleteRow();
        return Outcome::Handled;
    case Qt::Key_F8:
        return Outcome::Handled;
    case Qt::Key_F4:
        sheet.requestSave(true);
        return Outcome::Handled;
    case Qt::Key_F5:
        sheet.requestSave(false);
        return Outcome::Handled;
    case Qt::Key_F1:
        return Outcome::AnotherSheet;
    case Qt::Key_F12:
        return newInvoice(sheet);
    default:
        return Outcome::Ignored;
    }
}

SheetKeys::Outcome SheetKeys::rowBox(InvoiceSheet& sheet, SheetBox box, int key) {
    switch (key) {
    case Qt::Key_Up:
        sheet.moveUp();
        return Outcome::Handled;
    case Qt::Key_Down:
        sheet.moveDown();
        return Outcome::Handled;
    case Qt::Key_F10:
        sheet.undoRow();
        return Outcome::Handled;
    case Qt::Key_Home:
        sheet.recovery(false);
        return Outcome::Handled;
    case Qt::Key_End:
        sheet.goToPassword();
        return Outcome::Handled;
    case Qt::Key_Left:
        sheet.moveLeft();
        return Outcome::Handled;
    default:
        break;
    }
    if (isEnter(key)) {
        if (box == SheetBox::Name)
            sheet.enterName();
        else if (box == SheetBox::Price)
            sheet.enterPrice();
        else if (box == SheetBox::Quantity)
            sheet.enterQuantity();
        else
            sheet.enterDiscount();
        return Outcome::Handled;
    }
    if (box != SheetBox::Discount)
        return Outcome::Ignored;
    switch (key) {
    case Qt::Key_F4:
        sheet.requestSave(true);
        return Outcome::Handled;
    case Qt::Key_F5:
        sheet.requestSave(false);
        return Outcome::Handled;
    case Qt::Key_F12:
        return newInvoice(sheet);
    case Qt::Key_F8:
        return Outcome::Handled;
    default:
        return Outcome::Ignored;
    }
}

SheetKeys::Outcome SheetKeys::headerBox(InvoiceSheet& sheet, SheetBox box, int key) {
    const bool enter = isEnter(key);
    switch (box) {
    case SheetBox::Account:
        if (enter)
            sheet.enterAccount();
        else if (key == Qt::Key_End)
            sheet.goToPassword();
        else if (key == Qt::Key_F12)
            return newInvoice(sheet);
        else if (key == Qt::Key_F7)
            sheet.toggleReturn();
        else if (key == Qt::Key_Down)
            sheet.accountDown();
        else
            return Outcome::Ignored;
        return Outcome::Handled;
    case SheetBox::CustomerName:
        if (enter)
            sheet.enterCustomerName();
        else if (key == Qt::Key_Up)
            sheet.nameUp();
        else
            return Outcome::Ignored;
        return Outcome::Handled;
    case SheetBox::Form:
        if (!enter)
            return Outcome::Ignored;
        sheet.enterForm();
        return Outcome::Handled;
    case SheetBox::Percent:
    case SheetBox::Amount:
        // Both go back to a code box; leaving the box brings in the discount.
        if (!enter && key != Qt::Key_Escape)
            return Outcome::Ignored;
        sheet.enterPercent();
        return Outcome::Handled;
    case SheetBox::Recovery:
        if (!enter)
            return Outcome::Ignored;
        sheet.enterRecovery();
        return Outcome::Handled;
    case SheetBox::Password:
        if (enter)
            sheet.enterPassword();
        else if (key == Qt::Key_Escape)
            sheet.leavePassword();
        else
            return Outcome::Ignored;
        return Outcome::Handled;
    case SheetBox::LoadNumber:
        if (enter)
            sheet.loadInvoice();
        else if (key == Qt::Key_Escape || key == Qt::Key_Up)
            sheet.escapeLoadNumber();
        else if (key == Qt::Key_F5)
            sheet.requestSave(false);
        else if (key == Qt::Key_F12)
            return newInvoice(sheet);
        else
            return Outcome::Ignored;
        return Outcome::Handled;
    default:
        return Outcome::Ignored;
    }
}

SheetKeys::Outcome SheetKeys::listBox(InvoiceSheet& sheet, SheetBox box, int key, bool ctrl,
                                      const QString& typed) {
    if (ctrl) {
        if (key != Qt::Key_Right)
            return Outcome::Ignored;
        sheet.listToCost();
        return Outcome::Handled;
    }
    switch (key) {
    case Qt::Key_Up:
        sheet.listUp();
        return Outcome::Handled;
    case Qt::Key_Down:
        sheet.listDown();
        return Outcome::Handled;
    case Qt::Key_Escape:
        sheet.listEscape();
        return Outcome::Handled;
    case Qt::Key_Right:
        sheet.listRight();
        return Outcome::Handled;
    case Qt::Key_Left:
        sheet.listLeft();
        return Outcome::Handled;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (box == SheetBox::ListCode)
            sheet.listEnter();
        else
            sheet.listEnterPrice(box, typed);
        return Outcome::Handled;
    default:
        return Outcome::Ignored;
    }
}
