/*
 * Describes the printed bank statement to the report machinery: what it asks (a bank from `Bank`
 * and a date range), its defaults, its six columns, the query over `BStat` and a layout filled in
 * at print time. The statement and the layout are lambdas over the parameters chosen when
 * printing, so a bank or period changed on the report window reaches both. The layout heading
 * shows the bank's name and account number and the period. Its footer shows the closing balance,
 * which `closingBalance` takes from the last printed row or, when there are none, from the
 * database.
 */
#include "accounts/BankStatementReport.h"

#include "base/FormatPattern.h"
#include "data/Database.h"
#include "layouts/BankStatementLayout.h"
#include "printing/ReportBinding.h"

namespace {

// Position of "Balance" in `report.columns`, counting from 0. The footer's formatting and
// `closingBalance` both read this position, so it must follow the column order.
constexpr int BalanceColumn = 5;

QString dateText(const QDate& date) {
    return FormatPattern::apply(date, "dd - mmm - yyyy");
}

// A bank number that matches no row still prints, with "Unknown" as its name.
QString bankCaption(const Database& db, const QVariant& bank) {
    const std::optional<QVariantList> row =
        db.firstRow("select Name, Accno from Bank where sno=?", {bank});
    if (!row)
        return "Bank Name : Unknown";
    return "Bank Name : " + (*row)[0].toString() + "    ( " + (*row)[1].toString() + " )";
}

} // namespace

ReportDescription BankStatementReport::description(long long bank, const QString& bankName,
                                                   const QDate& today) {
    ReportDescription report;
    report.name = BankStatementLayout::Name;
    report.title = [](const ReportParameters&) { return QString(BankStatementLayout::Title); };
    report.asks = {ReportAsk::pick("Bank", "select sno, Name from Bank order by sno"),
                   ReportAsk::dateRange()};
    report.defaults = parameters(bank, bankName, today);
    report.columns = {
        ReportColumn::number("Num", "SNO", 700),
        ReportColumn::date("Dated", "Dated", 2200, "dd - mmmm - yyyy"),
        ReportColumn::text("Status", "Status", 1200),
        ReportColumn::text("Detail", "Detail", 3400),
        ReportColumn::money("Amount", "Amount", 1400),
        ReportColumn::money("Balance", "Balance", 1500),
    };
    report.statement = [](const ReportParameters& parameters) {
        // Rows from the period's first day and dated before `endText()`; rows sharing a number
        // keep their insertion order through rowid.
        return ReportStatement{
            "select nbr as SNO, dat as Dated, w_D as Status, Detail, Amount, Bal as Balance"
            " from BStat where BSNo=? and dat>=? and dat<? order by nbr, rowid",
            {parameters.code, parameters.period.fromText(), parameters.period.endText()}};
    };
    report.layout = [](const Database& db, const ReportParameters& parameters,
                       const ReportResult& rows) {
        ReportLayout layout = BankStatementLayout::make();
        ReportBinding::setReportHeadingsByPosition(layout, db);
        using Id = ReportSectionId;
        layout.setCaption(Id::ReportHeader, BankStatementLayout::BankLabel,
                          bankCaption(db, parameters.code));
        layout.setCaption(Id::ReportHeader, BankStatementLayout::DatesLabel,
                          "Report Starting Date : " + dateText(parameters.period.from) +
                              "      Ending Date : " + dateText(parameters.period.to));
        // The footer amount is formatted by the balance column itself, so it reads like the
        // balances on the rows.
        const ReportColumn balance = rows.columns.value(BalanceColumn);
        layout.setCaption(Id::ReportFooter, BankStatementLayout::BalanceLabel,
                          "CURRENT BALANCE : " +
                              balance.text(closingBalance(db, parameters, rows)));
        return layout;
    };
    return report;
}

ReportParameters BankStatementReport::parameters(long long bank, const QString& bankName,
                                                 const QDate& today) {
    ReportParameters parameters;
    // Preset period: from the same day four months back up to today; `addMonths` moves to the
    // month's last day when that day does not exist there.
    parameters.period = ReportPeriod::range(today.addMonths(-4), today);
    parameters.code = bank;
    parameters.codeName = bankName;
    return parameters;
}

double BankStatementReport::closingBalance(const Database& db, const ReportParameters& parameters,
                                           const ReportResult& rows) {
    // Rows come in number order, so the last one carries the balance after the period's last
    // movement.
    if (rows.rowCount() > 0)
        return rows.value(rows.rowCount() - 1, BalanceColumn).toDouble();
    // Without rows, the balance of the bank's latest movement before the period's end is the one
    // carried through the empty period. A bank with no such movement gives an empty value, which
    // converts to 0.
    return db
        .value("select Bal from BStat where BSNo=? and dat<? order by nbr desc, rowid desc limit 1",
               {parameters.code, parameters.period.endText()})
        .toDouble();
}
