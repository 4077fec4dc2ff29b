#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportLayout.h"

#include <QList>

// The daily report's two printouts on the statements' frame (`StatementFrame`: the title
// `LbTitle`, the shop's heading lines `LbComp`, `LbAdd`, `LbTel`): `rptLP`, the day's invoice
// lines, and `rptLP2`, the items sold over a period. Each has a date line `LbDate` and, under
// the amount column's total, "Grand Total:" on the totals row, "Discount @ 13.50%:"
// (`LbDiscount`) and "Net Amount Payable:" (`LbPayable`), the total again (`LbTotal2`) and
// the workstation (`LbWorkstation`); `rptLP` adds the signature captions. The window sets the
// values; the columns place them under the amount.
class DailyReportLayout {
public:
    static constexpr const char* DailyName = "rptLP";
    static constexpr const char* DurationName = "rptLP2";
    static constexpr const char* DailyTitle = "Subject: LP of Medical Store";
    // `rptLP2`'s title label, which the window replaces by the invoice range.
    static constexpr const char* DurationTitle = "Invoice No: ";
    static constexpr const char* DateLabel = "LbDate";
    static constexpr const char* DiscountLabel = "LbDiscount";
    static constexpr const char* PayableLabel = "LbPayable";
    static constexpr const char* SecondTotalLabel = "LbTotal2";
    static constexpr const char* WorkstationLabel = "LbWorkstation";

    static ReportLayout daily(const QList<ReportColumn>& columns);
    static ReportLayout duration(const QList<ReportColumn>& columns);

    // The columns of each, by the names of their statements' columns; the amount is last.
    static QList<ReportColumn> dailyColumns();
    static QList<ReportColumn> durationColumns();
};
