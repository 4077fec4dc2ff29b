#pragma once

#include <QString>

// The keys of the "Sale Reports" frame: Enter moves from the starting number to the ending
// number to the area code, each only when it holds something, and from the area code to the
// first "Show Report"; Up moves back along the fields. Among the six report commands Right and
// Down move to the next, Up to the one before (from the first, back to the area code), Left
// returns to the starting number, and Enter presses the command.
class InvoiceRangeKeys {
public:
    enum class Place {
        Start,
        End,
        Area,
        StockShow,
        StockPrint,
        PrsShow,
        PrsPrint,
        PostingShow,
        PostingPrint,
    };

    struct Move {
        enum class Kind {
            None,  // the key is the box's own
            Stay,  // taken, the cursor stays
            Focus, // the cursor goes to `to`
            Press, // the command at `to` runs
        };
        Kind kind = Kind::None;
        Place to = Place::Start;
    };

    // What a key pressed in `place` does; `typed` is what the box holds.
    static Move press(Place place, int key, const QString& typed = {});
};
