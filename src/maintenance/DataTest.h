#pragma once

#include "books/RowRepair.h"

#include <QList>
#include <QStringList>

class Database;
class Session;

// "Test  and Correct the Data": the field rules of fourteen tables (defaults for empty
// values, texts trimmed and cut, prices rewritten with two decimals, every item marked for
// the stock check), each table's rules one set-based statement through RowRepair. After the
// administrator password, a checked copy and a confirmation, all of it runs in one
// transaction: the end is said only after the commit, and a failure rolls everything back
// and says at which table. `customer`.`Balance` is kept as stored (only an empty one
// becomes 0): the accounts' recomputation owns it.
class DataTest {
public:
    static constexpr const char* Command = "Test  and Correct the Data";

    explicit DataTest(Session& session);

    // The command. False when stopped or failed.
    bool run() const;
    // The corrections in their transaction and the end said, without the password, copy and
    // question: for a command that has asked them already.
    bool correctNow() const;
    // The rules alone, inside the caller's transaction; throws SqlError naming the table
    // that failed through `failedTable`.
    void correct(const Database& db, QString& failedTable) const;

    // The tables whose rows the progress bar counts, and the tables repaired, in order.
    static QStringList countedTables();
    static QList<RowRepair::TableRules> rules();

    // "Text rule (n, m)": empty -> `fallback`; longer than n after trimming -> its first m
    // characters; otherwise trimmed.
    static QString textRule(const QString& column, int longer, int cut, const QString& fallback);

private:
    Session& session;
};
