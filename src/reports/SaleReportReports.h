#pragma once

#include "printing/ReportDescription.h"
#include "reports/SaleReportRequest.h"

#include <QDate>

// "Report 1" (`rptSale`) and "Report 2" (`rptSaleD`, with each line's retail price and the
// hospital's share) as report descriptions over the lines the request's filter lets through.
// Each value prints under the heading that names it, and the net amount and profit totals are
// those of the very rows printed. The heading says the filter and the reporting day `today`.
class SaleReportReports {
public:
    static ReportDescription first(const SaleReportRequest& request, const QDate& today);
    static ReportDescription second(const SaleReportRequest& request, const QDate& today);

    static QList<ReportColumn> columns(bool withProfit, bool retail);
    // The heading's lines, by label.
    static QList<std::pair<QString, QString>> headingLines(const SaleReportRequest& request,
                                                           const QDate& today);
    // 5 % of the net amount total, two decimals.
    static QString hospitalShare(double netAmountTotal);
};
