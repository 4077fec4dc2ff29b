#pragma once

#include "stock/CardViewLine.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Session;
class SqlError;

// The stock card view: saved stock cards (or, with the return box ticked, purchase returns)
// shown one at a time, read only, by number, by the date they were saved, or stepping to
// the next or previous number that holds rows. A failed read is said once and leaves the
// view empty.
class StockCardView {
public:
    static constexpr int VisibleRows = 12;

    explicit StockCardView(Session& session);

    // Reads the highest numbers and shows the last stock card.
    void open();
    // Enter in "Enter Card No": a whole number shows that card; false for anything else,
    // which is only selected.
    bool enterNumber(const QString& typed);
    // Down and Up in the number box: the next or previous number that holds rows, up to the
    // highest reachable and down to 1. False when there is none; the view stays.
    bool next();
    bool previous();
    // The card saved last on `day`, always among the stock cards; the view stays empty when
    // none was saved that day.
    void showDate(const QDate& day);
    // A click on the date picker.
    void clear();
    void setReturns(bool shown);
    bool returns() const { return showingReturns; }
    void show(long long number);

    // The grid's cursor and its twelve-row window.
    void cursorDown();
    // False on the first line: the cursor goes back to the number box.
    bool cursorUp();
    void setCursor(int index);
    int cursor() const { return cursorIndex; }
    int top() const { return topIndex; }

    const QList<CardViewLine>& lines() const { return cardLines; }
    long long number() const { return shownNumber; }
    long long highest() const { return highestNumber; }
    QString numberText() const { return typedNumber; }
    QString cardLabel() const;
    // The party line: the card's party, or the company of the line the cursor was moved to.
    QString partyLine() const;
    // The card's party, "Code : " + code + "   Name : " + name, as the printouts name it.
    QString partyText() const { return party; }
    QString dateText() const; // "dd - mm - yyyy"
    QDate date() const { return cardDate; }
    QString countText() const;
    QString totalText() const; // "0.00"
    double total() const { return cardTotal; }

    static QString dayText(const QDate& day); // day - full month name - year

private:
    void read(const QString& table, long long number);
    void empty();
    void failed(const SqlError& error);
    std::optional<long long> nextNumber(bool up) const;
    bool step(bool up);
    QString table() const;

    Session& session;
    bool showingReturns = false;
    long long shownNumber = 0;
    long long highestNumber = 0;
    bool hasCard = false;
    QString typedNumber;
    QList<CardViewLine> cardLines;
    QList<QString> companies; // each line's company text, read with the card
    QString party;
    QDate cardDate;
    double cardTotal = 0;
    int cursorIndex = 0;
    int topIndex = 0;
    bool cursorMoved = false;
};
