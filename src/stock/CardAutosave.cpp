/*
 * Keeps a copy of an unsaved stock card in table ChngStock, one row per line, with compN set to
 * this workstation's tag, and later loads it into a new card. take replaces this workstation's
 * rows inside one transaction, and available reports whether any rows exist. restore reads the
 * rows back in sn order and gives them to the card together with the stored party code.
 */
#include "stock/CardAutosave.h"

#include "base/IsoDateText.h"
#include "base/MonthText.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "stock/StockCard.h"

#include <QSqlQuery>

CardAutosave::CardAutosave(Session& session) : session(session) {}

bool CardAutosave::take(const StockCard& card) const {
    // Nothing is written for a saved card, a card being amended or a card without lines; any copy
    // stored earlier then stays as it is.
    if (card.saved() || card.amending() || card.lineCount() == 0)
        return false;
    const Database db(session);
    const QString tag = session.workstationTag();
    WriteTransaction transaction(db);
    // The old rows go first, so a card with fewer lines leaves none of the earlier rows behind;
    // the delete and the inserts share the one transaction.
    db.run("delete from ChngStock where compN=?", {tag});
    const QString insert("insert into ChngStock (sn, code, Name, Stock, Bon, TP, Net, "
                         "Disc, EXP_Date, Retail, per, cmp, UNT, strp, Party, stax, "
                         "Batch, compN) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                         "?, ?, ?, ?, ?)");
    // sn numbers the rows 0, 1, 2 in the card's line order, which restore's order by sn brings
    // back.
    int index = 0;
    for (const CardLine& line : card.lines()) {
        const QDate month = MonthText::parse(line[CardCell::ExpDate]);
        db.run(insert,
               {index++, line[CardCell::Code], line[CardCell::Name], line[CardCell::Stock],
                line[CardCell::Bon], line[CardCell::TP], line[CardCell::Net], line[CardCell::Disc],
                month.isValid() ? QVariant(IsoDateText::of(month)) : QVariant(),
                line.number(CardCell::Retail), line.number(CardCell::CpDis),
                qlonglong(line.number(CardCell::Cmp)), qlonglong(line.number(CardCell::UNT)),
                qlonglong(line.number(CardCell::LUnt)),
                qlonglong(TypedNumber::valueOf(card.partyCodeText())), line.number(CardCell::STax),
                line[CardCell::Batch], tag});
    }
    // Only the commit makes the delete and the inserts lasting.
    transaction.commit();
    return true;
}

bool CardAutosave::available() const {
    try {
        return Database(session)
                   .value("select count(*) from ChngStock where compN=?",
                          {session.workstationTag()})
                   .toInt() > 0;
    } catch (const SqlError&) {
        return false;
    }
}

bool CardAutosave::restore(StockCard& card) const {
    QList<CardLine> lines;
    QVariant party;
    try {
        // All rows are read before the card is touched, so a failed query leaves the card
        // unchanged.
        QSqlQuery rows = Database(session).run(
            "select code, Name, TP, Stock, Disc, Net, Bon, EXP_Date, cmp, UNT, strp, stax, Batch, "
            "per, Retail, Party from ChngStock where compN=? order by sn",
            {session.workstationTag()});
        while (rows.next()) {
            CardLine line;
            line[CardCell::Code] = rows.value(0).toString();
            line[CardCell::Name] = rows.value(1).toString();
            line[CardCell::TP] = rows.value(2).toString();
            line[CardCell::Stock] = rows.value(3).toString();
            // Disc and STax are formatted by Rounding to two decimals rather than shown as stored.
            line[CardCell::Disc] = Rounding::formatted(rows.value(4).toDouble(), 2);
            line[CardCell::Net] = rows.value(5).toString();
            line[CardCell::Bon] = rows.value(6).toString();
            const IsoDateText expiry = IsoDateText::parse(rows.value(7).toString());
            line[CardCell::ExpDate] =
                expiry.isValid() ? expiry.date.toString("MMM-yyyy") : QString(" ");
            line[CardCell::Cmp] = rows.value(8).toString();
            line[CardCell::UNT] = rows.value(9).toString();
            line[CardCell::LUnt] = rows.value(10).toString();
            line[CardCell::STax] = Rounding::formatted(rows.value(11).toDouble(), 2);
            const QString batch = rows.value(12).toString();
            // An empty batch becomes two spaces.
            line[CardCell::Batch] = batch.isEmpty() ? QString("  ") : batch;
            // CpDis and Retail are filled only when the stored Retail is nonzero; otherwise both
            // keep the values a fresh CardLine has.
            if (rows.value(14).toDouble() != 0) {
                line[CardCell::CpDis] = rows.value(13).toString();
                line[CardCell::Retail] = rows.value(14).toString();
            }
            lines << line;
            party = rows.value(15);
        }
    } catch (const SqlError&) {
        return false;
    }
    // restore leaves a card that is not new untouched, even when a copy exists, and an empty table
    // also returns false.
    if (lines.isEmpty() || !card.newCard())
        return false;
    // The party code is set and its party chosen before the lines are put in.
    card.setPartyCodeText(QString::number(party.toLongLong()));
    card.choosePartyByCode();
    card.restoreLines(lines);
    return true;
}
