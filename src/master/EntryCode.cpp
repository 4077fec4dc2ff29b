/*
 * Classifies a typed code as blank, not a number, too large or a number. Only the digits 0 to 9
 * are accepted after trimming, so "-5" and "1 2" are NotNumber, while "0012" reads as 12 and
 * "1000000000" is TooLarge.
 */
#include "master/EntryCode.h"

#include <algorithm>

EntryCode EntryCode::read(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {State::Blank, 0};
    const bool digits =
        std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    bool ok = false;
    const long long value = trimmed.toLongLong(&ok);
    if (!digits)
        return {State::NotNumber, 0};
    if (!ok || value > LargestCode)
        return {State::TooLarge, 0};
    return {State::Number, value};
}
