#pragma once

#include <QString>
#include <optional>

class Database;
class Session;

// "Arrange Itemcodes": every item, in item-name order, gets the code 1, 2, 3 ... without
// gaps, and its code changes alike in every table that holds it (sales, cards, returns,
// batches, changes, order list, print buffers, unsaved copies). Old and new codes go through
// a temporary table of the session's connection, one UPDATE per table from it, so no item's
// new code is ever mistaken for another's old one. A code that only rows of an item no longer
// in stock hold, and that the numbering gives to another item, becomes that code with
// "-old", so those rows never join the other item. Items sharing a code are refused: which
// of them the other tables' rows meant can not be told, so the duplicates are removed first.
// After the administrator password, a checked copy and the question, in one transaction.
class ItemCodeArrangement {
public:
    static constexpr const char* Command = "Arrange Itemcodes";

    explicit ItemCodeArrangement(Session& session);

    // The command. False when stopped, refused or failed.
    bool run() const;
    // The renumbering alone, inside the caller's transaction; returns the items numbered.
    long long arrange(const Database& db) const;
    // A code that more than one item has, if any.
    static std::optional<QString> sharedCode(const Database& db);

private:
    Session& session;
};
