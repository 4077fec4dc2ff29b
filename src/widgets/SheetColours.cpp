#include "widgets/SheetColours.h"

#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"

namespace {
QColor colourOf(const SettingsStore& settings, const SheetColours::Row& row) {
    // Text that is empty or only spaces counts as empty, so a stored colour is used only when the
    // row has some text.
    const bool empty = settings.text(row.number).trimmed().isEmpty();
    return SheetColours::fromStored(empty ? row.whenEmpty : settings.colour(row.number));
}
} // namespace

QColor SheetColours::fromStored(unsigned value) {
    // Red sits in the lowest byte. For example, 258 = 2 + 256 × 1 gives red 2, green 1, blue 0,
    // and bits above the third byte are ignored.
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

SheetColours SheetColours::read(const Database& db, const Rows& rows) {
    const SettingsStore settings(db);
    SheetColours colours;
    colours.window = colourOf(settings, rows.window);
    colours.sheet = colourOf(settings, rows.sheet);
    colours.text = colourOf(settings, rows.text);
    colours.lines = colourOf(settings, rows.lines);
    return colours;
}

SheetColours::Rows SheetColours::invoiceSheetRows() {
    using namespace SettingsRow;
    // An empty row here falls back to 0, which fromStored turns into black, except the lines row.
    return {{InvoiceFormBackground, 0},
            {InvoiceSheetBackground, 0},
            {InvoiceSheetText, 0},
            {InvoiceSheetLines, 0xFFFFFF}};
}

SheetColours::Rows SheetColours::stockEntryRows() {
    using namespace SettingsRow;
    return {{StockEntryBackground, 0x808000},
            {StockEntrySheetBackground, 0xFF8080},
            {StockEntrySheetText, 0xFFFFFF},
            {StockEntrySheetLines, 0xC0FFC0}};
}

SheetColours::Rows SheetColours::stockCardRows() {
    using namespace SettingsRow;
    // The stock card's fallbacks are taken from the stock entry form's, so changing a default in
    // stockEntryRows changes the card's default too.
    const Rows entry = stockEntryRows();
    return {{StockCardBackground, entry.window.whenEmpty},
            {StockCardSheetBackground, entry.sheet.whenEmpty},
            {StockCardSheetText, entry.text.whenEmpty},
            {StockCardSheetLines, entry.lines.whenEmpty}};
}

SheetColours::Rows SheetColours::invoiceViewRows() {
    using namespace SettingsRow;
    return {{InvoiceViewBackground, 0x808000},
            {InvoiceViewSheetBackground, 0xFF8080},
            {InvoiceViewSheetText, 0xFFFFFF},
            {InvoiceViewSheetLines, 0xC0FFC0}};
}
