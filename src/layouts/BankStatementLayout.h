#pragma once

#include "printing/ReportLayout.h"

// The bank statement layout `BStatement` as designed: the title "BANK STATEMENT" first in the
// report heading ("Section4"), then the three heading lines that `setReportHeadingsByPosition`
// fills, the bank label `LbBank` and the date range label `LbDates`; the report footer
// ("Section5") holds the current balance `LbBalance`. The column headings and the detail are
// generated from the report's columns; the window fills the labels at run time.
class BankStatementLayout {
public:
    static constexpr const char* Name = "BStatement";
    static constexpr const char* Title = "BANK STATEMENT";
    static constexpr const char* BankLabel = "LbBank";
    static constexpr const char* DatesLabel = "LbDates";
    static constexpr const char* BalanceLabel = "LbBalance";

    static ReportLayout make();
};
