#pragma once

#include <QDate>
#include <QString>

class Database;
struct ItemRecord;

// The "Stock and Prices" panel for the item of the cursor row: units in stock, unit cost,
// pack, retail, location and a batch that expires within three months.
struct ItemInformation {
    // Which column gives the expiry date: the date itself when an item is put on a row,
    // the stored month text when the cursor moves to a line.
    enum class ExpirySource { DateColumn, TextColumn };

    bool known = false;
    long long unitsInStock = 0;
    bool outOfStock = false; // whole packs at 0 or below: the stock line shows red
    double unitCost = 0;
    double unitRetail = 0;
    QString costCaption = "Cost Price :";
    QString unitsText = "Units :";
    QString location;
    QString expiryWarning; // empty: no batch expires soon, the line is hidden

    QString stockText() const;
    QString costText() const;
    QString retailCaption() const { return "Retail   :"; }
    QString retailText() const;

    static ItemInformation of(const Database& db, const ItemRecord& item, const QDate& today,
                              ExpirySource source);
    static QString expiryWarningOf(const Database& db, const QString& code, const QDate& today,
                                   ExpirySource source);
};
