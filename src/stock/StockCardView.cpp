/*
 * Reads stored stock cards, from `StCard` or from `StockReturn`, into display lines for a
 * read-only browser. `open` shows the highest card number in `StCard`; `enterNumber`, `next`,
 * `previous` and `show` read from whichever table `setReturns` chose. `showDate` always reads
 * `StCard`. Every read goes through `read`, which calls `empty` first, so a number with no rows
 * leaves an empty view. Any `SqlError` empties the view and reports where the database is and why
 * it failed. Moving the cursor switches the card label and the party line from the card to the
 * line under the cursor.
 */
#include "stock/StockCardView.h"

#include "base/IsoDateText.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "stock/PurchaseArithmetic.h"

#include <QLocale>

using PurchaseArithmetic::money;

namespace {

// A zero shows as a single space rather than as money, so a zero company discount or retail price
// appears blank in its column.
QString blankWhenZero(double value) {
    return value == 0 ? QString(" ") : money(value);
}

// The card and return tables hold the same columns; the name comes from code only.
QString cardRowsSql(const QString& table) {
    // `read` reads these columns by position, row[0] to row[14]. The last one is the company's
    // name, which is null when no `Company` row matches `cmp`.
    return "select Itemcode, itemname, TP, Stock, Disc, Total, Bonus, cdisc, Retail, Nbr, "
           "Party, stax, cmp, dat, (select Name from Company where SNO = " +
           table + ".cmp limit 1) from " + table + " where Nbr=? order by sno";
}

} // namespace

StockCardView::StockCardView(Session& session) : session(session) {}

QString StockCardView::table() const {
    return showingReturns ? "StockReturn" : "StCard";
}

void StockCardView::open() {
    try {
        const Database db(session);
        // `max` over an empty table gives null, and `toLongLong` turns that into 0.
        // `highestNumber` takes the larger of the two tables, so it caps stepping up in either
        // one.
        const long long cards = db.value("select max(Nbr) from StCard").toLongLong();
        const long long returned = db.value("select max(Nbr) from StockReturn").toLongLong();
        highestNumber = qMax(cards, returned);
        // When `StCard` is empty, `cards` is 0, no rows match, and the view opens empty.
        read("StCard", cards);
    } catch (const SqlError& error) {
        failed(error);
    }
}

bool StockCardView::enterNumber(const QString& typed) {
    const QString text = typed.trimmed();
    bool whole = false;
    // Only a whole number is accepted. Text such as "12a" returns false and reads nothing.
    const long long number = text.toLongLong(&whole);
    if (!whole)
        return false;
    show(number);
    return true;
}

void StockCardView::show(long long number) {
    try {
        read(table(), number);
    } catch (const SqlError& error) {
        failed(error);
    }
}

std::optional<long long> StockCardView::nextNumber(bool up) const {
    const Database db(session);
    const QVariant found =
        up ? db.value("select min(Nbr) from " + table() + " where Nbr > ? and Nbr <= ?",
                      {shownNumber, highestNumber})
           : db.value("select max(Nbr) from " + table() + " where Nbr < ? and Nbr >= 1",
                      {shownNumber});
    // No card in that direction: `step` returns false and the shown card stays.
    if (found.isNull())
        return std::nullopt;
    return found.toLongLong();
}

bool StockCardView::next() {
    return step(true);
}

bool StockCardView::previous() {
    return step(false);
}

bool StockCardView::step(bool up) {
    try {
        const std::optional<long long> found = nextNumber(up);
        if (!found)
            return false;
        read(table(), *found);
        typedNumber = QString::number(*found);
        return true;
    } catch (const SqlError& error) {
        failed(error);
        return false;
    }
}

void StockCardView::showDate(const QDate& day) {
    try {
        const Database db(session);
        // A range of days on the date index: a stored time of day still counts.
        const QVariant found = db.value("select max(Nbr) from StCard where dat >= ? and dat < ?",
                                        {IsoDateText::of(day), IsoDateText::of(day.addDays(1))});
        // No card on that day empties the view.
        if (found.isNull()) {
            empty();
            return;
        }
        read("StCard", found.toLongLong());
    } catch (const SqlError& error) {
        failed(error);
    }
}

void StockCardView::clear() {
    empty();
    typedNumber.clear();
}

void StockCardView::setReturns(bool shown) {
    showingReturns = shown;
}

void StockCardView::empty() {
    hasCard = false;
    shownNumber = 0;
    cardLines.clear();
    companies.clear();
    party.clear();
    cardDate = {};
    cardTotal = 0;
    cursorIndex = 0;
    topIndex = 0;
    cursorMoved = false;
}

void StockCardView::read(const QString& source, long long number) {
    empty();
    // This is set before the rows are read, so a missing card still remembers the number that was
    // asked for.
    shownNumber = number;
    const Database db(session);
    const QList<QVariantList> rows = db.rows(cardRowsSql(source), {number});
    if (rows.isEmpty())
        return;
    hasCard = true;
    for (const QVariantList& row : rows) {
        CardViewLine line;
        line.code = row[0].toString();
        line.name = row[1].toString().toUpper();
        line.price = money(row[2].toDouble());
        line.quantity = row[3].toLongLong();
        line.discount = money(row[4].toDouble());
        line.total = money(row[5].toDouble());
        line.bonus = row[6].toLongLong();
        line.companyDiscount = blankWhenZero(row[7].toDouble());
        line.retail = blankWhenZero(row[8].toDouble());
        line.number = row[9].toLongLong();
        line.party = row[10].toLongLong();
        line.tax = money(row[11].toDouble());
        line.company = row[12].toLongLong();
        // The total adds each line's total rounded to two places, not its displayed text.
        cardTotal += Rounding::formattedValue(row[5].toDouble(), 2);
        // `companies` runs parallel to `cardLines` by index, so `partyLine` can pick the entry for
        // the line under the cursor.
        companies << (row[14].isNull()
                          ? QString("Code : 000   Name : Unknown")
                          : QString::number(line.company) + " --- " + row[14].toString());
        cardLines << line;
    }
    // The date and the party come from the first row only.
    cardDate = IsoDateText::parse(rows.first()[13].toString()).date;
    const long long partyCode = cardLines.first().party;
    // A party code with no `topay` row shows as "Unknown".
    const QVariant name = db.value("select Name from topay where accno=? limit 1", {partyCode});
    party = "Code : " + QString::number(partyCode) +
            "   Name : " + (name.isNull() ? QString("Unknown") : name.toString());
}

void StockCardView::failed(const SqlError& error) {
    empty();
    session.prompter().inform(QString("The stock card could not be read from %1: %2.")
                                  .arg(Database(session).where(), FailureCause::of(error)),
                              "Stock Card", Prompter::Icon::Warning);
}

void StockCardView::cursorDown() {
    if (cursorIndex + 1 >= cardLines.size())
        return;
    setCursor(cursorIndex + 1);
}

bool StockCardView::cursorUp() {
    if (cursorIndex == 0)
        return false;
    setCursor(cursorIndex - 1);
    return true;
}

void StockCardView::setCursor(int index) {
    if (index < 0 || index >= cardLines.size())
        return;
    cursorIndex = index;
    cursorMoved = true;
    // Scrolls the shown rows just enough to keep the cursor among the `VisibleRows` rows that
    // start at `topIndex`. Moving the cursor to `topIndex + VisibleRows` raises `topIndex` by one.
    if (cursorIndex < topIndex)
        topIndex = cursorIndex;
    else if (cursorIndex >= topIndex + VisibleRows)
        topIndex = cursorIndex - VisibleRows + 1;
}

QString StockCardView::cardLabel() const {
    if (!hasCard)
        return "Card No : ";
    // Once the cursor has moved, the label shows the `Nbr` stored on that line instead of the card
    // number that was read.
    const long long shown = cursorMoved ? cardLines.at(cursorIndex).number : shownNumber;
    return "Card No : " + QString::number(shown);
}

QString StockCardView::partyLine() const {
    if (cursorMoved && cursorIndex < companies.size())
        return companies.at(cursorIndex);
    return party;
}

QString StockCardView::dateText() const {
    return cardDate.isValid() ? cardDate.toString("dd - MM - yyyy") : QString();
}

QString StockCardView::countText() const {
    return hasCard ? QString::number(cardLines.size()) : QString();
}

QString StockCardView::totalText() const {
    return hasCard ? money(cardTotal) : QString();
}

QString StockCardView::dayText(const QDate& day) {
    // The C locale gives English month names whatever the system's locale, with the day and year
    // unpadded.
    return QString::number(day.day()) + " - " + QLocale::c().monthName(day.month()) + " - " +
           QString::number(day.year());
}
