#pragma once

#include "printing/ReportDescription.h"

#include <QDate>

// What is on hand and expires soon: every batch holding units whose expiry falls before the
// first of the month `months` ahead (expired ones too), earliest first, with its value at the
// item's cost and the party whose latest card brought the batch in, so it can go back to it.
// The months are the parameters' choice, the limit their period's end; reading writes nothing.
class NearExpiryReport {
public:
    static constexpr int DefaultMonths = 3;

    static ReportParameters within(const QDate& today, int months);
    static QString limitText(const ReportParameters& parameters);
    static ReportStatement statement(const ReportParameters& parameters);
    static ReportDescription description();
};
