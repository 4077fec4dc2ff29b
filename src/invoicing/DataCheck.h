#pragma once

#include "books/RowRepair.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;
class Session;

// The data check: a pass over twenty tables that fills empty values with defaults, trims
// and cuts texts, rounds stored prices, recounts the tracked items and then refreshes this
// month's year report row; and the null repair, its short form over three tables that the
// invoice save runs before it reports a fatal error.
//
// Each table's rules are one set-based statement through RowRepair, so the lock that other
// counters wait for is held for the day's untidy rows, not for a walk over the file; the
// tracked items are recounted through StockRecount, in one transaction. A table (or a
// column) that cannot be written is skipped and the pass goes on;
// there is no transaction around the pass, so what is repaired stays repaired. The session's
// progress bar counts the rows of each table as it is done.
class DataCheck {
public:
    using Suspect = RowRepair::Suspect;
    using Rule = RowRepair::Rule;
    using TableRules = RowRepair::TableRules;

    explicit DataCheck(Session& session);

    // The data check. Nothing in old-data mode.
    void run() const;
    // The invoice sheet's "Data Chec&king": every item becomes tracked (also in old-data
    // mode), then the data check runs.
    void checkEveryItem() const;
    // "Data checking complete", titled "Data Check".
    void announceComplete() const;
    // The null repair: `CustNet`, `InvPar` and `stock` as the data check repairs them, but
    // tracked items are not recounted and keep their mark.
    void nullRepair() const;

    // The twenty tables whose rows the progress bar counts, and the eighteen processed in order.
    static QStringList countedTables();
    QList<TableRules> checkRules() const;
    QList<TableRules> nullRepairRules() const;

    static QString changedRows(const QList<Rule>& rules) { return RowRepair::changedRows(rules); }
    static QString updateStatement(const QString& table, const QList<Rule>& rules) {
        return RowRepair::updateStatement(table, rules);
    }

    // What the check leaves of an amount that its rule "empty -> 0, else two-decimal value"
    // covers (`invoice`.`per` among others): a save that stores this is not rewritten by
    // the next morning's check.
    static QVariant checkedMoney(const QVariant& value);

private:
    long long rowsOf(const Database& db, const QString& table) const;

    Session& session;
};
