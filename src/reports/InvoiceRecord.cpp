/*
 * Runs the daily record queries, each built on RecordDaySales and bound to the two bounds from
 * dayValues. buyers, dayTotal and anyBuyer read the day's sale lines directly. The two
 * open-balance lists first check anyBuyer and give nothing when nobody bought. Otherwise they
 * leave the buyers out through openBalanceSql.
 */
#include "reports/InvoiceRecord.h"

#include "base/Session.h"
#include "data/Database.h"
#include "data/GridFill.h"
#include "data/SumFirstColumn.h"

namespace {

// The sale invoices of a day, with the lines that join them.
const QString RecordDaySales =
    QStringLiteral(" From Invoice, InvPar Where Invoice.InvNo = InvPar.InvNo "
                   " and dat>=? and dat<? and invpar.invno>0 ");

} // namespace

QVariantList InvoiceRecord::dayValues(const QDate& date) {
    // The second bound is exclusive in dat<?, so anything dated later on the same day still
    // counts, while the next day does not.
    return {date.toString(Qt::ISODate), date.addDays(1).toString(Qt::ISODate)};
}

GridContent InvoiceRecord::buyers(const QDate& date) const {
    // Grouping by account, name and city means one account under two names or cities gives two
    // rows.
    return GridFill::content(Database(session),
                             "SELECT InvPar.AccNo, InvPar.Name,   InvPar.City, "
                             "format(SUM(Invoice.Net),'0.00') As Net " +
                                 RecordDaySales +
                                 " GROUP BY InvPar.AccNo, InvPar.Name,   InvPar.City "
                                 " order by accno",
                             dayValues(date));
}

// The list's own lines: return invoices are no purchase, so the total leaves them out too.
QString InvoiceRecord::dayTotal(const QDate& date) const {
    return SumFirstColumn::of(Database(session), "select sum(Invoice.Net)" + RecordDaySales,
                              dayValues(date));
}

bool InvoiceRecord::anyBuyer(const QDate& date) const {
    // limit 1 stops at the first matching line; only whether a row came back is used.
    return Database(session)
        .firstRow("SELECT InvPar.AccNo" + RecordDaySales + " limit 1", dayValues(date))
        .has_value();
}

QString InvoiceRecord::openBalanceSql(const QString& columns) {
    // An account left empty is nobody's, and would make `not in` exclude everyone.
    return "select " + columns + " from Customer where Balance>? and ACCNO not in (SELECT " +
           "InvPar.AccNo" + RecordDaySales + " and InvPar.AccNo is not null) order by ACCNO";
}

std::optional<GridContent> InvoiceRecord::openBalanceList(const QDate& date) const {
    if (!anyBuyer(date))
        return std::nullopt;
    // OpenBalanceAbove is bound first because Balance>? comes before the subquery's two day
    // bounds.
    return GridFill::content(Database(session), openBalanceSql("AccNo,Name,Address, Balance"),
                             QVariantList{OpenBalanceAbove} + dayValues(date));
}

std::optional<QList<OpenBalance>> InvoiceRecord::openBalances(const QDate& date) const {
    if (!anyBuyer(date))
        return std::nullopt;
    QList<OpenBalance> found;
    for (const QVariantList& row :
         Database(session).rows(openBalanceSql("AccNo,Name,Address, Balance"),
                                QVariantList{OpenBalanceAbove} + dayValues(date))) {
        // Columns are read by position, in the order passed to openBalanceSql: account, name,
        // address, balance.
        found.append({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
                      row.value(3).toDouble()});
    }
    return found;
}
