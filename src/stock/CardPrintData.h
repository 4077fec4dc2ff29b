#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Session;

// A stored stock card (or purchase return) as its printouts read it: the heading from its
// rows and its party, one `PrintInv` row per line, written for this workstation and read
// back in their order, the running totals over those rows, and the settings every style
// prints with. Amounts are the texts the rows hold ("0.00"; empty where a row leaves them
// empty), so every printed form of a card starts from the same rows.
struct CardPrintData {
    // Who prints: the stock entry form prints the party's name and each line's batch; the
    // card view its party line and no batch, for a card or a purchase return.
    enum class Origin { EntryForm, View, ViewReturn };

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

    Origin origin = Origin::EntryForm;
    long long number = 0;
    QDate date;
    long long partyCode = 0;
    QString partyText; // the form's party name, or the view's party line
    QList<Row> rows;

    // Running totals over the rows, in double precision.
    double grossTotal = 0;
    double discountTotal = 0; // quantity x TP x Disc / 100
    double taxTotal = 0;      // (quantity + bonus) x sales tax
    double cardTotal = 0;     // the lines' totals as shown

    // The settings the styles print with.
    bool headings = false; // "Invoice &Headings" at "&Print"
    QString company;
    QString shopAddress;
    QString telephone;
    bool discountInPercent = true; // "Discount Print" at "In Percentage"
    int endingLines = 0;
    int lineTwips = 0;
    QString fontName;
    int fontSize = 0;

    bool fromView() const { return origin != Origin::EntryForm; }
    QString cardLabel() const { return "Card No : " + QString::number(number); }
    QString totalText() const;
    // The card total without decimals, then ".00".
    QString wholeTotal() const;

    // Refills this workstation's `PrintInv` rows from card `number`, in one transaction, and
    // reads them back with the settings. None when the card has no lines. Errors pass as
    // SqlError.
    static std::optional<CardPrintData> gather(Session& session, long long number,
                                               Origin origin = Origin::EntryForm);
};
