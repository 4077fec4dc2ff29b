#pragma once

#include "TestWorkstation.h"

#include "base/PasswordHash.h"
#include "base/Session.h"
#include "invoicing/InvoiceSheet.h"
#include "invoicing/SheetBox.h"

// Types a value into a box of the logic, as the window passes what is typed.
inline void type(InvoiceSheet& sheet, SheetBox box, const QString& text) {
    sheet.setText(box, text);
}

// Code Enter, quantity Enter, discount Enter (the discount as the lookup left it unless
// given), as the shop keeper types a line.
inline void typeLine(InvoiceSheet& sheet, const QString& code, int quantity,
                     const QString& discount = {}) {
    type(sheet, SheetBox::Code, code);
    sheet.enterCode();
    sheet.enterPrice();
    type(sheet, SheetBox::Quantity, QString::number(quantity));
    sheet.enterQuantity();
    if (!discount.isNull())
        type(sheet, SheetBox::Discount, discount);
    sheet.enterDiscount();
}

inline void chooseCounterSale(InvoiceSheet& sheet) {
    type(sheet, SheetBox::Account, "");
    sheet.leaveAccount();
    sheet.enterCustomerName();
}

inline void chooseAccount(InvoiceSheet& sheet, long long accno) {
    type(sheet, SheetBox::Account, QString::number(accno));
    sheet.enterAccount();
}

inline constexpr const char* AdminPassword = "Master7";

// End, the administrator password, the number and Enter, answering every question Yes.
inline void loadInvoice(Session& session, InvoiceSheet& sheet, long long invno) {
    session.kept().adminPassword = PasswordHash::make(AdminPassword, session.passwordHashCost());
    sheet.goToPassword();
    type(sheet, SheetBox::Password, AdminPassword);
    sheet.enterPassword();
    type(sheet, SheetBox::LoadNumber, QString::number(invno));
    sheet.loadInvoice();
}

inline void loadInvoice(TestWorkstation& ws, InvoiceSheet& sheet, long long invno) {
    loadInvoice(ws.session(), sheet, invno);
}
