#pragma once

#include <QString>
#include <optional>

class QSqlQuery;

// The fields of a `stock` row that the sheet reads, with the unit values it derives.
// Stock is whole packs (`Stock`) and loose units (`strp`), `UNT` units to a pack.
struct ItemRecord {
    QString code;
    QString name;
    double packPrice = 0;                // stp
    int storedUnits = 0;                 // UNT as stored, 0 when empty
    QString storedUnitsText;             // UNT as the panel shows it
    std::optional<double> packTax;       // stax, empty when never set
    long long packs = 0;                 // Stock
    long long looseUnits = 0;            // strp
    double packCost = 0;                 // perpr
    QString pack;                        // pack description
    double packRetail = 0;               // Retail
    QString location;                    // Loc
    std::optional<double> fixedDiscount; // Fdisc, empty when never set
    int company = 0;                     // cmp
    QString companyName;

    // An empty or zero `UNT` counts as one unit to a pack.
    int units() const { return storedUnits > 0 ? storedUnits : 1; }
    long long unitsInStock() const { return packs * units() + looseUnits; }
    double unitPrice() const { return packPrice / units(); }
    double unitTax() const { return packTax.value_or(0) / units(); }
    double unitCost() const { return packCost / units(); }
    double unitRetail() const { return packRetail / units(); }

    // The columns `fromRow` reads, in order; a join adds the company's name after them.
    static QString columns();
    static ItemRecord fromRow(const QSqlQuery& row, bool withCompany);
};
