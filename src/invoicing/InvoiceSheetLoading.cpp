// Loading a saved invoice into the sheet to amend it: End, the administrator password and
// the invoice number.
#include "invoicing/InvoiceSheet.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/AdministratorPassword.h"
#include "data/Database.h"
#include "data/SqlError.h"

#include <QSqlQuery>

void InvoiceSheet::goToPassword() {
    setFocus(SheetBox::Password);
}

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

void InvoiceSheet::leaveLoadNumberBox() {
    loadNumberText = "End";
    loadNumberOn = false;
}

void InvoiceSheet::escapeLoadNumber() {
    leaveLoadNumberBox();
    setFocus(SheetBox::Code);
}

void InvoiceSheet::loadInvoice() {
    if (!loadNumberOn)
        return;
    if (!isSaved && !ask("Do you want to Load New?", "Invoice not saved", Prompter::Answer::Yes)) {
        escapeLoadNumber();
        return;
    }
    const QString typed = loadNumberText;
    const auto invno = static_cast<long long>(TypedNumber::valueOf(typed));
    startNewInvoice();
    savedMarker = Marker::Changed;
    bool found = false;
    try {
        found = fillLoaded(invno);
    } catch (const SqlError&) {
        // Loading goes on after a failed step; what was read stays on the sheet.
        found = loaded.active;
    }
    if (!found) {
        loadNumberText = typed;
        setFocus(SheetBox::LoadNumber, true);
        return;
    }
    leaveLoadNumberBox();
    savedMarker = Marker::Changed;
}

bool InvoiceSheet::fillLoaded(long long invno) {
    const Database database = db();
    const auto header = database.firstRow(
        "select dat, d4, d5, Accno, Name, Address from invpar where invno=?", {invno});
    if (!header) {
        message("Invoce not found. Or the invoice is related to aother user", "Search Fail");
        return false;
    }
    const QDate loadedDate = IsoDateText::parse(header->at(0).toString()).date;
    if (header->at(1).toDouble() > 0) {
        discount.mode = OverallDiscount::Mode::Percent;
        discount.percentText = header->at(1).toString();
    }
    if (header->at(2).toDouble() > 0) {
        discount.mode = OverallDiscount::Mode::Rupees;
        discount.amountText = header->at(2).toString();
    }

    QList<SheetLine> lines;
    QList<LoadedInvoice::SavedLine> saved;
    double gross = 0;
    double profit = 0;
    QSqlQuery rows = database.run(
        "select Itemcode, itemname, Qty, Ret, TradePrice, Net, Disc, stax, Profit, Retail, per, "
        "Nbr, totsal-(coalesce(Net,0)-coalesce(sepd,0)), "
        "totprof-(coalesce(Profit,0)-coalesce(sepd,0)) from invoice "
        "where invno=? and qty-ret>0 order by nbr",
        {invno});
    while (rows.next() && lines.size() < MaxLines) {
        SheetLine line;
        line.code = rows.value(0).toString();
        line.name = rows.value(1).toString();
        const int sold = rows.value(2).toInt();
        const int returned = rows.value(3).toInt();
        line.quantity = sold - returned;
        line.price = rows.value(4).toDouble();
        line.net = rows.value(5).toDouble();
        line.discount = rows.value(6).toDouble();
        line.tax = rows.value(7).toDouble();
        line.profit = rows.value(8).toDouble();
        line.retail = rows.value(9).toDouble();
        line.unitCost = rows.value(10).toDouble();
        lines.append(line);
        LoadedInvoice::SavedLine savedLine{line.code, line.quantity, returned};
        savedLine.nbr = rows.value(11).toInt();
        // Rows stored without the sale figures count the returned units nowhere.
        if (returned > 0) {
            savedLine.returnedSale = rows.value(12).toDouble();
            savedLine.returnedProfit = rows.value(13).toDouble();
        }
        saved.append(savedLine);
        gross += line.net;
        profit += line.profit;
    }
    rows.finish();
    if (lines.isEmpty())
        return true;

    loaded.active = true;
    loaded.number = invno;
    loaded.date = loadedDate;
    loaded.account = header->at(3).toLongLong();
    loaded.savedLines = saved;
    loaded.gross = gross;
    number = invno;
    date = loadedDate.isValid() ? loadedDate : date;
    accountText = header->at(3).toString();
    account = loaded.account;
    customerName = header->at(4).toString();
    customerAddress = header->at(5).toString();

    restoreLines(lines);
    loaded.profit = profit - totals.discount;

    // The payment history: what was received, and the balance before this invoice.
    QList<double> cash;
    QSqlQuery paid = database.run("select amount from cash where invno=?", {invno});
    while (paid.next())
        cash.append(paid.value(0).toDouble());
    paid.finish();
    QList<double> balances;
    QSqlQuery owed = database.run("select balance from customer where accno=?", {loaded.account});
    while (owed.next())
        balances.append(owed.value(0).toDouble());
    owed.finish();
    if (balances.size() == 1) {
        if (cash.size() == 1) {
            loaded.cashAmount = cash.first();
            recoveryText = Rounding::formatted(cash.first(), 2);
        }
        const double received = TypedNumber::valueOf(recoveryText);
        setPreviousBalance("Prev Balance:",
                           Rounding::rounded(balances.first() - totals.netAmount + received, 2));
    }
    loaded.creditPart = gross - loaded.cashAmount;

    setFocus(SheetBox::Code);
    isSaved = false;
    recalculate();
    return true;
}

void InvoiceSheet::adoptTypedAccount() {
    if (!accountText.trimmed().isEmpty())
        account = static_cast<long long>(TypedNumber::valueOf(accountText));
}

void InvoiceSheet::forgetSavedLines() {
    loaded.savedLines.clear();
    loaded.removedLines.clear();
    loaded.profit = 0;
}
