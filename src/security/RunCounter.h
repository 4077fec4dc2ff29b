#pragma once

#include <QString>

// How often the password window has been opened, kept in the user's settings (organisation
// "CounterApp", key "Counts/NumTim"). Loading reads it and counts this run in memory; only
// leaving by a click on the exit entry writes it back. The password window's caption shows it.
class RunCounter {
public:
    RunCounter();

    int count() const { return runs; }
    QString caption() const { return captionFor(runs); }
    void save() const;

    static QString captionFor(int count);

private:
    int runs = 0;
};
