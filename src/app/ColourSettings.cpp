/*
 * Holds the fixed list of colour items behind the colour menu and writes a chosen colour into the
 * settings row. Each item ties a submenu title and caption to one settings row and to the window
 * that row recolours. ColourMenu reads the list to build its actions and calls store when a colour
 * is picked.
 */
#include "app/ColourSettings.h"

#include "base/Session.h"
#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"

const QList<ColourSettings::Item>& ColourSettings::items() {
    using W = WindowId;
    using namespace SettingsRow;
    // Built once on first call and shared afterwards. The order is the menu order, and items of
    // one window are kept together because ColourMenu groups only neighbouring items into a
    // submenu.
    static const QList<Item> list{
        {"Invoice &Form Colour", "&New Form  Background", InvoiceFormBackground, W::InvoiceSheet},
        {"Invoice &Form Colour", "Invoice Sheet Background", InvoiceSheetBackground,
         W::InvoiceSheet},
        {"Invoice &Form Colour", "Invoice Sheet Text color", InvoiceSheetText, W::InvoiceSheet},
        {"Invoice &Form Colour", "Invoice Sheet Line Color", InvoiceSheetLines, W::InvoiceSheet},
        {"Stock &Addition Form", "Main Background", StockEntryBackground, W::StockEntry},
        {"Stock &Addition Form", "Entry Sheet  Background", StockEntrySheetBackground,
         W::StockEntry},
        {"Stock &Addition Form", "Sheet Text Color", StockEntrySheetText, W::StockEntry},
        {"Stock &Addition Form", "Line Color", StockEntrySheetLines, W::StockEntry},
        {"Invoice &View", "Background", InvoiceViewBackground, W::InvoiceView},
        {"Invoice &View", "Sheet  Backgound", InvoiceViewSheetBackground, W::InvoiceView},
        {"Invoice &View", "Sheet Text Color", InvoiceViewSheetText, W::InvoiceView},
        {"Invoice &View", "Line Color", InvoiceViewSheetLines, W::InvoiceView},
        {"Stock &Card", "Background", StockCardBackground, W::StockCard},
        {"Stock &Card", "Sheet Background", StockCardSheetBackground, W::StockCard},
        {"Stock &Card", "Sheet Text Color", StockCardSheetText, W::StockCard},
        {"Stock &Card", "Line Color", StockCardSheetLines, W::StockCard},
    };
    return list;
}

bool ColourSettings::store(Session& session, int row, int red, int green, int blue) {
    const unsigned value = SettingsStore::colourValue(red, green, blue);
    // colourValue packs the three parts; a packed value of 0 writes nothing and returns false, so
    // ColourMenu emits no change signal for it.
    if (value == 0)
        return false;
    // A fresh Database and SettingsStore are made for each write, from the session passed in.
    SettingsStore(Database(session)).write(row, value);
    return true;
}
