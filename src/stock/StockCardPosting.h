#pragma once

#include "stock/CardSaving.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class Database;
class PrinterPort;
class Session;
class StockCard;

// Saves a stock card with everything it posts (the card's lines, the items' stock and
// average cost, the batches' expiry, the party's account or the cash paid), takes an
// amended card's old version out first, records the payment of a saved card and prints
// the card. Each command writes in one transaction: a failure leaves the data file as it
// was and the card on the form, and says once what failed. The card reaches it as its
// CardSaving; only the posting knows the card's class.
class StockCardPosting : public CardSaving {
public:
    using PortFactory = std::function<std::unique_ptr<PrinterPort>()>;

    explicit StockCardPosting(Session& session);
    StockCardPosting(Session& session, PortFactory ports);

    // Returns whether the card was saved now.
    bool save(StockCard& card) override;
    // Enter in the "Paid:" box. Returns whether the payment was recorded.
    bool pay(StockCard& card) override;
    void print(const StockCard& card) override;

    static QString errorTitle() { return "Error Information"; }

private:
    struct Figures;

    void takeOldCardOut(const Database& db, const Figures& figures) const;
    void moveFromOldParty(const Database& db, const Figures& figures) const;
    void writeLines(const Database& db, const StockCard& card, const Figures& figures) const;
    void writeItems(const Database& db, const StockCard& card) const;
    void writeCashPaid(const Database& db, const Figures& figures, double amount) const;
    struct WrittenEntry {
        double paidBefore; // the amount the row recorded as paid before
        long long line;    // its rowid
    };
    // The card's own `PartyDet` row, updated or added.
    WrittenEntry writeCardEntry(const Database& db, const Figures& figures, const QString& detail,
                                double debit, double credit) const;
    void writePartyDay(const Database& db, long long accno, double amount) const;
    void adjustLiability(const Database& db, long long accno, double change) const;
    void reportFailure(const QString& description) const;
    void message(const QString& text, const QString& title) const;
    QDate today() const;

    Session& session;
    PortFactory ports;
};
