/*
 * Describes the short-list report for the report printer. It has a fixed title, five columns, and
 * a statement with no bound values that picks stock items whose Stock is at or below MinQty,
 * ordered by name. The layout is built by StockReportLayouts::shortList from the result's columns.
 */
#include "reports/ShortListReport.h"

#include "layouts/StockReportLayouts.h"

ReportDescription ShortListReport::description() {
    ReportDescription made;
    made.name = Name;
    made.title = [](const ReportParameters&) { return QString(Title); };
    made.columns = {
        ReportColumn::text("ItemCode:", "ItemCode", 1200),
        ReportColumn::text("ItemName:", "ItemName", 3200),
        ReportColumn::money("Trade Price:", "TradePrice", 1300),
        ReportColumn::number("Stock:", "STK", 1000),
        ReportColumn::money("Perchase", "PerPr", 1300),
    };
    made.statement = [](const ReportParameters&) {
        // The aliases here must match the field names given to the columns above (ItemCode,
        // ItemName, TradePrice, STK, PerPr); renaming one side alone breaks the match.
        return ReportStatement{"select Itemcode as ItemCode, itemname as ItemName, TradePrice,"
                               " Stock as STK, perpr as PerPr from stock where Stock<=MinQty"
                               " order by itemname",
                               {}};
    };
    made.layout = [](const Database&, const ReportParameters&, const ReportResult& rows) {
        return StockReportLayouts::shortList(rows.columns);
    };
    return made;
}
