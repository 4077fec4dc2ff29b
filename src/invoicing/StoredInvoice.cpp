/*
 * Loads one saved invoice by number: its header from invpar, its lines from invoice, the
 * customer's address, and for sales also the cash received, the balance carried in and the totals
 * already returned. A negative number marks a return invoice, which loads the units that came back
 * and skips the payment and return totals. Missing customer, ledger or return rows leave those
 * fields at their defaults. discountLeft then gives the over-all discount still due after returns.
 */
#include "invoicing/StoredInvoice.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "data/Database.h"
#include "invoicing/InvoiceSheet.h"

#include <algorithm>

namespace {

// With no customer row for the account, address and city keep their defaults.
void readCustomer(const Database& db, StoredInvoice& invoice) {
    if (const auto customer =
            db.firstRow("select Address, City from customer where AccNo=?", {invoice.account})) {
        invoice.address = customer->at(0).toString();
        invoice.city = customer->at(1).toString();
    }
}

// The ledger line's balance less what the line itself added: the balance carried into it.
void readPayment(const Database& db, StoredInvoice& invoice) {
    // SQL total() over no rows gives 0.0, not NULL, so an invoice with no cash-book line reads as
    // nothing received.
    invoice.received = db.value("select total(coalesce(INC,0)-coalesce(Out,0)) from "
                                "CashinHand where Loc=1 and Inv_Card=?",
                                {invoice.number})
                           .toDouble();
    // Counter accounts have no ledger line, so previousBalance keeps its default for them.
    if (invoice.account <= InvoiceSheet::LastCounterAccount)
        return;
    if (const auto line = db.firstRow("select Curramt, Credit, Debit, Bal from AccDet "
                                      "where invno=? and accno=?",
                                      {invoice.number, invoice.account})) {
        const double current = line->at(0).toDouble();
        // Curramt is taken when it is positive; otherwise the line's Credit counts as what it
        // added.
        const double added = current > 0 ? current : line->at(1).toDouble();
        // For example, Bal 500, Curramt 0, Credit 120 and Debit 20 give 500 - 120 + 20 = 400
        // carried in.
        invoice.previousBalance =
            Rounding::rounded(line->at(3).toDouble() - added + line->at(2).toDouble(), 2);
    }
}

} // namespace

std::optional<StoredInvoice> StoredInvoice::read(const Database& db, long long number) {
    const auto header = db.firstRow(
        "select dat, Accno, Name, DSC, Address, d4, d5 from invpar where invno=?", {number});
    if (!header)
        return std::nullopt;
    StoredInvoice invoice;
    invoice.number = number;
    invoice.date = IsoDateText::parse(header->at(0).toString()).date;
    invoice.account = header->at(1).toLongLong();
    invoice.name = header->at(2).toString().trimmed();
    invoice.overallDiscount = header->at(3).toDouble();
    invoice.headerAddress = header->at(4).toString();
    invoice.percentText = header->at(5).toString();
    invoice.amountText = header->at(6).toString();

    // Return invoices are stored under negative numbers.
    const bool returned = number < 0;
    invoice.lines = readLines(db, number);
    // Gross is the sum of the line nets that readLines kept, so fully returned sale lines add
    // nothing.
    for (const Line& line : std::as_const(invoice.lines))
        invoice.gross += line.net;
    readCustomer(db, invoice);
    if (!returned) {
        readPayment(db, invoice);
        // An aggregate always yields one row, and total() gives 0.0 when no return rows exist.
        if (const auto back = db.firstRow("select total(Amount), total(sepd) from Return "
                                          "where invno=?",
                                          {number})) {
            invoice.returnedAmount = back->at(0).toDouble();
            invoice.returnedShare = back->at(1).toDouble();
        }
    }
    return invoice;
}

double StoredInvoice::discountLeft() const {
    // Floored at 0: a discount of 10 with 12.5 already given back through returns leaves 0, not
    // -2.5.
    return std::max(0.0, Rounding::formattedValue(overallDiscount - returnedShare, 2));
}

QList<StoredInvoice::Line> StoredInvoice::readLines(const Database& db, long long number) {
    const bool returned = number < 0;
    QList<Line> lines;
    // Rows come ordered by Nbr, with rowid breaking ties. Columns 12 and 13 are totsal and totprof
    // less the line's own net and profit after sepd, with a NULL net, profit or sepd counted as 0.
    for (const QVariantList& row :
         db.rows("select Itemcode, itemname, Qty, Ret, TradePrice, Disc, stax, Net, Retail, "
                 "Nbr, Profit, per, totsal-(coalesce(Net,0)-coalesce(sepd,0)), "
                 "totprof-(coalesce(Profit,0)-coalesce(sepd,0)), sepd "
                 "from invoice where invno=? order by Nbr, rowid",
                 {number})) {
        Line line;
        const int sold = row.at(2).toInt();
        const int back = row.at(3).toInt();
        // A sale shows what is left of each line, as the sheet loads it; a return what came back.
        line.quantity = returned ? back : sold - back;
        // A sale line with every unit returned is dropped; return invoices keep every row, even
        // one with no units back.
        if (!returned && line.quantity <= 0)
            continue;
        line.code = row.at(0).toString();
        line.name = row.at(1).toString();
        line.price = row.at(4).toDouble();
        line.discount = row.at(5).toDouble();
        line.tax = row.at(6).toDouble();
        line.net = row.at(7).toDouble();
        line.retail = row.at(8).toDouble();
        // Holds the units returned against the row, whichever kind of invoice is loaded.
        line.returned = back;
        line.nbr = row.at(9).toInt();
        line.profit = row.at(10).toDouble();
        line.unitCost = row.at(11).toDouble();
        // Rows stored without the sale figures count the returned units nowhere.
        if (back > 0 && !returned) {
            // The returned sale and profit figures are read only for sale lines with units back;
            // other lines keep them at their defaults.
            line.returnedSale = row.at(12).toDouble();
            line.returnedProfit = row.at(13).toDouble();
        }
        line.share = row.at(14).toDouble();
        lines.append(line);
    }
    return lines;
}
