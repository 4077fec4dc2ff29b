#pragma once

#include <QString>

class Prompter;

// What the customer and party panels share: the detail of a new entry, the name and number
// as typed, and the check of the boxes a save needs.
namespace AccountPostingRows {
// What the panels' detail box holds until something is typed there; never stored.
inline constexpr const char* StartingDetail = "Details";
// The typed detail, trimmed, or `otherwise` when nothing was typed (the box left empty or
// holding its starting text).
QString entryDetail(const QString& typed, const QString& otherwise);
// A name as the accounts store it: capitals, without leading blanks.
QString cleanName(const QString& typed);
// A typed account number: a whole number above 0, else 0.
long long accountNumber(const QString& typed);
// A save needs the number, the name and the amount boxes: says so when one is empty.
bool boxesFilled(const QString& number, const QString& name, const QString& amount,
                 Prompter& prompter);
} // namespace AccountPostingRows
