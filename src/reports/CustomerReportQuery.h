#pragma once

#include "printing/ReportDescription.h"
#include "reports/SaleReportEntry.h"

#include <optional>

class Database;

// The customer report's list without a screen: the customers of one area or of all, those
// owing (balance above 0), those not owing (0 or below) or all, by name or by account number;
// the printed `CustRep` with their count and balance total from the very rows printed.
class CustomerReportQuery {
public:
    static constexpr const char* AllAreas = "-1     All Areas";

    enum class Order { ByName, ByCode };
    enum class Balances { All, Positive, Negative };

    struct Choice {
        std::optional<SaleReportEntry> area; // none: all areas
        Order order = Order::ByName;
        Balances balances = Balances::All;
    };

    // The areas by name, each with its own code. Errors pass to the caller as SqlError.
    static QList<SaleReportEntry> areas(const Database& db);
    static ReportStatement statement(const Choice& choice);
    // The page heading's line: the area, then the balances chosen.
    static QString choiceLine(const Choice& choice);
    static QString countLine(long long customers);
    static ReportDescription report(const Choice& choice);
};
