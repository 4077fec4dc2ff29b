#pragma once

#include <QString>
#include <QVariant>

#include "data/Database.h"

// Typed reads and writes of the numbered settings rows in `info`, named in SettingsRow. A
// missing row reads as empty: flags off, numbers 0, texts empty. A non-numeric text reads
// as 0.
class SettingsStore {
public:
    explicit SettingsStore(const Database& db);

    QString text(int nbr) const;
    QString secondText(int nbr) const; // `Valu2`
    double number(int nbr) const;
    int integer(int nbr) const; // halves to even, as the stored counters expect
    // On only when the value equals its "on" text exactly.
    bool flag(int nbr, const QString& onText = "1") const;
    // Colours are stored as red + 256 * green + 65536 * blue.
    unsigned colour(int nbr) const;
    bool exists(int nbr) const;

    void write(int nbr, const QVariant& value) const;
    void writeSecondText(int nbr, const QString& value) const;

    static double toNumber(const QString& text);
    static unsigned colourValue(int red, int green, int blue);

private:
    Database database;
};
