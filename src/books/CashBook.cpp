#include "books/CashBook.h"

#include "base/IsoDateText.h"
#include "books/MoneyAmount.h"
#include "data/SerialNumbers.h"
#include "data/WriteTransaction.h"

namespace {
// Rows of one serial keep the order they were written in.
constexpr const char* LastRow = "select Bal from CashinHand order by SNO desc, rowid desc limit 1";
} // namespace

bool CashBook::postCash(int loc, long long invCard, const QString& detail, double income,
                        double outgoing, const QDate& date) const {
    if (MoneyAmount::isNothing(income) && MoneyAmount::isNothing(outgoing))
        return false;

    WriteTransaction transaction(database);
    const long long sno = SerialNumbers(database).nextCashSno();
    const double balance = lastBalance() + income - outgoing;
    database.run("Insert into CashinHand (SNO,Loc,Detail,Inv_Card,dat,INC,Out,Bal) "
                 "values(?,?,?,?,?,?,?,?)",
                 {sno, loc, detail, invCard, IsoDateText::of(date), income, outgoing, balance});
    transaction.commit();
    return true;
}

double CashBook::lastBalance() const {
    return database.value(LastRow).toDouble();
}

void CashBook::recalcCashBalance(long long fromSno) const {
    WriteTransaction transaction(database);
    // One set-based pass: the balance before the first changed row, plus the running sum
    // of the movements from there on, in posting order. Only changed balances are written.
    database.run("with opening as ("
                 "  select coalesce((select Bal from CashinHand where SNO < ?"
                 "                   order by SNO desc, rowid desc limit 1), 0) as carry),"
                 " running as ("
                 "  select rowid as rid, (select carry from opening) +"
                 "         sum(coalesce(INC, 0) - coalesce(Out, 0))"
                 "           over (order by SNO, rowid rows unbounded preceding) as bal"
                 "  from CashinHand where SNO >= ?)"
                 " update CashinHand set Bal = running.bal from running"
                 " where CashinHand.rowid = running.rid and CashinHand.Bal is not running.bal",
                 {fromSno, fromSno});
    transaction.commit();
}
