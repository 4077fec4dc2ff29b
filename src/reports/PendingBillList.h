#pragma once

#include "printing/ReportPeriod.h"
#include "reports/PendingBillRow.h"

#include <QList>
#include <QStringList>
#include <optional>

class Database;

// The statements window's " &2 Pending Bills" tab: the sale invoices of a duration that are
// not fully paid ("Pendi&ng Bills"), or all of them ("All &Bills"), in number order, read
// through the invoices' date index. A bill is pending while what was received is less than its
// total, to the cent.
class PendingBillList {
public:
    enum class Range { Pending, All };

    static QStringList headings();
    // Column widths in twips, and the columns that hold amounts (right-aligned) and the
    // centred ones.
    static QList<int> widths();
    static QList<int> amountColumns();
    static QList<int> centredColumns();

    // Errors pass to the caller as SqlError.
    static QList<PendingBillRow> read(const Database& db, Range range, const ReportPeriod& period);
    // The row's texts as the grid shows them.
    static QStringList texts(const PendingBillRow& row);
    // What "&Load Record" hands over: nothing for a bill already received in full.
    static std::optional<PendingBill> loadable(const PendingBillRow& row);
};
