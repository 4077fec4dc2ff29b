#include "widgets/SheetColours.h"

#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"

QColor SheetColours::fromStored(unsigned value) {
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

SheetColours SheetColours::read(const Database& db) {
    using namespace SettingsRow;
    const SettingsStore settings(db);
    SheetColours colours;
    colours.window = fromStored(settings.colour(InvoiceFormBackground));
    colours.sheet = fromStored(settings.colour(InvoiceSheetBackground));
    colours.text = fromStored(settings.colour(InvoiceSheetText));
    const bool noLineColour = settings.text(InvoiceSheetLines).trimmed().isEmpty();
    colours.lines =
        noLineColour ? QColor(Qt::white) : fromStored(settings.colour(InvoiceSheetLines));
    return colours;
}
