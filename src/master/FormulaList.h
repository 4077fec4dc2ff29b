#pragma once

#include "data/GridContent.h"

#include <QString>
#include <optional>

class Session;

// The formulas (numbered descriptions that items carry in `stock`.`form`) and the items
// that carry them. Failing statements are reported as "Error" and change nothing.
class FormulaList {
public:
    enum class Order { Number, Name };
    enum class SaveResult {
        Skipped,   // code or description blank
        Refused,   // the code is not a whole number
        Updated,   // the code's one row has the new description
        Added,     // a new row
        Ambiguous, // several rows carry the code; none is touched
        Failed,    // reported
    };
    // What Enter in the code box found.
    struct Lookup {
        bool accepted = false;              // false: the code is not a whole number
        std::optional<QString> description; // when exactly one row carries the code
    };

    explicit FormulaList(Session& session);

    // Heading row "S.NO", "NUM", "Formula"; empty after a reported failure.
    GridContent formulas(Order order) const;
    // Descriptions that begin with `text`, by description.
    GridContent formulasStartingWith(const QString& text) const;
    // How many items a page of the item grid holds: every item of a large shop would take
    // a quarter of a second to list and its memory.
    static constexpr int ItemPageRows = 200;
    // Items whose name begins with `text`: "S.NO", "Itemcode", "ItemName", "Form"; a page
    // of `ItemPageRows` from `offset`.
    GridContent items(const QString& text, int offset = 0) const;

    Lookup lookUp(const QString& code) const;
    // The next free code: 1 on an empty table.
    std::optional<long long> nextCode() const;
    SaveResult save(const QString& code, const QString& description) const;
    // Asks first; true when the formula's rows were deleted. Items keep its number.
    bool remove(const QString& code) const;

private:
    GridContent grid(const QString& sql, const QVariantList& params = {},
                     int firstSerial = 1) const;
    std::optional<long long> codeOf(const QString& code) const;
    void report(const QString& description) const;

    Session& session;
};
