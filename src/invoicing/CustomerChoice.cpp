#include "invoicing/CustomerChoice.h"

#include "base/TypedNumber.h"
#include "data/NamePrefix.h"
#include "data/SqlError.h"

QString CustomerChoice::findStatement(const QString& typed) {
    // Each half reads its own index (the name's as a range, the number's), so a key costs two
    // short reads however many customers the shop keeps. Sorting by an expression keeps the
    // name order from steering the engine into walking the whole name index; lower() orders as
    // the name compares, on either engine.
    return "select accno, Name, Address, Balance from customer where " +
           NamePrefix(typed).condition("Name") + " or accno = ? order by lower(Name), accno";
}

QList<CustomerRecord> CustomerChoice::find(const QString& typed) const {
    QList<CustomerRecord> found;
    try {
        QSqlQuery query = database.run(findStatement(typed), NamePrefix(typed).values()
                                                                 << TypedNumber::valueOf(typed));
        while (query.next())
            found << CustomerRecord{query.value(0).toLongLong(), query.value(1).toString(),
                                    query.value(2).toString(), query.value(3).toDouble()};
    } catch (const SqlError&) {
        found.clear();
    }
    return found;
}

std::optional<double> CustomerChoice::balanceOf(long long accno) const {
    try {
        const QVariant balance =
            database.value("select Balance from customer where accno = ?", {accno});
        if (balance.isValid())
            return balance.toDouble();
    } catch (const SqlError&) {
    }
    return std::nullopt;
}
