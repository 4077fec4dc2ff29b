#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportLayout.h"

#include <QList>

// `rptSale` and `rptSaleD`, the sale report's printouts, on the statements' frame: the title,
// the filter's lines `Label10` (dates), `Label11` (invoices), `Label12` (area), `Label13`
// (company), `Label14` (customer), `Label16` (item) and `Label17` (reporting date), and
// "Amount Total :" on the totals' row. `rptSaleD` adds the share line "Hospital Share 5.00 %
// =" with its value `Label25`. The columns' headings, the detail and the totals come from the
// report's columns; the window fills the labels.
class SaleReportLayout {
public:
    static constexpr const char* FirstName = "rptSale";
    static constexpr const char* SecondName = "rptSaleD";
    static constexpr const char* Title = "S A L E   R E P O R T";
    static constexpr const char* DatesLabel = "Label10";
    static constexpr const char* InvoicesLabel = "Label11";
    static constexpr const char* AreaLabel = "Label12";
    static constexpr const char* CompanyLabel = "Label13";
    static constexpr const char* CustomerLabel = "Label14";
    static constexpr const char* ItemLabel = "Label16";
    static constexpr const char* ReportingDateLabel = "Label17";
    static constexpr const char* AmountTotalCaption = "LbAmountTotal";
    static constexpr const char* ShareCaption = "Label24";
    static constexpr const char* ShareLabel = "Label25";

    static ReportLayout first(const QList<ReportColumn>& columns);
    static ReportLayout second(const QList<ReportColumn>& columns);

private:
    static ReportLayout make(const QString& name, const QList<ReportColumn>& columns);
};
