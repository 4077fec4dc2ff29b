#pragma once

#include "stock/CardPrintout.h"
#include "stock/CardSaving.h"
#include "stock/PurchaseReturn.h"

#include "data/UnansweredSave.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;
class Session;
class SqlError;

// Saves a stock card with everything it posts (the card's lines, the items' stock and
// average cost, the batches' quantities and expiry, the party's account or the cash paid),
// takes an amended card's old version out first (the exact inverse of its save), records
// the payment of a saved card and prints a stored card. Each command takes the card as a
// value, writes in one transaction and returns what came of it: a failure leaves the data
// file as it was. It asks nothing and knows no form.
class StockCardPosting : public CardSaving {
public:
    using PortFactory = CardPrintout::PortFactory;

    explicit StockCardPosting(Session& session);
    StockCardPosting(Session& session, PortFactory ports);

    CardPosted save(const CardDraft& card) override;
    CardPosted pay(const CardDraft& card, double paid) override;
    CardPosted returnStock(const CardDraft& card, ReturnSettlement settlement) override {
        return PurchaseReturn(session).post(card, settlement);
    }
    void print(long long number) override;
    // How a card's page reaches its port (see CardPrintout::setWriting).
    void setWriting(PortPrintout::Writing how) { printout.setWriting(std::move(how)); }
    // Where the "Purchase Card" report is shown (see CardPrintout::setReports).
    void setReports(ReportOutput* output) { printout.setReports(output); }
    // Where page printouts go (see CardPrintout::setPages).
    void setPages(PagePrinter* printer) { printout.setPages(printer); }

private:
    struct Figures;
    using Unanswered = UnansweredSave<CardPosted>;

    // Before a save or payment asking for `request`: the one kept after its answer was lost,
    // looked for. What to return in place of writing (the same request found made, or the
    // server still can not tell); nothing when the command may write, with `notice` saying
    // that another request kept was found made.
    static std::optional<CardPosted> earlier(Unanswered& kept, const QString& what,
                                             const Database& db, const QString& request,
                                             QString& notice);
    // A failed save or payment; kept as `done` when its outcome is unknown.
    static CardPosted failed(Unanswered& kept, const QString& what, const Database& db,
                             const SqlError& error, const CardPosted& done, const QString& request);
    // What a card asks to save, as text: the same card saved again is the same request.
    static QString requestOf(const CardDraft& card);
    static QString paymentOf(const CardDraft& card, double paid);
    // The save and the payment as written, once no earlier one stands in their way.
    CardPosted saveCard(const Database& db, const CardDraft& card);
    CardPosted payCard(const Database& db, const CardDraft& card, double paid);

    // The party's name, or none when the code names no party.
    std::optional<QString> partyName(const Database& db, long long party) const;
    // What was entered as paid for a saved card (its entry's `credit`), or nothing when no
    // payment was entered and the card counts as paid in full.
    std::optional<double> recordedPayment(const Database& db, long long number) const;
    void takeOldCardOut(const Database& db, long long number) const;
    void moveFromOldParty(const Database& db, const Figures& figures) const;
    void writeLines(const Database& db, const Figures& figures) const;
    void writeItems(const Database& db, const CardDraft& card) const;
    void writeCashPaid(const Database& db, const Figures& figures, double amount) const;
    // The card's own `PartyDet` row, updated or added; returns its rowid.
    long long writeCardEntry(const Database& db, const Figures& figures, const QString& detail,
                             double debit, double credit) const;
    void writePartyDay(const Database& db, long long accno, double amount) const;
    QDate today() const;

    Session& session;
    CardPrintout printout;
    Unanswered unansweredSave;
    Unanswered unansweredPay;
};
