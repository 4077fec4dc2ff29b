#pragma once

// The kinds of cash-book rows (`CashinHand.Loc`) as every poster writes them and the cash
// reports group them: 1, 4 and 5 are money in, 2 and 3 money out, 6 expenses, 0 the opening.
namespace CashKind {
enum : int {
    Opening = 0,           // opening balance or its correction
    Sale = 1,              // cash received on a sale invoice
    SaleReturnPaid = 2,    // paid back for goods returned
    PaidOut = 3,           // paid on an account (a loan, a party) or for a purchase
    ReceivedOnAccount = 4, // received on a customer's or party's account, or a bill
    PurchaseReturn = 5,    // received for goods returned to a party
    Expense = 6,
};
} // namespace CashKind
