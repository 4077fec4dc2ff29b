#pragma once

#include "printing/ReportDescription.h"

// The account lists of the "&Report" menu without a screen: the amounts payable to parties
// (`RPTPay`), the customers by city (`CustTerr`) and the closed periods that saw a sale
// (`RptClose`). They read only.
class AccountListReports {
public:
    static ReportDescription partyAccounts();
    static QString partyCountLine(long long parties);
    static ReportDescription areaCustomers();
    static ReportDescription closings();
};
