#include "accounts/AccountPostingRows.h"

#include "base/Prompter.h"
#include "base/TypedNumber.h"
#include "data/Database.h"

#include <QVariantList>
#include <cmath>

namespace AccountPostingRows {

void keepBalanceSheetRow(const Database& db, const QString& table, long long accno,
                         const QString& detail, double amount) {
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

QString entryDetail(const QString& typed, const QString& otherwise) {
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? otherwise : trimmed;
}

QString cleanName(const QString& typed) {
    QString name = typed.toUpper();
    qsizetype first = 0;
    while (first < name.size() && name[first].isSpace())
        ++first;
    return name.mid(first);
}

long long accountNumber(const QString& typed) {
    if (!TypedNumber::isNumber(typed))
        return 0;
    const double value = TypedNumber::valueOf(typed);
    if (value < 1 || value != std::floor(value) || value > 1e15)
        return 0;
    return static_cast<long long>(value);
}

bool boxesFilled(const QString& number, const QString& name, const QString& amount,
                 Prompter& prompter) {
    if (!number.trimmed().isEmpty() && !name.trimmed().isEmpty() && !amount.trimmed().isEmpty())
        return true;
    prompter.inform("One box is empty. Fill the box , please", "Insufficient Information");
    return false;
}

} // namespace AccountPostingRows
