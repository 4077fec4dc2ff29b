/*
 * Holds a database and a table name and applies the balance-sheet row rules to that table. keep
 * sets the amount of an account's single row, and move shifts its first row by a change. The table
 * name is joined into each statement, while the code and the amounts are bound.
 */
#include "books/AccountSheetRows.h"

#include "books/MoneyAmount.h"

#include <QVariantList>

void AccountSheetRows::keep(long long accno, const QString& detail, double amount) const {
    const QString code = QString::number(accno);
    // Reading every row of the code tells a lone row apart from several, which are left untouched.
    const QList<QVariantList> rows =
        database.rows("select rowid from " + table + " where Code=? order by rowid", {code});
    const bool nothing = MoneyAmount::isNothing(amount);
    if (rows.isEmpty()) {
        // No row and a nothing amount: no row is added.
        if (!nothing)
            database.run("insert into " + table + " (Code, Detail, Amount) values (?, ?, ?)",
                         {code, detail, amount});
    } else if (rows.size() == 1) {
        if (nothing)
            database.run("delete from " + table + " where rowid=?", {rows.first().first()});
        else
            database.run("update " + table + " set Amount=? where rowid=?",
                         {amount, rows.first().first()});
    }
}

void AccountSheetRows::move(long long accno, double change) const {
    const auto row = database.firstRow("select rowid, Amount from " + table +
                                           " where Code=? order by rowid limit 1",
                                       {QString::number(accno)});
    // An account without a row is skipped, so move never creates one.
    if (!row)
        return;
    const double amount = row->at(1).toDouble() + change;
    // The sum is checked for nothing after the change, so a row emptied to within the rule is
    // removed.
    if (MoneyAmount::isNothing(amount))
        database.run("delete from " + table + " where rowid=?", {row->at(0)});
    else
        database.run("update " + table + " set Amount=? where rowid=?", {amount, row->at(0)});
}
