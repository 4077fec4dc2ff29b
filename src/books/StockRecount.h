#pragma once

#include "base/StockArithmetic.h"

#include <QString>
#include <QVariant>

class Session;

// The stock recount: an item's `stock` row rebuilt from every movement that
// touches it. Units = purchases (`StCard` packs × their `UNT` + loose units) and their bonus
// (packs × `UNT`), both net of the purchase returns (`StockReturn`, the same columns), + the
// item's `UNT` × `opstock` + its opening loose units (`opstrp`) − units sold (`invoice`.`Qty`) +
// units returned (`invoice`.`Ret`); then `Stock` and `strp` are those units in packs and loose
// units, `untSALE` = sold − returned, and `Track` is cleared. An item's `UNT` of 0 or blank counts,
// and is stored, as 1; a card line's counts as 1.
//
// The return invoice's save runs it for each returned item inside its own transaction; the
// data check runs it for every tracked row. Its statements stay prepared among the session's.
class StockRecount {
public:
    // What moved an item, in units. Purchases and bonus are net of the purchase returns.
    struct Movements {
        double purchased = 0; // T1
        double bonus = 0;     // B1
        double sold = 0;      // S
        double returned = 0;  // R
        bool operator==(const Movements&) const = default;
    };

    // What the recount writes to an item's row.
    struct Counted {
        StockArithmetic::Level level; // `Stock` and `strp`
        long long untSale = 0;
        long long unitsPerPack = 1;
        bool packReset = false; // `UNT` was 0 or blank and is stored as 1
        bool operator==(const Counted&) const = default;
    };

    // Where the item's count starts: the opening packs (`opstock`) and loose units (`opstrp`)
    // that the last closing carried. Empty values count as 0.
    struct Opening {
        QVariant packs;
        QVariant loose;
    };

    explicit StockRecount(Session& session) : session(session) {}

    // Recounts the item's row (the first `stock` row with the code, as the sale takes it).
    // False when no row has the code. Joins the caller's write transaction, or runs in one of
    // its own; a failing statement throws SqlError and leaves the caller's transaction to roll
    // back.
    bool recount(const QString& code);

    // Recounts the row `rowid` that holds item `code` with the pack size and opening stock it
    // holds now: the data check's recount of a tracked row after that row's other repairs.
    void recountRow(long long rowid, const QString& code, const QVariant& unt,
                    const Opening& opening);

    // The four sums of the item's movements. A sum over no rows, or over empty values only,
    // counts as 0.
    Movements movementsOf(const QString& code);

    // The statement of the four sums, with the item code bound three times.
    static QString movementsStatement();

    // The arithmetic alone. An empty opening stock counts as 0.
    static Counted count(const Movements& moved, const QVariant& unt, const Opening& opening);

private:
    Session& session;
};
