/*
 * Describes each ledger page and the party statement as report descriptions. Each has a title from
 * the accepted name, a date-range ask, columns, and a statement closure binding the code then the
 * period bounds. pageReport holds the per-page SQL and columns; report wraps them in closures, so
 * the grid and a printout build the same statement from the same parameters. partyDetail adds a
 * layout step: it fills the header with the name, period and opening balance, and the footer with
 * the balance of the last row read.
 */
#include "accounts/Ledger.h"

#include "base/FormatPattern.h"
#include "data/Database.h"
#include "layouts/AccountDetailLayout.h"
#include "printing/ReportBinding.h"

namespace {

using Column = ReportColumn;

// A period binds as its first day and the day after its last, so that rows of the last day
// count whatever time they carry.
QVariantList ledgerPeriodValues(const ReportPeriod& period) {
    return {period.fromText(), period.endText()};
}

// The code goes first because every page statement's placeholders run code, first day, then the
// day after the last day.
ReportStatement codeAndPeriod(const QString& sql, const ReportParameters& parameters) {
    return {sql, QVariantList{parameters.code} + ledgerPeriodValues(parameters.period)};
}

// A page's heading text, its grid columns, and the SQL they show.
struct PageReport {
    QString title;
    QList<ReportColumn> columns;
    QString sql; // code, first day, day after the last
};

// The statements read the ledger's tables with the code and the period bound; every one
// ends in an order that fixes its rows on both engines.
PageReport pageReport(Ledger::Page page) {
    using P = Ledger::Page;
    // Every statement names its date column Dated, so this one column serves every page.
    const Column dated = Column::date("Dated", "Dated", 1500);
    switch (page) {
    // Only invoices numbered above 0 count, the same rule the item net-position sale figure uses.
    case P::ItemSale:
        return {"Item Sale",
                {dated, Column::number("Inv No", "Inv No", 1000),
                 Column::text("Name", "Name", 4000), Column::number("Qty", "Qty", 1000, true)},
                "select invpar.dat as Dated, invpar.invno as [Inv No], invpar.Name as Name, "
                "invoice.Qty as Qty from invoice, invpar where invpar.invno > 0 and "
                "invpar.invno = invoice.invno and invoice.Itemcode = ? and invpar.dat >= ? and "
                "invpar.dat < ? order by invpar.dat, invpar.invno, invoice.Nbr"};
    case P::ItemPurchase:
        return {"Item Purchase",
                {dated, Column::number("Card No", "Card No", 1000),
                 Column::text("Name", "Name", 4000), Column::number("Qty", "Qty", 1000),
                 Column::number("Bonus", "Bonus", 1000),
                 Column::number("Total", "Total", 1000, true)},
                "select dat as Dated, Nbr as [Card No], Name, Stock as Qty, Bonus, "
                "Stock + Bonus as Total from StCard where Itemcode = ? and dat >= ? and dat < ? "
                "order by dat, Nbr, sno"};
    case P::ItemReturn:
        return {"Item Return",
                {dated, Column::number("Acc No", "Acc No", 1000),
                 Column::text("Name", "Name", 3000), Column::number("Total", "Total", 1000, true),
                 Column::money("Amount", "Amount", 1200)},
                "select dat as Dated, Accno as [Acc No], Name, Qty as Total, Amount from Return "
                "where Itemcode = ? and dat >= ? and dat < ? order by dat, invno, rowid"};
    // Grouping by invno, dat and DSC gives one row per invoice. Profit deducts each line's sepd,
    // with null taken as 0.
    case P::CustomerSale:
        // One row per invoice: its lines at their discounted price with their tax, less the
        // invoice's own discount.
        return {"Customer Sale",
                {dated, Column::number("Inv No", "Inv No", 1000),
                 Column::money("Profit", "Profit", 1400),
                 Column::money("Total", "Total", 1600, true)},
                "select invpar.dat as Dated, invpar.invno as [Inv No], "
                "sum(invoice.Profit - ifnull(invoice.sepd, 0)) as Profit, "
                "sum((1 - ifnull(invoice.Disc, 0) / 100.0) * (invoice.TradePrice * invoice.Qty) "
                "+ ifnull(invoice.stax, 0) * invoice.Qty) - ifnull(invpar.DSC, 0) as Total "
                "from invpar, invoice where invpar.invno > 0 and invpar.invno = invoice.invno "
                "and invpar.Accno = ? and invpar.dat >= ? and invpar.dat < ? "
                "group by invpar.invno, invpar.dat, invpar.DSC order by invpar.dat, invpar.invno"};
    case P::CustomerReturn:
        return {"Customer Return",
                {dated, Column::text("Item Name", "itemname", 3000),
                 Column::number("Total", "Total", 1000, true),
                 Column::money("Amount", "Amount", 1200)},
                "select dat as Dated, itemname, Qty as Total, Amount from Return "
                "where Accno = ? and dat >= ? and dat < ? order by dat, invno, rowid"};
    case P::CustomerLoan:
        return {"Customer Loan",
                {dated, Column::number("Acc No", "Acc No", 1000),
                 Column::text("Name", "Name", 4000), Column::money("Total", "Total", 1400, true)},
                "select dat as Dated, Accno as [Acc No], Name, Amount as Total from Loan "
                "where Accno = ? and dat >= ? and dat < ? order by dat, rowid"};
    case P::CustomerCashPaid:
        return {"Customer Cash Paid",
                {dated, Column::number("Inv No", "Inv No", 1000),
                 Column::text("Name", "Name", 4000), Column::money("Total", "Total", 1400, true)},
                "select dat as Dated, invno as [Inv No], Name, Amount as Total from Cash "
                "where Accno = ? and dat >= ? and dat < ? order by dat, invno, rowid"};
    case P::PartyPurchase:
        return {"Party Purchase",
                {dated, Column::number("Card No", "Card No", 1000),
                 Column::text("Code", "Code", 1000), Column::text("Name", "Name", 3500),
                 Column::number("Stock", "Stock", 900), Column::number("Bonus", "Bonus", 900),
                 Column::money("Amount", "Amount", 1400)},
                "select dat as Dated, Nbr as [Card No], Itemcode as Code, itemname as Name, Stock, "
                "Bonus, Total as Amount from StCard where Party = ? and dat >= ? and dat < ? "
                "order by dat, Nbr, sno"};
    case P::PartyCashPaid:
        return {"Party Cash Paid",
                {dated, Column::number("Card No", "Card No", 1000),
                 Column::text("Name", "Name", 4000), Column::money("Amount", "Amount", 1400)},
                "select dat as Dated, cardno as [Card No], Name, Amount from CashPaid "
                "where Accno = ? and dat >= ? and dat < ? order by dat, rowid"};
    case P::PartyLoanReceived:
        return {"Party Loan Received",
                {dated, Column::number("Acc No", "Acc No", 1000),
                 Column::text("Name", "Name", 4000), Column::money("Total", "Total", 1400)},
                "select dat as Dated, Accno as [Acc No], Name, Amount as Total from PartyLoan "
                "where Accno = ? and dat >= ? and dat < ? order by dat, rowid"};
    // These pages return an empty report; read checks isNetPosition first and never asks for one.
    case P::ItemNet:
    case P::CustomerNet:
    case P::PartyNet:
        break;
    }
    return {};
}

QString statementDay(const QDate& day) {
    return FormatPattern::apply(day, "dd - mmm - yyyy");
}

QString statementMoney(double value) {
    return FormatPattern::apply(value, "0.00");
}

} // namespace

// The title closure reads codeName at read time, so an Item Sale for "Soap" is titled "Item Sale :
// Soap".
ReportDescription Ledger::report(Page page) {
    const PageReport made = pageReport(page);
    ReportDescription description;
    description.name = "Ledger";
    description.title = [made](const ReportParameters& parameters) {
        return made.title + " : " + parameters.codeName;
    };
    description.asks = {ReportAsk::dateRange()};
    description.columns = made.columns;
    description.statement = [sql = made.sql](const ReportParameters& parameters) {
        return codeAndPeriod(sql, parameters);
    };
    return description;
}

// Party pages and net positions get no total line. Other pages total the first column flagged as
// totalled: Qty on Item Sale, Total on the customer pages.
QString Ledger::totalLine(Page page, const ReportResult& rows) {
    if (isNetPosition(page) || page == Page::PartyPurchase || page == Page::PartyCashPaid ||
        page == Page::PartyLoanReceived)
        return {};
    for (int i = 0; i < rows.columns.size(); ++i)
        if (rows.columns[i].total)
            return "Total :         " + rows.totalText(i);
    return {};
}

// Latest means highest sno before from, then highest rowid, not latest date. With entries sno 4
// and 7 dated before from, sno 7's Bal is returned.
std::optional<double> Ledger::partyOpeningBalance(const Database& db, const QVariant& accno,
                                                  const QDate& from) {
    const std::optional<QVariantList> last =
        db.firstRow("select Bal from PartyDet where accno = ? and Dat < ? "
                    "order by sno desc, rowid desc limit 1",
                    {accno, from.toString(Qt::ISODate)});
    if (!last)
        return std::nullopt;
    return last->value(0).toDouble();
}

ReportDescription Ledger::partyDetail() {
    ReportDescription description;
    description.name = "PartyDetail";
    description.title = [](const ReportParameters&) { return QString("PARTY ACCOUNT DETAILS"); };
    description.asks = {ReportAsk::dateRange()};
    description.columns = AccountDetailLayout::partyDetailColumns();
    // From the first day on, with no last day: the statement runs to the party's latest entry.
    description.statement = [](const ReportParameters& parameters) {
        return ReportStatement{"select Dat, Detail, Curramt, credit, Bal as Balance, Debit "
                               "from PartyDet where accno = ? and Dat >= ? order by sno, rowid",
                               {parameters.code, parameters.period.fromText()}};
    };
    // Layout runs after the rows are read, so the closing balance can come from the rows just
    // shown.
    description.layout = [](const Database& db, const ReportParameters& parameters,
                            const ReportResult& rows) {
        using Id = ReportSectionId;
        ReportLayout layout = AccountDetailLayout::partyDetail();
        ReportBinding::setReportHeadingsByPosition(layout, db);
        layout.setCaption(Id::ReportHeader, "LbName", "Party Name : " + parameters.codeName);
        layout.setCaption(Id::ReportHeader, "LbPeriod",
                          "From Date : " + statementDay(parameters.period.from) +
                              "       To  : " + statementDay(parameters.period.to));
        // With no earlier entry the header shows a fixed 0.00, and 0 is the opening used for the
        // closing balance.
        const std::optional<double> before =
            partyOpeningBalance(db, parameters.code, parameters.period.from);
        const double opening = before.value_or(0);
        layout.setCaption(Id::ReportHeader, "LbOpening",
                          before ? "OPENING DEBIT : " + statementMoney(opening)
                                 : QString("OPENING DEBIT :  0.00"));
        // Without entries from the first day on, the account closes where it opened.
        const double closing =
            rows.rowCount() > 0
                ? rows.value(rows.rowCount() - 1, AccountDetailLayout::BalanceColumn).toDouble()
                : opening;
        layout.setCaption(Id::ReportFooter, "LbClosing",
                          "Closing Balance  :  " + statementMoney(closing));
        return layout;
    };
    return description;
}
