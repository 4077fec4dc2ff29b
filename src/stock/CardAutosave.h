#pragma once

class Session;
class StockCard;

// The copy of an unsaved stock card that survives a crash: its lines in `ChngStock` under
// this workstation's tag, rewritten every few seconds and put back on request. Each
// workstation keeps its own rows; a save removes them.
class CardAutosave {
public:
    static constexpr int IntervalMs = 10000;

    explicit CardAutosave(Session& session);

    // One tick: rewrites the rows of an unsaved, not amended card with lines. True when rows
    // were written. A failure writes nothing and throws, for the form's timer to say.
    bool take(const StockCard& card) const;
    // Whether this workstation has a copy to put back.
    bool available() const;
    // Starts a new card (asking about an unsaved one) and fills it from the copy. False when
    // the shop keeper keeps the card or there is nothing to put back.
    bool restore(StockCard& card) const;

private:
    Session& session;
};
