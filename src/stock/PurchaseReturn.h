#pragma once

#include "stock/CardPosted.h"
#include "stock/ReturnSettlement.h"

class Database;
class Session;
struct CardDraft;
struct CardDraftLine;

// Stock sent back to its party: a numbered set of `StockReturn` rows, one per line, each
// item's packs and loose units taken down at once, and the money back as cash (kind 5) or as
// a credit entry on the party's account, its day row and balance sheet row. The entry is keyed by
// the negative return number, so no card's entry (keyed by its own number) is ever taken for it.
// The return number is taken under the write lock and the whole return is one transaction: a
// failure leaves the data file as it was. It asks nothing; the stock entry form and the stock card
// view ask their questions first.
class PurchaseReturn {
public:
    explicit PurchaseReturn(Session& session) : session(session) {}

    // Returns the card's lines to `card.party` (0: nobody, no money moves) for `card.total`;
    // a party code that names no party is refused with nothing written.
    // The result's number is the return's; its payable the party's afterwards (credit only).
    CardPosted post(const CardDraft& card, ReturnSettlement settlement);

    // The detail of a return's account entry, as the ledger shows it.
    static constexpr const char* EntryDetail = "Amount Recvd in Stock return ";

private:
    // `name`: the party's name as `topay` holds it, "Unknown" for nobody.
    void writeLine(const Database& db, const CardDraft& card, const QString& name, long long number,
                   int sno, const CardDraftLine& line) const;
    void takeOutOfStock(const Database& db, const CardDraftLine& line) const;
    // The return's credit entry on the party's account, with its day row and `liab` row;
    // returns the party's payable.
    double creditParty(const Database& db, const CardDraft& card, const QString& name,
                       long long number) const;

    Session& session;
};
