#pragma once

#include "stock/StockCard.h"

#include <QDate>
#include <QMap>
#include <QString>

// What the shop keeper types into each cell the cursor reaches; a cell not named is entered
// as the form left it. The month goes to the month picker.
using Typed = QMap<CardCell, QString>;

// Types one line cell by cell with Enter until the line is committed (or refused: then the
// cursor stays and the function returns false).
inline bool typeLine(StockCard& card, const Typed& typed, const QDate& month = {}) {
    const int startLines = card.lineCount();
    const int startLine = card.currentLine();
    const QList<CardCell>& order = StockCard::entryOrder();
    for (int step = 0; step < 40; ++step) {
        if (card.currentLine() != startLine || card.lineCount() != startLines)
            return true;
        if (card.focus() == CardBox::MonthPicker) {
            card.monthEnter(month);
            continue;
        }
        if (card.focus() != CardBox::Cell)
            return false;
        const CardCell before = card.focusCell();
        if (typed.contains(before))
            card.setText(before, typed.value(before));
        card.enter();
        // A refused cell keeps the cursor or sends it back.
        if (card.currentLine() == startLine && card.focus() == CardBox::Cell &&
            order.indexOf(card.focusCell()) <= order.indexOf(before))
            return false;
    }
    return false;
}

// A known item's line: code, batch, then the figures.
inline Typed knownLine(const QString& code, const QString& batch, const QString& tp,
                       const QString& stock, const QString& bonus = "0", const QString& loose = "0",
                       const QString& units = "10") {
    return {{CardCell::Code, code},   {CardCell::Batch, batch}, {CardCell::TP, tp},
            {CardCell::Stock, stock}, {CardCell::Bon, bonus},   {CardCell::LUnt, loose},
            {CardCell::UNT, units}};
}
