/*
 * Reads the leading number of typed text. It scans an optional sign, digits and at most one point,
 * then parses that slice with std::from_chars. It falls back to Qt's conversion for non-ASCII
 * text, for slices longer than 64 characters, or when from_chars rejects the slice. Any failure or
 * non-finite value gives 0.
 */
#include "base/TypedNumber.h"

#include <charconv>
#include <cmath>

namespace {
double viaQt(QStringView number) {
    bool ok = false;
    const double value = number.toDouble(&ok);
    // Either a failed conversion or an infinite or NaN result gives 0.
    return ok && std::isfinite(value) ? value : 0.0;
}
} // namespace

double TypedNumber::valueOf(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    // The slice starts before the sign, so "  -12.5kg" yields "-12.5".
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
    const QStringView number = QStringView(text).mid(start, i - start);
    // Plain ASCII digits, the usual case, are read without Qt's locale-aware conversion:
    // a stock card reads hundreds of cells on every save.
    char ascii[64];
    qsizetype length = 0;
    for (const QChar c : number) {
        // isDigit also accepts digits of other scripts; those, and overlong slices, go to Qt.
        if (c.unicode() > 127 || length == qsizetype(sizeof ascii))
            return viaQt(number);
        ascii[length++] = char(c.unicode());
    }
    const char* first = ascii;
    // std::from_chars accepts a leading minus but not a plus.
    if (length > 0 && ascii[0] == '+')
        ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, ascii + length, value);
    // An empty slice, or one holding only "-" or ".", fails here and reaches Qt, which returns 0
    // for it.
    if (error != std::errc() || end != ascii + length || first == ascii + length)
        return viaQt(number);
    return std::isfinite(value) ? value : 0.0;
}

bool TypedNumber::isNumber(const QString& text) {
    bool ok = false;
    // Unlike valueOf, this uses Qt on the whole trimmed text, so trailing characters make it
    // false.
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}
