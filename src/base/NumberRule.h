#pragma once

#include <QString>

class Prompter;

// What a number box accepts: the kind of number it holds and the box's name for its
// message. The key filters keep letters out while typing, but a pasted text, a second point
// or a twelve-digit price would otherwise be read as some number without a word.
class NumberRule {
public:
    enum class Kind {
        Money,         // 0 to 99999999.99, at most 2 decimals
        SignedMoney,   // -99999999.99 to 99999999.99 (a correction may lower a balance)
        Quantity,      // whole, 0 to 999999
        Percent,       // 0 to 100, at most 2 decimals
        SignedPercent, // -100 to 100, at most 2 decimals (a stock card's discount may add)
    };

    static constexpr long long LargestMoneyCents = 9'999'999'999;
    static constexpr long long LargestQuantity = 999'999;

    NumberRule(Kind kind, const QString& boxName) : kind(kind), box(boxName) {}

    // Blank text is nothing typed: the box's own rule says whether it may stay empty.
    // Blanks around the number are allowed; thousands separators and exponents are not.
    bool accepts(const QString& typed) const;
    // The message for a refused text, naming the box.
    QString refusal(const QString& typed) const;
    static QString title() { return "Check the Number"; }
    // Says the refusal through the prompter when the text is not accepted.
    bool check(const QString& typed, Prompter& prompter) const;

private:
    Kind kind;
    QString box;
};
