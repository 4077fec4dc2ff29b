/*
 * Turns a stored invoice into the figures the text styles print. Each line becomes a Row of
 * formatted amount texts with its batch, and the grossSum, discountSum and taxSum are summed as
 * the rows are built. The shop heading, customer, invoice figures and printing switches are then
 * copied in. Gather does all its batch reads before anything is written, so an SqlError from one
 * leaves it with the work table untouched. After that the rows replace this workstation's rows of
 * PrintInv, and a failure there is swallowed. The anonymous-namespace helpers serve only gather.
 */
#include "invoicing/InvoicePrintData.h"

#include "base/Clock.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "data/BatchOptions.h"
#include "data/Database.h"
#include "data/OptionSwitches.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "invoicing/InvoiceAmountText.h"
#include "invoicing/StoredInvoice.h"

#include <QStringList>

namespace {

// Empty cells are stored as empty texts, not as missing values.
QVariant cell(const QString& text) {
    // A null text is bound as an empty string, not as SQL NULL. For example, the null QString that
    // batchOf returns when no single batch applies is written as ''.
    return text.isNull() ? QString("") : text;
}

// The item's batch when it has one stock row; none when it has several.
QString batchOf(const Database& db, const QString& code) {
    // Limit 2 is enough to tell one stock row from several. Zero rows and two rows both give a
    // null text, so an item held in several batches prints no batch.
    const QList<QVariantList> found =
        db.rows("select batch from stock where itemcode=? limit 2", {code});
    return found.size() == 1 ? found.first().at(0).toString() : QString();
}

// The batches the line took, in the order taken, when the shop prints the sold batch.
QString soldBatchOf(const Database& db, long long invno, int nbr) {
    // Batches are kept in the order first taken and without repeats: takes A, B, A give "A/B".
    // Takes with zero or negative Units are left out by the query, and a line with no takes gives
    // an empty text.
    QStringList names;
    for (const QVariantList& take :
         db.rows("select Batch from BatchTake where invno=? and Nbr=? and Units > 0 order by rowid",
                 {invno, nbr}))
        if (!names.contains(take.at(0).toString()))
            names << take.at(0).toString();
    return names.join('/');
}

// Gross, tax value and discount value are products with the quantity. Quantity 3, price 10,
// discount 5 and tax 1.5 give gross 30.00, tax value 4.50, discount value 1.50 and the sign "%".
InvoicePrintData::Row rowOf(const StoredInvoice::Line& line, int nameWidth) {
    using Amount = InvoiceAmountText;
    InvoicePrintData::Row row;
    row.code = line.code;
    // The name is trimmed before it is cut, so leading spaces do not use up the nameWidth
    // characters.
    row.name = line.name.trimmed().left(nameWidth);
    row.quantity = line.quantity;
    row.retail = Amount::money(line.retail);
    row.price = Amount::money(line.price);
    row.gross = Amount::money(line.quantity * line.price);
    row.taxValue = Amount::moneyOrEmpty(line.quantity * line.tax);
    row.discountValue = Amount::moneyOrEmpty(line.quantity * line.price * line.discount / 100);
    // The sign is set only for a nonzero discount, so a line without one carries no stray "%".
    row.discountSign = line.discount != 0 ? "%" : "";
    row.discount = Amount::moneyOrEmpty(line.discount);
    row.tax = Amount::moneyOrEmpty(line.tax);
    // Net is taken as stored on the line, not recomputed from the row's other amounts.
    row.net = Amount::money(line.net);
    return row;
}

// The printouts print from the gathered rows, not from the work table: a table that cannot
// be written (another counter holding the lock) stops none of them.
void writePrintTable(const Database& db, const QString& tag,
                     const QList<InvoicePrintData::Row>& rows) {
    try {
        WriteTransaction transaction(db);
        // Only this tag's rows are removed, so other workstations' rows in the shared table stay
        // as they were.
        db.run("delete from PrintInv where compN=?", {tag});
        // sno is the row's position counted from 0, which records the gathered order in the table.
        for (int index = 0; index < rows.size(); ++index) {
            const InvoicePrintData::Row& row = rows.at(index);
            db.run("insert into PrintInv (compN, sno, Itemcode, itemname, Batch, Stock, Retail, "
                   "TP, Gross, staxvalue, DiscValue, discsig, Disc, stax, Net) "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {tag, index, row.code, row.name, cell(row.batch), row.quantity, row.retail,
                    row.price, row.gross, cell(row.taxValue), cell(row.discountValue),
                    cell(row.discountSign), cell(row.discount), cell(row.tax), row.net});
        }
        transaction.commit();
    } catch (const SqlError&) {
    }
}

} // namespace

InvoicePrintData InvoicePrintData::gather(Session& session, const StoredInvoice& invoice,
                                          int nameWidth) {
    const Database db(session);
    InvoicePrintData data;
    // The batch switch is read once for the whole invoice, not per line.
    const bool soldBatch = BatchOptions::printSoldBatch(db);
    for (const StoredInvoice::Line& line : invoice.lines) {
        Row row = rowOf(line, nameWidth);
        row.batch = soldBatch ? soldBatchOf(db, invoice.number, line.nbr) : batchOf(db, line.code);
        // The gross is summed from its formatted text, so the sum adds the two-decimal figures
        // that print.
        data.grossSum += row.gross.toDouble();
        // The discount uses the formatted price text rather than line.price. Quantity 2, price
        // text "9.99" and discount 10 add 1.998, which is rounded only after the loop.
        data.discountSum += line.quantity * row.price.toDouble() * line.discount / 100;
        // The tax sum uses the raw line tax, not the formatted text.
        data.taxSum += line.quantity * line.tax;
        data.rows.append(row);
    }
    // Runs after every batch read has succeeded; the workstation tag keys this workstation's rows
    // in PrintInv.
    writePrintTable(db, session.workstationTag(), data.rows);

    const SettingsStore settings(db);
    const OptionSwitches switches(session);
    using Id = OptionSwitches::Id;
    data.headings = switches.isOn(Id::InvoiceHeadings);
    data.previousRef = switches.isOn(Id::PreviousRef);
    data.discountInPercent = switches.isOn(Id::DiscountPrint);
    data.warranty = switches.isOn(Id::Warranty);
    data.company = settings.text(SettingsRow::CompanyName);
    data.shopAddress = settings.text(SettingsRow::ShopAddress);
    data.telephone = settings.text(SettingsRow::ShopTelephone);
    // The ending height and reverse feed come from the session's kept settings, not from the
    // settings table.
    data.endingHeight = session.kept().endingHeight;
    data.reverseFeed = session.kept().reverseFeedLines;

    data.invoiceNumber = invoice.number;
    data.account = invoice.account;
    data.customerName = invoice.name;
    data.address = invoice.address;
    data.city = invoice.city;
    data.date = invoice.date;
    // The time is the clock's time at gathering, not the invoice's own time.
    data.time = session.clock().now().time();

    data.gross = invoice.gross;
    data.overallDiscount = invoice.discountLeft();
    data.previousBalance = invoice.previousBalance;
    data.received = invoice.received;
    // Rounding to two places happens once, after all lines, so per-line fractions add up unrounded
    // first.
    data.discountSum = Rounding::rounded(data.discountSum, 2);
    data.taxSum = Rounding::rounded(data.taxSum, 2);
    return data;
}
