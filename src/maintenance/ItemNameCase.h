#pragma once

#include <QString>
#include <QStringList>

class Database;
class Session;

// "Item Name Format": the item names of `stock`, `stcard`, `invoice` and `return` written
// in one style, in one transaction. A name's new form depends on its letters only, not on
// their case, so each distinct name (in small letters) is worked out once and every row
// that holds it in any case takes it, through a table of the names; only rows whose name
// changes are written.
class ItemNameCase {
public:
    enum class Style { InitialCapital, AllCapital, ProperCase };

    explicit ItemNameCase(Session& session);

    // The command, with its questions; "Task Completed" after the commit.
    bool apply(Style style) const;
    // The rewrite alone, inside the caller's transaction. The rows changed.
    long long rewrite(const Database& db, Style style) const;

    static QString styled(const QString& name, Style style);
    static QString caption(Style style);
    static QStringList tables() { return {"stock", "stcard", "invoice", "return"}; }

private:
    Session& session;
};
