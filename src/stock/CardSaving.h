#pragma once

#include "stock/CardPosted.h"
#include "stock/ReturnSettlement.h"

struct CardDraft;

// What the card's save keys reach: the save of a card with everything it posts, the payment
// of a saved card, a purchase return and the printout of a stored one. Each takes values and
// returns one; the card asks its questions before it calls and shows the result after.
class CardSaving {
public:
    virtual ~CardSaving() = default;

    virtual CardPosted save(const CardDraft& card) = 0;
    // `paid`: the amount typed into "Paid:".
    virtual CardPosted pay(const CardDraft& card, double paid) = 0;
    // The card's lines sent back to its party instead of saved (PurchaseReturn).
    virtual CardPosted returnStock(const CardDraft& card, ReturnSettlement settlement) = 0;
    // The stored card `number`; nothing when it has no lines.
    virtual void print(long long number) = 0;
};
