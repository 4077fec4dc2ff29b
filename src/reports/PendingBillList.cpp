#include "reports/PendingBillList.h"

#include "base/FormatPattern.h"
#include "base/Rounding.h"
#include "data/Database.h"
#include "printing/ReportColumn.h"

QStringList PendingBillList::headings() {
    return {"Invoice No", "AccNo", "Name", "Address", "Dated", "Bill Total", "Received", "Balance"};
}

QList<int> PendingBillList::widths() {
    return {1000, 600, 2000, 2000, 1500, 1000, 1000, 1000};
}

QList<int> PendingBillList::amountColumns() {
    return {5, 6, 7};
}

QList<int> PendingBillList::centredColumns() {
    return {1, 4};
}

QList<PendingBillRow> PendingBillList::read(const Database& db, Range range,
                                            const ReportPeriod& period) {
    // `+invno` keeps the engine on the dates' index: the numbers' own index would walk every
    // invoice of the shop.
    // A bill is open while a paisa or more of it is: its amounts, kept exact, may differ by
    // less where a sum of payments meets the total.
    const QString condition = range == Range::Pending ? "BillTot-Rec>=0.005" : "BillTot>=0";
    const QList<QVariantList> found =
        db.rows("select invno, Accno, Name, Address, dat, BillTot, Rec from invpar where " +
                    condition + " and invno>0 and dat>=? and dat<? order by +invno",
                {period.fromText(), period.endText()});
    QList<PendingBillRow> rows;
    rows.reserve(found.size());
    for (const QVariantList& values : found) {
        PendingBillRow row;
        row.bill.invoiceNumber = values.value(0).toLongLong();
        row.bill.accountNumber = values.value(1).toLongLong();
        row.bill.name = values.value(2).toString();
        row.address = values.value(3).toString();
        row.date = ReportColumn::dateOf(values.value(4));
        row.bill.billTotal = values.value(5).toDouble();
        row.bill.received = values.value(6).toDouble();
        rows << row;
    }
    return rows;
}

QStringList PendingBillList::texts(const PendingBillRow& row) {
    return {QString::number(row.bill.invoiceNumber),
            QString::number(row.bill.accountNumber),
            row.bill.name,
            row.address,
            FormatPattern::apply(row.date, "dd - mmm - yyyy"),
            Rounding::formatted(row.bill.billTotal, 2),
            Rounding::formatted(row.bill.received, 2),
            Rounding::formatted(row.bill.outstanding(), 2)};
}

std::optional<PendingBill> PendingBillList::loadable(const PendingBillRow& row) {
    if (!(row.bill.outstanding() >= 0.005))
        return std::nullopt;
    return row.bill;
}
