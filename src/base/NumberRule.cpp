/*
 * Checks typed text for a number box in one pass over its characters, without converting it to a
 * double, and builds the warning that names the box and its range; check joins the two and shows
 * the refusal through the prompter.
 */
#include "base/NumberRule.h"

#include "base/Prompter.h"

#include <algorithm>

namespace {

// The largest accepted value in hundredths.
long long largestHundredths(NumberRule::Kind kind) {
    // Quantity's limit is scaled to hundredths so that every kind compares against whole * 100 +
    // fraction in accepts.
    switch (kind) {
    case NumberRule::Kind::Money:
    case NumberRule::Kind::SignedMoney:
        return NumberRule::LargestMoneyCents;
    case NumberRule::Kind::Quantity:
        return NumberRule::LargestQuantity * 100;
    case NumberRule::Kind::Percent:
    case NumberRule::Kind::SignedPercent:
        return 100 * 100;
    }
    return 0;
}

bool isDigit(QChar c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool NumberRule::accepts(const QString& typed) const {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return true;
    qsizetype i = 0;
    // A minus is taken only first and only for the signed kinds; a plus, or a minus anywhere else,
    // fails the digit test below.
    if (text[0] == '-') {
        if (kind != Kind::SignedPercent && kind != Kind::SignedMoney)
            return false;
        ++i;
    }
    const int decimalsAllowed = kind == Kind::Quantity ? 0 : 2;
    long long whole = 0;
    int fraction = 0;
    int digits = 0;
    // Leading zeros are not counted, so "0000000000005" still passes.
    int significant = 0;
    int decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // A point is taken once and only for kinds with decimals, so a second point, or any point
        // in a quantity, is refused as a non-digit.
        if (c == '.' && !point && decimalsAllowed > 0) {
            point = true;
            continue;
        }
        if (!isDigit(c))
            return false;
        ++digits;
        const int digit = c.unicode() - '0';
        if (point) {
            // "1.250" is still an amount of two decimals.
            if (++decimals > decimalsAllowed) {
                if (digit != 0)
                    return false;
                continue;
            }
            fraction = fraction * 10 + digit;
        } else {
            // Past twelve digits a number is far too large, and would overflow.
            if ((whole > 0 || digit > 0) && ++significant > 12)
                return false;
            whole = whole * 10 + digit;
        }
    }
    if (digits == 0)
        return false; // a sign or a point alone
    // Pads the fraction to hundredths: "1.5" gives fraction 5, scaled to 50, so the total is 150.
    for (int d = std::min(decimals, 2); d < 2; ++d)
        fraction *= 10;
    // The sign is never applied, so a negative amount is judged by its size, which gives the
    // symmetric signed ranges.
    return whole * 100 + fraction <= largestHundredths(kind);
}

QString NumberRule::refusal(const QString& typed) const {
    QString rule;
    switch (kind) {
    case Kind::Money:
        rule = "an amount from 0 to 99999999.99, with at most 2 decimals";
        break;
    case Kind::SignedMoney:
        rule = "an amount from -99999999.99 to 99999999.99, with at most 2 decimals";
        break;
    case Kind::Quantity:
        rule = "a whole number from 0 to " + QString::number(LargestQuantity);
        break;
    case Kind::Percent:
        rule = "a percent from 0 to 100, with at most 2 decimals";
        break;
    case Kind::SignedPercent:
        rule = "a percent from -100 to 100, with at most 2 decimals";
        break;
    }
    return "The " + box + " must be " + rule + ". \"" + typed.trimmed() + "\" is not.";
}

bool NumberRule::check(const QString& typed, Prompter& prompter) const {
    if (accepts(typed))
        return true;
    prompter.inform(refusal(typed), title(), Prompter::Icon::Warning);
    return false;
}
