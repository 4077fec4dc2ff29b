/*
 * Builds the customer and party account statements on one StatementFrame page with three caption
 * lines and a closing-balance footer, differing only in report name, title and the third column's
 * heading. closingBalance reads the footer figure back from a result's last row.
 */
#include "layouts/AccountDetailLayout.h"

#include "layouts/StatementFrame.h"

namespace {

ReportLayout statement(const QString& name, const QString& title) {
    // Three caption lines, filled below at indexes 0 to 2.
    ReportLayout layout = StatementFrame::make(name, title, 3);
    StatementFrame::caption(layout, 0, "LbName", QString());
    StatementFrame::caption(layout, 1, "LbPeriod", QString());
    StatementFrame::caption(layout, 2, "LbOpening", "Opening Bal =  0.00");
    StatementFrame::footer(layout, "LbClosing", "Closing Balance = 0.00");
    return layout;
}

// Widths add up to 11400; Balance is the fifth column, index 4, matching BalanceColumn.
QList<ReportColumn> columns(const QString& thirdHeading) {
    return {
        ReportColumn::date("Date", QString(), 2300, "dd - mmmm - yyyy"),
        ReportColumn::text("Detail", QString(), 3700),
        ReportColumn::money(thirdHeading, QString(), 1400),
        ReportColumn::money("Credit", QString(), 1300),
        ReportColumn::money("Balance", QString(), 1400),
        ReportColumn::money("Debit", QString(), 1300),
    };
}

} // namespace

ReportLayout AccountDetailLayout::accDetail() {
    return statement("AccDetail", "CUSTOMER ACCOUNT DETAILS");
}

ReportLayout AccountDetailLayout::partyDetail() {
    return statement("PartyDetail", "PARTY ACCOUNT DETAILS");
}

QList<ReportColumn> AccountDetailLayout::accDetailColumns() {
    return columns("Invoice Total");
}

QList<ReportColumn> AccountDetailLayout::partyDetailColumns() {
    return columns("Card Total");
}

double AccountDetailLayout::closingBalance(const ReportResult& rows, double opening) {
    // No rows gives the opening back; otherwise the last row's balance, so balances 100, 250 and
    // -40 give -40.
    if (rows.rowCount() == 0)
        return opening;
    return rows.value(rows.rowCount() - 1, BalanceColumn).toDouble();
}
