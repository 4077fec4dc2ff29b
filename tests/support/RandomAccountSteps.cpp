// The accounts, expenses, banks, bill payments and corrections of the random shop days, and
// their day starts and closing.
#include "RandomShopDays.h"

#include "RandomShopDesk.h"

#include "accounts/AccountEntryCorrection.h"
#include "accounts/BankStatement.h"
#include "accounts/BillPayment.h"
#include "accounts/CashTransactions.h"
#include "accounts/ClosingFigures.h"
#include "accounts/CustomerAccounts.h"
#include "accounts/Expenses.h"
#include "accounts/PartyAccounts.h"
#include "accounts/PeriodClosing.h"
#include "base/NoProgress.h"
#include "invoicing/DataCheck.h"
#include "invoicing/DayStart.h"
#include "invoicing/DayStartWork.h"
#include "invoicing/InvoiceDraft.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

namespace {

// Expense heads drawn at random; the head at index i is saved under code 10 + i, so Tea goes as 10
// and Transport as 14.
constexpr const char* ExpenseHeads[] = {"Tea", "Rent", "Bills", "Salary", "Transport"};
} // namespace

// Picks a customer and saves, through the customer account form, either a loan to them or a
// receipt from them; with no customer it does nothing and reports so.
RandomShopDays::Done RandomShopDays::customerMoney(bool loan) {
    const QList<Account> accounts = customers();
    if (accounts.isEmpty())
        return {false, "no customer"};
    const Account& account = pick(accounts);
    // The amount runs from 1 to the balance, or to 200 when the balance is smaller, so an account
    // owing 50 can still receive up to 200.
    const QString amount = text(money(1, std::max(200.0, account.balance)));
    // The fifth field carries money received and the sixth money lent; the one not used stays
    // empty.
    const AccountSaved saved =
        CustomerAccounts(desk->session)
            .save({QString::number(account.accno), account.name, "", text(account.balance),
                   loan ? QString() : amount, loan ? amount : QString()});
    return {saved.saved, QString("account %1 (owes %2): %3 %4")
                             .arg(account.accno)
                             .arg(text(account.balance), loan ? "lent" : "received", amount)};
}

// The party side of customerMoney: here the fifth field takes what the shop paid and the sixth
// what it received, with the same floor of 200 on the upper bound.
RandomShopDays::Done RandomShopDays::partyMoney(bool paid) {
    const QList<Account> accounts = parties();
    if (accounts.isEmpty())
        return {false, "no party"};
    const Account& account = pick(accounts);
    const QString amount = text(money(1, std::max(200.0, account.balance)));
    const AccountSaved saved =
        PartyAccounts(desk->session)
            .save({QString::number(account.accno), account.name, "", text(account.balance),
                   paid ? amount : QString(), paid ? QString() : amount});
    return {saved.saved, QString("party %1 (owed %2): %3 %4")
                             .arg(account.accno)
                             .arg(text(account.balance), paid ? "paid" : "received", amount)};
}

RandomShopDays::Done RandomShopDays::expense() {
    Expenses expenses(desk->session);
    // An expense table that cannot be opened ends the step before anything is saved.
    if (!expenses.open())
        return {false, "expenses not read"};
    const int head = between(0, int(std::size(ExpenseHeads)) - 1);
    const QString amount = text(money(10, 2000));
    const Expenses::Saved saved =
        expenses.save({QString::number(expenses.nextSerial()), QString::number(10 + head),
                       ExpenseHeads[head], today, "day's expense", amount});
    return {saved.done,
            QString("expense %1 of %2: %3").arg(saved.serial).arg(ExpenseHeads[head], amount)};
}

RandomShopDays::Done RandomShopDays::expenseCorrection() {
    const QList<long long> serials = numbers("select SNo from exp order by SNo");
    if (serials.isEmpty())
        return {false, "no expense"};
    const long long serial = pickRecent(serials);
    Expenses expenses(desk->session);
    if (!expenses.open())
        return {false, "expenses not read"};
    std::optional<Expenses::Entry> loaded = expenses.load(QString::number(serial));
    if (!loaded)
        return {false, QString("expense %1 not loaded").arg(serial)};
    // The old amount is kept for the report, because the entry's amount is overwritten below.
    const QString was = loaded->amount;
    // Now and then only the paise were typed wrong.
    const double amount = chance(30)
                              ? std::max(0.01, loaded->amount.toDouble() +
                                                   (chance(50) ? 1 : -1) * between(1, 99) / 100.0)
                              : money(10, 2000);
    // Under chance(30) the old amount moves 1 to 99 paise up or down and never goes below 0.01, so
    // 250.00 may become 249.63 or 250.37, and 0.50 less 0.99 stays at 0.01; otherwise a fresh
    // amount from 10 to 2000 replaces it.
    loaded->amount = text(amount);
    const Expenses::Saved saved = expenses.save(*loaded);
    return {saved.done, QString("expense %1 from %2 to %3").arg(serial).arg(was, loaded->amount)};
}

RandomShopDays::Done RandomShopDays::bank(Kind kind) {
    BankStatement statement(desk->session);
    if (!statement.refresh())
        return {false, "banks not read"};
    QString figures;
    // A shop with no bank gets one opened here, and the refresh after it lists that bank in
    // banks() for the pick that follows.
    if (statement.banks().isEmpty()) {
        if (!statement.addBank("HBL", "0123-4"))
            return {false, "no bank added"};
        statement.refresh();
        figures = "bank 1 opened; ";
    }
    const BankAccount bank = pick(statement.banks());
    // The bank is chosen before any of its movements are read or saved, as on the form.
    statement.chooseBank(bank.number);
    figures += QString("bank %1 (holds %2): ").arg(bank.number).arg(text(bank.balance));
    if (kind == Kind::BankCorrection) {
        // A correction picks the deposit side under chance(60) and withdrawals otherwise, then
        // rewrites one existing movement of that side with a fresh amount from 10 to 5000; with no
        // movement on that side the step ends unsaved.
        const Kind which = chance(60) ? Kind::BankDeposit : Kind::BankWithdrawal;
        const BankMovement::Kind movementKind = which == Kind::BankDeposit
                                                    ? BankMovement::Kind::Deposit
                                                    : BankMovement::Kind::Withdrawal;
        const QList<BankMovement>& movements = statement.movements(movementKind);
        if (movements.isEmpty())
            return {false, figures + "nothing to correct"};
        const BankMovement movement = pick(movements);
        const std::optional<BankStatement::Entry> found =
            statement.lookUp(movementKind, QString::number(movement.number));
        if (!found)
            return {false, figures + "movement not found"};
        BankStatement::Entry entry = *found;
        entry.amount = text(money(10, 5000));
        const BankStatement::Outcome outcome = statement.save(movementKind, entry);
        return {outcome.done, figures + QString("%1 %2 from %3 to %4")
                                            .arg(BankMovement::status(movementKind))
                                            .arg(movement.number)
                                            .arg(text(movement.amount), entry.amount)};
    }
    const BankMovement::Kind movementKind =
        kind == Kind::BankDeposit ? BankMovement::Kind::Deposit : BankMovement::Kind::Withdrawal;
    // Deposits run from 100 to 20000; a withdrawal stays within the balance unless the balance is
    // under 100, in which case it may reach 100, so a balance of 40 allows up to 100.
    const QString amount = kind == Kind::BankDeposit
                               ? text(money(100, 20000))
                               : text(money(1, std::max(100.0, bank.balance)));
    const BankStatement::Outcome outcome =
        statement.save(movementKind, {QString::number(statement.nextNumber()), "cheque", amount});
    return {outcome.done, figures + BankMovement::status(movementKind) + " " + amount};
}

RandomShopDays::Done RandomShopDays::billPayment() {
    // Only invoices of accounts past the counter accounts that still have at least one rupee
    // unpaid qualify.
    const QList<QVariantList> bills =
        db().rows("select Accno, Name, invno, BillTot, Rec from invpar where invno > 0 and "
                  "Accno > ? and BillTot - Rec >= 1 order by invno",
                  {InvoiceDraft::LastCounterAccount});
    if (bills.isEmpty())
        return {false, "no bill open"};
    const QVariantList& row = pick(bills);
    const PendingBill bill{row[0].toLongLong(), row[1].toString(), row[2].toLongLong(),
                           row[3].toDouble(), row[4].toDouble()};
    BillPayment payment(desk->session, bill);
    const QString figures = QString("invoice %1 of account %2 (bill %3, received %4): ")
                                .arg(bill.invoiceNumber)
                                .arg(bill.accountNumber)
                                .arg(text(bill.billTotal), text(bill.received));
    // An empty password is offered; when it is refused, nothing is paid.
    if (!payment.checkPassword(QString()))
        return {false, figures + "password refused"};
    // A whole-rupee payment from 1 to the floor of outstanding(): an outstanding 250.50 allows 1
    // to 250, and the max keeps the upper bound at 1 or more.
    const QString amount =
        QString::number(between(1, int(std::max(1.0, std::floor(bill.outstanding())))));
    // The step counts as done only when the payment is posted.
    return {payment.submit(amount) == BillPayment::Outcome::Posted, figures + "pays " + amount};
}

RandomShopDays::Done RandomShopDays::entryCorrection() {
    // Customers are chosen under chance(60) and parties otherwise; both sides go through the same
    // correction form.
    const bool customer = chance(60);
    const QList<Account> accounts = customer ? customers() : parties();
    if (accounts.isEmpty())
        return {false, "no account"};
    const Account& account = pick(accounts);
    const AccountEntryCorrection correction(desk->session,
                                            customer ? AccountEntryCorrection::Side::Customer
                                                     : AccountEntryCorrection::Side::Party);
    // An account the form refuses, or one without entries, ends the step unsaved.
    if (!correction.accepts(account.accno))
        return {false, QString("account %1 not taken").arg(account.accno)};
    const QList<AccountEntry> entries = correction.entries(account.accno);
    if (entries.isEmpty())
        return {false, QString("account %1 has no entry").arg(account.accno)};
    const AccountEntry entry = pick(entries);
    // The side the entry stands on keeps a new amount; the other stays as it was.
    const bool credit = entry.credit > 0 || (entry.debit <= 0 && chance(50));
    // An entry with a credit gets a new credit; one with only a debit gets a new debit; one with
    // neither gets a new amount on a side drawn at random. Credit 0 with debit 500 therefore keeps
    // credit 0 and gets a debit from 1 to 3000.
    const QString creditText = credit ? text(money(1, 3000)) : text(entry.credit);
    const QString debitText = credit ? text(entry.debit) : text(money(1, 3000));
    const bool saved = correction.save(account.accno, entry.number, creditText, debitText);
    return {saved,
            QString("%1 %2 entry %3 (%4, credit %5, debit %6): credit %7, debit %8")
                .arg(customer ? "customer" : "party")
                .arg(account.accno)
                .arg(entry.number)
                .arg(entry.detail, text(entry.credit), text(entry.debit), creditText, debitText)};
}

RandomShopDays::Done RandomShopDays::cashCorrection() {
    // A correction from 1 to 500, made negative under chance(30), so the opening balance can move
    // either way.
    const double amount = money(1, 500) * (chance(30) ? -1 : 1);
    const bool saved = CashTransactions(desk->session).saveCorrection(text(amount));
    return {saved, "opening balance corrected by " + text(amount)};
}

// ---- The day's turn and the closing

RandomShopDays::Done RandomShopDays::dayStart() {
    // DayStart's result alone decides whether the step is done; DayStartWork then runs the day's
    // work with DataCheck as its check, and its notices only lengthen the report.
    const bool started = DayStart(desk->session).run();
    DayStartWork work(desk->session);
    // The check is handed the worker's own session rather than desk->session.
    work.setCheck([](Session& worker) { DataCheck(worker).run(); });
    NoProgress progress;
    const std::atomic<bool> stop{false};
    const DayStartWork::Outcome outcome = work.run(progress, stop);
    QStringList notices;
    for (const DayStartWork::Notice& notice : outcome.notices)
        notices << notice.title + ": " + notice.text;
    return {started, today.toString("yyyy-MM-dd") +
                         (notices.isEmpty() ? QString() : "; " + notices.join("; "))};
}

RandomShopDays::Done RandomShopDays::closing() {
    // The month's sale and profit are read before closing and passed into it, and they are
    // reported whether or not the closing went through.
    const ClosingFigures figures = ClosingFigures::read(desk->session);
    NoProgress progress;
    const PeriodClosing::Outcome outcome =
        PeriodClosing(desk->session).close({false, figures.sale, figures.profit}, progress);
    return {outcome.ok(), QString("month's sale %1, profit %2%3")
                              .arg(text(figures.sale), text(figures.profit),
                                   outcome.ok() ? QString() : "; " + outcome.message)};
}
