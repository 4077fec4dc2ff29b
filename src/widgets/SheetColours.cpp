#include "widgets/SheetColours.h"

#include "data/Database.h"
#include "data/SettingsStore.h"

QColor SheetColours::fromStored(unsigned value) {
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

SheetColours SheetColours::read(const Database& db) {
    const SettingsStore settings(db);
    SheetColours colours;
    colours.window = fromStored(settings.colour(11));
    colours.sheet = fromStored(settings.colour(18));
    colours.text = fromStored(settings.colour(19));
    const bool noLineColour = settings.text(20).trimmed().isEmpty();
    colours.lines = noLineColour ? QColor(Qt::white) : fromStored(settings.colour(20));
    return colours;
}
