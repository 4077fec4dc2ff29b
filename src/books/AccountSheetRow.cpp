/*
 * Applies the balance-sheet row rules as free functions that take the database and table on each
 * call. keep sets an absolute amount on the account's single row, and move adds a change to its
 * first row. Rows are matched by Code, which holds the account number as text.
 */
#include "books/AccountSheetRow.h"

#include "books/MoneyAmount.h"
#include "data/Database.h"

#include <QVariantList>

namespace AccountSheetRow {

void keep(const Database& db, const QString& table, long long accno, const QString& detail,
          double amount) {
    const QString code = QString::number(accno);
    // Every row of the code is read so that a code with more than one row can be recognised and
    // left alone.
    const QList<QVariantList> rows =
        db.rows("select rowid from " + table + " where Code=? order by rowid", {code});
    const bool nothing = MoneyAmount::isNothing(amount);
    if (rows.isEmpty()) {
        // With no row and an amount that is nothing, nothing is written.
        if (!nothing)
            db.run("insert into " + table + " (Code, Detail, Amount) values (?, ?, ?)",
                   {code, detail, amount});
    } else if (rows.size() == 1) {
        if (nothing)
            db.run("delete from " + table + " where rowid=?", {rows.first().first()});
        else
            db.run("update " + table + " set Amount=? where rowid=?",
                   {amount, rows.first().first()});
    }
}

void move(const Database& db, const QString& table, long long accno, double change) {
    const auto row =
        db.firstRow("select rowid, Amount from " + table + " where Code=? order by rowid limit 1",
                    {QString::number(accno)});
    if (!row)
        return;
    // Example: an Amount of 150.25 moved by -150.25 counts as nothing, so the row is deleted.
    const double amount = row->at(1).toDouble() + change;
    if (MoneyAmount::isNothing(amount))
        db.run("delete from " + table + " where rowid=?", {row->at(0)});
    else
        db.run("update " + table + " set Amount=? where rowid=?", {amount, row->at(0)});
}

} // namespace AccountSheetRow
