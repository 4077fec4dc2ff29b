#pragma once

#include <QString>

// One person of the telephone directory (a `TPD` row).
struct PhoneEntry {
    QString name;
    QString address;
    QString mobile;
    QString residence;
    QString office;

    bool operator==(const PhoneEntry&) const = default;
};
