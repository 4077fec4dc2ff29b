#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportLayout.h"

#include <QList>

// The stock lists of the "&Report" menu: each a title over the page, the column headings,
// detail and totals that its report's columns give, and its own footer captions. The counts
// of items are totals of the item code column, so they count the very rows printed.
class StockReportLayouts {
public:
    static constexpr const char* PageLabel = "LbPage";
    static constexpr const char* ItemCountLabel = "LbItems";
    static constexpr const char* ItemCount = "TotItems";

    // `StockRep`, "Stock Details": the sum of `Amount`; " Page No:".
    static ReportLayout stockRep(const QList<ReportColumn>& columns);
    // `StockThermal`, "Stock Details" on the 80 mm roll: the sum of `Amount`; "Page:  %p/%P".
    static ReportLayout stockThermal(const QList<ReportColumn>& columns);
    // `TotStk`, "TOTAL STOCK DETAILS": "Total Items:" with the count, the sum of `Amount`.
    static ReportLayout totalStock(const QList<ReportColumn>& columns);
    // `CompStock`, "COMPANY WISE STOCK": the company line `Label12` in the page heading,
    // "Total Items:" with the count of `Itemcode`, the sum of `Total`; " Page No:".
    static ReportLayout companyStock(const QList<ReportColumn>& columns);
    static constexpr const char* CompanyLabel = "Label12";
    // `RPTYester`, "STOCK LIST BEFORE TODAY": the footer's first control "TOTAL ITEMS :",
    // which the report fills with the count; " Page No:".
    static ReportLayout stockBeforeToday(const QList<ReportColumn>& columns);
    static constexpr const char* YesterdayCountLabel = "LbTotalItems";
    // `SLTStock`, "Short Listed Items": " Page No:".
    static ReportLayout shortList(const QList<ReportColumn>& columns);
    // `ComR`, "Company List": "Total :" with the sum of `Items` and "Companies:" with the
    // count of `Name`.
    static ReportLayout companyList(const QList<ReportColumn>& columns);
    static constexpr const char* CompanyCount = "TotCompanies";
    // `StkSmry`, "STOCK SUMMARY REPORT": three pairs "Item Name" / "Stock" side by side;
    // "Page No:" and "Total Pages".
    static ReportLayout stockSummary(const QList<ReportColumn>& columns);
};
