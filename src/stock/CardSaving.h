#pragma once

class StockCard;

// What the card's save keys call: the save of a card with everything it posts, the
// payment of a saved card ("Paid:") and the printout. The card asks its questions before
// it calls; without a saving it saves nothing.
class CardSaving {
public:
    virtual ~CardSaving() = default;

    // Saves the card and marks it saved (StockCard::markSaved) when it is. Returns whether
    // it was saved now.
    virtual bool save(StockCard& card) = 0;
    // Enter in the "Paid:" box. Returns whether the payment was recorded.
    virtual bool pay(StockCard& card) = 0;
    virtual void print(const StockCard& card) = 0;
};
