#include "invoicing/CustomerChoice.h"

#include "base/TypedNumber.h"
#include "data/LikePattern.h"
#include "data/SqlError.h"

QList<CustomerRecord> CustomerChoice::find(const QString& typed) const {
    QList<CustomerRecord> found;
    try {
        QSqlQuery query =
            database.run("select accno, Name, Address, Balance from customer "
                         "where Name like ? escape '\\' or accno = ? order by Name",
                         {LikePattern::startingWith(typed), TypedNumber::valueOf(typed)});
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
