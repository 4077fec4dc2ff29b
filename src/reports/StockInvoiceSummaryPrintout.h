#pragma once

#include "printing/PageText.h"
#include "reports/InvoiceRangeHeading.h"

#include <QList>

class Database;
class TextPage;

// The "Stock Invoice Summary" page printout: the items sold in the range and area company by
// company (a company's number and name between short rules, its items with price, quantity,
// quantity with bonus, gross, discount and net value, then the company's totals) and the grand
// totals, the heads again on every new page. Its page is the printer's paper.
class StockInvoiceSummaryPrintout {
public:
    static constexpr int RuleWidth = 80;
    static constexpr int CompanyRuleWidth = 31;

    struct Row {
        long long company = 0;
        QString companyName;
        QString code;
        QString name;
        double price = 0;
        double quantity = 0;
        double totalQuantity = 0; // with the bonus
        double gross = 0;
        double net = 0;
    };

    static QList<Row> read(const Database& db, const InvoiceRange& range);
    static PageText write(const InvoiceRangeHeading& heading, const QList<Row>& rows,
                          int pageHeightTwips);

private:
    static void columnHeads(TextPage& page);
};
