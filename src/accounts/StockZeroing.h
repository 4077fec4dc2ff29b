#pragma once

class Session;

// "Make The quantity zero" and the closing's "Make stock quantity  zero" box: the
// administrator password first, then every item's packs and loose units set to 0 so that the
// zero holds through the next recount.
class StockZeroing {
public:
    static constexpr const char* PasswordPrompt = "Enter PassWord and today's date, Please";
    static constexpr const char* PasswordTitle = "PassWord";
    static constexpr const char* WrongText = "Password Invalid. Can not make empty";
    static constexpr const char* WrongTitle = "Invalid";
    static constexpr const char* ConfirmText = "Are you sure to DELEDTE all the STOCK?";
    static constexpr const char* ConfirmTitle = "Delete Stock Quantity";
    static constexpr const char* DoneText = "Completed .....";

    explicit StockZeroing(Session& session) : session(session) {}

    // Asks for the administrator password; says when it is wrong. False when it was not given
    // (cancelled or empty) or wrong.
    bool passwordGiven() const;
    // The command: refused on old data; the password, the question, the zeroing, the notice.
    // True when the stock was zeroed.
    bool run() const;
    // Every item to 0 packs and 0 loose units, in one transaction. The opening stock takes away
    // what the period's movements add, so a recount of any item still finds 0. Throws SqlError.
    void zeroAll() const;

private:
    Session& session;
};
