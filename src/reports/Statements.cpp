/*
 * Builds the statements window's summary figures, titles and date lines, and the descriptions of
 * its five dated printouts. Each printout's statement binds the period through statDays to the
 * placeholders dat>=? and dat<?. Each layout is filled after the query, from the rows' columns,
 * the shop headings stored in the database and the period's date line. report chooses the name,
 * columns, statement and layout for each Report value, while covered, summaryTitle and figures
 * serve the summary box. Sale amounts are multiplied by the SQL text ReturnInvoiceSign::Sign,
 * which is pasted into the statements.
 */
#include "reports/Statements.h"

#include "base/FormatPattern.h"
#include "data/Database.h"
#include "layouts/StatementsLayouts.h"
#include "printing/ReportBinding.h"
#include "reports/ReturnInvoiceSign.h"

namespace {

using Id = ReportSectionId;

// Each duration is a range of days; the day after the last bounds it, so a date stored with a
// time still falls on its day.
QVariantList statDays(const ReportPeriod& period) {
    // The two values fill the two date placeholders in order: the first day, then the day after
    // the last.
    return {period.fromText(), period.endText()};
}

QString statDate(const QDate& date, const char* pattern) {
    return FormatPattern::apply(date, pattern);
}

constexpr const char* StatInvoiceSign = ReturnInvoiceSign::Sign;

// One row per invoice. Gross is the bill total and Ds the over-all discount, with a null discount
// read as 0. Nett is the summed line nets less the discount, and Prof the summed line profits less
// it, each multiplied by the sign. E.g. lines netting 1000 with profit 150 and a discount of 50
// give Nett 950 and Prof 100. The inner join leaves out invoices with no lines.
ReportStatement statProfitWiseSale(const ReportPeriod& period) {
    const QString sign = StatInvoiceSign;
    return {"select invpar.InvNo as InvNo, invpar.Dat as Dat, invpar.Name as Name, " + sign +
                "*invpar.BillTot as Gross, " + sign + "*ifnull(invpar.Dsc,0) as Ds, " + sign +
                "*(sum(invoice.Net)-ifnull(invpar.Dsc,0)) as Nett, " + sign +
                "*(sum(invoice.Profit)-ifnull(invpar.Dsc,0)) as Prof"
                " from invpar join invoice on invpar.invno=invoice.invno"
                " where invpar.dat>=? and invpar.dat<?"
                " group by invpar.invno, invpar.Name, invpar.Dat, invpar.BillTot, invpar.Dsc"
                " order by invpar.invno",
            statDays(period)};
}

// A line's profit counts with the sign of what it sold net of what came back; a line that
// took back all it sold counts none.
ReportStatement statSaleLines(const ReportPeriod& period) {
    // Rows come in date, invoice and line order. E.g. Qty 5 and Ret 2 keep the Profit, Qty 2 and
    // Ret 5 negate it, and equal values give 0. Nett alone carries the invoice sign.
    return {QString("select invpar.Dat as Dat, invpar.InvNo as InvNo, invoice.ItemCode as "
                    "ItemCode, invoice.ItemName as ItemName, invoice.Qty as Qty, ") +
                StatInvoiceSign +
                "*invoice.Net as Nett,"
                " case when invoice.Qty>invoice.Ret then invoice.Profit"
                " when invoice.Qty<invoice.Ret then -invoice.Profit else 0 end as NetProf"
                " from invpar join invoice on invpar.invno=invoice.invno"
                " where invpar.dat>=? and invpar.dat<?"
                " order by invpar.Dat, invpar.InvNo, invoice.Nbr",
            statDays(period)};
}

// The table name and the order are pasted into the text, not bound; the only callers pass fixed
// literals. The two date placeholders are left for statDays.
QString statPurchaseRows(const QString& table, const QString& order) {
    return "select dat as Dat, Nbr, Itemcode, itemname as ItemName, Stock, Bonus, per as Per, "
           "stax as Stax, Disc, Total from " +
           table + " where dat>=? and dat<? order by " + order;
}

// Only lines where something was taken back (Ret>0) appear.
ReportStatement statReturnedLines(const ReportPeriod& period) {
    return {"select invpar.Dat as Dat, invpar.InvNo as InvNo, invpar.AccNo as AccNo, invpar.Name "
            "as Name, invoice.ItemCode as ItemCode, invoice.ItemName as ItemName, invoice.Ret as "
            "Ret from invpar join invoice on invpar.invno=invoice.invno"
            " where invoice.Ret>0 and invpar.dat>=? and invpar.dat<?"
            " order by invpar.Dat, invpar.InvNo, invoice.Nbr",
            statDays(period)};
}

// PurchaseReturn leaves the switch and gets the final return.
QString statReportTitle(Statements::Report report) {
    switch (report) {
    case Statements::Report::ProfitWiseSale:
        return "PROFIT SALE REPORT";
    case Statements::Report::SaleReport:
        return "SALE REPORT";
    case Statements::Report::PurchaseReport:
        return "PURCHASE REPORT";
    case Statements::Report::SaleReturn:
        return "Stock Return Report";
    case Statements::Report::PurchaseReturn:
        break;
    }
    return "PURCHASE RETURN";
}

using StatDatedLayout = ReportLayout (*)(const QList<ReportColumn>&);

// The dated printouts: the shop's heading lines by position and the duration's date line.
void statDatedLayout(ReportDescription& made, StatDatedLayout make) {
    // The lambda keeps a copy of the function pointer. Headings are placed by position here,
    // unlike the sale return, which places them by name.
    made.layout = [make](const Database& db, const ReportParameters& p, const ReportResult& rows) {
        ReportLayout layout = make(rows.columns);
        ReportBinding::setReportHeadingsByPosition(layout, db);
        layout.setCaption(Id::ReportHeader, StatementsLayouts::DateLabel,
                          Statements::dateLine(p.period));
        return layout;
    };
}

} // namespace

// The captions follow the Report enumerators one for one, so caption i names Report value i.
QStringList Statements::reportCaptions() {
    return {"Profit Wise Sale", "Sale Report", "Purchase Report", "Sale Return", "Perchase Return"};
}

// Only a ThisMonth period is rebuilt from today, so it follows the current date; Today and Range
// periods pass through unchanged.
ReportPeriod Statements::covered(const ReportPeriod& chosen, const QDate& today) {
    if (chosen.kind != ReportPeriod::Kind::ThisMonth)
        return chosen;
    return ReportPeriod::thisMonth(today);
}

// Range leaves the switch and gets the from-to title.
QString Statements::summaryTitle(const ReportPeriod& period) {
    switch (period.kind) {
    case ReportPeriod::Kind::Today:
        return "Today Sale ( " + statDate(period.from, "dd - mm - yyyy") + " )";
    case ReportPeriod::Kind::ThisMonth:
        return "This month Sale ( " + statDate(period.from, "mmmm, yyyy") + " )";
    case ReportPeriod::Kind::Range:
        break;
    }
    return "Sale of Date ( " + statDate(period.from, "dd-mm-yyyy") + "  To " +
           statDate(period.to, "dd-mm-yyyy") + " )";
}

// Makes two separate reads: sales from the lines of invoices with invno>0, and returns from the
// Return table, both over the same days. SQLite's total() gives 0.0 when no rows match, so an
// empty period gives zeros. If firstRow returns nothing, those figures keep their initial values.
SaleFigures Statements::figures(const Database& db, const ReportPeriod& period) {
    SaleFigures figures;
    const auto sale = db.firstRow("select total(invoice.totsal), total(invoice.totprof)"
                                  " from invpar join invoice on invpar.invno=invoice.invno"
                                  " where invpar.invno>0 and invpar.dat>=? and invpar.dat<?",
                                  statDays(period));
    if (sale) {
        figures.sale = sale->value(0).toDouble();
        figures.grossProfit = sale->value(1).toDouble();
    }
    const auto returned = db.firstRow(
        "select total(Amount), total(Prof) from Return where dat>=? and dat<?", statDays(period));
    if (returned) {
        figures.returnSale = returned->value(0).toDouble();
        figures.returnProfit = returned->value(1).toDouble();
    }
    return figures;
}

QString Statements::dateLine(const ReportPeriod& period) {
    if (period.kind == ReportPeriod::Kind::Today)
        return "Dated : " + statDate(period.from, "dd - mm - yyyy");
    return "Starting Dated : " + statDate(period.from, "dd - mm - yyyy") +
           "      Ending Date : " + statDate(period.to, "dd - mm - yyyy");
}

QString Statements::returnPeriodLine(const ReportPeriod& period) {
    if (period.kind == ReportPeriod::Kind::Today)
        return "On Date : " + statDate(period.from, "dd-mmm-yyyy");
    return "From :" + statDate(period.from, "dd-mmm-yyyy") +
           "   To : " + statDate(period.to, "dd-mmm-yyyy");
}

// The title is built at print time from the parameters' period; the period passed here only sets
// the default that the period prompt starts from. A Today period shows one date, any other a
// from-to pair.
ReportDescription Statements::report(Report report, const ReportPeriod& period) {
    ReportDescription made;
    const QString title = statReportTitle(report);
    made.title = [title](const ReportParameters& p) {
        return title + "  " +
               (p.period.kind == ReportPeriod::Kind::Today
                    ? statDate(p.period.from, "dd-mmm-yyyy")
                    : statDate(p.period.from, "dd-mmm-yyyy") + " To " +
                          statDate(p.period.to, "dd-mmm-yyyy"));
    };
    made.asks = {ReportAsk::period()};
    made.defaults.period = period;
    switch (report) {
    case Report::ProfitWiseSale:
        made.name = "SaleRep";
        made.columns = StatementsLayouts::saleRepColumns();
        made.statement = [](const ReportParameters& p) { return statProfitWiseSale(p.period); };
        statDatedLayout(made, &StatementsLayouts::saleRep);
        break;
    case Report::SaleReport:
        made.name = "TotSale";
        made.columns = StatementsLayouts::totSaleColumns();
        made.statement = [](const ReportParameters& p) { return statSaleLines(p.period); };
        statDatedLayout(made, &StatementsLayouts::totSale);
        break;
    case Report::PurchaseReport:
    // Purchases and purchase returns share their columns and row shape. Returns read StockReturn
    // and purchases read StCard, each with its own order and layout.
    case Report::PurchaseReturn: {
        const bool returns = report == Report::PurchaseReturn;
        made.name = returns ? "rptPerRet" : "PurchRep";
        made.columns = StatementsLayouts::purchaseColumns();
        made.statement = [returns](const ReportParameters& p) {
            return ReportStatement{
                returns ? statPurchaseRows("StockReturn", "dat, Nbr, Itemcode, itemname")
                        : statPurchaseRows("StCard", "dat, Nbr, sno"),
                statDays(p.period)};
        };
        statDatedLayout(made, returns ? &StatementsLayouts::perRet : &StatementsLayouts::purchRep);
        break;
    }
    case Report::SaleReturn:
        made.name = "rptStockRet";
        made.columns = StatementsLayouts::stockRetColumns();
        made.statement = [](const ReportParameters& p) { return statReturnedLines(p.period); };
        // The sale return builds its layout without the result's columns, places headings by name,
        // and adds the period line from returnPeriodLine.
        made.layout = [](const Database& db, const ReportParameters& p, const ReportResult&) {
            ReportLayout layout = StatementsLayouts::stockRet();
            ReportBinding::setReportHeadingsByName(layout, db);
            layout.setCaption(Id::ReportHeader, StatementsLayouts::PeriodLabel,
                              Statements::returnPeriodLine(p.period));
            return layout;
        };
        break;
    }
    return made;
}
