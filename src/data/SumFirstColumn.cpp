#include "data/SumFirstColumn.h"

#include "base/Rounding.h"
#include "data/Database.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// Amounts are often stored as two-decimal texts, so a text that is a number counts.
double numberOf(const QVariant& value) {
    if (value.isNull())
        return 0.0;
    bool ok = false;
    const double number = value.typeId() == QMetaType::QString
                              ? value.toString().trimmed().toDouble(&ok)
                              : value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0.0;
}

} // namespace

QString SumFirstColumn::of(const Database& db, const QString& sql, const QVariantList& params) {
    QSqlQuery query = db.run(sql, params);
    double sum = 0.0;
    while (query.next())
        sum += numberOf(query.value(0));
    return Rounding::formatted(sum, 2);
}
