#pragma once

#include <QString>

// A customer in the open balance list of a day: owing more than 5, no purchase that day.
struct OpenBalance {
    long long account = 0;
    QString name;
    QString address;
    double balance = 0;
};
