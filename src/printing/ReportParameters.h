#pragma once

#include "printing/ReportPeriod.h"

#include <QVariant>

// What a report was asked for: a period, a code (an account, an item, a bank, a company)
// with its name as shown, and which of the report's choices (the kinds of a cash report).
struct ReportParameters {
    ReportPeriod period;
    QVariant code;
    QString codeName;
    int choice = 0;
};
