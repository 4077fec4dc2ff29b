#pragma once

#include <QString>

// An entry of the order list's company list: the code the item grid filters on, kept apart
// from the text shown ("0007        GSK"), so a code of any length is read whole.
struct OrderListCompany {
    long long code = 0;
    QString entry;
};
