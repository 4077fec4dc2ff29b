#pragma once

#include "printing/ReportPeriod.h"
#include "reports/SalesmanListEntry.h"

#include <QString>
#include <optional>

// What one salesman's sale report covers: his invoices, narrowed by each filter that is set
// (the frames ticked in the window); with none, every invoice he wrote.
struct SalesmanFilters {
    struct Numbers {
        long long from = 0;
        long long to = 0;
    };
    struct Letters {
        QString from;
        QString to;
    };

    long long salesman = 0;
    QString salesmanName;
    std::optional<ReportPeriod> dates;        // invoice dates, both ends included
    std::optional<Numbers> invoices;          // invoice numbers, both ends included
    std::optional<SalesmanListEntry> area;    // the customer's area (`customer`.`Terr`)
    std::optional<SalesmanListEntry> company; // the item's company (`stock`.`cmp`)
    std::optional<Letters> groups;            // the item's group letter (`stock`.`Grop`)
};
