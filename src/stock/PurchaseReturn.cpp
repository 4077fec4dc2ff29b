/*
 * Posts a purchase return as one write transaction. `post` checks the party, takes the next
 * `StockReturn` number, and for each draft line writes a return row and lowers the item's stock
 * and batch. For a real party it then books the money, either as cash or through `creditParty`,
 * which writes or rewrites the party's entry and lets `PartyPosting` settle it. Any `SqlError` on
 * the way ends in a Failed result with nothing committed. Only after the commit does the result
 * get its number.
 */
#include "stock/PurchaseReturn.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/StockArithmetic.h"
#include "books/BatchStock.h"
#include "books/CashBook.h"
#include "books/CashKind.h"
#include "books/PartyPosting.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/RecordAccess.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "stock/CardDraft.h"
#include "stock/WordCase.h"

namespace {

// Counts in the draft are doubles. They are rounded by `Rounding::rounded` and then held as whole
// numbers for the stored columns and the stock arithmetic.
qlonglong wholeCount(double value) {
    return qlonglong(Rounding::rounded(value));
}

} // namespace

CardPosted PurchaseReturn::post(const CardDraft& card, ReturnSettlement settlement) {
    const Database db(session);
    CardPosted result;
    try {
        WriteTransaction transaction(db);
        // Under the write lock, so the party cannot go between the check and the return.
        QString name = "Unknown";
        // Party 0 skips the lookup, keeps "Unknown" as the name and, further down, moves no money.
        if (card.party != 0) {
            const auto party =
                db.firstRow("select Name from topay where accno=? limit 1", {card.party});
            // Nothing has been written yet when this returns, and the result's number stays unset.
            if (!party) {
                result.outcome = CardPosted::Outcome::NoParty;
                return result;
            }
            name = party->at(0).toString();
        }
        // Under the write lock, so two workstations never write two returns under one number.
        const long long number = SerialNumbers(db).nextNumber("StockReturn", "Nbr");
        // Rows are numbered from 1 in draft order.
        int sno = 0;
        for (const CardDraftLine& line : card.lines) {
            writeLine(db, card, name, number, ++sno, line);
            // Each line's stock comes down right after its row is written, inside the same
            // transaction, so a later failure undoes both.
            takeOutOfStock(db, line);
        }
        // Cash goes through `CashBook` with the card total and today's date. Credit goes through
        // `creditParty`, and only that path fills `result.payable`.
        if (card.party != 0) {
            if (settlement == ReturnSettlement::Cash)
                CashBook(db).postCash(CashKind::PurchaseReturn, number,
                                      "Purchase Return by Card No :" + QString::number(number) +
                                          " (" + name + " )",
                                      card.total, 0, session.clock().today());
            else
                result.payable = creditParty(db, card, name, number);
        }
        // The commit comes only after every row, stock change and money posting has succeeded. The
        // number is set only after it, so a failed return reports no number.
        transaction.commit();
        result.number = number;
    } catch (const SqlError& error) {
        result.outcome = CardPosted::Outcome::Failed;
        result.error = FailureCause::notSaved("The purchase return", db, error);
        return result;
    }
    result.outcome = CardPosted::Outcome::Done;
    return result;
}

// The value list must follow the column list one for one. Stock, Bonus, strp and UNT get whole
// counts; `per` gets the cost worked out from the line's net.
void PurchaseReturn::writeLine(const Database& db, const CardDraft& card, const QString& name,
                               long long number, int sno, const CardDraftLine& line) const {
    const PurchaseArithmetic::Bought& bought = line.bought;
    // Spread over everything returned, loose units included: a line of loose units only
    // still has a cost per pack.
    db.run("insert into StockReturn (sno, Nbr, dat, Itemcode, itemname, Retail, Batch, TP, "
           "cdisc, per, Stock, Bonus, Disc, Party, Total, cmp, stax, strp, UNT, Name) "
           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {sno,
            number,
            IsoDateText::of(session.clock().today()),
            line.code,
            WordCase::proper(line.name),
            line.retail,
            line.batch,
            bought.trade,
            line.companyDiscount,
            PurchaseArithmetic::storedCost(line.net, bought),
            wholeCount(bought.packs),
            wholeCount(bought.bonus),
            bought.discount,
            card.party,
            line.net,
            line.company,
            bought.salesTax,
            wholeCount(bought.loose),
            wholeCount(bought.unitsPerPack),
            name});
}

// The units the recount will take off for this row (packs and bonus at the line's pack size,
// plus its loose units), taken off now and split at the item's pack size as the recount does.
void PurchaseReturn::takeOutOfStock(const Database& db, const CardDraftLine& line) const {
    const auto item = db.firstRow(
        "select rowid, Stock, strp, UNT from stock where Itemcode=? limit 1", {line.code});
    // With no stock row for the code, the return row stays written but no stock is taken off.
    if (!item)
        return;
    const PurchaseArithmetic::Bought& bought = line.bought;
    // Example: 2 packs and 1 bonus at 10 per pack, plus 3 loose units, give `out` = (2 + 1) × 10 +
    // 3 = 33.
    const long long linePack = StockArithmetic::unitsPerPack(wholeCount(bought.unitsPerPack));
    const long long out =
        (wholeCount(bought.packs) + wholeCount(bought.bonus)) * linePack + wholeCount(bought.loose);
    const long long itemPack = StockArithmetic::unitsPerPack(item->at(3));
    // All of `out` comes off the loose units, and `normalised` carries the result back into packs
    // and loose units at the item's own pack size.
    const auto level = PurchaseArithmetic::normalised(
        item->at(1).toDouble(), item->at(2).toDouble() - double(out), itemPack);
    db.run("update stock set Stock=?, strp=?, Track=1 where rowid=?",
           {level.stock, level.strp, item->at(0)});
    // The batch loses the item's total units before the change minus its total units after, both
    // counted at the item's pack size. That way the batch drops by exactly what the item row lost.
    BatchStock(db).takeFrom(
        line.code, line.batch,
        StockArithmetic::units({item->at(1).toLongLong(), item->at(2).toLongLong()}, itemPack) -
            StockArithmetic::units({level.stock, level.strp}, itemPack));
}

double PurchaseReturn::creditParty(const Database& db, const CardDraft& card, const QString& name,
                                   long long number) const {
    // The negative number is what separates this entry from the card entries kept under positive
    // numbers.
    const long long key = -number;
    // The party is credited with the card total; Curramt and Debit are 0.
    const QVariantList values{IsoDateText::of(session.clock().today()),
                              card.party,
                              key,
                              QString(EntryDetail),
                              0,
                              card.total,
                              0};
    long long line = 0;
    // An entry already under this key is rewritten in place, every column included, so posting the
    // same number again never adds a second row. A new entry instead takes the party's next `sno`.
    if (const auto found = RecordAccess::firstNumber(
            db, "select rowid from PartyDet where Nbr=? order by rowid limit 1", {key})) {
        db.run("update PartyDet set Dat=?, accno=?, Nbr=?, Detail=?, Curramt=?, credit=?, "
               "Debit=? where rowid=?",
               values + QVariantList{*found});
        line = *found;
    } else {
        db.run("insert into PartyDet (Dat, accno, Nbr, Detail, Curramt, credit, Debit, sno) "
               "values (?, ?, ?, ?, ?, ?, ?, ?)",
               values + QVariantList{SerialNumbers(db).nextPartyDetSno(card.party)});
        line = db.lastInsertId();
    }
    // The amount owed, today's day row and the balance sheet's row move together.
    return PartyPosting(db, card.party, name, session.clock().today()).settleFrom(line);
}
