/*
 * Recomputes a party's balance three ways: the whole account, only entries added at its end, or
 * from one changed line. Each one ends in keepRows, which writes the day row and the liab sheet
 * row from that same amount.
 */
#include "books/PartyPosting.h"

#include "books/AccountBalances.h"
#include "books/AccountSheetRow.h"

double PartyPosting::settle(PartyDaySummary::Opening opening) const {
    const double amount = AccountBalances(database).recalcPartyAccount(accno);
    keepRows(amount, opening);
    return amount;
}

double PartyPosting::settleAdded(PartyDaySummary::Opening opening) const {
    const double amount = AccountBalances(database).settlePartyAccount(accno);
    keepRows(amount, opening);
    return amount;
}

double PartyPosting::settleFrom(long long line) const {
    const double amount = AccountBalances(database).recalcPartyAccountFrom(accno, line);
    // This path always carries Op from the party's earlier day row.
    keepRows(amount, PartyDaySummary::Opening::Carried);
    return amount;
}

void PartyPosting::keepRows(double amount, PartyDaySummary::Opening opening) const {
    PartyDaySummary(database).keep(accno, today, amount, opening);
    AccountSheetRow::keep(database, "liab", accno, name + " (To pay)", amount);
}
