#pragma once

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
// The rules are written as a walk over every row, each row written back. Here each table's
// rules are one UPDATE of the rows that one of them changes, every value computed as the
// walk computes it (a rule that reads another column reads what the walk has in that column
// at that moment). The rows to change are found first, without the write lock, and only they
// are written, so the lock that other counters wait for is held for the day's untidy rows,
// not for a walk over the file. The tracked items are recounted one by one through
// StockRecount, in one transaction. A table (or a column) that cannot be written is skipped
// and the pass goes on;
// there is no transaction around the pass, so what is repaired stays repaired. The session's
// progress bar counts the rows of each table as it is done.
class DataCheck {
public:
    // Which values a rule may change, as a quick test that the statement makes of a row
    // before it computes the rule (every value the rule changes passes the test):
    enum class Suspect : char {
        Empty = 'E',         // no value or an empty text
        Money = 'M',         // empty, or a fraction that is not of two decimals
        PositiveMoney = 'P', // as Money, or 0 or less
        Whole = 'W',         // empty, or a fraction
        Padded = 'T',        // a text that begins or ends with a space
        Text = 'L',          // empty, padded, or more than 40 characters
    };

    // One column's rule: the value it gets, an SQL expression over the row's values before
    // the pass (for example "CASE WHEN UNT IS NULL OR UNT = '' THEN 1 ELSE UNT END").
    struct Rule {
        QString column;
        QString value;
        Suspect suspect = Suspect::Empty;
    };
    // A table's rules, in their order; `params` are the values that ?1, ?2 ... stand for.
    struct TableRules {
        QString table;
        QList<Rule> rules;
        QVariantList params;
    };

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

    // The rows that `rules` change: the rows whose values pass the rules' quick tests (one
    // call for the whole row) and of those, the rows where a rule's value differs from the
    // column's.
    static QString changedRows(const QList<Rule>& rules);
    // The statement that applies `rules` to the rows they change, of those found before
    // (their rowids in temp.datacheck_rows).
    static QString updateStatement(const QString& table, const QList<Rule>& rules);

    // What the check leaves of an amount that its rule "empty -> 0, else two-decimal value"
    // covers (`invoice`.`per` among others): a save that stores this is not rewritten by
    // the next morning's check.
    static QVariant checkedMoney(const QVariant& value);

private:
    // Applies one table's rules; false when nothing could be written.
    bool apply(const Database& db, const TableRules& rules) const;
    void recountTracked(const Database& db) const;
    long long rowsOf(const Database& db, const QString& table) const;

    Session& session;
};
