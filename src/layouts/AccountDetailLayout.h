#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportLayout.h"
#include "printing/ReportResult.h"

#include <QList>

// The two account statements, `AccDetail` (a customer's account lines) and `PartyDetail` (a
// party's), as designed: the same page but for the title and the third column's heading. Each
// call gives a fresh layout; the window that opens one fills its captions at run time.
//
// On the statements' frame (`StatementFrame`: the title `LbTitle` and the heading lines by
// position), the report heading's caption lines hold the name line `LbName`, the period line
// `LbPeriod` and the opening balance `LbOpening`; the report footer holds the closing balance
// `LbClosing`. The detail takes its statement's columns in order: date, detail, the invoice's
// or card's total, credit, balance, debit.
class AccountDetailLayout {
public:
    static ReportLayout accDetail();
    static ReportLayout partyDetail();

    // The columns of each, bound by position.
    static QList<ReportColumn> accDetailColumns();
    static QList<ReportColumn> partyDetailColumns();

    // The balance column's position in both.
    static constexpr int BalanceColumn = 4;
    // The footer's figure: the last row's balance, or `opening` when there are no rows.
    static double closingBalance(const ReportResult& rows, double opening = 0);
};
