#pragma once

#include "reports/SaleReportFilter.h"

#include <QDate>
#include <QString>

// A sale report as the window asks for it: the filter, the entries chosen as the lists show
// them (for the printed heading), the item's name, and whether profits are shown.
struct SaleReportRequest {
    SaleReportFilter filter;
    QString areaEntry;
    QString companyEntry;
    QString customerEntry;
    QString itemName;
    bool withProfit = true;
};
