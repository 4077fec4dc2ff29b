/*
 * Accepts only trimmed text made entirely of the digits 0–9, so signs, points and inner blanks
 * fail. A value that overflows or exceeds Largest fails too.
 */
#include "reports/SalesmanNumber.h"

#include <algorithm>

std::optional<long long> SalesmanNumber::read(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    if (!ok || value > Largest)
        return std::nullopt;
    return value;
}
