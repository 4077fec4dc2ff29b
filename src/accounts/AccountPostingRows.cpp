/*
 * Helpers the account panels share for turning typed text into stored values: the detail falls
 * back to a default, the name is put in capitals, and the account number is kept only when it is a
 * whole number. A save is refused with a message when a required box is blank.
 */
#include "accounts/AccountPostingRows.h"

#include "base/Prompter.h"
#include "base/TypedNumber.h"

#include <cmath>

namespace AccountPostingRows {

QString entryDetail(const QString& typed, const QString& otherwise) {
    const QString trimmed = typed.trimmed();
    // Trimming comes first, so "  Details  " also counts as untyped and gives `otherwise`.
    return trimmed.isEmpty() || trimmed == StartingDetail ? otherwise : trimmed;
}

// Only leading whitespace is removed, after the upper-casing; trailing blanks stay in the name.
QString cleanName(const QString& typed) {
    QString name = typed.toUpper();
    qsizetype first = 0;
    while (first < name.size() && name[first].isSpace())
        ++first;
    return name.mid(first);
}

long long accountNumber(const QString& typed) {
    if (!TypedNumber::isNumber(typed))
        return 0;
    const double value = TypedNumber::valueOf(typed);
    // For example "12.5", "0" and "-3" all give 0. The 1e15 ceiling keeps the cast within `long
    // long`.
    if (value < 1 || value != std::floor(value) || value > 1e15)
        return 0;
    return static_cast<long long>(value);
}

bool boxesFilled(const QString& number, const QString& name, const QString& amount,
                 Prompter& prompter) {
    // A box holding only blanks counts as empty.
    if (!number.trimmed().isEmpty() && !name.trimmed().isEmpty() && !amount.trimmed().isEmpty())
        return true;
    prompter.inform("One box is empty. Fill the box , please", "Insufficient Information");
    return false;
}

} // namespace AccountPostingRows
