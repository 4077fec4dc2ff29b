#pragma once

#include "reports/SalesmanListEntry.h"

#include <QDate>
#include <QString>
#include <optional>

// The "Sale Record" frame as it stands when "Show &Report" is pressed: the salesman's number
// as typed, and each filter's tick with its boxes (an empty list gives no entry).
struct SalesmanSaleTyped {
    QString salesman;
    bool byDate = false;
    QDate dateFrom;
    QDate dateTo;
    bool byInvoice = false;
    QString invoiceFrom;
    QString invoiceTo;
    bool byArea = false;
    std::optional<SalesmanListEntry> area;
    bool byCompany = false;
    std::optional<SalesmanListEntry> company;
    bool byGroup = false;
    QString groupFrom;
    QString groupTo;
};
