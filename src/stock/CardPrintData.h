#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Session;

// A stored stock card as its printouts read it: the heading from its `StCard` rows and its
// party, and one `PrintInv` row per line, written for this workstation and read back in
// their order. Amounts are the texts the rows hold ("0.00"; empty where a row leaves them
// empty), so every printed form of a card starts from the same rows.
struct CardPrintData {
    // One `PrintInv` row.
    struct Row {
        int sno = 0; // the line's index, from 0
        QString code;
        QString name; // trimmed, in capitals
        QString batch;
        long long quantity = 0;
        QString bonusSign; // "+" with a bonus
        QString bonus;
        QString retail;
        QString price;
        QString gross;
        QString discountSign; // "%" with a discount
        QString discount;
        QString taxValue;
        QString discountValue;
        QString tax;
        QString net;
    };

    long long number = 0;
    QDate date;
    long long partyCode = 0;
    QString partyName;
    QString total; // the sum of the lines' totals, "0.00"
    QList<Row> rows;

    QString cardLabel() const { return "Card No : " + QString::number(number); }

    // Refills this workstation's `PrintInv` rows from card `number`, in one transaction, and
    // reads them back. None when the card has no lines. Errors pass as SqlError.
    static std::optional<CardPrintData> gather(Session& session, long long number);
};
