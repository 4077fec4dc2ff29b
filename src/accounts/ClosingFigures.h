#pragma once

#include <QDate>
#include <QList>
#include <QString>

class Session;

// What the closing window shows of the open period: the days since the last closing, the
// month's sale and profit, the counts and sums of the shop, and the closed periods to connect
// to. Read in a few statements; the month's row of the year report refreshed first.
struct ClosingFigures {
    struct Period {
        long long number = 0; // the closing's `sno`, the list entry's data
        QDate ended;
        QString text; // the list entry: number + ".      " + "dd - MMM - yyyy"
    };

    int daysSinceLastClosing = 0;
    double sale = 0;   // the month's net sale
    double profit = 0; // the month's profit, as the year report's month row takes it
    long long stock = 0;
    long long customers = 0;
    double assets = 0;
    double liabilities = 0;
    long long invoices = 0;
    QList<Period> closed; // every row of `closing` but the open period's last one

    // Throws SqlError when the data can not be read.
    static ClosingFigures read(const Session& session);
    // The date of the first sale invoice, or an invalid date when there is none.
    static QDate firstInvoiceDate(const Session& session);
    static QString periodText(long long number, const QDate& ended);
};
