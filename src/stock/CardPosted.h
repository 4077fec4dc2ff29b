#pragma once

#include <QString>

// What came of a card's save or payment, for the form to show.
struct CardPosted {
    enum class Outcome {
        Done,
        NoParty, // the party code names no party: nothing was written
        Failed,  // a statement failed: nothing was written
        // The server stopped answering as it saved: nothing is known, nothing is to be repeated
        // until it answers again (the next save looks first)
        Unanswered,
    };

    Outcome outcome = Outcome::Failed;
    QString error; // what failed
    // Said before the result is shown: the save was found made after its answer was lost.
    QString notice;
    long long number = 0; // the card's number
    double payable = 0;   // the party's payable afterwards; 0 for a cash purchase

    bool done() const { return outcome == Outcome::Done; }
};
