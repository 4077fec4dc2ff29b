#pragma once

#include "data/RepairSuspect.h"

#include <QList>
#include <QString>
#include <QVariantList>

class Database;
class Session;

// The repair passes' way of writing their rules (the invoice side's data check and null
// repair, the stock entry form's data check): the rules are written as a walk over every row,
// each row written back; here each table's rules are one UPDATE of the rows that one of them
// changes, every value computed as the walk computes it (a rule that reads another column
// reads what the walk has in that column at that moment). The rows to change are found
// first, without the write lock, and only they are written. The tracked items are recounted
// one by one through StockRecount, in one transaction.
class RowRepair {
public:
    // Which values a rule may change, as a quick test that the statement makes of a row
    // before it computes the rule (RepairSuspect).
    using Suspect = RepairSuspect;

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

    explicit RowRepair(Session& session) : session(session) {}

    // The functions and the work table the statements use, once per connection.
    static void prepare(const Database& db);
    // Applies one table's rules; a column that cannot be written is skipped and the others
    // go on. False when nothing could be written.
    static bool apply(const Database& db, const TableRules& rules);
    // Applies one table's rules whole or throws SqlError: for a command that runs its tables
    // in one transaction and rolls back when any of them fails.
    static void applyAll(const Database& db, const TableRules& rules);
    // Recounts every tracked item in one transaction; an item whose recount fails keeps its
    // row, its mark included. The number of items recounted.
    long long recountTracked(const Database& db) const;

    // The rows that `rules` change: the rows whose values pass the rules' quick tests (one
    // call for the whole row) and of those, the rows where a rule's value differs from the
    // column's.
    static QString changedRows(const QList<Rule>& rules);
    // The statement that applies `rules` to the rows they change, of those found before
    // (their rowids in temp.datacheck_rows).
    static QString updateStatement(const QString& table, const QList<Rule>& rules);

    // The rules' words as SQL over a column's value before the pass.
    // "Empty": no value, or a text of no characters.
    static QString empty(const QString& c);
    // "empty -> default".
    static QString orDefault(const QString& c, const QString& fallback);
    // "empty -> default, else two-decimal value".
    static QString money(const QString& c, const QString& fallback);
    // Rounded to a whole number, halves to even.
    static QString whole(const QString& c);
    static QString trimmed(const QString& c);
    // "longer than n after trimming".
    static QString longerTrimmed(const QString& c, int n);
    // The names of `stock` and `StCard`: "empty -> Unknown, else cut to 49 after 50".
    static QString itemName(const QString& c);
    // "empty -> default; longer than 50 after trimming -> its first 49 characters".
    static QString shortened(const QString& c, const QString& fallback);
    // `stock`'s rules, shared by both data checks; `Track` is the recount's.
    static QList<Rule> stockRules();

private:
    Session& session;
};
