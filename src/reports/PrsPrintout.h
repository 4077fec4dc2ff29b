#pragma once

#include "printing/PageText.h"
#include "reports/InvoiceRangeHeading.h"

#include <QList>

class Database;
class TextPage;

// The "P R S" page printout: one line per invoice of the range and area (number, customer,
// account, area, gross, discount, net) under a rule, the heads again on every new page with
// its number, and the totals of the lines printed. Its page is as high as the settings row of
// the printed line height says, times 68 twips.
class PrsPrintout {
public:
    static constexpr int RuleWidth = 77;

    struct Row {
        long long invoice = 0;
        QString name;
        QString account;
        QString area;
        double gross = 0;
        double discount = 0;
        double net = 0;
    };

    static QList<Row> read(const Database& db, const InvoiceRange& range);
    static PageText write(const InvoiceRangeHeading& heading, const QList<Row>& rows,
                          int pageHeightTwips);
    // The page height the settings row gives; the printer's paper when the row holds no
    // number above 0.
    static int pageHeight(const Database& db);

private:
    static void columnHeads(TextPage& page);
};
