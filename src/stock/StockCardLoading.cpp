// Loading a saved stock card to amend it: End, the "Load Card No:" box and the card number.
#include "stock/StockCard.h"

#include "base/Rounding.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "stock/SavedCard.h"

void StockCard::enterLoadCard() {
    // A card with lines on it cannot take a loaded card, so a loaded card never mixes with typed
    // lines.
    if (store.count() > 0) {
        message("Refresh or Save ( If Not saved ) the stock please", "Refresh");
        setFocus(CardBox::Cell, CardCell::Code);
        return;
    }
    // The "Load Card No:" text is read as a number and cut to a whole card number.
    loadCard(qlonglong(TypedNumber::valueOf(loadText)));
}

void StockCard::loadCard(long long nbr) {
    const std::optional<SavedCard> saved = SavedCard::read(db(), nbr);
    if (!saved) {
        // An unknown number is only reported; the card on screen is left as it was.
        message("Card Number " + QString::number(nbr) + " does not exists", "SNot found");
        return;
    }
    takeSavedCard(nbr, *saved);
}

void StockCard::takeSavedCard(long long nbr, const SavedCard& saved) {
    // Marking the card as amending keeps previousParty at the saved party, because chooseParty
    // changes it only on a new card.
    clearCard();
    restoreLines(saved.lines);
    number = nbr;
    isAmending = true;
    cardDate = saved.date;
    previousParty = saved.party;
    // The total of the restored lines is kept, so an amendment can post just its difference.
    totalLoaded = cardTotal;
    partyCode = QString::number(saved.party);
    party = saved.partyName;
    if (saved.figuresRead) {
        payableFigure = qlonglong(Rounding::rounded(saved.partyAmount));
        // When the saved card records cash paid, its unpaid part is the total less that cash. The
        // payable shown is the party's amount less the unpaid part: a total of 1000 with 600 paid
        // and a party amount of 5000 gives an unpaid part of 400 and a payable of 4600.
        if (saved.cashPaid) {
            const double paidAmount = *saved.cashPaid;
            unpaid = Rounding::rounded(cardTotal - paidAmount);
            payableFigure =
                qlonglong(Rounding::rounded(saved.partyAmount - (cardTotal - paidAmount)));
            paid = QString::number(paidAmount);
        }
    }
    balanceFigure = qlonglong(Rounding::rounded(saved.partyAmount + latestOpening(saved.party)));
}

void StockCard::loadCardHome() {
    // Home is reached only after a save; otherwise the message says whether lines still wait to be
    // saved.
    if (isSaved) {
        home();
        return;
    }
    if (store.count() > 0)
        message("Fisrt save the Stock Card, please", "Stock NOT saved!");
    else
        message("There is no stock item in the list", "No stock to add");
}

void StockCard::loadCardEscape() {
    setFocus(CardBox::Cell, CardCell::Code);
}
