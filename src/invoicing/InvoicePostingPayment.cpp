// The payment of a saved account invoice: with its save, or later by "Save This".
#include "invoicing/InvoicePosting.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "books/AccountSheetRow.h"
#include "books/CashBook.h"
#include "books/CashKind.h"
#include "books/CustomerDaySummary.h"
#include "books/MoneyAmount.h"
#include "data/Database.h"
#include "data/RecordAccess.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <algorithm>

double InvoicePosting::newBalanceOf(const InvoiceDraft& draft, double received) const {
    return Rounding::rounded(draft.figures.netAmount + draft.previousBalance - received, 2);
}

InvoiceSaved InvoicePosting::postPayment(const InvoiceDraft& draft, const PaymentChoice& payment) {
    const double received = payment.receivedNow();
    const Database db(session);
    InvoiceSaved result;
    double newBalance = 0;
    try {
        WriteTransaction transaction(db);
        newBalance = writePayment(db, draft, payment, newBalanceOf(draft, received));
        writePaymentCash(db, draft, received);
        result.customerKnown = payment.customer.create || hasCustomer(draft.account);
        transaction.commit();
    } catch (const SqlError& error) {
        return failedSave("The payment", db, error);
    }
    result.saved = true;
    result.number = draft.number;
    result.newBalance = newBalance;
    return result;
}

double InvoicePosting::writePayment(const Database& db, const InvoiceDraft& draft,
                                    const PaymentChoice& payment, double sheetBalance) const {
    const long long accno = draft.account;
    const long long invno = draft.number;
    const double net = draft.bill();
    const double received = payment.receivedNow();

    // The invoice's ledger line holds what this sheet last recorded as received, as the
    // account may have corrected it. What was paid on the bill since (the bill payment window,
    // here or on another counter) is already in the account, the receipts and the cash
    // book: it stays, and the sheet's balance, which knew nothing of it, is lowered by it.
    const double before =
        db.value("select Debit from AccDet where invno=? and accno=?", {invno, accno}).toDouble();
    const double paidOnBill = InvoicePosting::paidOnBill(db, invno);
    const double newBalance = Rounding::rounded(sheetBalance - paidOnBill, 2);
    const double balance = newBalance;

    if (db.value("select count(*) from customer where accno=?", {accno}).toLongLong() > 0) {
        db.run("update customer set Balance=? where accno=?", {balance, accno});
    } else if (payment.customer.create) {
        const PaymentChoice::NewCustomer& made = payment.customer;
        db.run("insert into customer (accno, Name, Address, City, Balance) values (?, ?, ?, ?, ?)",
               {accno, made.name.toUpper(), made.address.toUpper(), made.city.toUpper(), balance});
        db.run("update invpar set Accno=?, Name=?, Address=?, City=?, compN=? where Accno=?",
               {accno, made.name.toUpper(), made.address.toUpper(), made.city.toUpper(),
                session.workstationTag(), accno});
    }
    db.run("update invpar set BillTot=?, Rec=? where invno=?", {net, received + paidOnBill, invno});

    // The invoice's own receipt is its first: the save adds it before the bill can be paid,
    // and each bill payment adds a row of its own after it.
    const QVariantList cash = {IsoDateText::of(draft.date), accno, draft.customerName, invno,
                               received};
    if (const auto row = RecordAccess::firstNumber(
            db, "select rowid from Cash where invno=? order by rowid limit 1", {invno}))
        db.run("update Cash set dat=?, Accno=?, Name=?, invno=?, Amount=? where rowid=?",
               cash + QVariantList{*row});
    else
        db.run("insert into Cash (dat, Accno, Name, invno, Amount) values (?, ?, ?, ?, ?)", cash);

    const QVariantList ledger = {IsoDateText::of(today()), accno,          net,     invno,
                                 ledgerDetail(invno),      net - received, received};
    // The day row's balance is the account's own, whatever the sheet showed; its cash moves
    // by the difference to what the ledger line held, so a payment posted again (on credit
    // at the save, then "Save This") counts once.
    const double accountBalance = writeLedgerLine(db, accno, invno, ledger);
    CustomerDaySummary(db).post(accno, today(), accountBalance, {0, 0, 0, received - before});

    // The account, not the sheet, says what is owed: after a first "Save This" the sheet's
    // previous balance already holds this bill.
    writeReceivable(db, draft, accountBalance);
    return accountBalance;
}

void InvoicePosting::writeReceivable(const Database& db, const InvoiceDraft& draft,
                                     double owed) const {
    // As the accounts windows keep it: exact, and gone only when nothing is owed.
    AccountSheetRow::keep(db, "assets", draft.account, draft.customerName + " (To Rec)", owed);
}

void InvoicePosting::writePaymentCash(const Database& db, const InvoiceDraft& draft,
                                      double received) const {
    const long long invno = draft.number;
    // An amended invoice's cash moves by a row of its own today.
    if (draft.amends())
        settleSaleCash(db, invno, "Amendment in Invoive No :" + QString::number(invno), received,
                       false);
    else
        settleSaleCash(db, invno, "Cash Rec in Invoive No :" + QString::number(invno), received,
                       true);
}

void InvoicePosting::settleSaleCash(const Database& db, long long invno, const QString& detail,
                                    double amount, bool inPlace) const {
    const QList<QVariantList> rows =
        db.rows("select SNO, dat, coalesce(INC,0)-coalesce(Out,0) from CashinHand "
                "where Loc=1 and Inv_Card=? order by SNO",
                {invno});
    const CashBook cash(db);
    // The invoice's own row of today takes the amount; a second row for the same money
    // would count it twice. Nothing received is no row at all.
    if (inPlace && rows.size() == 1 && rows.first().at(1).toString() == IsoDateText::of(today())) {
        if (MoneyAmount::isNothing(amount))
            db.run("delete from CashinHand where Loc=1 and Inv_Card=?", {invno});
        else
            db.run("update CashinHand set INC=? where Loc=1 and Inv_Card=?", {amount, invno});
        cash.recalcCashBalance(rows.first().at(0).toLongLong());
        return;
    }
    double held = 0;
    for (const QVariantList& row : rows)
        held += row.at(2).toDouble();
    cash.postCash(CashKind::Sale, invno, detail, amount - held, 0, today());
}
