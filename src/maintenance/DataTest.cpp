/*
 * Repairs stored rows table by table with `RowRepair` rules. Each rule is an SQL expression that
 * fills empty values, trims or cuts text, or writes amounts with two decimals, and some rules read
 * other columns as their own rules leave them. `correct` first counts the rows of `countedTables`
 * to size the progress, then applies each table's rules and advances by that table's row count. It
 * marks every stock item for the stock check. `run` asks first; `correctNow` does the work in one
 * transaction and names the table that was being handled when a failure happened.
 */
#include "maintenance/DataTest.h"

#include "base/Progress.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "maintenance/TableRewrite.h"

#include <QHash>

namespace {

using Suspect = RowRepair::Suspect;
using Rule = RowRepair::Rule;

// An empty column becomes 0. No suspect kind is given for this rule.
QString testZero(const QString& c) {
    return RowRepair::orDefault(c, "0");
}

// "Number": empty -> 0, else two decimals.
Rule testNumber(const QString& c) {
    return {c, RowRepair::money(c, "0"), Suspect::Money};
}

Rule testTrimmed(const QString& c) {
    return {c, RowRepair::trimmed(c), Suspect::Padded};
}

// "empty takes `from`, otherwise two decimals".
Rule testMoneyOr(const QString& c, const QString& from) {
    // The fallback is another SQL expression, so it is parenthesised before being placed inside
    // the money expression.
    return {c, RowRepair::money(c, "(" + from + ")"), Suspect::Money};
}

QList<Rule> testItemRules() {
    return {{"itemname", DataTest::textRule("itemname", 50, 49, "'Unknown'"), Suspect::Text},
            {"Batch", DataTest::textRule("Batch", 50, 49, "' '"), Suspect::Text}};
}

} // namespace

DataTest::DataTest(Session& session) : session(session) {}

// For example, `textRule("Name", 45, 40, "'Unknown'")`: an empty or blank name becomes 'Unknown',
// a name longer than 45 once trimmed keeps its first 40 characters as stored, and any other name
// is trimmed. `fallback` must be an SQL literal or expression. `cut` is an int, so a second `arg`
// fills `%5`, the only placeholder left.
QString DataTest::textRule(const QString& c, int longer, int cut, const QString& fallback) {
    return QString("CASE WHEN %1 OR trim(%2) = '' THEN %3 WHEN %4 THEN substr(%2, 1, %5) ELSE "
                   "trim(%2) END")
        .arg(RowRepair::empty(c), c, fallback, RowRepair::longerTrimmed(c, longer))
        .arg(cut);
}

QStringList DataTest::countedTables() {
    return {"stock", "customer",  "invoice", "Invpar", "company", "Liab",     "PartyLoan",
            "Exp",   "YesterDay", "ToPay",   "Assets", "Cash",    "CashPaid", "StCard"};
}

QList<RowRepair::TableRules> DataTest::rules() {
    // The row's `TradePrice` as its own rule leaves it, for the rules that follow it.
    const QString tradePrice = RowRepair::money("TradePrice", "0");
    QList<Rule> stock = testItemRules();
    // Empty or 0 takes the trade price in two decimals, as every price the test leaves.
    stock << Rule{"perpr",
                  QString("CASE WHEN %1 OR perpr = 0 THEN %2 ELSE datacheck_money(perpr) END")
                      .arg(RowRepair::empty("perpr"), tradePrice),
                  Suspect::PositiveMoney};
    stock << testNumber("TradePrice") << testNumber("bonp") << testNumber("stax")
          << testNumber("Disc");
    stock << Rule{"Stock", testZero("Stock")} << Rule{"Bonus", testZero("Bonus")}
          << Rule{"cmp", testZero("cmp")};
    stock << testMoneyOr("Retail", tradePrice) << testMoneyOr("stp", tradePrice);
    // An empty `cdisc` becomes 10; any other value gets two decimals.
    stock << Rule{"cdisc", RowRepair::money("cdisc", "10"), Suspect::Money};

    QList<Rule> invoice{{"itemname", textRule("itemname", 50, 49, "'Unknown'"), Suspect::Text}};
    for (const char* c : {"per", "TradePrice", "stax", "Disc", "Retail"})
        invoice << testNumber(c);
    for (const char* c : {"Qty", "Bonus", "bonret", "Ret"})
        invoice << Rule{c, testZero(c)};

    QList<Rule> yesterday{{"itemname", textRule("itemname", 50, 49, "'Unknown'"), Suspect::Text}};
    for (const char* c : {"perpr", "TradePrice", "stax", "Disc", "Retail"})
        yesterday << testNumber(c);
    for (const char* c : {"Stock", "Bonus", "cmp", "stp"})
        yesterday << Rule{c, testZero(c)};

    QList<Rule> card = testItemRules();
    // Before `TP`'s own rule: the row's `TP` as it was.
    card << Rule{"per", RowRepair::money("per", "TP"), Suspect::Money};
    card << testNumber("TP") << testNumber("stax") << testNumber("Disc");
    card << Rule{"Stock", testZero("Stock")} << Rule{"Bonus", testZero("Bonus")}
         << Rule{"cmp", testZero("cmp")};
    // A card has no `TradePrice`: its trade price is `TP`, as its own rule leaves it.
    card << testMoneyOr("Retail", RowRepair::money("TP", "0"));
    // `Party` on a card is treated as a number and defaults to 0.
    card << Rule{"Party", testZero("Party")};
    card << Rule{"cdisc", RowRepair::money("cdisc", "10"), Suspect::Money};

    // Amounts that the rules made whole (`ToPay`.`Amt`, `PartyLoan`.`Amount`, `Exp`.`Amount`)
    // keep their paise: they are typed or recomputed with them, and the cash book and the
    // accounts hold the same figures.
    return {
        {"stock", stock, {}},
        {"invoice", invoice, {}},
        {"YesterDay", yesterday, {}},
        {"Company", {{"Name", textRule("Name", 45, 40, "'Unknown'"), Suspect::Text}}, {}},
        {"Assets",
         {{"Code", RowRepair::trimmed("Code"), Suspect::Padded},
          {"Detail", RowRepair::trimmed("Detail"), Suspect::Padded}},
         {}},
        {"Cash", {testTrimmed("Name")}, {}},
        {"ToPay", {testTrimmed("Name")}, {}},
        {"PartyLoan", {testTrimmed("Name")}, {}},
        {"InvPar", {testTrimmed("Name"), testTrimmed("Address"), testTrimmed("City")}, {}},
        {"Exp", {testTrimmed("Detail")}, {}},
        {"CashPaid", {testTrimmed("Name")}, {}},
        {"Customer",
         {{"Name", textRule("Name", 45, 40, "'Unknown'"), Suspect::Text},
          {"Address", textRule("Address", 50, 50, "'ABC'"), Suspect::Text},
          {"City", textRule("City", 45, 40, "'XYZ'"), Suspect::Text},
          {"Balance", testZero("Balance")}},
         {}},
        {"StCard", card, {}},
    };
}

// The row counts are keyed in lower case because `countedTables` and `rules` spell table names
// differently, e.g. "Invpar" and "InvPar".
void DataTest::correct(const Database& db, QString& failedTable) const {
    QHash<QString, long long> rows;
    long long total = 0;
    for (const QString& table : countedTables()) {
        // `failedTable` is set before each query, so an exception leaves it naming the table that
        // failed.
        failedTable = table;
        const long long count =
            db.value(QString("select count(*) from %1").arg(table)).toLongLong();
        rows.insert(table.toLower(), count);
        total += count;
    }
    Progress& progress = session.progress();
    progress.start(total);
    for (const RowRepair::TableRules& table : rules()) {
        failedTable = table.table;
        RowRepair::applyAll(db, table);
        // Every item is marked for the next stock check.
        if (table.table == "stock")
            db.run("update stock set Track = 1 where Track is not 1");
        progress.advance(rows.value(table.table.toLower()));
    }
    // It is cleared once every table has been handled.
    failedTable.clear();
    progress.finish();
}

bool DataTest::run() const {
    const TableRewrite rewrite(session, Command);
    const QString confirmation =
        "The data test corrects the rows of stock, invoice, YesterDay, Company, Assets, Cash, "
        "ToPay, PartyLoan, InvPar, Exp, CashPaid, Customer and StCard: empty values get their "
        "defaults, names are trimmed and cut, prices are written with two decimals, and every "
        "item is marked for the stock check.\nDo you want to correct the data?";
    if (!rewrite.begin(confirmation, "Data Test"))
        return false;
    // The correction is kept separate from the question so that it can be run on its own.
    return correctNow();
}

bool DataTest::correctNow() const {
    const TableRewrite rewrite(session, Command);
    const Database db(session);
    QString failedTable;
    try {
        // `prepare` runs before the transaction is opened.
        RowRepair::prepare(db);
        WriteTransaction transaction(db);
        correct(db, failedTable);
        transaction.commit();
        rewrite.done();
    } catch (const SqlError& error) {
        // `correct` does not finish progress when it throws, so it is finished here.
        session.progress().finish();
        rewrite.sayFailure(failedTable.isEmpty() ? QString("its start")
                                                 : QString("table %1").arg(failedTable),
                           error);
        return false;
    }
    session.prompter().inform("completed and Corrected...", "Data Test Complete");
    return true;
}
