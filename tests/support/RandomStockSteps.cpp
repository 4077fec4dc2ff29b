// The stock cards, their payments and amendments, purchase returns and stock changes of the
// random shop days, typed on the stock entry form and the stock change window's logic.
#include "RandomShopDays.h"

#include "CardTyping.h"
#include "RandomShopDesk.h"

#include "base/Rounding.h"
#include "stock/StockCard.h"
#include "stock/StockCardPosting.h"
#include "stock/StockChange.h"

#include <algorithm>
#include <cmath>

namespace {
using Answer = Prompter::Answer;
} // namespace

namespace {

// A line of a known item at its own trade price and pack, on the day's batch.
// In whole rupees the trade price is typed rounded, so the line comes to whole rupees.
Typed cardLine(const QString& code, double trade, long long unitsPerPack, long long packs,
               const QDate& day, bool wholeRupees) {
    // An item with no positive trade price is bought at 100.
    const double price = trade > 0 ? trade : 100.0;
    // The batch is named after the day's month and day, so all cards of one day share a batch. In
    // whole rupees the price is rounded but never falls below 1, and units per pack are typed as
    // at least 1.
    return knownLine(code, "R" + day.toString("MMdd"),
                     QString::number(wholeRupees ? std::max(1.0, std::round(price)) : price),
                     QString::number(packs), "0", "0",
                     QString::number(std::max<long long>(unitsPerPack, 1)));
}

// A new card on the form, its party chosen (0: bought for cash), the cursor on its first cell.
void startCard(StockCard& card, StockCardPosting& posting, long long party) {
    // The posting is attached before the form opens. Entering the party code then moves the form
    // on before the cursor is put on the first cell.
    card.setPosting(&posting);
    card.open();
    card.setPartyCodeText(QString::number(party));
    card.enter();
    card.focusOn(CardBox::Cell);
}

// A short line of the card's party, line count and total, for traces and failure reports.
QString cardFigures(const StockCard& card) {
    return QString("party %1, %2 lines, total %3")
        .arg(card.partyCodeText())
        .arg(card.lineCount())
        .arg(Rounding::formatted(card.total(), 2));
}

} // namespace

// Types an amount from 0 to the card's total in the Paid box and answers Yes to the question asked
// when it is entered. If the card does not take the amount, the figures say so with "refused".
QString RandomShopDays::payCard(StockCard& card) {
    const QString paid = text(money(0, card.total()));
    card.setPaidText(paid);
    card.setFocus(CardBox::Paid);
    desk->prompter.current().queueAnswer(Answer::Yes); // "Save the amount?"
    card.enter();
    return "paid " + paid + (card.paidEntered() ? QString() : QString(" (refused)"));
}

// A card is bought for cash when the kind asks for it, or when no party exists to buy from.
RandomShopDays::Done RandomShopDays::stockCard(Kind kind) {
    const QList<Account> known = parties();
    const bool cash = kind == Kind::CardOnCash || known.isEmpty();
    const long long party = cash ? 0 : pick(known).accno;
    StockCardPosting posting(desk->session, &Desk::noPort);
    StockCard card(desk->session);
    startCard(card, posting, party);
    QList<Item> all = items(false);
    // The expiry is the first day of the month, 18 months on. A day in March gives the first of
    // September of the next year.
    const QDate expiry = QDate(today.year(), today.month(), 1).addMonths(18);
    const int lines = between(1, 3);
    // takeAt removes each chosen item, so no item appears twice on one card.
    for (int i = 0; i < lines && !all.isEmpty(); ++i) {
        const Item item = all.takeAt(between(0, int(all.size()) - 1));
        typeLine(card,
                 cardLine(item.code, item.trade, item.unitsPerPack, between(1, 10), today,
                          options.wholeRupees),
                 expiry);
    }
    if (card.lineCount() == 0)
        return {false, "no line taken"};
    // Only a party's card can be paid on. With no parties, CardPayment is posted as a cash card
    // with no payment.
    const bool paying = kind == Kind::CardPayment && party != 0;
    ScriptedPrompter& script = desk->prompter.current();
    // The answers are queued in the order the save asks its questions. A cash card is never asked
    // "Credit?", so nothing is queued for it.
    script.queueAnswer(Answer::Yes); // "Save"
    if (party != 0)
        script.queueAnswer(paying ? Answer::Yes : Answer::No); // "Credit?"
    card.requestSave(false);
    QString figures = cardFigures(card);
    // A card the form did not save counts as skipped, with its figures.
    if (!card.saved())
        return {false, figures};
    figures = QString("card %1, ").arg(card.cardNumber()) + figures;
    if (paying)
        figures += "; " + payCard(card);
    return {true, figures};
}

// Chooses among the 25 highest card numbers, so amendments fall on recent cards.
RandomShopDays::Done RandomShopDays::cardAmendment() {
    const QList<long long> cards = numbers("select distinct Nbr from stcard order by Nbr");
    if (cards.isEmpty())
        return {false, "no card"};
    const long long nbr = pickRecent(cards);
    StockCardPosting posting(desk->session, &Desk::noPort);
    StockCard card(desk->session);
    card.setPosting(&posting);
    card.open();
    card.setFocus(CardBox::LoadCard);
    card.setLoadCardText(QString::number(nbr));
    card.enter();
    // A card number the form would not load counts as skipped.
    if (!card.amending())
        return {false, QString("card %1 not loaded").arg(nbr)};
    const QString before = cardFigures(card);
    const QList<Item> all = items(false);
    const Item& item = pick(all);
    const QDate expiry = QDate(today.year(), today.month(), 1).addMonths(18);
    // Half the time the last line is typed over. Otherwise a line is added after it.
    const bool replace = chance(50);
    // The cursor stands past the last line: Up puts it on that line, to be typed over.
    if (replace)
        card.moveUp();
    const long long packs = between(1, 10);
    typeLine(card,
             cardLine(item.code, item.trade, item.unitsPerPack, packs, today, options.wholeRupees),
             expiry);
    // The card's own party code decides credit. A cash card ("0") is never paid on.
    const bool credit = card.partyCodeText() != "0" && chance(50);
    ScriptedPrompter& script = desk->prompter.current();
    script.queueAnswer(Answer::Yes);                       // "Save"
    script.queueAnswer(credit ? Answer::Yes : Answer::No); // "Credit?" of a party's card
    card.requestSave(false);
    QString figures = QString("card %1 (%2): %3 %4 x%5 packs; now %6")
                          .arg(nbr)
                          .arg(before, replace ? "last line typed over with" : "added")
                          .arg(item.code)
                          .arg(packs)
                          .arg(cardFigures(card));
    if (!card.saved())
        return {false, figures};
    if (credit)
        figures += "; " + payCard(card);
    return {true, figures};
}

// Only items with at least one whole pack are returned. Each line returns from 1 up to the lesser
// of its packs and 3.
RandomShopDays::Done RandomShopDays::purchaseReturn() {
    QList<Item> stocked;
    for (const Item& item : items(true))
        if (item.packs >= 1)
            stocked << item;
    if (stocked.isEmpty())
        return {false, "no whole pack in stock"};
    const QList<Account> known = parties();
    // A return goes to no party (0) 20 times in 100, or whenever no party exists.
    const long long party = known.isEmpty() || chance(20) ? 0 : pick(known).accno;
    StockCardPosting posting(desk->session, &Desk::noPort);
    StockCard card(desk->session);
    startCard(card, posting, party);
    const QDate expiry = QDate(today.year(), today.month(), 1).addMonths(18);
    const int lines = between(1, 2);
    for (int i = 0; i < lines && !stocked.isEmpty(); ++i) {
        const Item item = stocked.takeAt(between(0, int(stocked.size()) - 1));
        const long long packs = between(1, int(std::min<long long>(item.packs, 3)));
        typeLine(
            card,
            cardLine(item.code, item.trade, item.unitsPerPack, packs, today, options.wholeRupees),
            expiry);
    }
    if (card.lineCount() == 0)
        return {false, "no line taken"};
    // Only a party's return can be received as cash. For a party, the third answer chooses cash
    // back or credit.
    const bool cash = party != 0 && chance(50);
    // The return box is ticked before the save, so the card posts as a purchase return.
    card.tickReturn();
    ScriptedPrompter& script = desk->prompter.current();
    script.queueAnswer(Answer::Yes);                     // "Save"
    script.queueAnswer(Answer::Yes);                     // "Return Perchase"
    script.queueAnswer(cash ? Answer::Yes : Answer::No); // received directly or on credit
    card.requestSave(false);
    return {card.saved(), cardFigures(card) + (party == 0 ? QString()
                                               : cash     ? ", cash back"
                                                          : ", on credit")};
}

// Sets one random item's stock to a new pack count through the stock change window's logic.
RandomShopDays::Done RandomShopDays::stockChange() {
    const QList<Item> all = items(false);
    if (all.isEmpty())
        return {false, "no item"};
    const Item& item = pick(all);
    StockChange change(desk->session);
    const QList<StockChangeItem> found = change.find(item.code);
    // The search may return other items besides the one asked for. Only an exact code match is
    // changed.
    const auto typed = std::find_if(found.begin(), found.end(), [&](const StockChangeItem& one) {
        return one.code == item.code;
    });
    if (typed == found.end())
        return {false, item.code + " not found"};
    StockChangeItem changed = *typed;
    // The new count may be 0. The figures show the count as found before the change next to the
    // new one.
    const long long packs = between(0, 40);
    changed.stock = QString::number(packs);
    const StockChange::Saved saved = change.save(changed);
    return {saved.done(),
            QString("%1 from %2 to %3 packs").arg(item.code, typed->stock).arg(packs)};
}
