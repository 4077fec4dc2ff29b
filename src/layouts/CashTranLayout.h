#pragma once

#include "printing/ReportLayout.h"

// `CashTran`, the cash book's report: the title the window sets (`LbTitle`), the shop's
// heading lines by position, and "Total :" before the totals in and out that its columns
// ("Date", "Details", "Amount In", "Amount Out") give.
class CashTranLayout {
public:
    static ReportLayout make(const QString& title);
};
