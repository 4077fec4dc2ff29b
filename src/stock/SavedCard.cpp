/*
 * Reads a saved stock card back. First come its `stcard` rows, each turned into a `CardLine` of
 * cell texts, with the party and date taken from them. Then come the party's name and amount from
 * `topay` and the card's amount from `cashPaid`. A card with no rows, or a failed line query,
 * gives no card at all. A failure in the second stage still returns the lines, but leaves
 * `figuresRead` false.
 */
#include "stock/SavedCard.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "stock/PurchaseArithmetic.h"

#include <QSqlQuery>

using PurchaseArithmetic::money;

namespace {} // namespace

std::optional<SavedCard> SavedCard::read(const Database& db, long long nbr) {
    SavedCard card;
    QVariant partyValue;
    QVariant dateValue;
    try {
        QSqlQuery rows = db.run(
            "select Itemcode, itemname, TP, Stock, Disc, Total, Bonus, EXP_Date, cmp, UNT, strp, "
            "stax, Batch, cdisc, Retail, Party, dat from stcard where nbr=? order by sno desc",
            {nbr});
        while (rows.next()) {
            CardLine each;
            each[CardCell::Code] = rows.value(0).toString();
            each[CardCell::Name] = rows.value(1).toString();
            each[CardCell::TP] = money(rows.value(2).toDouble());
            each[CardCell::Stock] = rows.value(3).toString();
            each[CardCell::Disc] = money(rows.value(4).toDouble());
            each[CardCell::Net] = money(rows.value(5).toDouble());
            each[CardCell::Bon] = rows.value(6).toString();
            // The stored date is shown as an abbreviated month name and a four-digit year.
            each[CardCell::ExpDate] =
                IsoDateText::parse(rows.value(7).toString()).date.toString("MMM-yyyy");
            each[CardCell::Cmp] = rows.value(8).toString();
            each[CardCell::UNT] = rows.value(9).toString();
            each[CardCell::LUnt] = rows.value(10).toString();
            each[CardCell::STax] = money(rows.value(11).toDouble());
            const QString batch = rows.value(12).toString();
            // An empty batch becomes two spaces, never an empty cell.
            each[CardCell::Batch] = batch.isEmpty() ? QString("  ") : batch;
            // Company discount and retail are filled only when retail is non-zero; otherwise those
            // cells keep the line's defaults.
            if (rows.value(14).toDouble() != 0) {
                each[CardCell::CpDis] = rows.value(13).toString();
                each[CardCell::Retail] = rows.value(14).toString();
            }
            // The rows come last first; the card keeps them in line order.
            card.lines.prepend(each);
            // Party and date are overwritten on every row, so the last row read, which has the
            // lowest `sno`, decides them.
            partyValue = rows.value(15);
            dateValue = rows.value(16);
        }
    } catch (const SqlError&) {
        // Lines read before the failure are dropped, so the card counts as unreadable.
        card.lines.clear();
    }
    if (card.lines.isEmpty())
        return std::nullopt;
    card.date = IsoDateText::parse(dateValue.toString()).date;
    card.party = partyValue.toLongLong();
    try {
        QSqlQuery found = db.run("select Name, Amt from topay where AccNo=?", {card.party});
        if (found.next()) {
            card.partyName = found.value(0).toString();
            card.partyAmount = found.value(1).toDouble();
        }
        const QVariant cash = db.value("select amount from cashPaid where Cardno=?", {nbr});
        // With no `cashPaid` row, `cashPaid` stays empty, which is not the same as zero.
        if (cash.isValid())
            card.cashPaid = cash.toDouble();
        card.figuresRead = true;
    } catch (const SqlError&) {
    }
    return card;
}
