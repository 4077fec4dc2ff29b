#pragma once

#include "printing/ReportLayout.h"

// `BStatement`, one bank's statement: the title "BANK STATEMENT" and the shop's heading lines
// by position (the statement frame), the bank `LbBank` and the period `LbDates` on the caption
// lines, and the current balance `LbBalance` in the report footer. The column headings and the
// detail come from the report's columns; the window fills the labels at run time.
class BankStatementLayout {
public:
    static constexpr const char* Name = "BStatement";
    static constexpr const char* Title = "BANK STATEMENT";
    static constexpr const char* BankLabel = "LbBank";
    static constexpr const char* DatesLabel = "LbDates";
    static constexpr const char* BalanceLabel = "LbBalance";

    static ReportLayout make();
};
