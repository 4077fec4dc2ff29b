#pragma once

#include <QString>
#include <QVariantList>

// The names that begin with what a shop keeper typed, as a range of a name column that
// compares without regard to case (NOCASE on a file, citext in the "C" collation on a server):
// `Name >= ? and Name < ?`. Unlike `like`, which a server's citext index never serves, the
// range is read from the column's index on both engines. What is typed is taken as it stands:
// `%` and `_` are characters.
class NamePrefix {
public:
    explicit NamePrefix(const QString& typed);

    // The condition on `column`, with its values in order.
    QString condition(const QString& column) const;
    QVariantList values() const;

private:
    QString from;
    QString below; // empty: no name is past the range (nothing typed, or only the last letter)
};
