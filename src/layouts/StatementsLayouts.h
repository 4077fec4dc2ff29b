#pragma once

#include "printing/ReportColumn.h"
#include "printing/ReportLayout.h"

#include <QList>

// The printouts of the statements window's "&1 Reports" tab, on the statements' frame
// (`StatementFrame`: the title and the shop's heading lines by position). Each call gives a
// fresh layout; the report fills the captions and its columns give the headings, the detail
// and the totals.
//
// - `SaleRep` ("PROFIT SALE REPORT"), `TotSale` ("SALE REPORT") and `PurchRep` ("PURCHASE
//   REPORT") hold the date line `LbDate` and `LbGroup` ("Group :") in the report heading and
//   "TOTAL :" before the totals; `TotSale` adds the note `LbNote` that the over-all discount
//   is not deducted.
// - `rptStockRet` ("Stock Return Report") holds the period line `Label11`; no totals.
// - `rptPerRet` ("PURCHASE RETURN") is `PurchRep`'s page with its own title; its total is the
//   total column's.
class StatementsLayouts {
public:
    static ReportLayout saleRep(const QList<ReportColumn>& columns);
    static ReportLayout totSale(const QList<ReportColumn>& columns);
    static ReportLayout purchRep(const QList<ReportColumn>& columns);
    static ReportLayout stockRet();
    static ReportLayout perRet(const QList<ReportColumn>& columns);

    // Each report's columns, bound by name.
    static QList<ReportColumn> saleRepColumns();
    static QList<ReportColumn> totSaleColumns();
    // `PurchRep` and `rptPerRet` alike.
    static QList<ReportColumn> purchaseColumns();
    static QList<ReportColumn> stockRetColumns();

    static constexpr const char* DateLabel = "LbDate";
    static constexpr const char* GroupLabel = "LbGroup";
    static constexpr const char* PeriodLabel = "Label11";
    static constexpr const char* NoteLabel = "LbNote";
};
