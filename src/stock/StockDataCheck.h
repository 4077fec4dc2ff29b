#pragma once

#include "books/RowRepair.h"

#include <QDate>
#include <QList>
#include <QStringList>

class Session;

// The stock entry form's data check: the stock and party tables' empty values filled with
// defaults, over-long names cut, prices rounded to two decimals, and every tracked item
// recounted in packs and loose units through the same StockRecount as the invoice side's
// data check. Each table's rules are one set-based statement (RowRepair); a table or a column
// that cannot be written is skipped and the pass goes on, an item whose recount fails keeps
// its mark for the next check. The parties' payables are left as their entries make them.
// The session's progress bar counts the rows of each table as it is done.
class StockDataCheck {
public:
    explicit StockDataCheck(Session& session);

    // The pass; nothing in old-data mode. The number of items recounted.
    long long run() const;
    // "Data checking complete", titled "Data Check".
    void announceComplete() const;

    // The six tables in the order they are processed.
    static QStringList tables();
    static QList<RowRepair::TableRules> rules(const QDate& today);

private:
    Session& session;
};
