#include "books/AccountSheetRow.h"

#include "data/Database.h"

#include <QVariantList>

namespace AccountSheetRow {

void keep(const Database& db, const QString& table, long long accno, const QString& detail,
          double amount) {
    const QString code = QString::number(accno);
    const QList<QVariantList> rows =
        db.rows("select rowid from " + table + " where Code=? order by rowid", {code});
    if (rows.isEmpty()) {
        if (amount != 0)
            db.run("insert into " + table + " (Code, Detail, Amount) values (?, ?, ?)",
                   {code, detail, amount});
    } else if (rows.size() == 1) {
        if (amount == 0)
            db.run("delete from " + table + " where rowid=?", {rows.first().first()});
        else
            db.run("update " + table + " set Amount=? where rowid=?",
                   {amount, rows.first().first()});
    }
}

} // namespace AccountSheetRow
