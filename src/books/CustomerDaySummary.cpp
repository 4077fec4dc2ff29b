/*
 * Moves a customer's custNet row for one day by one posting. If the day already has a row, its
 * totals grow and Net is set. Otherwise a new row carries Op and totals from the account's latest
 * row, or, for the account's first row, an Op worked back from the balance.
 */
#include "books/CustomerDaySummary.h"

#include "base/IsoDateText.h"
#include "data/RecordAccess.h"

void CustomerDaySummary::post(long long accno, const QDate& day, double balance,
                              const Movement& movement) const {
    const QString date = IsoDateText::of(day);
    if (const auto row = RecordAccess::firstNumber(
            database, "select rowid from custNet where Accno=? and Dat=?", {accno, date})) {
        database.run(
            "update custNet set Net=?, Sale=coalesce(Sale,0)+?, "
            "Return=coalesce(Return,0)+?, Loan=coalesce(Loan,0)+?, "
            "Cash=coalesce(Cash,0)+? where rowid=?",
            {balance, movement.sale, movement.returned, movement.loan, movement.cash, *row});
        return;
    }
    // The latest row holds the totals since the last closing.
    const std::optional<QVariantList> last = database.firstRow(
        "select coalesce(Op,0), coalesce(Sale,0), coalesce(Return,0), coalesce(Loan,0), "
        "coalesce(Cash,0) from custNet where Accno=? order by Dat desc, rowid desc limit 1",
        {accno});
    const QString insert = "insert into custNet (Accno, Dat, Op, Sale, Return, Loan, Cash, Net) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?)";
    if (!last) {
        // Op is the balance less what this posting moved: a balance of 500 after a sale of 300 and
        // cash of 100 gives an Op of 300.
        database.run(insert, {accno, date, balance - movement.balanceChange(), movement.sale,
                              movement.returned, movement.loan, movement.cash, balance});
        return;
    }
    // A carried Sale of 1000 plus this posting's sale of 200 makes 1200, while Op is carried
    // unchanged.
    database.run(
        insert, {accno, date, last->at(0).toDouble(), last->at(1).toDouble() + movement.sale,
                 last->at(2).toDouble() + movement.returned, last->at(3).toDouble() + movement.loan,
                 last->at(4).toDouble() + movement.cash, balance});
}
