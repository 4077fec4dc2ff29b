/*
 * Runs the stock entry form's repair pass table by table: rules gives each table's column fixes,
 * run applies them in the order of tables(), recounts the tracked items right after the stock
 * table, and advances the session's progress bar by each table's row count.
 */
#include "stock/StockDataCheck.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Progress.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SqlError.h"

#include <QHash>

namespace {

using CheckSuspect = RowRepair::Suspect;
using CheckRepair = RowRepair;

// Shorthand for the numeric columns whose empty values become 0.
QString zeroWhenEmpty(const char* column) {
    return CheckRepair::orDefault(column, "0");
}

} // namespace

StockDataCheck::StockDataCheck(Session& session) : session(session) {}

QStringList StockDataCheck::tables() {
    return {"stock", "ToPay", "Liab", "CashPaid", "StCard", "PartyNet"};
}

// The entries follow the order of tables(); PartyNet's empty dat takes ?1, and today's ISO date is
// the one value passed with its rules.
QList<RowRepair::TableRules> StockDataCheck::rules(const QDate& today) {
    using R = CheckRepair;
    return {
        {"stock", R::stockRules(), {}},
        // `Amt` is the party's balance as its entries make it: rounded here it would part
        // from them, and the next posting would bring the fraction back.
        {"ToPay", {{"Name", R::trimmed("Name"), CheckSuspect::Padded}}, {}},
        {"Liab",
         {{"Detail", R::orDefault("Detail", "'Not available)'")},
          {"Amount", zeroWhenEmpty("Amount")}},
         {}},
        {"CashPaid",
         {{"Name", R::orDefault("Name", "'Unknown)'")}, {"Amount", zeroWhenEmpty("Amount")}},
         {}},
        {"StCard",
         {{"itemname", R::itemName("itemname"), CheckSuspect::Text},
          {"Batch", R::shortened("Batch", "' '"), CheckSuspect::Text},
          // Before `TP`'s own rule: the row's `TP` as it was.
          {"per", R::money("per", "TP"), CheckSuspect::Money},
          {"TP", R::money("TP", "0"), CheckSuspect::Money},
          {"stax", R::money("stax", "0"), CheckSuspect::Money},
          {"Disc", R::money("Disc", "0"), CheckSuspect::Money},
          {"Retail", R::money("Retail", "0"), CheckSuspect::Money},
          {"Stock", zeroWhenEmpty("Stock")},
          {"Bonus", zeroWhenEmpty("Bonus")},
          {"cmp", zeroWhenEmpty("cmp")},
          {"Party", zeroWhenEmpty("Party")},
          {"cdisc", R::money("cdisc", "10"), CheckSuspect::Money}},
         {}},
        {"PartyNet",
         {{"dat", R::orDefault("dat", "?1")},
          {"Accno", R::orDefault("Accno", "1")},
          {"Amount", zeroWhenEmpty("Amount")},
          {"Op", zeroWhenEmpty("Op")}},
         {IsoDateText::of(today)}},
    };
}

long long StockDataCheck::run() const {
    // Old-data mode touches nothing and reports no items recounted.
    if (session.oldDataMode())
        return 0;
    const Database db(session);
    RowRepair::prepare(db);
    QHash<QString, long long> rows;
    long long total = 0;
    for (const QString& table : tables()) {
        long long count = 0;
        // A table whose count fails counts as zero rows, and its rules are still applied below.
        try {
            count = db.value("select count(*) from " + table).toLongLong();
        } catch (const SqlError&) {
        }
        rows.insert(table, count);
        total += count;
    }
    Progress& progress = session.progress();
    progress.start(total + 1);
    long long recounted = 0;
    for (const RowRepair::TableRules& table : rules(session.clock().today())) {
        RowRepair::apply(db, table);
        // The recount comes after the stock table's own fixes, so it works on repaired rows.
        if (table.table == "stock")
            recounted = RowRepair(session).recountTracked(db);
        // The keys match because tables() and rules() name the same six tables.
        progress.advance(rows.value(table.table));
    }
    progress.finish();
    return recounted;
}

void StockDataCheck::announceComplete() const {
    session.prompter().message("Data checking complete", "Data Check", Prompter::Icon::None,
                               Prompter::Buttons::Ok, Prompter::Answer::Ok);
}
