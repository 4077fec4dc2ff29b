/*
 * Reads one customer's day from Invoice, InvPar, customer and AccDet into a CustomerDay, and works
 * its printed totals. read gathers the lines of the day's invoices that still hold goods, then
 * each of those invoices' whole bill, the balances and the day's over-all discount. todaysBill,
 * taxTotal and netAmount work only on what read filled in.
 */
#include "reports/CustomerDay.h"

#include "base/Rounding.h"
#include "data/Database.h"
#include "data/SumFirstColumn.h"
#include "reports/InvoiceRecord.h"

#include <QSet>

// Lines arrive grouped by invoice in read's order, so each invoice's total is added when the
// number changes. An invoice missing from invoiceTotals adds 0, and invoice 0 is never added
// because current starts at 0. For example, lines of invoices 7, 7 and 9 with totals 100.40 and
// 50.30 add 100.40 at the first line and 50.30 at the third, with the sum rounded after each line.
double CustomerDay::todaysBill() const {
    double bill = 0;
    long long current = 0;
    for (const Line& line : lines) {
        if (line.invoice != current) {
            current = line.invoice;
            bill += invoiceTotals.value(line.invoice);
        }
        bill = Rounding::rounded(bill);
    }
    return bill;
}

double CustomerDay::wholePreviousBalance() const {
    return Rounding::formattedValue(previousBalance);
}

double CustomerDay::taxTotal() const {
    // Each line adds its quantity times its per-unit tax; the sum is not rounded.
    double total = 0;
    for (const Line& line : lines)
        total += line.quantity * line.tax;
    return total;
}

std::optional<CustomerDay> CustomerDay::read(const Database& db, long long account,
                                             const QDate& date) {
    // The account is bound first, then the day's values from InvoiceRecord::dayValues for the two
    // dat bounds. All three day queries share these values.
    QVariantList values{account};
    values += InvoiceRecord::dayValues(date);
    const QList<QVariantList> rows =
        db.rows("SELECT InvPar.Name, InvPar.Address, InvPar.City, InvPar.InvNo, ItemName, "
                "Invoice.Qty-INVOICE.RET AS Qty, Invoice.TradePrice, Stax, Invoice.Disc, "
                "Invoice.Net From Invoice, InvPar Where Invoice.InvNo = InvPar.InvNo And "
                "Invoice.Qty-INVOICE.RET>0 AND accno =? and dat>=? and dat<? "
                "order by invpar.invno,invoice.nbr",
                values);
    // Without a remaining line there is no day, whatever the customer's returns or balances that
    // day.
    if (rows.isEmpty())
        return std::nullopt;

    CustomerDay day;
    day.account = account;
    day.date = date;
    // The name, address and city are taken from the first line's InvPar row.
    day.name = rows.first().value(0).toString();
    day.address = rows.first().value(1).toString();
    day.city = rows.first().value(2).toString();
    QSet<long long> invoices;
    for (const QVariantList& row : rows) {
        Line line;
        line.invoice = row.value(3).toLongLong();
        line.item = row.value(4).toString();
        line.quantity = row.value(5).toDouble();
        line.tradePrice = row.value(6).toDouble();
        line.tax = row.value(7).toDouble();
        line.discount = row.value(8).toDouble();
        line.net = row.value(9).toDouble();
        day.lines << line;
        invoices.insert(line.invoice);
    }
    // Every line of the day's sale invoices, those that came back whole too.
    for (const QVariantList& row :
         db.rows("select Invoice.InvNo, sum(Invoice.Net) from Invoice, InvPar where "
                 "Invoice.InvNo = InvPar.InvNo and accno=? and dat>=? and dat<? and "
                 "InvPar.InvNo>0 group by Invoice.InvNo",
                 values)) {
        const long long invoice = row.value(0).toLongLong();
        // Only invoices with a printed line get a total, so an invoice whose goods all came back
        // adds nothing to the bill.
        if (invoices.contains(invoice))
            day.invoiceTotals.insert(invoice, Rounding::formattedValue(row.value(1).toDouble(), 2));
    }
    // The balance is the customer row's current one, not tied to the day.
    day.balance = db.value("select Balance from customer where accno=?", {account}).toDouble();
    day.previousBalance = balanceBefore(db, account, date);
    // A return invoice's discount was never part of the day's bill.
    day.specialDiscount =
        SumFirstColumn::of(db,
                           "Select DSc from invpar where accno=? and Dat>=? and Dat<? and "
                           "invno>0",
                           values)
            .toDouble();
    return day;
}

double CustomerDay::balanceBefore(const Database& db, long long account, const QDate& date) {
    const std::optional<QVariantList> last =
        db.firstRow("select Bal from AccDet where accno = ? and Dat < ? "
                    "order by nbr desc, rowid desc limit 1",
                    {account, date.toString(Qt::ISODate)});
    // The same ordering as the account summary: the last posted entry before the day.
    return last ? last->value(0).toDouble() : 0.0;
}
