/*
 * Wraps a Database handle for the numbered `info` rows. number(), integer() and colour() all
 * derive from text() through toNumber(), and flag() compares text() directly. Writes update an
 * existing row and never insert one.
 */
#include "data/SettingsStore.h"

#include "base/Rounding.h"
#include "data/Database.h"
#include "data/RecordAccess.h"
#include "data/SqlError.h"

#include <cmath>

SettingsStore::SettingsStore(const Database& db) : database(db) {}

QString SettingsStore::text(int nbr) const {
    return RecordAccess::lookupField(database, "info", "valu", "nbr=?", {nbr}).toString();
}

QString SettingsStore::secondText(int nbr) const {
    return RecordAccess::lookupField(database, "info", "Valu2", "nbr=?", {nbr}).toString();
}

double SettingsStore::toNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // A text that fails to parse, or parses to infinity or NaN, reads as 0. For example, "  7.5 "
    // gives 7.5 and "x" gives 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

double SettingsStore::number(int nbr) const {
    return toNumber(text(nbr));
}

int SettingsStore::integer(int nbr) const {
    const double value = Rounding::rounded(number(nbr));
    // After rounding, a value outside int's range reads as 0 instead of overflowing the cast.
    if (value > 2147483647.0 || value < -2147483648.0)
        return 0;
    return static_cast<int>(value);
}

bool SettingsStore::flag(int nbr, const QString& onText) const {
    return text(nbr) == onText;
}

unsigned SettingsStore::colour(int nbr) const {
    const double value = number(nbr);
    // Outside 0..16777215 (255 + 256 * 255 + 65536 * 255) a colour reads as 0.
    if (value < 0 || value > 16777215.0)
        return 0;
    return static_cast<unsigned>(value);
}

bool SettingsStore::exists(int nbr) const {
    // Counts the rows with this nbr; any count above zero means the row is present.
    return RecordAccess::lookupField(database, "info", "count(*)", "nbr=?", {nbr}).toInt() > 0;
}

void SettingsStore::write(int nbr, const QVariant& value) const {
    // Stores the value's text form. An nbr with no row changes nothing.
    database.run("update info set valu=? where nbr=?", {value.toString(), nbr});
}

void SettingsStore::writeSecondText(int nbr, const QString& value) const {
    database.run("update info set Valu2=? where nbr=?", {value, nbr});
}

unsigned SettingsStore::colourValue(int red, int green, int blue) {
    // For example, red 10, green 20 and blue 30 give 10 + 5120 + 1966080 = 1971210.
    return static_cast<unsigned>(red) + 256u * static_cast<unsigned>(green) +
           65536u * static_cast<unsigned>(blue);
}
