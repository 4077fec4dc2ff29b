#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>

// Cash in hand (`CashinHand`): every movement with its kind and a running balance.
// Kinds: 0 opening balance or correction, 1 cash sale, 2 paid back for a sale return,
// 3 paid out on an account or purchase, 4 received on an account, 5 received for a
// purchase return, 6 expense.
class CashBook {
public:
    explicit CashBook(const Database& db) : database(db) {}

    // Appends one movement, its amounts as given, with its balance carried from the row
    // before it. Only a movement of nothing posts nothing: the cash book keeps every paisa
    // the movement tables keep. Returns whether a row was written.
    bool postCash(int loc, long long invCard, const QString& detail, double income, double outgoing,
                  const QDate& date) const;

    // Recomputes the running balance from the row with serial `fromSno` onward, carrying
    // the balance of the row before it; for callers that change or delete rows.
    void recalcCashBalance(long long fromSno = 0) const;

    double lastBalance() const;

private:
    Database database;
};
