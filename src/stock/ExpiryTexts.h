#pragma once

#include <QString>

class Database;

// The texts that `Expiry` keeps beside each batch's date: `exp` ("1-Mar-2027") and `ABC`
// (that text as a date, the first day of the month), derived from `Exp_Date`. Rows whose
// date is not a date are left as they are; rows already right are not written.
class ExpiryTexts {
public:
    // The rows of one item (a card's save touches only its own items' batches).
    static void rebuildItem(const Database& db, const QString& itemcode);
    // Every row of the table.
    static void rebuildAll(const Database& db);

    // "1-Mar-2027" of a month typed as "Mar-2027".
    static QString ofMonth(const QString& monthText) { return "1-" + monthText; }

private:
    static QString statement(const QString& condition);
};
