#pragma once

#include "printing/ReportDescription.h"
#include "reports/SalesmanFilters.h"

#include <QList>
#include <utility>

// The salesman sale report (`rptSaleMan`): the items one salesman sold, one row per item code
// and name as sold, read by one statement with every value bound. Each line of his invoices
// counts once, two equal lines of one invoice included: QS is the quantity sold, Total the
// quantity and bonus handed over, Net the quantity at trade price. An invoice's over-all
// discount belongs to the invoice, not to its items, and is in no column. The customer's
// area and the item's company and group are read only for the filters that ask for them, so
// with no filter every line of the salesman's invoices counts.
class SalesmanReport {
public:
    static ReportStatement statement(const SalesmanFilters& filters);
    // The report window's description: the rows above, the footer's net total `Label14` the
    // total of their Net column, the heading's filter lines from `captions`.
    static ReportDescription description(const SalesmanFilters& filters);
    // The heading labels and their texts: the salesman always, each filter that is set.
    static QList<std::pair<QString, QString>> captions(const SalesmanFilters& filters);
};
