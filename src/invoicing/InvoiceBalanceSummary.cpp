/*
 * read sums BillTot per account and name from invpar for one day and an inclusive range of invoice
 * numbers. text lays those rows out on a TextPage with printer control codes: a title and date,
 * headed columns, one line per row and a grand total between rules.
 */
#include "invoicing/InvoiceBalanceSummary.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "data/Database.h"
#include "printing/PrinterControl.h"
#include "printing/TextPage.h"

#include <QLocale>

namespace {

constexpr int SummaryWidth = 58;
constexpr int SummaryNameColumn = 8;
constexpr int SummaryAmountEnd = 46;

} // namespace

QList<InvoiceBalanceSummary::Row> InvoiceBalanceSummary::read(const Database& db, const QDate& day,
                                                              long long from, long long to) {
    QList<Row> rows;
    // An account billed under two names gives two rows, each with its own sum.
    for (const QVariantList& row :
         db.rows("select Accno, Name, sum(BillTot) as ToT from invpar where dat=? and invno>=? "
                 "and invno<=? group by Accno, Name order by Accno",
                 {IsoDateText::of(day), from, to}))
        rows.append({row.at(0).toLongLong(), row.at(1).toString(), row.at(2).toDouble()});
    return rows;
}

QByteArray InvoiceBalanceSummary::text(const QList<Row>& rows, const QDate& day) {
    using namespace PrinterControl;
    TextPage page;
    page.line()
        .control(CondensedOff)
        .control(CondensedOn)
        .control(DoubleWidth)
        .append("BALANCE SUMMARY");
    page.line().control(CondensedOn).append("Dated: " + QLocale::c().toString(day, "dd-MMM-yyyy"));
    page.rule(SummaryWidth);
    page.line().append("Code").at(SummaryNameColumn, "NAME").at(43, "Amount");
    page.rule(SummaryWidth);
    double total = 0;
    // Names print in capitals; amounts are right-aligned to end at column 46 and are added to the
    // total as read, unrounded.
    for (const Row& row : rows) {
        page.line()
            .append(QString::number(row.account))
            .at(SummaryNameColumn, row.name.toUpper())
            .rightAt(SummaryAmountEnd, Rounding::formatted(row.total, 2));
        total += row.total;
    }
    page.rule(SummaryWidth);
    page.line().append("Total :").rightAt(SummaryAmountEnd, Rounding::formatted(total, 2));
    page.rule(SummaryWidth);
    page.blank(8);
    return page.bytes();
}
