#pragma once

#include <QString>

struct SheetLine;

// The texts of one row of boxes: code, name, price, quantity, tax, discount and net.
struct RowTexts {
    QString code;
    QString name;
    QString price;
    QString quantity;
    QString tax;
    QString discount;
    QString net;

    // A completed line as its row shows it: amounts with two decimals.
    static RowTexts of(const SheetLine& line);

    bool operator==(const RowTexts&) const = default;
};
