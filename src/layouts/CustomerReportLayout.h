#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportLayout.h"

#include <QList>

// `CustRep`, the customer list, on the statements' frame: the title, the choice line `Label9`
// at the top of the page heading over the columns' headings, and the count of customers
// (`LbCustomers`) under the balance total. The columns' headings, the detail and the total come
// from the report's columns.
class CustomerReportLayout {
public:
    static constexpr const char* Name = "CustRep";
    static constexpr const char* Title = "Customer Details";
    static constexpr const char* ChoiceLabel = "Label9";
    static constexpr const char* CountLabel = "LbCustomers";

    static ReportLayout make(const QList<ReportColumn>& columns);
};
