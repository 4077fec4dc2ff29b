/*
 * Keeps one PartyNet row per party: today's row is updated in place or inserted with the Op the
 * caller chooses, and the party's rows for other days are then removed.
 */
#include "books/PartyDaySummary.h"

#include "base/IsoDateText.h"

void PartyDaySummary::keep(long long accno, const QDate& today, double amount,
                           Opening opening) const {
    const QString day = IsoDateText::of(today);
    database.run("update PartyNet set Amount=? where Accno=? and dat=?", {amount, accno, day});
    // No row for today yet: Zero stores 0, while Carried takes the latest earlier row's Op, or
    // null when there is none.
    if (database.changes() == 0) {
        QVariant op = opening == Opening::Zero ? QVariant(0.0) : QVariant();
        if (opening == Opening::Carried)
            if (const auto last = database.firstRow("select Op from PartyNet where Accno=? and "
                                                    "dat<? order by dat desc, rowid desc limit 1",
                                                    {accno, day}))
                op = last->value(0);
        database.run("insert into PartyNet (Accno, dat, Amount, Op) values (?, ?, ?, ?)",
                     {accno, day, amount, op});
    }
    // This comes after the insert, so the earlier row's Op is read before that row is dropped.
    database.run("delete from PartyNet where Accno=? and dat<>?", {accno, day});
}
