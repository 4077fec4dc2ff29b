/*
 * Puts a backslash before each `%`, `_` and `\`, so `a_b%` becomes `a\_b\%`.
 */
#include "data/LikePattern.h"

QString LikePattern::escaped(const QString& typed) {
    QString pattern;
    pattern.reserve(typed.size());
    for (const QChar c : typed) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}
