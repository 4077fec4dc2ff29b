#include "books/RowRepair.h"

#include "books/StockRecount.h"
#include "data/Database.h"
#include "data/RepairFunctions.h"
#include "data/SqlError.h"
#include "data/TableColumns.h"
#include "data/WriteTransaction.h"

#include <QSet>
#include <QSqlQuery>
#include <vector>

// Once per connection: defining a function again expires the connection's prepared
// statements, and fails while one of them is being stepped.
void RowRepair::prepare(const Database& db) {
    db.tryRun("CREATE TEMP TABLE IF NOT EXISTS datacheck_rows (id INTEGER PRIMARY KEY)");
    RepairFunctions::define(db);
}

namespace {

// Runs one of the pass's statements, its values ?1, ?2 ... bound by number (the value of ?1
// may stand in several places); a statement that names none of them takes none.
void repairRunBulk(const Database& db, const QString& sql, const QVariantList& params) {
    db.run(sql, sql.contains("?1") ? params : QVariantList());
}

// `stock`.`TradePrice`: "0 or less -> 1; then empty -> 1, else two-decimal value".
QString repairTradePrice() {
    return QString("CASE WHEN %1 OR TradePrice <= 0 THEN 1 ELSE datacheck_money(TradePrice) END")
        .arg(RowRepair::empty("TradePrice"));
}

} // namespace

QString RowRepair::empty(const QString& c) {
    // Compared as text, since a number column on a server holds no text to compare with.
    return QString("(%1 IS NULL OR cast(%1 as text) = '')").arg(c);
}

QString RowRepair::orDefault(const QString& c, const QString& fallback) {
    return QString("CASE WHEN %1 THEN %2 ELSE %3 END").arg(empty(c), fallback, c);
}

QString RowRepair::money(const QString& c, const QString& fallback) {
    return QString("CASE WHEN %1 THEN %2 ELSE datacheck_money(%3) END").arg(empty(c), fallback, c);
}

QString RowRepair::whole(const QString& c) {
    return QString("datacheck_whole(%1)").arg(c);
}

QString RowRepair::trimmed(const QString& c) {
    return QString("trim(%1)").arg(c);
}

QString RowRepair::longerTrimmed(const QString& c, int n) {
    // The plain length is read first, it costs no copy.
    return QString("(length(%1) > %2 AND length(trim(%1)) > %2)").arg(c).arg(n);
}

QString RowRepair::itemName(const QString& c) {
    return QString("CASE WHEN %1 THEN 'Unknown' WHEN %2 THEN substr(%3, 1, 49) ELSE trim(%3) END")
        .arg(empty(c), longerTrimmed(c, 50), c);
}

QString RowRepair::shortened(const QString& c, const QString& fallback) {
    return QString("CASE WHEN %1 THEN %2 WHEN %3 THEN substr(%4, 1, 49) ELSE %4 END")
        .arg(empty(c), fallback, longerTrimmed(c, 50), c);
}

QList<RowRepair::Rule> RowRepair::stockRules() {
    const QString tradePrice = repairTradePrice();
    return {
        {"itemname", itemName("itemname"), Suspect::Text},
        {"Batch", shortened("Batch", "' '"), Suspect::Text},
        {"UNT", orDefault("UNT", "1")},
        {"UNTSale", orDefault("UNTSale", "0")},
        {"TradePrice", tradePrice, Suspect::PositiveMoney},
        {"perpr", money("perpr", "0"), Suspect::Money},
        {"bonp", money("bonp", "0"), Suspect::Money},
        {"stax", money("stax", "0"), Suspect::Money},
        {"Disc", money("Disc", "0"), Suspect::Money},
        {"opstock", orDefault("opstock", "0")},
        // `Track`: the recount follows the table's rules (recountTracked).
        {"Stock", orDefault("Stock", "0")},
        {"cmp", orDefault("cmp", "0")},
        // The row's `TradePrice` as its own rule above has just left it.
        {"Retail", money("Retail", "(" + tradePrice + ")"), Suspect::Money},
        {"stp", money("stp", "(" + tradePrice + ")"), Suspect::Money},
        {"cdisc", money("cdisc", "10"), Suspect::Money},
    };
}

QString RowRepair::changedRows(const QList<Rule>& rules) {
    QString kinds;
    QStringList suspects;
    QStringList changes;
    for (const Rule& rule : rules) {
        kinds += QChar(char(rule.suspect));
        suspects << rule.column;
        // Byte for byte: a text column compares without regard to case, and a repair never
        // changes case, but a changed value must never pass for an unchanged one.
        changes << QString("(%1) IS NOT %2 COLLATE BINARY").arg(rule.value, rule.column);
    }
    return QString("datacheck_suspect('%1', %2) AND (%3)")
        .arg(kinds, suspects.join(", "), changes.join(" OR "));
}

QString RowRepair::updateStatement(const QString& table, const QList<Rule>& rules) {
    QStringList sets;
    for (const Rule& rule : rules)
        sets << rule.column + " = " + rule.value;
    return QString("UPDATE %1 SET %2 WHERE rowid IN (SELECT id FROM temp.datacheck_rows) AND %3")
        .arg(table, sets.join(", "), changedRows(rules));
}

namespace {

// The rules whose columns the table has (an older file lacks some); throws when the table's
// columns can not be read.
QList<RowRepair::Rule> repairPresentRules(const Database& db, const RowRepair::TableRules& table) {
    QSet<QString> columns;
    for (const QString& column : TableColumns::of(db, table.table))
        columns.insert(column.toLower());
    QList<RowRepair::Rule> present;
    for (const RowRepair::Rule& rule : table.rules) {
        if (columns.contains(rule.column.toLower()))
            present << rule;
    }
    return present;
}

// Found under a read only, in the connection's own temporary table; written only when there
// is something to write.
void repairWrite(const Database& db, const RowRepair::TableRules& table,
                 const QList<RowRepair::Rule>& rules) {
    repairRunBulk(db, "DELETE FROM temp.datacheck_rows", {});
    repairRunBulk(db,
                  QString("INSERT INTO temp.datacheck_rows SELECT rowid FROM %1 WHERE %2")
                      .arg(table.table, RowRepair::changedRows(rules)),
                  table.params);
    if (db.value("select count(*) from temp.datacheck_rows").toLongLong() > 0)
        repairRunBulk(db, RowRepair::updateStatement(table.table, rules), table.params);
}

} // namespace

bool RowRepair::apply(const Database& db, const TableRules& table) {
    QList<Rule> present;
    try {
        present = repairPresentRules(db, table);
    } catch (const SqlError&) {
        return false;
    }
    if (present.isEmpty())
        return false;
    try {
        repairWrite(db, table, present);
        return true;
    } catch (const SqlError&) {
    }
    // Continue after error: each column on its own, in the rules' order, so one rule that
    // cannot be written does not stop the others.
    bool any = false;
    for (const Rule& rule : present) {
        try {
            repairWrite(db, table, {rule});
            any = true;
        } catch (const SqlError&) {
        }
    }
    return any;
}

void RowRepair::applyAll(const Database& db, const TableRules& table) {
    const QList<Rule> present = repairPresentRules(db, table);
    if (!present.isEmpty())
        repairWrite(db, table, present);
}

long long RowRepair::recountTracked(const Database& db) const {
    struct Tracked {
        long long rowid;
        QString code;
        QVariant unt;
        StockRecount::Opening opening;
    };
    // One transaction for all the recounts: a commit per item would wait on the disk two
    // thousand times. The rows are read inside it, so another workstation cannot change an
    // item's pack between the reading and the writing. An item whose recount fails keeps its
    // row as it was, its mark included.
    long long recounted = 0;
    try {
        // A day without tracked items takes no write lock for them.
        if (!db.value("select exists (select 1 from stock where Track <> 0 and cast(Track as text) "
                      "<> '')")
                 .toBool())
            return 0;
        WriteTransaction transaction(db);
        std::vector<Tracked> tracked;
        {
            QSqlQuery query =
                db.run("select rowid, Itemcode, UNT, opstock, opstrp from stock "
                       "where Track <> 0 and cast(Track as text) <> '' order by rowid");
            while (query.next())
                tracked.push_back({query.value(0).toLongLong(),
                                   query.value(1).toString(),
                                   query.value(2),
                                   {query.value(3), query.value(4)}});
        }
        StockRecount recount(session);
        for (const Tracked& item : tracked) {
            try {
                recount.recountRow(item.rowid, item.code, item.unt, item.opening);
                ++recounted;
            } catch (const SqlError&) {
            }
        }
        transaction.commit();
    } catch (const SqlError&) {
        return 0;
    }
    return recounted;
}
