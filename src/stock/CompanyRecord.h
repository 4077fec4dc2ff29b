#pragma once

#include <QString>

// A company of `Company`: its number as stored and its name.
struct CompanyRecord {
    QString code;
    QString name;

    // The row of the company list.
    QString listText() const { return code + "    \t" + name; }
};
