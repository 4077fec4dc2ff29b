/*
 * Builds the net-position panel for each book. netPosition picks the private builder for the
 * current book. Each builder runs aggregate queries for the accepted code, formats the results,
 * and hands them to netPanel, which pairs them in order with that book's fixed captions. With no
 * code accepted every caption shows "0". A SQL failure gives nullopt, with a prompt for customers
 * only.
 */
#include "accounts/Ledger.h"

#include "base/FormatPattern.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SqlError.h"

namespace {

// Each builder passes its texts in this caption order; a text in the wrong position shows under
// the wrong label.
const QStringList ItemCaptions = {
    "TOTAL PERCHASE :",   "TOTAL SALE          :", "TOTAL RETURN     :",
    "PERCHASE RETURN  :", "NET POSITION       :",  "OPENING STOCK   :"};
const QStringList CustomerCaptions = {
    "SUM UP LOAN        :",    "TOTAL SALE          :", "TOTAL RETURN     :",
    "CASH PAID             :", "NET POSITION       :",  " OPENING BAL : "};
const QStringList PartyCaptions = {"PERCHASE            :", "CASH PAID             :",
                                   "LOAN RECEIVED    :", "NET POSITION       :", "OPENING AMOUNT:"};

// A sum over no rows comes back null and shows as 0, not as an empty text.
QString figureQuantity(const QVariant& value) {
    return FormatPattern::apply(value.isNull() ? 0.0 : value.toDouble(), "0");
}

QString figureMoney(const QVariant& value) {
    return FormatPattern::apply(value.isNull() ? 0.0 : value.toDouble(), "0.00");
}

// Missing texts default to "0", which is how the empty panels get all zeros; texts beyond the
// captions are dropped.
LedgerNetPosition netPanel(const QString& nameCaption, const QString& name,
                           const QStringList& captions, const QStringList& texts) {
    LedgerNetPosition made;
    made.nameCaption = nameCaption;
    made.name = name;
    for (int i = 0; i < captions.size(); ++i)
        made.figures << LedgerNetPosition::Figure{captions[i], texts.value(i, "0")};
    return made;
}

} // namespace

LedgerNetPosition Ledger::emptyNetPosition(Book book) {
    switch (book) {
    case Book::Item:
        return netPanel("Item Name", {}, ItemCaptions, {});
    case Book::Customer:
        return netPanel("Customer Name", {}, CustomerCaptions, {});
    case Book::Party:
        return netPanel("Party Name", {}, PartyCaptions, {});
    }
    return {};
}

// A switch that returns nothing falls through to nullopt, the same as a failed read.
std::optional<LedgerNetPosition> Ledger::netPosition() const {
    if (!accepted)
        return emptyNetPosition(currentBook);
    const Database db(session);
    try {
        switch (currentBook) {
        case Book::Item:
            return itemNetPosition(db);
        case Book::Customer:
            return customerNetPosition(db);
        case Book::Party:
            return partyNetPosition(db);
        }
    } catch (const SqlError&) {
        if (currentBook == Book::Customer)
            session.prompter().inform("Your Sale - Return gives 0", "Wait");
    }
    return std::nullopt;
}

// The item's whole history, whatever the period: quantities in, out and back, and its stock.
LedgerNetPosition Ledger::itemNetPosition(const Database& db) const {
    // The item figures ignore the period. Purchases and supplier returns add stock and bonus, with
    // nulls counted as 0. Sales count only lines on invoices numbered above 0. The net figure is
    // the item's current stock, and the opening figure is opstock. A missing stock row gives an
    // empty list, whose values show as 0.
    const QVariant code = accepted->code;
    const QVariant purchased = db.value(
        "select ifnull(sum(Stock), 0) + ifnull(sum(Bonus), 0) from StCard where Itemcode = ?",
        {code});
    const QVariant sold =
        db.value("select sum(invoice.Qty) from invoice, invpar where invoice.Itemcode = ? and "
                 "invpar.invno > 0 and invpar.invno = invoice.invno",
                 {code});
    const QVariant returned = db.value("select sum(Ret) from invoice where Itemcode = ?", {code});
    const QVariant sentBack = db.value(
        "select ifnull(sum(Stock), 0) + ifnull(sum(Bonus), 0) from StockReturn where Itemcode = ?",
        {code});
    const QVariantList stock =
        db.firstRow("select Stock, opstock from stock where Itemcode = ?", {code})
            .value_or(QVariantList{});
    return netPanel("Item Name", accepted->name, ItemCaptions,
                    {figureQuantity(purchased), figureQuantity(sold), figureQuantity(returned),
                     figureQuantity(sentBack), figureQuantity(stock.value(0)),
                     figureQuantity(stock.value(1))});
}

// The period's sales and cash, and the account's day row up to the period's last day. Each
// invoice's own discount comes off that invoice's total once.
LedgerNetPosition Ledger::customerNetPosition(const Database& db) const {
    const QVariant accno = accepted->code;
    const QVariantList period = {accno, currentPeriod.fromText(), currentPeriod.endText()};
    // The day row is the custNet row dated latest before the day after the period ends; for the
    // same date, the highest rowid wins. Its Loan, Return, Net and Op fill four of the six
    // figures.
    const QVariantList day = db.firstRow("select Loan, Return, Net, Op from custNet "
                                         "where Accno = ? and Dat < ? "
                                         "order by Dat desc, rowid desc limit 1",
                                         {accno, currentPeriod.endText()})
                                 .value_or(QVariantList{});
    // A line at price 50, qty 2, 10 % off with stax 1 adds 0.9 × 100 + 2 = 92. Two such lines on
    // an invoice with DSC 4 give 180, and that total is grouped by invno and DSC.
    const QVariant sale =
        db.value("select sum(Total) from (select sum((1 - ifnull(invoice.Disc, 0) / 100.0) * "
                 "(invoice.TradePrice * invoice.Qty) + ifnull(invoice.stax, 0) * invoice.Qty) - "
                 "ifnull(invpar.DSC, 0) as Total from invpar, invoice where invpar.invno > 0 and "
                 "invpar.invno = invoice.invno and invpar.Accno = ? and invpar.dat >= ? and "
                 "invpar.dat < ? group by invpar.invno, invpar.DSC) as sales",
                 period);
    const QVariant cash =
        db.value("select sum(Amount) from Cash where Accno = ? and dat >= ? and dat < ?", period);
    return netPanel("Customer Name", accepted->name, CustomerCaptions,
                    {figureMoney(day.value(0)), figureMoney(sale), figureMoney(day.value(1)),
                     figureMoney(cash), figureMoney(day.value(2)), figureMoney(day.value(3))});
}

// The period's purchases, cash paid and loans received, and the account's day row up to the
// period's last day.
LedgerNetPosition Ledger::partyNetPosition(const Database& db) const {
    const QVariant accno = accepted->code;
    const QVariantList period = {accno, currentPeriod.fromText(), currentPeriod.endText()};
    // Purchases are StCard totals booked against this party as Party within the period; paid and
    // received are summed the same way from their own tables.
    const QVariant purchased =
        db.value("select sum(Total) from StCard where Party = ? and dat >= ? and dat < ?", period);
    const QVariant paid = db.value(
        "select sum(Amount) from CashPaid where Accno = ? and dat >= ? and dat < ?", period);
    const QVariant received = db.value(
        "select sum(Amount) from PartyLoan where Accno = ? and dat >= ? and dat < ?", period);
    // PartyNet's latest row before the period's end gives the net amount and the opening figure.
    const QVariantList day = db.firstRow("select Amount, Op from PartyNet where Accno = ? and "
                                         "dat < ? order by dat desc, rowid desc limit 1",
                                         {accno, currentPeriod.endText()})
                                 .value_or(QVariantList{});
    return netPanel("Party Name", accepted->name, PartyCaptions,
                    {figureMoney(purchased), figureMoney(paid), figureMoney(received),
                     figureMoney(day.value(0)), figureMoney(day.value(1))});
}
