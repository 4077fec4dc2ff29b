/*
 * Backs the stock change window over the stock and Company tables. find turns matching stock rows
 * into all-text StockChangeItem records, save writes one edited item back inside one write
 * transaction and then reconciles its batches, company and typedCompany resolve a typed company
 * code, and counters and companyCounts feed the codes tab. Each call opens its own Database on the
 * shared session, so nothing is kept between calls.
 */
#include "stock/StockChange.h"

#include "base/IsoDateText.h"
#include "base/MonthText.h"
#include "base/NumberRule.h"
#include "base/Rounding.h"
#include "base/TypedNumber.h"
#include "books/BatchStock.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/LikePattern.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QDate>

namespace {

// Every money column passes here, so all price boxes show the same two-place form.
QString twoDecimals(const QVariant& value) {
    return Rounding::formatted(value.toDouble(), 2);
}

// The expiry box: a day, or a month as the cards write it (its first day).
QDate typedExpiry(const QString& text) {
    const QString typed = text.trimmed();
    // The day formats are tried in order and the first valid parse wins, so "5/3/2027" fails the
    // two-digit formats and is read by "d/M/yyyy"; text that no day format accepts goes on to
    // MonthText::parse.
    for (const char* format : {"yyyy-MM-dd", "dd/MM/yyyy", "dd-MM-yyyy", "d/M/yyyy"}) {
        const QDate day = QDate::fromString(typed, format);
        if (day.isValid())
            return day;
    }
    return MonthText::parse(typed);
}

} // namespace

QList<StockChangeItem> StockChange::find(const QString& typed) const {
    const Database db(session);
    const QString text = typed.trimmed();
    // One query serves both searches: the name as a prefix through LikePattern, with its escape
    // clause after the placeholder, or the code as an exact match.
    const QList<QVariantList> rows = db.rows(
        "select Itemcode, itemname, Batch, Stock, strp, cmp, Retail, cdisc, TradePrice, bonp, "
        "perpr, stax, stp, Disc, Grop from stock where itemname like ?" +
            QString(LikePattern::Escape) + " or Itemcode=? order by itemname",
        {LikePattern::startingWith(text), text});
    QList<StockChangeItem> items;
    for (const QVariantList& row : rows) {
        StockChangeItem item;
        item.code = row[0].toString();
        item.name = row[1].toString();
        item.batch = row[2].toString();
        // Stock and strp are shown joined as packs + loose units, for example "3 + 4"; save reads
        // this shape back as no change to the stock.
        item.stock =
            QString::number(row[3].toLongLong()) + " + " + QString::number(row[4].toLongLong());
        item.company = row[5].toString();
        item.retail = twoDecimals(row[6]);
        item.companyDiscount = twoDecimals(row[7]);
        item.trade = twoDecimals(row[8]);
        item.bonusPrice = twoDecimals(row[9]);
        item.cost = twoDecimals(row[10]);
        item.salesTax = twoDecimals(row[11]);
        item.salePrice = twoDecimals(row[12]);
        item.discount = twoDecimals(row[13]);
        // A blank or all-space group shows as "A"; any other group keeps its untrimmed text.
        item.group = row[14].toString().trimmed().isEmpty() ? "A" : row[14].toString();
        items << item;
    }
    return items;
}

StockChange::CompanyName StockChange::company(const QString& code) const {
    const QList<QVariantList> rows = Database(session).rows(
        "select Name from Company where SNO=?", {qlonglong(TypedNumber::valueOf(code))});
    CompanyName result;
    // count is the number of matching rows, so 0 means an unknown code and more than 1 a shared
    // code; name comes from the first row only.
    result.count = rows.size();
    result.name = rows.isEmpty() ? "No company" : rows.first().value(0).toString();
    return result;
}

StockChange::TypedCompany StockChange::typedCompany(const QString& code) const {
    const CompanyName found = company(code);
    // Only a shared code refuses; an unknown code passes with the name "No company".
    if (found.count > 1)
        return {{},
                "There are " + QString::number(found.count) +
                    " companies with the code : " + code.trimmed()};
    return {found.name, {}};
}

StockChange::Saved StockChange::save(const StockChangeItem& typed) {
    const QString code = typed.code.trimmed();
    // An empty Saved counts as done(), so an empty code reports success with nothing written.
    if (code.isEmpty())
        return {};
    const Database db(session);
    QDate expiry;
    if (!typed.expiry.trimmed().isEmpty()) {
        expiry = typedExpiry(typed.expiry);
        if (!expiry.isValid())
            return {"The expiry date " + typed.expiry.trimmed() +
                        " is not a date. Type it as 31/12/2027 or Dec-2027.",
                    "Expiry Date"};
    }
    // Only a plain number is a typed stock; the shown "packs + loose" keeps the stock. A
    // typed stock is whole packs: "3.5" is refused, never stored as some other number.
    const bool stockTyped = TypedNumber::isNumber(typed.stock.trimmed());
    const NumberRule stockRule(NumberRule::Kind::Quantity, "stock");
    if (stockTyped && !stockRule.accepts(typed.stock))
        return {stockRule.refusal(typed.stock), NumberRule::title()};
    try {
        WriteTransaction transaction(db);
        // The look-up and the update share one transaction; zero or several rows with this code
        // refuse before the update, and commit is reached only after the batches are reconciled.
        const QList<QVariantList> found =
            db.rows("select rowid from stock where Itemcode=?", {code});
        if (found.size() != 1)
            return {"Item with the code : " + code + " does not exist.", "Sorry !"};
        const QVariant rowid = found.first().value(0);
        const qlonglong packs = qlonglong(TypedNumber::valueOf(typed.stock));
        // Each optional column is a case on a 0/1 flag, so one statement serves every mix of
        // filled boxes. SQL reads the right-hand sides from the row as it was, so opstock moves by
        // the typed count minus the old Stock: opstock 10, Stock 4, typed 7 gives opstock 13 and
        // Stock 7. Track=1 marks the item for its recount.
        db.run("update stock set itemname=?, Batch=?, "
               "EXP_Date=case when ?=1 then ? else EXP_Date end, "
               "opstock=case when ?=1 then coalesce(opstock,0)+?-coalesce(Stock,0) "
               "else opstock end, "
               "Stock=case when ?=1 then ? else Stock end, "
               "cmp=?, Retail=?, cdisc=?, TradePrice=?, bonp=?, perpr=?, stax=?, stp=?, Track=1 "
               "where rowid=?",
               {typed.name, typed.batch, expiry.isValid() ? 1 : 0,
                expiry.isValid() ? QVariant(IsoDateText::of(expiry)) : QVariant(),
                stockTyped ? 1 : 0, packs, stockTyped ? 1 : 0, packs,
                qlonglong(TypedNumber::valueOf(typed.company)), TypedNumber::valueOf(typed.retail),
                TypedNumber::valueOf(typed.companyDiscount), TypedNumber::valueOf(typed.trade),
                TypedNumber::valueOf(typed.bonusPrice), TypedNumber::valueOf(typed.cost),
                TypedNumber::valueOf(typed.salesTax), TypedNumber::valueOf(typed.salePrice),
                rowid});
        // A typed stock is a count of the shelf: the batches follow it.
        BatchStock(db).reconcile(code, "Stock change");
        transaction.commit();
    } catch (const SqlError& error) {
        // Any SQL failure, the batch reconcile included, is reported as not saved, since commit
        // was never reached.
        return {FailureCause::notSaved("The item", db, error), "Error Information"};
    }
    return {};
}

QStringList StockChange::counters() const {
    const Database db(session);
    const auto count = [&db](const QString& sql) {
        return QString::number(db.value(sql).toLongLong());
    };
    // Five lines in a fixed order; the codes tab fills its five counter labels from them by
    // position.
    return {"Total Stock Items :   " + count("select count(Itemcode) as Total from stock"),
            "Total Customers  :   " + count("select count(*) from customer"),
            "Total Companies :   " + count("select count(*) from Company"),
            "Total Parties         :   " + count("select count(*) from topay"),
            "Sale Tax Items     :   " + count("select count(*) from stock where stax>0")};
}

QList<QPair<QString, long long>> StockChange::companyCounts() const {
    QList<QPair<QString, long long>> result;
    // An inner join: companies with no items are left out, and companies sharing a name are
    // counted together on one line.
    for (const QVariantList& row :
         Database(session).rows("select Company.Name as Name, count(stock.cmp) as Total from "
                                "Company, stock where Company.SNO=stock.cmp group by "
                                "Company.Name order by Company.Name"))
        result << qMakePair(row[0].toString(), row[1].toLongLong());
    return result;
}
