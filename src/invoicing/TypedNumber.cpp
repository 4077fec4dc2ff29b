/*
 * Reads numbers from what the shop keeper types. valueOf takes the longest leading number and
 * gives 0 for anything it cannot read, while isNumber accepts only text that is a finite number as
 * a whole once trimmed.
 */
#include "invoicing/TypedNumber.h"

#include <cmath>

double TypedNumber::valueOf(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool point = false;
    while (i < text.size()) {
        if (text[i].isDigit()) {
            ++i;
        } else if (text[i] == '.' && !point) {
            point = true;
            ++i;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

bool TypedNumber::isNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}
