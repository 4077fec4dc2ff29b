#pragma once

#include <QString>

// A doctor of the number issue: the number his issued numbers carry (`DSNo`) kept apart from
// the text shown ("12  DR. AHMED"), so doctor 100 is never read as doctor 10.
struct DoctorEntry {
    long long number = 0;
    QString name;

    // The number, two spaces, the name in capitals.
    QString entry() const { return QString::number(number) + "  " + name.toUpper(); }
};
