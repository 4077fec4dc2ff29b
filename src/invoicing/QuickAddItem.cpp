/*
 * Checks the typed "Add Item" boxes in box order, then writes a new item in one transaction: its
 * stock row and, when any stock or bonus was typed, a stock card line and its batch stock. Each
 * refusal is said through the prompter and returns the box for the cursor and whether its text is
 * selected.
 */
#include "invoicing/QuickAddItem.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "books/BatchStock.h"
#include "data/Database.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <array>
#include <utility>

// Every field names one string; Bonus leaves the switch and falls to the last return.
const QString& QuickAddItem::Entry::text(Field field) const {
    switch (field) {
    case Field::Code:
        return code;
    case Field::Name:
        return name;
    case Field::TradePrice:
        return tradePrice;
    case Field::SalePrice:
        return salePrice;
    case Field::Tax:
        return tax;
    case Field::Stock:
        return stock;
    case Field::Bonus:
        break;
    }
    return bonus;
}

// Example: a trade price of 10 gives 10 × 100 / 85 = 11.7647, rounded to 11.76.
double QuickAddItem::retailOf(double tradePrice) {
    return Rounding::rounded(tradePrice * 100 / 85, 2);
}

// A null string means no row was found or the read threw SqlError; a stored row with a null name
// gives an empty, non-null string, so the code still counts as taken.
QString QuickAddItem::existingName(const QString& code) const {
    try {
        const QVariant name =
            Database(session).value("select itemname from stock where Itemcode = ?", {code});
        if (name.isValid())
            return name.toString().isNull() ? QString("") : name.toString();
    } catch (const SqlError&) {
    }
    return {};
}

void QuickAddItem::sayCodeExists(const QString& code, const QString& name) const {
    session.prompter().message("Code : " + code + " already exists for : " + name.toUpper(),
                               "Code Exists", Prompter::Icon::None, Prompter::Buttons::Ok);
}

bool QuickAddItem::codeIsNew(const QString& code) const {
    const QString name = existingName(code);
    if (name.isNull())
        return true;
    sayCodeExists(code, name);
    return false;
}

QuickAddItem::Result QuickAddItem::add(const Entry& entry) const {
    // The empty code is checked first and refused without a selection; a taken code is refused
    // with its text selected.
    if (entry.code.isEmpty()) {
        session.prompter().message("Fill the code box, please", "Code ?", Prompter::Icon::None,
                                   Prompter::Buttons::Ok);
        return {Outcome::Refused, Field::Code, false};
    }
    if (!codeIsNew(entry.code))
        return {Outcome::Refused, Field::Code, true};
    static constexpr std::array required{Field::Name, Field::TradePrice, Field::SalePrice,
                                         Field::Tax,  Field::Stock,      Field::Bonus};
    // The first empty box in this order gets the cursor.
    for (const Field field : required) {
        if (entry.text(field).isEmpty())
            return {Outcome::Refused, field, false};
    }
    // The numbers go into the item as typed: none may be read as some other number.
    using Kind = NumberRule::Kind;
    const std::array<std::pair<Field, NumberRule>, 5> numbers{{
        {Field::TradePrice, {Kind::Money, "trade price (TP)"}},
        {Field::SalePrice, {Kind::Money, "sale price"}},
        {Field::Tax, {Kind::Money, "sales tax"}},
        {Field::Stock, {Kind::Quantity, "stock"}},
        {Field::Bonus, {Kind::Quantity, "bonus"}},
    }};
    // Each rule is checked with the prompter; the first box whose text fails gets the cursor with
    // its text selected.
    for (const auto& [field, rule] : numbers) {
        if (!rule.check(entry.text(field), session.prompter()))
            return {Outcome::Refused, field, true};
    }
    try {
        insert(entry);
    } catch (const SqlError& error) {
        // A failed write shows the error's description and sends the cursor back to the code box.
        session.prompter().message(error.description(), "Error", Prompter::Icon::Critical,
                                   Prompter::Buttons::Ok);
        return {Outcome::Failed, Field::Code, false};
    }
    session.prompter().message("Item Added", "Stock Added", Prompter::Icon::None,
                               Prompter::Buttons::Ok);
    return {Outcome::Added, Field::Bonus, false};
}

void QuickAddItem::insert(const Entry& entry) const {
    const Database db(session);
    const double tradePrice = TypedNumber::valueOf(entry.tradePrice);
    const double salePrice = TypedNumber::valueOf(entry.salePrice);
    const double tax = TypedNumber::valueOf(entry.tax);
    // The casts cut any fraction of stock and bonus toward zero.
    const auto stock = static_cast<long long>(TypedNumber::valueOf(entry.stock));
    const auto bonus = static_cast<long long>(TypedNumber::valueOf(entry.bonus));
    const QString name = entry.name.toUpper();
    const double retail = retailOf(tradePrice);
    // The frame has no pack size: one unit to a pack, written on the item and its card line
    // alike, since a recount counts a card line's packs by its own `UNT`.
    constexpr long long units = 1;

    WriteTransaction transaction(db);
    // The stock column holds stock and bonus together, and perpr takes the trade price as well.
    db.run(
        "insert into stock (Itemcode, itemname, TradePrice, stp, stax, Stock, perpr, bonp, "
        "Disc, cmp, Retail, cdisc, opstock, Track, UNT) "
        "values (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 15, 0, 1, ?)",
        {entry.code, name, tradePrice, salePrice, tax, stock + bonus, tradePrice, retail, units});
    // With no stock and no bonus, only the item row is written.
    if (stock != 0 || bonus != 0) {
        const long long nbr = SerialNumbers(db).nextNumber("StCard", "Nbr");
        // Total counts only the bought stock at trade price plus tax: TP 10, tax 1, stock 12 and
        // bonus 2 give 132, while the batch below takes all 14 units.
        db.run("insert into StCard (sno, Nbr, dat, Itemcode, itemname, Retail, TP, cdisc, per, "
               "Stock, Bonus, Disc, Party, Total, cmp, stax, Name, UNT) "
               "values (0, ?, ?, ?, ?, ?, ?, 15, ?, ?, ?, 0, 0, ?, 0, ?, 'Unknown', ?)",
               {nbr, IsoDateText::of(session.clock().today()), entry.code, name, retail, tradePrice,
                tradePrice, stock, bonus,
                Rounding::rounded((tradePrice + tax) * static_cast<double>(stock), 2), tax, units});
        BatchStock(db).addTo(entry.code, {}, {}, (stock + bonus) * units);
    }
    // Committing only after all the writes keeps them together; an SqlError before it skips the
    // commit and reaches add().
    transaction.commit();
}
