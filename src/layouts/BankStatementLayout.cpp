/*
 * Builds the bank statement layout on the statement frame with two caption lines, the bank name at
 * index 0 and the period at index 1, and a current-balance footer.
 */
#include "layouts/BankStatementLayout.h"

#include "layouts/StatementFrame.h"

ReportLayout BankStatementLayout::make() {
    ReportLayout layout = StatementFrame::make(Name, Title, 2);
    StatementFrame::caption(layout, 0, BankLabel, "Bank Name : ");
    StatementFrame::caption(layout, 1, DatesLabel, "Report Starting Date :       Ending Date : ");
    StatementFrame::footer(layout, BalanceLabel, "CURRENT BALANCE : ");
    return layout;
}
