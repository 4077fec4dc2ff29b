/*
 * Two case rules for names: proper capitalises the start of each word, firstCapital only the
 * text's first letter.
 */
#include "stock/WordCase.h"

namespace WordCase {

QString proper(const QString& text) {
    QString result = text.toLower();
    bool afterOther = true;
    for (QChar& c : result) {
        // Letters outside a..z, accented ones included, stay lower case and count as word breaks.
        const bool plain = c >= 'a' && c <= 'z';
        if (plain && afterOther)
            c = c.toUpper();
        afterOther = !plain;
    }
    return result;
}

QString firstCapital(const QString& text) {
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

} // namespace WordCase
