#pragma once

#include "stock/PurchaseArithmetic.h"

#include <QDate>
#include <QList>
#include <QString>

struct CardLine;

// One line of a stock card as the save takes it: the item, its batch and expiry month, what
// was bought and the line's net.
struct CardDraftLine {
    QString code;
    QString name; // as typed; the save stores it in word capitals
    QString batch;
    QDate expiry; // the first day of the month; invalid when none was given
    PurchaseArithmetic::Bought bought;
    double net = 0; // two decimals, as the card shows it
    double retail = 0;
    double companyDiscount = 0;
    long long company = 0;

    // A committed line of the form, its cells read with the lenient numeric reading.
    static CardDraftLine of(const CardLine& line);
    // A line whose net follows from what was bought, as committing it on the form gives.
    static CardDraftLine priced(const QString& code, const QString& name, const QString& batch,
                                const QDate& expiry, const PurchaseArithmetic::Bought& bought);
};

// A stock card as the save and the payment take it: what the form holds, read once. The
// save never goes back to the form.
struct CardDraft {
    long long number = 0; // an amended card's number; a new card takes its number at the save
    bool amending = false;
    QDate cardDate;         // an amended card's date
    long long party = 0;    // 0 for a cash purchase
    QString partyName;      // as the form shows it
    long long oldParty = 0; // an amended card's party as it was loaded
    double payable = 0;     // the party's payable figure on the form
    double loadedTotal = 0; // an amended card's total as loaded
    double unpaid = 0;      // an amended card's unpaid part as loaded
    double total = 0;       // two decimals, as the form's "TOTAL:"
    QList<CardDraftLine> lines;

    // The card's total of its lines' nets, as the form adds them up.
    static double totalOf(const QList<CardDraftLine>& lines);
};
