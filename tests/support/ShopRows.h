#pragma once

#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"

#include <QList>
#include <QVariantList>

// Rows a test shop starts with.
namespace ShopRows {

// One statement run for each row of values.
inline void insert(const Database& db, const QString& sql, const QList<QVariantList>& rows) {
    for (const QVariantList& row : rows)
        db.run(sql, row);
}

// The shop's three heading lines, as the printed reports show them.
inline void writeHeadings(const Database& db) {
    SettingsStore settings(db);
    settings.write(SettingsRow::CompanyName, "CITY PHARMACY");
    settings.write(SettingsRow::ShopAddress, "12 MALL ROAD");
    settings.write(SettingsRow::ShopTelephone, "042-111");
}

} // namespace ShopRows
