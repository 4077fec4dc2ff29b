#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportLayout.h"

#include <QList>

// The account lists of the "&Report" menu: the amounts payable to parties, the customers by
// area and the closed periods; the column headings, detail and totals come from their
// reports' columns.
class AccountListLayouts {
public:
    // `RPTPay`, "AMOUNT PAYABLE": "TOTAL" on the totals' row, then `LbNumber` ("Number =",
    // which the report fills with the count of parties).
    static ReportLayout partyAccounts(const QList<ReportColumn>& columns);
    static constexpr const char* NumberLabel = "LbNumber";
    // `CustTerr`, "AREA WISE CUSTOMER DETAILS": one group per city ("City :" and the city),
    // each closed by "City Total:" with the sum of `Balance` and "Customers:" with the count of
    // `AccNo`; the report closed by "Grant Total :" and "Cutomers:" with the count.
    static ReportLayout areaCustomers(const QList<ReportColumn>& columns);
    static constexpr const char* CityColumn = "City";
    static constexpr const char* BalanceColumn = "Balance";
    static constexpr const char* AccountColumn = "AccNo";
    // `RptClose`, "CLOSING REPORTS": one row per closed period.
    static ReportLayout closings(const QList<ReportColumn>& columns);
};
