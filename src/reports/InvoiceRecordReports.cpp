/*
 * Builds the two thermal report layouts of the daily invoicing record. Each starts from its stored
 * layout, takes the shop headings by position and is bound to rows read through a parameterised
 * statement. customerDay also fills the header captions and the footer balances from the
 * CustomerDay; openBalances binds rows only.
 */
#include "reports/InvoiceRecordReports.h"

#include "base/Rounding.h"
#include "data/Database.h"
#include "layouts/InvoiceRecordLayouts.h"
#include "printing/ReportBinding.h"
#include "reports/CustomerDay.h"
#include "reports/InvoiceRecord.h"

#include <QLocale>

namespace {

// The footer balances always end in ".00", placed after whatever Rounding::formatted gives for the
// value.
QString recordWholeAmount(double value) {
    return Rounding::formatted(value) + ".00";
}

} // namespace

ReportLayout InvoiceRecordReports::customerDay(const Database& db, const CustomerDay& day) {
    using Id = ReportSectionId;
    ReportLayout layout = InvoiceRecordLayouts::rptF8Therm();
    layout.setCaption(Id::ReportHeader, "Label20", QString::number(day.account) + "-" + day.name);
    layout.setCaption(Id::ReportHeader, "Label1", day.address);
    layout.setCaption(Id::ReportHeader, "Label3",
                      QLocale(QLocale::English).toString(day.date, QStringLiteral("dd-MMM-yyyy")));
    layout.setCaption(Id::ReportFooter, "Label15", recordWholeAmount(day.balance));
    layout.setCaption(Id::ReportFooter, "Label14", recordWholeAmount(day.previousBalance));
    ReportBinding::setReportHeadingsByPosition(layout, db);
    // The placeholders take the account first, then the day's values for dat>=? and dat<?, so this
    // list must keep that order. Lines whose quantity less returns is 0 or below are left out.
    QVariantList values{day.account};
    values += InvoiceRecord::dayValues(day.date);
    ReportBinding::bindFromSql(
        layout, db,
        "SELECT Invoice.ItemName,qty-invoice.ret, Invoice.TradePrice, Invoice.Disc, "
        "Invoice.Net,(qty-invoice.ret)*ifnull(Stax,0) as STX FROM InvPar INNER JOIN Invoice ON "
        "InvPar.InvNo = Invoice.InvNo where accNo=? and dat>=? and dat<? and "
        "Invoice.Qty-Invoice.Ret>0 order by Invoice.Invno,NBR",
        values);
    return layout;
}

ReportLayout InvoiceRecordReports::openBalances(const Database& db, const QDate& date) {
    ReportLayout layout = InvoiceRecordLayouts::rptF8Therm2();
    ReportBinding::setReportHeadingsByPosition(layout, db);
    ReportBinding::bindFromSql(
        layout, db, InvoiceRecord::openBalanceSql("Name,Address, Balance as net"),
        QVariantList{InvoiceRecord::OpenBalanceAbove} + InvoiceRecord::dayValues(date));
    return layout;
}
