#pragma once

#include "printing/PageText.h"
#include "stock/NumberIssuePeriod.h"
#include "stock/NumberIssueRow.h"

#include <QList>
#include <QString>

// The numbers list on the system printer: the doctor, the day or period, one line per number
// (date, number, name, amount) between rules of "=", and the total. One page, as high as its
// rows need: 240 twips a row and 4800 for the rest.
class NumberIssuePrintout {
public:
    static constexpr const char* Font = "Courier New";
    static constexpr int FontSize = 10;
    static constexpr int LineTwips = 240;
    static constexpr int RuleWidth = 42;
    static constexpr int NumberColumn = 15;
    static constexpr int NameColumn = 22;
    static constexpr int AmountEnd = 58;

    static PageText page(const QString& doctorEntry, const NumberIssuePeriod& period,
                         const QList<NumberIssueRow>& rows, double sum);
    // " DD - MM - YYYY ".
    static QString spacedDate(const QDate& date);
};
