#include "data/NamePrefix.h"

namespace {

// Both engines fold ASCII letters only, and compare what they fold by code point.
uint foldedLetter(uint c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// The first text past every text that begins with `prefix` (folded), or empty when none is.
QString pastEveryName(const QString& prefix) {
    QList<uint> points = prefix.toUcs4();
    for (uint& c : points)
        c = foldedLetter(c);
    while (!points.isEmpty()) {
        uint next = points.last() + 1;
        if (next == 0xD800) // the surrogates are no characters of their own
            next = 0xE000;
        // '@' + 1 is 'A', which folds back to 'a': '[' follows '@' among folded texts.
        if (next >= 'A' && next <= 'Z')
            next = '[';
        if (next <= 0x10FFFF) {
            points.last() = next;
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()),
                                     points.size());
        }
        points.removeLast();
    }
    return {};
}

} // namespace

NamePrefix::NamePrefix(const QString& typed) : from(typed), below(pastEveryName(typed)) {}

QString NamePrefix::condition(const QString& column) const {
    if (below.isEmpty())
        return column + " >= ?";
    return QString("(%1 >= ? and %1 < ?)").arg(column);
}

QVariantList NamePrefix::values() const {
    if (below.isEmpty())
        return {from};
    return {from, below};
}
