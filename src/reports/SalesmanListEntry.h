#pragma once

#include <QString>

// An entry of the area or company list of the salesman report: the code the report filters on,
// kept apart from the text shown ("12      NORTH"), so a code of any length is read whole.
struct SalesmanListEntry {
    long long code = 0;
    QString text;
};
