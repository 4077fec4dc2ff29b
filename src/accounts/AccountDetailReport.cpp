/*
 * Builds the description of the customer or party account detail report from one shared builder,
 * with the `party` flag choosing the report's name, title, columns, table and row order. The
 * statement and layout are lambdas that the printing side calls later with its parameters and
 * rows. The layout fills the shop's headings first and then the name, date, opening and closing
 * captions. The closing figure comes from `closingBalance`, which passes the rows to the layout's
 * own computation.
 */
#include "accounts/AccountDetailReport.h"

#include "base/FormatPattern.h"
#include "layouts/AccountDetailLayout.h"
#include "printing/ReportBinding.h"

namespace {

// Every choice between the two reports is made here from `party`: the customer side reads `AccDet`
// in `nbr` order, the party side reads `PartyDet` in `sno` order, and `rowid` breaks ties between
// lines of the same number.
ReportDescription accountDetail(bool party, long long accno, const QString& name,
                                const QDate& today) {
    ReportDescription report;
    report.name = party ? "PartyDetail" : "AccDetail";
    const QString title = party ? "PARTY ACCOUNT DETAILS" : "CUSTOMER ACCOUNT DETAILS";
    // The title is captured by value, so the lambda still holds it after this function returns.
    report.title = [title](const ReportParameters&) { return title; };
    report.defaults.code = accno;
    report.defaults.codeName = name;
    report.columns =
        party ? AccountDetailLayout::partyDetailColumns() : AccountDetailLayout::accDetailColumns();
    const QString sql =
        party ? "select Dat, Detail, CurrAmt, Credit, Bal as Balance, Debit from PartyDet "
                "where AccNo=? order by sno, rowid"
              : "select Dat, Detail, CurrAmt, Credit, Bal as Balance, Debit from AccDet "
                "where AccNo=? order by nbr, rowid";
    // The single placeholder takes `parameters.code`, which starts as `accno` from the defaults
    // but follows whatever code the parameters carry when the report runs.
    report.statement = [sql](const ReportParameters& parameters) {
        return ReportStatement{sql, {parameters.code}};
    };
    // `today` is captured when the description is built, so the date caption shows that day and
    // not the day the layout is drawn.
    report.layout = [party, today](const Database& db, const ReportParameters& parameters,
                                   const ReportResult& rows) {
        using Id = ReportSectionId;
        ReportLayout layout =
            party ? AccountDetailLayout::partyDetail() : AccountDetailLayout::accDetail();
        // The headings are set before the captions below, which then fill the named header and
        // footer labels.
        ReportBinding::setReportHeadingsByPosition(layout, db);
        // Both accounts' reports name their holder so.
        layout.setCaption(Id::ReportHeader, "LbName", "Customer Name : " + parameters.codeName);
        layout.setCaption(Id::ReportHeader, "LbPeriod",
                          "Date : " + FormatPattern::apply(today, "dd - mmm - yyyy"));
        // The opening balance is fixed text; no opening figure is read for it.
        layout.setCaption(Id::ReportHeader, "LbOpening", "OPENING BALANCE :  0.00");
        layout.setCaption(
            Id::ReportFooter, "LbClosing",
            "Closing Balance  :  " +
                FormatPattern::apply(AccountDetailReport::closingBalance(rows), "0.00"));
        return layout;
    };
    return report;
}

} // namespace

ReportDescription AccountDetailReport::customer(long long accno, const QString& name,
                                                const QDate& today) {
    return accountDetail(false, accno, name, today);
}

ReportDescription AccountDetailReport::party(long long accno, const QString& name,
                                             const QDate& today) {
    return accountDetail(true, accno, name, today);
}

double AccountDetailReport::closingBalance(const ReportResult& rows) {
    return AccountDetailLayout::closingBalance(rows);
}
