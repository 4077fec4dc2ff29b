// The save of a stock card, its payment and its printout.
#include "stock/StockCardPosting.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/StockArithmetic.h"
#include "books/AccountBalances.h"
#include "books/AccountSheetRow.h"
#include "books/BatchStock.h"
#include "books/CashBook.h"
#include "books/CashKind.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/RecordAccess.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "printing/PrinterPorts.h"
#include "stock/CardDraft.h"
#include "stock/ExpiryTexts.h"
#include "stock/WordCase.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// A card's own account entry; a purchase return's entry may carry the same number.
constexpr const char* CardEntry = "Nbr=? and Detail like 'Card%'";

using PurchaseArithmetic::Bought;

// The first day of the month, as the data file stores dates.
QVariant monthDate(const QDate& month) {
    // An invalid month gives a null value, so the column is stored as null.
    return month.isValid() ? QVariant(IsoDateText::of(month)) : QVariant();
}

// Rounds to a whole number for the columns that hold whole counts.
qlonglong whole(double value) {
    return qlonglong(Rounding::rounded(value));
}

// Inside a save a failed count must fail the save, not read as no rows.
long long rowsOf(const Database& db, const QString& table, const QString& condition,
                 const QVariantList& params) {
    // The table and condition are joined into the SQL text; only the parameters are bound.
    return db.value("select count(*) from " + table + " where " + condition, params).toLongLong();
}

CardPosted noParty() {
    CardPosted result;
    result.outcome = CardPosted::Outcome::NoParty;
    return result;
}

// A finished save or payment, with the card number and the party's payable that the caller shows.
CardPosted posted(long long number, double payable) {
    CardPosted result;
    result.outcome = CardPosted::Outcome::Done;
    result.number = number;
    result.payable = payable;
    return result;
}

} // namespace

// Asks kept whether an earlier request of this kind, whose answer never came back, reached the
// data. None or DidNotTake lets the new request go ahead. CannotTell stops it with an Unanswered
// outcome, and nothing is written. Took hands back the earlier result: for the same request it is
// returned with a notice and not written again. For a different request only the notice is kept,
// and the new request goes ahead.
std::optional<CardPosted> StockCardPosting::earlier(Unanswered& kept, const QString& what,
                                                    const Database& db, const QString& request,
                                                    QString& notice) {
    switch (kept.lookFor(db)) {
    case Unanswered::Earlier::None:
    case Unanswered::Earlier::DidNotTake:
        return std::nullopt;
    case Unanswered::Earlier::CannotTell: {
        CardPosted result;
        result.outcome = CardPosted::Outcome::Unanswered;
        result.error = FailureCause::unanswered(what, db);
        return result;
    }
    case Unanswered::Earlier::Took:
        break;
    }
    const bool same = kept.asked(request);
    CardPosted result = kept.take();
    notice = Unanswered::tookText(what + " of card No " + QString::number(result.number), same);
    if (!same)
        return std::nullopt;
    result.notice = notice;
    return result;
}

CardPosted StockCardPosting::failed(Unanswered& kept, const QString& what, const Database& db,
                                    const SqlError& error, const CardPosted& done,
                                    const QString& request) {
    CardPosted result;
    // An error whose outcome is unknown becomes Unanswered, any other error Failed. kept.failure
    // is given the request and the result a commit would have had.
    result.outcome =
        error.outcomeUnknown() ? CardPosted::Outcome::Unanswered : CardPosted::Outcome::Failed;
    result.error = kept.failure(what, db, error, done, request);
    return result;
}

// The key that tells one save request from another. It holds the card number (0 for a new card),
// the party, the total to two decimals, and each line as code:batch:net. A new card for party 12,
// totalling 150 in one line A1, batch B7, gives "0|12|150.00|A1:B7:150.00".
QString StockCardPosting::requestOf(const CardDraft& card) {
    QStringList parts{QString::number(card.amending ? card.number : 0), QString::number(card.party),
                      QString::number(card.total, 'f', 2)};
    for (const CardDraftLine& line : card.lines)
        parts << line.code + ':' + line.batch + ':' + QString::number(line.net, 'f', 2);
    return parts.join('|');
}

// What every step of a save or payment reads: the card, and what the command settled.
struct StockCardPosting::Figures {
    const CardDraft& card;
    long long number = 0;
    QString name; // N: the party's name, "Unknown" for a cash purchase
    QString today;
    QString cardDate;
};

StockCardPosting::StockCardPosting(Session& session)
    : StockCardPosting(session, [&session] { return PrinterPorts::forSession(session); }) {}

StockCardPosting::StockCardPosting(Session& session, PortFactory ports)
    : session(session), printout(session, std::move(ports)) {}

QDate StockCardPosting::today() const {
    return session.clock().today();
}

// Party 0 is a cash purchase, named "Unknown" with no lookup. Any other party must have a topay
// row, or the result is empty.
std::optional<QString> StockCardPosting::partyName(const Database& db, long long party) const {
    if (party == 0)
        return QString("Unknown");
    const auto row = db.firstRow("select Name from topay where accno=? limit 1", {party});
    if (!row)
        return std::nullopt;
    return row->at(0).toString();
}

CardPosted StockCardPosting::save(const CardDraft& card) {
    const Database db(session);
    QString notice;
    // An earlier save of the same card with no answer returns its result instead of saving twice.
    if (const std::optional<CardPosted> made =
            earlier(unansweredSave, "The stock card", db, requestOf(card), notice))
        return *made;
    CardPosted result = saveCard(db, card);
    result.notice = notice;
    return result;
}

CardPosted StockCardPosting::saveCard(const Database& db, const CardDraft& card) {
    // An amended card keeps its own date when it has a valid one; a new card, or one without a
    // valid date, is dated today.
    Figures figures{card, card.number, {}, IsoDateText::of(today()), {}};
    figures.cardDate =
        card.amending && card.cardDate.isValid() ? IsoDateText::of(card.cardDate) : figures.today;
    const long long party = card.party;
    double payable = 0;
    try {
        WriteTransaction transaction(db);
        // Under the write lock, so the party cannot go between the check and the save.
        const std::optional<QString> name = partyName(db, party);
        if (!name)
            return noParty();
        figures.name = *name;
        // Under the write lock, so two workstations never save two cards under one number.
        if (!card.amending)
            figures.number = SerialNumbers(db).nextNumber("stcard", "Nbr");
        // An amended card keeps the payment entered for it; only a card never paid counts
        // as paid in full again, as a new card does.
        const std::optional<double> recorded =
            card.amending && party != 0 ? recordedPayment(db, figures.number) : std::nullopt;
        if (card.amending) {
            // The party's Amt is left to the recompute below: the form's payable figure is
            // whole rupees, the entries keep paise.
            takeOldCardOut(db, figures.number);
            if (party != card.oldParty)
                moveFromOldParty(db, figures);
        }
        writeLines(db, figures);
        writeItems(db, card);
        // Counted as paid unless a payment was entered: then the rest stays owed.
        const double credit = recorded.value_or(card.total);
        writeCashPaid(db, figures, credit);
        // This workstation's ChngStock rows are cleared as part of the same save.
        db.run("delete from ChngStock where compN=?", {session.workstationTag()});
        if (party != 0) {
            const long long entry =
                writeCardEntry(db, figures, "Card No : ", card.total - credit, credit);
            // A new card only adds its own line to the party's account, so the balances
            // from that line on are all that can change; an amendment may have moved others.
            const AccountBalances balances(db);
            payable = card.amending ? balances.recalcPartyAccount(party)
                                    : balances.recalcPartyAccountFrom(party, entry);
            // The day row and the balance sheet keep the party's balance as its entries make
            // it, to the paisa.
            writePartyDay(db, party, payable);
            AccountSheetRow::keep(db, "Liab", party, figures.name + " (To Pay)", payable);
        } else {
            // A cash purchase posts its cash out of the drawer. A new card posts its total; an
            // amendment posts only the change from the loaded total: loaded at 800 and now 1000,
            // it posts 200.
            const QString number = QString::number(figures.number);
            CashBook(db).postCash(CashKind::PaidOut, figures.number,
                                  card.amending ? "Amendment in Card No :" + number
                                                : "Cash Paid in Card No :" + number,
                                  0, card.amending ? card.total - card.loadedTotal : card.total,
                                  today());
        }
        transaction.commit();
    } catch (const SqlError& error) {
        // The failure carries the result this save would have had, so a later retry can be matched
        // against it.
        return failed(unansweredSave, "The stock card", db, error, posted(figures.number, payable),
                      requestOf(card));
    }
    return posted(figures.number, payable);
}

std::optional<double> StockCardPosting::recordedPayment(const Database& db,
                                                        long long number) const {
    // The card's own entry is its first PartyDet row with this number and a "Card" detail.
    const auto entry = db.firstRow(QString("select Curramt, credit from PartyDet where ") +
                                       CardEntry + " order by rowid limit 1",
                                   {number});
    if (!entry)
        return std::nullopt;
    // The cash paid out for the card, net of any cash that came back.
    const double paidOut = db.value("select coalesce(sum(Out), 0) - coalesce(sum(INC), 0) "
                                    "from CashinHand where Loc=? and Inv_Card=?",
                                    {CashKind::PaidOut, number})
                               .toDouble();
    const double credit = entry->at(1).toDouble();
    // A saved card counts as paid with no cash moved; a payment entered leaves an unpaid
    // part on the account, or cash paid out for the card, or both.
    if (std::fabs(entry->at(0).toDouble() - credit) < 0.005 && std::fabs(paidOut) < 0.005)
        return std::nullopt;
    return credit;
}

// The exact inverse of the card's save, line by line from the last: each item's packs,
// loose units and average cost, and each batch's quantity, return to what they were before
// the line was put in; a batch the card brought in goes with it.
void StockCardPosting::takeOldCardOut(const Database& db, long long number) const {
    // The lines are read from the last line back, so each is undone against the state it left
    // behind.
    const QList<QVariantList> old =
        db.rows("select rowid, Itemcode, Batch, Stock, Bonus, strp, UNT, TP, Disc, stax, EXP_Date "
                "from stcard where nbr=? order by sno desc, rowid desc",
                {number});
    for (const QVariantList& each : old) {
        const QString code = each[1].toString();
        const Bought bought{each[3].toDouble(), each[4].toDouble(), each[5].toDouble(),
                            each[6].toDouble(), each[7].toDouble(), each[8].toDouble(),
                            each[9].toDouble()};
        // Packs and bonus come in as whole packs; loose units are undone through the item's strp.
        const qlonglong received = whole(bought.packs + bought.bonus);
        BatchStock batches(db);
        // The item's units are counted before and after the stock row changes; the difference,
        // which is negative here, is what leaves the line's batch.
        const long long unitsBefore = batches.itemUnits(code);
        if (const auto item = db.firstRow(
                "select rowid, Stock, strp, perpr from stock where Itemcode=? limit 1", {code})) {
            // The per-pack count comes from the line's own UNT, so loose units carry over into
            // packs as they did when the line was saved.
            const long long perPack = StockArithmetic::unitsPerPack(whole(bought.unitsPerPack));
            const auto level =
                PurchaseArithmetic::normalised(item->at(1).toDouble() - double(received),
                                               item->at(2).toDouble() - bought.loose, perPack);
            const double average = PurchaseArithmetic::averageWithout(
                double(level.stock), item->at(3).toDouble(), bought);
            db.run("update stock set perpr=?, Stock=?, strp=? where rowid=?",
                   {average, level.stock, level.strp, item->at(0)});
        }
        // The units leave the card's own batch, as they came.
        batches.addTo(code, each[2].toString(), each[10].toString(),
                      batches.itemUnits(code) - unitsBefore);
        if (const auto batch =
                db.firstRow("select rowid, Qty from Expiry where Itemcode=? and Batch=? limit 1",
                            {code, each[2].toString()})) {
            // A batch left with no packs is deleted; otherwise its quantity drops by the packs and
            // bonus.
            const qlonglong left = batch->at(1).toLongLong() - received;
            if (left == 0)
                db.run("delete from Expiry where rowid=?", {batch->at(0)});
            else
                db.run("update Expiry set Qty=? where rowid=?", {left, batch->at(0)});
        }
        // Each old line is deleted once its stock has been undone.
        db.run("delete from stcard where rowid=?", {each[0]});
    }
}

void StockCardPosting::moveFromOldParty(const Database& db, const Figures& figures) const {
    const long long oldParty = figures.card.oldParty;
    // The card's unpaid part is what the old party owed for it, and all of it leaves the old
    // party.
    const double unpaid = figures.card.unpaid;
    double written = 0;
    // The old party's day row takes its payable as just written, whether the row is of today
    // or made now; without a `topay` row only the card's unpaid part leaves it.
    double dayAmount = -unpaid;
    if (const auto row =
            RecordAccess::firstNumber(db, "select rowid from topay where accno=?", {oldParty})) {
        // The old party's Amt drops by the card's unpaid part, and that new figure goes to its day
        // row.
        written = db.value("select Amt from topay where rowid=?", {*row}).toDouble() - unpaid;
        db.run("update topay set Amt=? where rowid=?", {written, *row});
        dayAmount = written;
    }
    if (const auto day = RecordAccess::firstNumber(
            db, "select rowid from PartyNet where accno=? and Dat=?", {oldParty, figures.today}))
        db.run("update PartyNet set Amount=? where rowid=?", {written, *day});
    else
        db.run("insert into PartyNet (dat, Accno, Amount, Op) values (?, ?, ?, coalesce((select "
               "Op from PartyNet where accno=? and Dat<>? order by dat, rowid limit 1), 0))",
               {figures.today, oldParty, dayAmount, oldParty, figures.today});
    // After this the old party keeps one PartyNet row: today's.
    db.run("delete from PartyNet where accno=? and Dat<>?", {oldParty, figures.today});
    // The card's CashPaid row moves to the new party only when there is exactly one such row.
    if (rowsOf(db, "cashpaid", "cardno=?", {figures.number}) == 1)
        db.run("update CashPaid set Accno=?, Name=?, Amount=? where cardno=?",
               {figures.card.party, figures.name, figures.card.total, figures.number});
    // The old party's liability row on the balance sheet drops by the unpaid part.
    AccountSheetRow::move(db, "Liab", oldParty, -unpaid);
}

void StockCardPosting::writeLines(const Database& db, const Figures& figures) const {
    const QString insert =
        "insert into StCard (sno, Nbr, dat, Itemcode, itemname, Retail, Batch, TP, cdisc, per, "
        "Stock, Bonus, Disc, Party, Total, cmp, stax, UNT, strp, EXP_Date, Name) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // Lines are numbered from 1 in the draft's order; takeOldCardOut undoes them by this sno, last
    // first.
    int index = 0;
    for (const CardDraftLine& line : figures.card.lines) {
        const Bought& bought = line.bought;
        // Each line carries its stored cost per unit in per, whole packs, bonus, loose units and
        // UNT, and the party's number and name.
        db.run(insert, {++index,
                        figures.number,
                        figures.cardDate,
                        line.code,
                        WordCase::proper(line.name),
                        line.retail,
                        line.batch,
                        bought.trade,
                        line.companyDiscount,
                        PurchaseArithmetic::storedCost(line.net, bought),
                        whole(bought.packs),
                        whole(bought.bonus),
                        bought.discount,
                        figures.card.party,
                        line.net,
                        line.company,
                        bought.salesTax,
                        whole(bought.unitsPerPack),
                        whole(bought.loose),
                        monthDate(line.expiry),
                        figures.name});
    }
}

void StockCardPosting::writeItems(const Database& db, const CardDraft& card) const {
    const QString update = "update stock set perpr=?, Stock=?, strp=?, Disc=?, TradePrice=?, "
                           "bonp=?, stax=?, Batch=?, stp=?, cmp=?, UNT=?, cdisc=?, Retail=?, "
                           "EXP_Date=?, Pack=?, Track=1 where rowid=?";
    const QString insert =
        "insert into stock (Itemcode, itemname, Stock, TradePrice, Batch, perpr, cdisc, Disc, "
        "stp, stax, cmp, UNT, strp, Retail, opstock, Fdisc, Pack, EXP_Date, UNTSale, Loc, bonp) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 13, 10, ?, 0, 'Shelf 1', ?)";
    QStringList items;
    for (const CardDraftLine& line : card.lines) {
        const Bought& b = line.bought;
        const QVariant expiry = monthDate(line.expiry);
        const long long perPack = StockArithmetic::unitsPerPack(whole(b.unitsPerPack));
        BatchStock batches(db);
        const long long unitsBefore = batches.itemUnits(line.code);
        if (const auto found =
                db.firstRow("select rowid, Stock, perpr, strp, bonp, Pack from stock "
                            "where Itemcode=? limit 1",
                            {line.code})) {
            const qlonglong rowid = found->at(0).toLongLong();
            // An item whose stock was never set counts as holding none.
            const double held = found->at(1).toDouble();
            const double average =
                PurchaseArithmetic::averageAfter(held < 0 ? 0 : held, found->at(2).toDouble(), b);
            // The loose units are added to the item's strp and then folded into packs by
            // normalised.
            const double loose = found->at(3).toDouble() + b.loose;
            const double bonus = found->at(4).toDouble();
            const QString pack = found->at(5).toString();
            const auto level =
                PurchaseArithmetic::normalised(held + b.packs + b.bonus, loose, perPack);
            // A negative discount is stored as 0 on the item. A bonus price is worked out only
            // when the line brings a bonus and the item has none yet; otherwise the item's bonus
            // price stays. A blank Pack takes 10.
            db.run(update,
                   {average, level.stock, level.strp, b.discount < 0 ? 0.0 : b.discount, b.trade,
                    b.bonus > 0 && bonus == 0
                        ? PurchaseArithmetic::bonusPrice(b.trade, b.packs, b.bonus + b.packs)
                        : bonus,
                    b.salesTax, line.batch, line.retail, line.company, whole(b.unitsPerPack),
                    line.companyDiscount, line.retail, expiry,
                    pack.trimmed().isEmpty() ? QVariant(10) : QVariant(pack), rowid});
        } else {
            // A new item starts from the line's quantities alone, at the line's pack cost.
            const auto level = PurchaseArithmetic::normalised(b.packs + b.bonus, b.loose, perPack);
            db.run(insert, {line.code, WordCase::proper(line.name), level.stock, b.trade,
                            line.batch, PurchaseArithmetic::packCost(b), line.companyDiscount,
                            b.discount, line.retail, b.salesTax, line.company,
                            whole(b.unitsPerPack), level.strp, line.retail, expiry,
                            b.bonus != 0 ? PurchaseArithmetic::bonusPrice(
                                               b.trade, b.packs, b.bonus + b.looseShare() + b.packs)
                                         : 0.0});
        }
        // Whatever the line added to the item, at its pack size, is in the line's batch.
        batches.addTo(line.code, line.batch, expiry.toString(),
                      batches.itemUnits(line.code) - unitsBefore);
        // The Expiry quantity counts packs and bonus only; loose units do not add to it.
        const qlonglong received = whole(b.packs + b.bonus);
        if (const auto batchRow = RecordAccess::firstNumber(
                db, "select rowid from Expiry where Itemcode=? and Batch=? limit 1",
                {line.code, line.batch}))
            db.run("update Expiry set Qty=coalesce(Qty,0)+? where rowid=?", {received, *batchRow});
        else
            db.run("insert into Expiry (Itemcode, Batch, Qty, Exp_Date, exp, ABC) "
                   "values (?, ?, ?, ?, ?, ?)",
                   {line.code, line.batch, received, expiry,
                    line.expiry.isValid()
                        ? QVariant(ExpiryTexts::ofMonth(line.expiry.toString("MMM-yyyy")))
                        : QVariant(),
                    expiry});
        // Each item is listed once, so its expiry texts are rebuilt once after all the lines,
        // however many of them name it.
        if (!items.contains(line.code))
            items << line.code;
    }
    for (const QString& code : items)
        ExpiryTexts::rebuildItem(db, code);
}

void StockCardPosting::writeCashPaid(const Database& db, const Figures& figures,
                                     double amount) const {
    const long long party = figures.card.party;
    // The card's row is updated only when exactly one exists; any other count inserts a new row.
    if (rowsOf(db, "CashPaid", "cardno=?", {figures.number}) == 1)
        db.run("update CashPaid set dat=?, Accno=?, Name=?, cardno=?, Amount=? where cardno=?",
               {figures.today, party, figures.name, figures.number, amount, figures.number});
    else
        db.run("insert into CashPaid (dat, Accno, Name, cardno, Amount) values (?, ?, ?, ?, ?)",
               {figures.today, party, figures.name, figures.number, amount});
}

long long StockCardPosting::writeCardEntry(const Database& db, const Figures& figures,
                                           const QString& detail, double debit,
                                           double credit) const {
    // Curramt is always the card total; debit and credit split it into the part owed and the part
    // paid.
    const QVariantList values{figures.today,
                              figures.card.party,
                              figures.card.total,
                              figures.number,
                              detail + QString::number(figures.number),
                              debit,
                              credit};
    // An existing card entry is rewritten in place; otherwise a new one is added with the party's
    // next sno.
    if (const auto found = RecordAccess::firstNumber(db,
                                                     QString("select rowid from PartyDet where ") +
                                                         CardEntry + " order by rowid limit 1",
                                                     {figures.number})) {
        db.run("update PartyDet set Dat=?, accno=?, Curramt=?, Nbr=?, Detail=?, Debit=?, "
               "credit=? where rowid=?",
               values + QVariantList{*found});
        // The rowid is returned so a new card's recompute can start from its own entry.
        return *found;
    }
    db.run("insert into PartyDet (Dat, accno, Curramt, Nbr, Detail, Debit, credit, sno) "
           "values (?, ?, ?, ?, ?, ?, ?, ?)",
           values + QVariantList{SerialNumbers(db).nextPartyDetSno(figures.card.party)});
    return db.lastInsertId();
}

void StockCardPosting::writePartyDay(const Database& db, long long accno, double amount) const {
    const QString day = IsoDateText::of(today());
    // Today's row for the party is written, or made with its Op taken from the party's latest
    // other day, or 0 when there is none.
    if (const auto row = RecordAccess::firstNumber(
            db, "select rowid from PartyNet where accno=? and Dat=?", {accno, day}))
        db.run("update PartyNet set Amount=? where rowid=?", {amount, *row});
    else
        db.run("insert into PartyNet (dat, Accno, Amount, Op) values (?, ?, ?, coalesce((select "
               "Op from PartyNet where accno=? and Dat<>? order by dat desc, rowid desc "
               "limit 1), 0))",
               {day, accno, amount, accno, day});
    // Only today's row is left for the party.
    db.run("delete from PartyNet where accno=? and Dat<>?", {accno, day});
}

// The same card paid the same again is the same request.
QString StockCardPosting::paymentOf(const CardDraft& card, double paid) {
    // Card 45 paid 300 by party 12 gives "45|12|300.00".
    return QString::number(card.number) + '|' + QString::number(card.party) + '|' +
           QString::number(paid, 'f', 2);
}

CardPosted StockCardPosting::pay(const CardDraft& card, double paid) {
    const Database db(session);
    QString notice;
    if (const std::optional<CardPosted> made =
            earlier(unansweredPay, "The payment", db, paymentOf(card, paid), notice))
        return *made;
    CardPosted result = payCard(db, card, paid);
    result.notice = notice;
    return result;
}

CardPosted StockCardPosting::payCard(const Database& db, const CardDraft& card, double paid) {
    const long long party = card.party;
    Figures figures{card, card.number, {}, IsoDateText::of(today()), {}};
    // What stays owed on the party's account once the paid sum is set.
    const double owed = card.total - paid;
    const QString number = QString::number(figures.number);
    double payable = 0;
    try {
        WriteTransaction transaction(db);
        const std::optional<QString> name = partyName(db, party);
        // A cash purchase or an unknown party cannot be paid on account.
        if (!name || party == 0)
            return noParty();
        figures.name = *name;
        // What was paid for the card is the cash that left the drawer for it, never its
        // total: a saved card counts as paid on the party's account without any cash moving.
        const double paidBefore =
            db.value("select coalesce(sum(Out), 0) - coalesce(sum(INC), 0) from CashinHand "
                     "where Loc=? and Inv_Card=?",
                     {CashKind::PaidOut, figures.number})
                .toDouble();
        // Only the difference from cash already paid out goes through the cash book: 600 paid
        // before and 1000 now posts 400, and a smaller figure gives a negative amount.
        CashBook(db).postCash(CashKind::PaidOut, figures.number,
                              "Cash Paid in Card No :" + number + " (" + figures.name + " )", 0,
                              paid - paidBefore, today());
        // The card's entry is rewritten only when exactly one exists.
        if (rowsOf(db, "PartyDet", CardEntry, {figures.number}) == 1)
            db.run(QString("update PartyDet set Curramt=?, credit=?, Debit=? where ") + CardEntry,
                   {card.total, paid, owed, figures.number});
        AccountBalances balances(db);
        balances.recalcPartyAccount(party);
        // When the card's party has changed since loading, a card entry is written for the new
        // party, its account is worked out again, and the old party's liability row drops by the
        // card's unpaid part.
        if (party != card.oldParty) {
            writeCardEntry(db, figures, "Card  No : ", owed, paid);
            balances.recalcPartyAccount(party);
            AccountSheetRow::move(db, "Liab", card.oldParty, -card.unpaid);
        }
        // The payable is the party's topay Amt after the recompute, or 0 when no row is found.
        const QVariant amount = db.value("select Amt from topay where accno=?", {party});
        payable = amount.isValid() ? amount.toDouble() : 0;
        writePartyDay(db, party, payable);
        writeCashPaid(db, figures, paid);
        AccountSheetRow::keep(db, "Liab", party, figures.name + " (To Pay)", payable);
        transaction.commit();
    } catch (const SqlError& error) {
        return failed(unansweredPay, "The payment", db, error, posted(figures.number, payable),
                      paymentOf(card, paid));
    }
    return posted(figures.number, payable);
}

// The saved card is printed by its number through the ports given at construction.
void StockCardPosting::print(long long number) {
    printout.print(number);
}
