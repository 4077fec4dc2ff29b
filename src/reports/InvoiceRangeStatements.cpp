/*
 * Builds the parameterized SQL of the three range reports by putting each report's select list in
 * front of the shared RangeLines joins and filter. Every statement binds the three values from
 * rangeValues, and their order must match the order of RangeLines' placeholders. Each report then
 * groups and orders the joined lines its own way.
 */
#include "reports/InvoiceRangeStatements.h"

namespace {

// The lines of the range's invoices whose customer is in the area; the range bound first, so
// the invoice number's index finds the headers.
constexpr const char* RangeLines = " from invpar"
                                   " join customer on customer.accno = invpar.Accno"
                                   " join invoice on invoice.invno = invpar.invno"
                                   " where invpar.invno >= ? and invpar.invno <= ?"
                                   " and customer.Terr = ?";

QVariantList rangeValues(const InvoiceRange& range) {
    // The order is start, end, area, as in the placeholders. Both bounds are inclusive, so start 5
    // and end 5 read only invoice 5.
    return {range.start, range.end, range.area};
}

} // namespace

ReportStatement InvoiceRangeStatements::prs(const InvoiceRange& range) {
    // The invoice table joins invpar line by line, so each sum runs over one invoice's lines. A
    // line with Qty 2, TradePrice 10, stax 1 and Net 20 adds 22 to Gross and 2 to Disc. Net also
    // subtracts each line's sepd. Name, Terr and AccNo are grouped on as well, so they can be
    // selected.
    return {QString("select invpar.invno as InvNo, invpar.Name as Name, invpar.Accno as AccNo,"
                    " customer.Terr as Terr,"
                    " sum(ifnull(invoice.Qty, 0) * (ifnull(invoice.TradePrice, 0)"
                    " + ifnull(invoice.stax, 0))) as Gross,"
                    " sum(ifnull(invoice.Qty, 0) * (ifnull(invoice.TradePrice, 0)"
                    " + ifnull(invoice.stax, 0)) - ifnull(invoice.Net, 0)) as Disc,"
                    " sum(ifnull(invoice.Net, 0) - ifnull(invoice.sepd, 0)) as Net") +
                RangeLines +
                " group by invpar.invno, invpar.Name, customer.Terr, invpar.Accno"
                " order by invpar.invno, invpar.Accno",
            rangeValues(range)};
}

ReportStatement InvoiceRangeStatements::posting(const InvoiceRange& range) {
    // Gross adds the line discount percentage back onto Net. With Net 90, TradePrice 10, Qty 10
    // and Disc 10, Disc is 10 × 10 × 10 / 100 = 10 and Gross is 100. Grouping by both code and
    // name gives a code sold under two names two rows.
    return {QString("select invoice.Itemcode as ItemCode, invoice.itemname as ItemName,"
                    " sum(ifnull(invoice.Qty, 0)) as QS, sum(ifnull(invoice.Ret, 0)) as QR,"
                    " sum(ifnull(invoice.Qty, 0) - ifnull(invoice.Ret, 0)) as NS,"
                    " sum(ifnull(invoice.Net, 0) + ifnull(invoice.TradePrice, 0)"
                    " * ifnull(invoice.Qty, 0) * ifnull(invoice.Disc, 0) / 100) as Gross,"
                    " sum(ifnull(invoice.TradePrice, 0) * ifnull(invoice.Qty, 0)"
                    " * ifnull(invoice.Disc, 0) / 100) as Disc,"
                    " sum(ifnull(invoice.Net, 0)) as NetS,"
                    " sum(ifnull(invoice.Bonus, 0)) as BS, sum(ifnull(invoice.BonRet, 0)) as BR,"
                    " sum(ifnull(invoice.Bonus, 0) - ifnull(invoice.BonRet, 0)) as BN") +
                RangeLines +
                " group by invoice.Itemcode, invoice.itemname"
                " order by invoice.Itemcode, invoice.itemname",
            rangeValues(range)};
}

// The inner query sold sums per Itemcode, and max picks one name and one company when a code's
// lines differ. The fallback Price is weighted by quantity: 2 at 10 and 3 at 15 give (20 + 45) / 5
// = 13. The company name is the first Company row for that SNO by rowid, or an empty string when
// there is none.
ReportStatement InvoiceRangeStatements::stockInvoiceSummary(const InvoiceRange& range) {
    // The lines summed per code first, then each code's one stock row: an item with several
    // stock rows counts its sales once.
    return {
        QString("select coalesce(item.cmp, sold.cmp) as Cmp,"
                " ifnull((select Name from Company where SNO = coalesce(item.cmp, sold.cmp)"
                " order by rowid limit 1), '') as CompanyName,"
                " sold.Itemcode as ItemCode, coalesce(item.itemname, sold.itemname) as ItemName,"
                " coalesce(item.TradePrice, sold.Price) as Price,"
                " sold.QS as QS, sold.QS + sold.BS as TotS, sold.Gross as Gross,"
                " sold.NetVal as NetVal"
                " from (select invoice.Itemcode as Itemcode, max(invoice.itemname) as itemname,"
                " max(invoice.cmp) as cmp,"
                " sum(ifnull(invoice.Qty, 0)) as QS, sum(ifnull(invoice.Bonus, 0)) as BS,"
                " sum((ifnull(invoice.TradePrice, 0) + ifnull(invoice.stax, 0))"
                " * ifnull(invoice.Qty, 0)) as Gross,"
                " sum(ifnull(invoice.Net, 0)) as NetVal,"
                " case when sum(ifnull(invoice.Qty, 0)) = 0 then 0"
                " else sum(ifnull(invoice.TradePrice, 0) * ifnull(invoice.Qty, 0))"
                " / sum(ifnull(invoice.Qty, 0)) end as Price") +
            RangeLines +
            " group by invoice.Itemcode) sold"
            " left join stock item on item.rowid = (select min(rowid) from stock"
            " where stock.Itemcode = sold.Itemcode)"
            " order by coalesce(item.cmp, sold.cmp), sold.Itemcode",
        rangeValues(range)};
}
