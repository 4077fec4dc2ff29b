#pragma once

#include "stock/CardLine.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;

// A saved stock card read back for amendment: its lines in line order, its party and date,
// and what the party's account and the cash paid say of it.
struct SavedCard {
    QList<CardLine> lines;
    long long party = 0;
    QDate date;
    QString partyName = "Unknown";
    double partyAmount = 0;   // `topay`'s Amt; 0 without the party
    bool figuresRead = false; // the party and the cash paid were read
    std::optional<double> cashPaid;

    // Card `nbr`; none when it has no lines or they cannot be read.
    static std::optional<SavedCard> read(const Database& db, long long nbr);
};
