/*
 * Builds pick-list entries from (code, name) rows. The text is the code, ListFill::columnGap
 * spaces and the name, and the code is also kept as a number.
 */
#include "reports/SaleReportEntry.h"

#include "data/Database.h"
#include "data/ListFill.h"

SaleReportEntry SaleReportEntry::of(long long code, const QString& name) {
    return {code, QString::number(code) + QString(ListFill::columnGap, ' ') + name};
}

QList<SaleReportEntry> SaleReportEntry::read(const Database& db, const QString& sql) {
    QList<SaleReportEntry> entries;
    for (const QVariantList& row : db.rows(sql))
        entries << of(row.value(0).toLongLong(), row.value(1).toString());
    return entries;
}
