#pragma once

class Session;

// "Click to shift Bonus to Stock quantity": the bonus packs that older files kept apart
// (`opbonus`, `bonus`) join the opening stock and the stock, in one transaction, and every
// item is marked for the stock check. An empty bonus counts as none.
// "Include All items  for stock checking": every item marked, or none.
class BonusShift {
public:
    explicit BonusShift(Session& session);

    // The command, with its question. False when stopped or failed.
    bool shift() const;
    // Marks every item for the stock check, or none. False when refused or failed.
    bool trackAll(bool on) const;

private:
    Session& session;
};
