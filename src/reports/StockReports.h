#pragma once

#include "printing/ReportDescription.h"

class Session;

// The stock lists of the "&Report" menu without a screen: one company's stock, the stock
// amounts (`StockRep`, or `StockThermal` for the small-fonts thermal style under direct
// printing), the total stock, the stock as it stood before today and the list of companies
// with their items. They read only; an empty or 0 `UNT` counts as one unit to a pack.
class StockReports {
public:
    // The value at cost of an item's packs and loose units ("perpr" per pack).
    static QString amountSql();

    // "Company &Wise Report": the company picked (the first company, code 1, at first).
    static ReportDescription companyStock();
    static QString companyLine(const QVariant& code, const QString& name);
    static ReportDescription stockAmount(bool thermal);
    // The thermal layout serves the "Small  Fonts Thermal Printer" style (settings row 37 = 5)
    // while invoices print directly; otherwise `StockRep`.
    static bool thermalStockAmount(Session& session);
    static ReportDescription totalStock();
    static ReportDescription stockBeforeToday();
    static QString itemCountLine(long long items);
    static ReportDescription companyList();

    static constexpr int ThermalPrintStyle = 5;
};
