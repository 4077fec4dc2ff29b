#include "books/CustomerPosting.h"
#include "books/CashKind.h"

#include "base/IsoDateText.h"
#include "books/AccountBalances.h"
#include "books/AccountSheetRow.h"
#include "books/CashBook.h"
#include "data/SerialNumbers.h"

void CustomerPosting::lend(double amount, const QString& cashDetail,
                           const QString& entryDetail) const {
    database.run("insert into Loan (dat, Accno, Name, Amount) values (?, ?, ?, ?)",
                 {IsoDateText::of(today), accno, name, amount});
    CashBook(database).postCash(CashKind::PaidOut, 0, cashDetail, 0, amount, today);
    addEntry(entryDetail, amount, 0);
}

void CustomerPosting::receive(const Receipt& receipt) const {
    // Every receipt is a row of its own: a bill paid in parts keeps each part.
    database.run("insert into Cash (dat, Accno, Name, Amount, invno) values (?, ?, ?, ?, ?)",
                 {IsoDateText::of(today), accno, name, receipt.amount, receipt.invno});
    CashBook(database).postCash(CashKind::ReceivedOnAccount, receipt.invno, receipt.cashDetail,
                                receipt.amount, 0, today);
    addEntry(receipt.entryDetail, 0, receipt.amount);
}

double CustomerPosting::open(double amount, const QString& entryDetail) const {
    addEntry(entryDetail, amount, 0);
    return settle({0, 0, amount, 0}, true);
}

void CustomerPosting::addEntry(const QString& detail, double credit, double debit) const {
    // The entry's own invno stays 0: the invoice's line is the one that carries its number.
    database.run("insert into AccDet (Dat, nbr, accno, invno, Curramt, Detail, Credit, Debit) "
                 "values (?, ?, ?, 0, 0, ?, ?, ?)",
                 {IsoDateText::of(today), SerialNumbers(database).nextAccDetNbr(accno), accno,
                  detail, credit, debit});
}

double CustomerPosting::settle(const CustomerDaySummary::Movement& movement,
                               bool keepSheetRow) const {
    // The balance, the day summary and the balance sheet all take the account's own figure.
    // Every posting here adds its entries at the account's end.
    const double balance = AccountBalances(database).settleCustomerAccount(accno);
    CustomerDaySummary(database).post(accno, today, balance, movement);
    if (keepSheetRow)
        AccountSheetRow::keep(database, "assets", accno, name + " (To Rec)", balance);
    return balance;
}
