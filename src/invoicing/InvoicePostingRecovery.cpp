// "Save This": the amount received on a saved account invoice.
#include "invoicing/InvoicePosting.h"

#include "base/IsoDateText.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/AccountBalances.h"
#include "data/CashBook.h"
#include "data/Database.h"
#include "data/RecordAccess.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "invoicing/InvoiceSheet.h"

#include <cmath>

// The steps run in a fixed order. Counter sales and unsaved invoices are skipped. The customer
// prompts are all answered before the write transaction opens, so no write lock is held during a
// dialog. An abandoned prompt stops the whole posting. A failed write is reported and leaves the
// sheet exactly as it was, and the sheet only changes through showRecovery once the commit has
// succeeded.
void InvoicePosting::postRecovery(InvoiceSheet& sheet) {
    // The sheet has said why when it is a counter sale or not saved.
    if (sheet.counterSale() || !sheet.saved())
        return;
    const Recovery recovery =
        recoveryOf(sheet, TypedNumber::valueOf(sheet.text(SheetBox::Recovery)));
    if (recovery.customer.abandoned)
        return;
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        writeRecovery(db, sheet, recovery);
        transaction.commit();
    } catch (const SqlError& error) {
        reportFailure(error.description());
        return;
    }
    showRecovery(sheet, recovery);
}

InvoicePosting::Recovery InvoicePosting::recoveryOf(const InvoiceSheet& sheet,
                                                    double received) const {
    Recovery recovery;
    recovery.received = received;
    // The new balance is net plus previous balance minus what was received, to two places. For
    // example, net 1200, previous 300 and received 500 give 1000.
    recovery.newBalance =
        Rounding::rounded(sheet.figures().netAmount + sheet.previousBalance() - received, 2);
    recovery.customer = planCustomer(sheet.accountNumber());
    return recovery;
}

// An existing account returns a plan with only exists set. Otherwise the user is asked whether to
// create the customer; on yes, name, address and city are asked for in that order.
InvoicePosting::CustomerPlan InvoicePosting::planCustomer(long long accno) const {
    CustomerPlan plan;
    plan.exists = RecordAccess::countRecords(Database(session), "customer", "accno=?", {accno}) > 0;
    if (plan.exists)
        return plan;
    Prompter& prompter = session.prompter();
    plan.create = prompter.message("Customer with Acc Number " + QString::number(accno) +
                                       " does not exists. Do you want to crearte it?",
                                   "Wrong Acc No", Prompter::Icon::None,
                                   Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
    if (!plan.create)
        return plan;
    // A cancelled or empty answer marks the plan abandoned and yields an empty string. The checks
    // below then skip the remaining prompts.
    const auto answer = [&](const QString& prompt, const QString& title, const QString& initial) {
        const std::optional<QString> typed = prompter.input(prompt, title, initial, false);
        if (!typed || typed->isEmpty())
            plan.abandoned = true;
        return typed.value_or(QString());
    };
    plan.name = answer("Enter the name of the customer", "Name ?", {});
    if (!plan.abandoned)
        plan.address = answer("Enter the Address of the customer", "Address ?", "XXXXXXXXX");
    if (!plan.abandoned)
        plan.city = answer("Enter the city of the customer", "City ?", "XXXXXXXXX");
    return plan;
}

// Everything written here is inside the caller's transaction. The order is: customer balance,
// invoice header totals, day summary, cash in hand, receipt row, ledger line, then receivables.
// Any SqlError rolls back all of it.
void InvoicePosting::writeRecovery(const Database& db, const InvoiceSheet& sheet,
                                   const Recovery& recovery) const {
    const long long accno = sheet.accountNumber();
    const long long invno = sheet.invoiceNumber();
    const double net = sheet.figures().netAmount;
    const double balance = Rounding::rounded(recovery.newBalance);

    // An existing customer only has its balance replaced. A missing one is inserted only when the
    // plan chose to create it, and the invoice headers under that account number then take its
    // upper-cased details and this workstation's tag. When neither applies, no customer row is
    // written.
    if (db.value("select count(*) from customer where accno=?", {accno}).toLongLong() > 0) {
        db.run("update customer set Balance=? where accno=?", {balance, accno});
    } else if (recovery.customer.create) {
        const CustomerPlan& made = recovery.customer;
        db.run("insert into customer (accno, Name, Address, City, Balance) values (?, ?, ?, ?, ?)",
               {accno, made.name.toUpper(), made.address.toUpper(), made.city.toUpper(), balance});
        db.run("update invpar set Accno=?, Name=?, Address=?, City=?, compN=? where Accno=?",
               {accno, made.name.toUpper(), made.address.toUpper(), made.city.toUpper(),
                session.workstationTag(), accno});
    }
    db.run("update invpar set BillTot=?, Rec=? where invno=?",
           {Rounding::rounded(net), Rounding::rounded(recovery.received), invno});
    writeRecoveryDaySummary(db, sheet, recovery);
    writeRecoveryCash(db, sheet, recovery);

    const QVariantList cash = {IsoDateText::of(sheet.invoiceDate()), accno,
                               sheet.text(SheetBox::CustomerName), invno, recovery.received};
    // Only the first Cash row found for the invoice is overwritten. When there is none, the
    // receipt row is inserted.
    if (const auto row =
            RecordAccess::firstNumber(db, "select rowid from Cash where invno=?", {invno}))
        db.run("update Cash set dat=?, Accno=?, Name=?, invno=?, Amount=? where rowid=?",
               cash + QVariantList{*row});
    else
        db.run("insert into Cash (dat, Accno, Name, invno, Amount) values (?, ?, ?, ?, ?)", cash);

    // The ledger line carries the net as the bill, net minus received as what is still owed on it,
    // and received as paid.
    const QVariantList ledger = {
        IsoDateText::of(today()), accno, net, invno, ledgerDetail(invno), net - recovery.received,
        recovery.received};
    writeLedgerLine(db, accno, invno, ledger);

    // Receivables: a balance below one unit of money is no longer owed.
    const QString code = QString::number(accno);
    // A new balance of 0.6 deletes the account's receivable row. A balance of 1000 updates the
    // row, or inserts it under the account number as text.
    if (std::fabs(recovery.newBalance) >= 1) {
        if (RecordAccess::firstNumber(db, "select rowid from assets where Code=?", {code}))
            db.run("update assets set Amount=? where Code=?", {balance, code});
        else
            db.run("insert into assets (Code, Detail, Amount) values (?, ?, ?)",
                   {code, sheet.text(SheetBox::CustomerName) + " (To Rec)", balance});
    } else {
        db.run("delete from assets where Code=?", {code});
    }
}

// There are three cases. When today's row exists, Net becomes the new balance and Cash moves by
// received minus net: net 1200 and received 500 take 700 off. When only an earlier row exists, a
// new row carries its Loan, Return and Cash forward, with the same difference applied to Cash.
// When no row exists at all, a fresh row records the net as Sale and the received amount as Cash.
void InvoicePosting::writeRecoveryDaySummary(const Database& db, const InvoiceSheet& sheet,
                                             const Recovery& recovery) const {
    const long long accno = sheet.accountNumber();
    const QString day = IsoDateText::of(today());
    // The save counted the net amount as cash; the summary's cash becomes what was received.
    const double net = sheet.figures().netAmount;
    if (const auto row = RecordAccess::firstNumber(
            db, "select rowid from custNet where Accno=? and Dat=?", {accno, day})) {
        db.run("update custNet set Net=?, Cash=coalesce(Cash,0)+? where rowid=?",
               {recovery.newBalance, recovery.received - net, *row});
        return;
    }
    if (const std::optional<QVariantList> last =
            db.firstRow("select Loan, Return, Cash from custNet where Accno=? "
                        "order by Dat desc, rowid desc limit 1",
                        {accno})) {
        const QVariantList carried = {accno,
                                      day,
                                      last->at(0).toDouble(),
                                      last->at(1).toDouble(),
                                      last->at(2).toDouble() + recovery.received - net,
                                      recovery.newBalance};
        db.run("insert into custNet (Accno, Dat, Loan, Return, Cash, Net) "
               "values (?, ?, ?, ?, ?, ?)",
               carried);
        return;
    }
    db.run("insert into custNet (Accno, Dat, Sale, Loan, Op, Cash, Return, Net) "
           "values (?, ?, ?, 0, 0, ?, 0, ?)",
           {accno, day, net, recovery.received, recovery.newBalance});
}

// An amended invoice always gets a separate difference row. Any other invoice may have its single
// row for today rewritten in place.
void InvoicePosting::writeRecoveryCash(const Database& db, const InvoiceSheet& sheet,
                                       const Recovery& recovery) const {
    const long long invno = sheet.invoiceNumber();
    // An amended invoice's cash moves by a row of its own today.
    if (sheet.loadedInvoice().active)
        settleSaleCash(db, invno, "Amendment in Invoive No :" + QString::number(invno),
                       recovery.received, false);
    else
        settleSaleCash(db, invno, "Cash Rec in Invoive No :" + QString::number(invno),
                       recovery.received, true);
}

// The invoice's cash-in-hand rows at location 1 are read in SNO order. Each row's value is its INC
// minus its Out.
void InvoicePosting::settleSaleCash(const Database& db, long long invno, const QString& detail,
                                    double amount, bool inPlace) const {
    const QList<QVariantList> rows =
        db.rows("select SNO, dat, coalesce(INC,0)-coalesce(Out,0) from CashinHand "
                "where Loc=1 and Inv_Card=? order by SNO",
                {invno});
    const CashBook cash(db);
    // The invoice's own row of today takes the amount; a second row for the same money
    // would count it twice. Less than one unit of money is no row at all, as the cash
    // book never records one.
    if (inPlace && rows.size() == 1 && rows.first().at(1).toString() == IsoDateText::of(today())) {
        // The amount is rounded before the check, so 0.4 deletes the row while 0.6 keeps it with
        // INC set to 0.6.
        if (std::fabs(Rounding::rounded(amount)) < 1)
            db.run("delete from CashinHand where Loc=1 and Inv_Card=?", {invno});
        else
            db.run("update CashinHand set INC=? where Loc=1 and Inv_Card=?", {amount, invno});
        // The balance is recalculated from the changed row's SNO onward, so that later running
        // balances follow the new amount.
        cash.recalcCashBalance(rows.first().at(0).toLongLong());
        return;
    }
    // Outside the in-place case, only the difference from what the rows already hold is posted.
    // For example, held 1200 and amount 500 post -700, while equal amounts post zero.
    double held = 0;
    for (const QVariantList& row : rows)
        held += row.at(2).toDouble();
    cash.postCash(1, invno, detail, amount - held, 0, today());
}

// This runs only after a successful commit. It shows the printed figures, and for a newly created
// customer it fills in the name box and the sheet's customer.
void InvoicePosting::showRecovery(InvoiceSheet& sheet, const Recovery& recovery) {
    sheet.setPrintFigures(sheet.previousBalance(), recovery.received);
    const CustomerPlan& customer = recovery.customer;
    if (customer.create && !customer.exists) {
        sheet.setText(SheetBox::CustomerName, customer.name);
        sheet.setCustomer(
            {sheet.accountNumber(), customer.name, customer.address, recovery.newBalance});
    }
    // The "New Balance" caption appears only when the account exists or was just created.
    if (customer.exists || customer.create)
        sheet.setPreviousBalance("New Balance =", recovery.newBalance);
    // Save This is disabled afterwards, so the same recovery cannot be posted twice from this
    // sheet.
    sheet.setSaveThisEnabled(false);
    sheet.setRecoveryText("Recovery");
    // When printing is requested the sheet is printed; otherwise focus returns to the code box.
    if (sheet.printRequested())
        print(sheet);
    else
        sheet.setFocus(SheetBox::Code);
}
