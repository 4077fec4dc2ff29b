#pragma once

#include "data/Database.h"
#include "invoicing/ItemRecord.h"

#include <QList>
#include <optional>

// The statements of the sheet that read and write items in `stock`. Typed texts travel
// as bound values, so codes and names with an apostrophe are found like any other.
class ItemLookup {
public:
    explicit ItemLookup(const Database& db) : database(db) {}

    // How many items a lookup reads at a time: a short prefix matches thousands, and the
    // list shows eight.
    static constexpr int PageRows = 100;

    // Items whose name begins with `typed` (letter case aside) or whose code is `typed`,
    // by name, with their company's name, `PageRows` of them from `offset`; empty when the
    // statement fails.
    QList<ItemRecord> find(const QString& typed, int offset = 0) const;
    static QString findStatement();

    // The item of `code` when exactly one row carries it.
    std::optional<ItemRecord> byCode(const QString& code) const;
    // The first row of `code`.
    std::optional<ItemRecord> firstByCode(const QString& code) const;
    // Items of a formula, by name.
    QList<ItemRecord> ofFormula(int number) const;

    // Pack prices written from the lookup list. Throw SqlError.
    void storePackCost(const QString& code, double packCost) const;
    void storePackPrice(const QString& code, double packPrice) const;

private:
    QList<ItemRecord> records(const QString& sql, const QVariantList& params,
                              bool withCompany) const;

    Database database;
};
