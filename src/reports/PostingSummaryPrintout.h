#pragma once

#include "printing/PageText.h"
#include "reports/InvoiceRangeHeading.h"

#include <QList>

class Database;
class TextPage;

// The "Posting Summary" page printout ("POSTING OF INVOICE & RETURN"): one line per item sold in
// the range and area (code, name, sold, returned and net quantities, each with its bonus after a
// "+" when there is one, gross, discount and net amounts) under a rule, the heads again on every
// new page, and the totals of the three amounts. Its page is the printer's paper.
class PostingSummaryPrintout {
public:
    static constexpr int RuleWidth = 80;
    static constexpr const char* Title = "POSTING OF INVOICE & RETURN";

    struct Row {
        QString code;
        QString name;
        double sold = 0;
        double returned = 0;
        double net = 0;
        double gross = 0;
        double discount = 0;
        double amount = 0;
        double soldBonus = 0;
        double returnedBonus = 0;
        double netBonus = 0;
    };

    static QList<Row> read(const Database& db, const InvoiceRange& range);
    static PageText write(const InvoiceRangeHeading& heading, const QList<Row>& rows,
                          int pageHeightTwips);

private:
    static void columnHeads(TextPage& page);
};
