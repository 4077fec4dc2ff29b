#include "app/ColourSettings.h"

#include "base/Session.h"
#include "data/Database.h"
#include "data/SettingsStore.h"

const QList<ColourSettings::Item>& ColourSettings::items() {
    using W = WindowId;
    static const QList<Item> list{
        {"Invoice &Form Colour", "&New Form  Background", 11, W::InvoiceSheet},
        {"Invoice &Form Colour", "Invoice Sheet Background", 18, W::InvoiceSheet},
        {"Invoice &Form Colour", "Invoice Sheet Text color", 19, W::InvoiceSheet},
        {"Invoice &Form Colour", "Invoice Sheet Line Color", 20, W::InvoiceSheet},
        {"Stock &Addition Form", "Main Background", 21, W::StockEntry},
        {"Stock &Addition Form", "Entry Sheet  Background", 22, W::StockEntry},
        {"Stock &Addition Form", "Sheet Text Color", 23, W::StockEntry},
        {"Stock &Addition Form", "Line Color", 24, W::StockEntry},
        {"Invoice &View", "Background", 25, W::InvoiceView},
        {"Invoice &View", "Sheet  Backgound", 26, W::InvoiceView},
        {"Invoice &View", "Sheet Text Color", 27, W::InvoiceView},
        {"Invoice &View", "Line Color", 28, W::InvoiceView},
        {"Stock &Card", "Background", 29, W::StockCard},
        {"Stock &Card", "Sheet Background", 30, W::StockCard},
        {"Stock &Card", "Sheet Text Color", 31, W::StockCard},
        {"Stock &Card", "Line Color", 32, W::StockCard},
    };
    return list;
}

bool ColourSettings::store(Session& session, int row, int red, int green, int blue) {
    const unsigned value = SettingsStore::colourValue(red, green, blue);
    if (value == 0)
        return false;
    SettingsStore(Database(session)).write(row, value);
    return true;
}
