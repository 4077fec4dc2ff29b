#pragma once

#include "printing/ReportDescription.h"

#include <QDate>
#include <QString>
#include <optional>

// What the sale report window's ticked boxes ask for: each set part narrows the invoice lines
// (an unset part lets every line through). Numbers chosen from lists are the entries' own
// codes, never read back from their texts.
struct SaleReportFilter {
    struct Dates {
        QDate from;
        QDate to;
    };
    struct Invoices {
        long long from = 0;
        long long to = 0;
    };

    std::optional<Dates> dates;
    std::optional<Invoices> invoices;
    std::optional<long long> company;
    std::optional<long long> area;
    std::optional<long long> customer;
    std::optional<QString> itemCode;

    // The conditions, each " and ...", in the order the boxes add them (dates, invoices,
    // company, area, customer, item), with their values bound. The dates bound the rows by
    // day, both ends included, a date stored with a time still on its day.
    ReportStatement condition() const;
};
