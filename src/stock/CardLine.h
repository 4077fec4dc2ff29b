#pragma once

#include <QString>
#include <array>

// The cells of a card line in their slot order; every value is kept as the text the form
// shows and read as a number where it is used.
enum class CardCell {
    Index,
    Code,
    Name,
    TP,
    Stock,
    Disc,
    Net,
    Bon,
    ExpDate,
    CpDis,
    Retail,
    Cmp,
    Batch,
    STax,
    UNT,
    LUnt,
};

// One line of a stock card: one item bought, with its batch, prices and quantities.
struct CardLine {
    static constexpr int CellCount = 16;

    std::array<QString, CellCount> cells;

    QString& operator[](CardCell cell) { return cells[size_t(cell)]; }
    const QString& operator[](CardCell cell) const { return cells[size_t(cell)]; }
    // The cell read as a number: its leading number, 0 when it has none.
    double number(CardCell cell) const;
    bool isEmpty() const { return (*this)[CardCell::Code].isEmpty(); }
    bool operator==(const CardLine&) const = default;
};
