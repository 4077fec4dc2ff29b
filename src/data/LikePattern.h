#pragma once

#include <QString>

// What a shop keeper types to find names by their first letters, as a LIKE pattern: a typed
// `%`, `_` or `\` is that character, not a wildcard. Statements write `like ?` followed by
// `Escape`.
namespace LikePattern {
inline constexpr const char* Escape = " escape '\\'";

QString escaped(const QString& typed);
// Names that begin with what was typed.
inline QString startingWith(const QString& typed) {
    return escaped(typed) + '%';
}
// Texts that hold what was typed anywhere.
inline QString containing(const QString& typed) {
    return '%' + escaped(typed) + '%';
}
} // namespace LikePattern
