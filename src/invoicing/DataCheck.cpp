#include "invoicing/DataCheck.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Progress.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "data/TableColumns.h"
#include "data/WriteTransaction.h"
#include "data/YearReport.h"
#include "invoicing/StockRecount.h"

#include <QSet>
#include <QSqlQuery>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// "Two-decimal value": the value as its text with two decimals, halves away from zero.
// Whole numbers, texts and empty values come back as they are.
void moneyFunction(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_FLOAT)
        sqlite3_result_double(context,
                              Rounding::formattedValue(sqlite3_value_double(values[0]), 2));
    else
        sqlite3_result_value(context, values[0]);
}

// "Whole": rounded to a whole number, halves to even.
void wholeFunction(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_FLOAT)
        sqlite3_result_double(context, Rounding::rounded(sqlite3_value_double(values[0])));
    else
        sqlite3_result_value(context, values[0]);
}

bool padded(const unsigned char* text, int bytes) {
    return bytes > 0 && (text[0] == ' ' || text[bytes - 1] == ' ');
}

// Whether a value may be changed by a rule of the given kind (DataCheck::Suspect).
bool suspect(char kind, sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return kind != char(DataCheck::Suspect::Padded);
    if (type == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_value_text(value);
        const int bytes = sqlite3_value_bytes(value);
        switch (DataCheck::Suspect(kind)) {
        case DataCheck::Suspect::Padded:
            return padded(text, bytes);
        case DataCheck::Suspect::Text:
            // Bytes: a text of more than 40 characters has more than 40 bytes.
            return bytes == 0 || bytes > 40 || padded(text, bytes);
        default:
            return bytes == 0;
        }
    }
    if (type == SQLITE_FLOAT) {
        const double number = sqlite3_value_double(value);
        switch (DataCheck::Suspect(kind)) {
        case DataCheck::Suspect::Money:
            return Rounding::formattedValue(number, 2) != number;
        case DataCheck::Suspect::PositiveMoney:
            return number <= 0 || Rounding::formattedValue(number, 2) != number;
        case DataCheck::Suspect::Whole:
            return Rounding::rounded(number) != number;
        default:
            return false;
        }
    }
    if (type == SQLITE_INTEGER)
        return kind == char(DataCheck::Suspect::PositiveMoney) && sqlite3_value_int64(value) <= 0;
    return false;
}

// datacheck_suspect(kinds, value, ...): whether any value may be changed by its rule, the
// n-th character of `kinds` naming the kind of the n-th value's rule.
void suspectFunction(sqlite3_context* context, int count, sqlite3_value** values) {
    const char* kinds = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const int length = sqlite3_value_bytes(values[0]);
    for (int i = 1; i < count; ++i) {
        // A value without a kind of its own is always looked at.
        if (i > length || suspect(kinds[i - 1], values[i]))
            return sqlite3_result_int(context, 1);
    }
    sqlite3_result_int(context, 0);
}

// Once per connection: defining a function again expires the connection's prepared
// statements, and fails while one of them is being stepped.
void registerFunctions(const Database& db) {
    db.tryRun("CREATE TEMP TABLE IF NOT EXISTS datacheck_rows (id INTEGER PRIMARY KEY)");
    // A server has them among the shop's functions (ServerFunctions).
    sqlite3* handle = db.handle();
    if (!handle)
        return;
    if (db.tryRun("select datacheck_suspect('E', 1)"))
        return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(handle, "datacheck_money", 1, flags, nullptr, moneyFunction, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(handle, "datacheck_whole", 1, flags, nullptr, wholeFunction, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(handle, "datacheck_suspect", -1, flags, nullptr, suspectFunction,
                               nullptr, nullptr, nullptr);
}

// The rules' words as SQL over a column's value before the pass.

// "Empty": no value, or a text of no characters. Compared as text, since a number column
// on a server holds no text to compare with.
QString empty(const QString& c) {
    return QString("(%1 IS NULL OR cast(%1 as text) = '')").arg(c);
}

// "empty → default".
QString orDefault(const QString& c, const QString& fallback) {
    return QString("CASE WHEN %1 THEN %2 ELSE %3 END").arg(empty(c), fallback, c);
}

// "empty → default, else two-decimal value".
QString money(const QString& c, const QString& fallback) {
    return QString("CASE WHEN %1 THEN %2 ELSE datacheck_money(%3) END").arg(empty(c), fallback, c);
}

QString whole(const QString& c) {
    return QString("datacheck_whole(%1)").arg(c);
}

QString trimmed(const QString& c) {
    return QString("trim(%1)").arg(c);
}

// "longer than n after trimming"; the plain length is read first, it costs no copy.
QString longerTrimmed(const QString& c, int n) {
    return QString("(length(%1) > %2 AND length(trim(%1)) > %2)").arg(c).arg(n);
}

// The names of `stock` and `StCard`: "empty → Unknown, else cut to 49 after 50".
QString itemName(const QString& c) {
    return QString("CASE WHEN %1 THEN 'Unknown' WHEN %2 THEN substr(%3, 1, 49) ELSE trim(%3) END")
        .arg(empty(c), longerTrimmed(c, 50), c);
}

// "empty → default; longer than 50 after trimming → its first 49 characters".
QString shortened(const QString& c, const QString& fallback) {
    return QString("CASE WHEN %1 THEN %2 WHEN %3 THEN substr(%4, 1, 49) ELSE %4 END")
        .arg(empty(c), fallback, longerTrimmed(c, 50), c);
}

// `stock`.`TradePrice`: "0 or less → 1; then empty → 1, else two-decimal value".
const QString TradePrice = QString("CASE WHEN %1 OR TradePrice <= 0 THEN 1 "
                                   "ELSE datacheck_money(TradePrice) END")
                               .arg(empty("TradePrice"));

using Suspect = DataCheck::Suspect;

QList<DataCheck::Rule> stockRules() {
    return {
        {"itemname", itemName("itemname"), Suspect::Text},
        {"Batch", shortened("Batch", "' '"), Suspect::Text},
        {"UNT", orDefault("UNT", "1")},
        {"UNTSale", orDefault("UNTSale", "0")},
        {"TradePrice", TradePrice, Suspect::PositiveMoney},
        {"perpr", money("perpr", "0"), Suspect::Money},
        {"bonp", money("bonp", "0"), Suspect::Money},
        {"stax", money("stax", "0"), Suspect::Money},
        {"Disc", money("Disc", "0"), Suspect::Money},
        {"opstock", orDefault("opstock", "0")},
        // `Track`: the recount follows the table's rules (DataCheck::recountTracked).
        {"Stock", orDefault("Stock", "0")},
        {"cmp", orDefault("cmp", "0")},
        // The row's `TradePrice` as its own rule above has just left it.
        {"Retail", money("Retail", "(" + TradePrice + ")"), Suspect::Money},
        {"stp", money("stp", "(" + TradePrice + ")"), Suspect::Money},
        {"cdisc", money("cdisc", "10"), Suspect::Money},
    };
}

QList<DataCheck::Rule> custNetRules() {
    const auto zero = [](const char* c) { return orDefault(c, "0"); };
    return {
        {"Accno", orDefault("Accno", "1")},
        {"Sale", zero("Sale")},
        {"Op", zero("Op")},
        {"Return", zero("Return")},
        {"Loan", zero("Loan")},
        {"Cash", zero("Cash")},
        // After that update: the four amounts as their rules have just left them.
        {"Net",
         orDefault("Net", QString("(%1 + %2 - %3 - %4)")
                              .arg(zero("Sale"), zero("Loan"), zero("Return"), zero("Cash")))},
    };
}

QList<DataCheck::Rule> invParRules() {
    return {{"Name", trimmed("Name"), Suspect::Padded},
            {"Address", trimmed("Address"), Suspect::Padded},
            {"City", trimmed("City"), Suspect::Padded}};
}

// Runs one of the pass's statements, its values ?1, ?2 ... bound by number (the value of ?1
// may stand in several places); a statement that names none of them takes none.
void runBulk(const Database& db, const QString& sql, const QVariantList& params) {
    db.run(sql, sql.contains("?1") ? params : QVariantList());
}

} // namespace

DataCheck::DataCheck(Session& session) : session(session) {}

QStringList DataCheck::countedTables() {
    return {"stock",   "customer",  "invoice", "Invpar", "company", "Liab",     "PartyLoan",
            "Exp",     "YesterDay", "ToPay",   "Assets", "Cash",    "CashPaid", "StCard",
            "custNet", "Closing",   "YearRep", "Loan",   "Return",  "PartyNet"};
}

QList<DataCheck::TableRules> DataCheck::checkRules() const {
    const QDateTime now = session.clock().now();
    // `Assets`.`code`: "the day of the month followed by the current second".
    const QString assetCode =
        QString::number(now.date().day()) + QString::number(now.time().second());
    const QString today = IsoDateText::of(now.date());
    const auto zero = [](const char* c) { return orDefault(c, "0"); };
    return {
        {"stock", stockRules(), {}},
        {"invoice",
         {{"itemname", shortened("itemname", "'Unknown'"), Suspect::Text},
          {"per", money("per", "0"), Suspect::Money},
          {"TradePrice", money("TradePrice", "0"), Suspect::Money},
          {"stax", money("stax", "0"), Suspect::Money},
          {"Disc", money("Disc", "0"), Suspect::Money},
          {"Retail", money("Retail", "0"), Suspect::Money},
          {"Qty", zero("Qty")},
          {"Ret", zero("Ret")}},
         {}},
        {"Company",
         {{"Name",
           "CASE WHEN Name IS NULL THEN 'Not Found' WHEN trim(Name) = '' THEN 'Unknown' "
           "WHEN " +
               longerTrimmed("Name", 45) + " THEN substr(Name, 1, 40) ELSE Name END",
           Suspect::Text}},
         {}},
        {"Assets",
         {{"Code", trimmed(orDefault("Code", "?1")), Suspect::Text},
          {"Detail", trimmed(orDefault("Detail", "'Not Found'")), Suspect::Text},
          {"Amount", zero("Amount")}},
         {assetCode}},
        {"Cash", {{"Name", trimmed("Name"), Suspect::Padded}, {"Amount", zero("Amount")}}, {}},
        {"ToPay",
         {{"Name", trimmed("Name"), Suspect::Padded}, {"Amt", whole("Amt"), Suspect::Whole}},
         {}},
        {"Liab",
         {{"Detail", orDefault("Detail", "'Not available)'")}, {"Amount", zero("Amount")}},
         {}},
        // `Amount` here and in `Exp` is not made whole: both are typed with decimals and
        // posted to the cash book as typed, so rounding them each morning would part them
        // from the cash book and take the fraction out of every report.
        {"PartyLoan", {{"Name", trimmed("Name"), Suspect::Padded}}, {}},
        {"InvPar", invParRules(), {}},
        {"Exp", {{"Detail", trimmed("Detail"), Suspect::Padded}}, {}},
        {"CashPaid", {{"Name", trimmed("Name"), Suspect::Padded}}, {}},
        {"Customer",
         {{"Name",
           "CASE WHEN Name IS NULL THEN 'Unknown' WHEN trim(Name) = '' THEN 'Unknown' "
           "WHEN length(Name) > 45 THEN substr(Name, 1, 40) ELSE Name END",
           Suspect::Text},
          {"Address",
           "CASE WHEN Address IS NULL THEN 'Unknown' WHEN trim(Address) = '' THEN 'ABC' "
           "WHEN length(Address) > 50 THEN substr(Address, 1, 50) ELSE Address END",
           Suspect::Text},
          {"City",
           "CASE WHEN City IS NULL THEN 'XYZ' WHEN trim(City) = '' THEN 'XYZ' "
           "WHEN length(City) > 45 THEN substr(City, 1, 40) ELSE City END",
           Suspect::Text},
          {"Balance", zero("Balance")}},
         {}},
        {"StCard",
         {{"itemname", itemName("itemname"), Suspect::Text},
          // The layout has no `Grop` in `StCard`; the rule applies where a file has one.
          {"Grop", zero("Grop")},
          // Before `TP`'s own rule: the row's `TP` as it was.
          {"per", money("per", "TP"), Suspect::Money},
          {"TP", money("TP", "0"), Suspect::Money},
          {"stax", money("stax", "0"), Suspect::Money},
          {"Disc", money("Disc", "0"), Suspect::Money},
          {"Retail", money("Retail", "0"), Suspect::Money},
          {"Stock", zero("Stock")},
          {"Bonus", zero("Bonus")},
          {"cmp", zero("cmp")},
          {"Party", zero("Party")},
          {"cdisc", money("cdisc", "10"), Suspect::Money}},
         {}},
        {"CustNet", custNetRules(), {}},
        // `Closing`: its rows are written back unchanged, which changes nothing.
        {"PartyNet",
         {{"dat", orDefault("dat", "?1")},
          {"Accno", orDefault("Accno", "1")},
          {"Amount", zero("Amount")},
          {"Op", zero("Op")}},
         {today}},
        {"Loan",
         {{"dat", orDefault("dat", "?1")},
          {"Accno", orDefault("Accno", "1")},
          {"Amount", zero("Amount")},
          {"Name", orDefault("Name", "'Unknown'")}},
         {today}},
        {"Return",
         {{"dat", orDefault("dat", "?1")},
          {"Accno", orDefault("Accno", "1")},
          {"Qty", orDefault("Qty", "1")},
          {"Amount", zero("Amount")},
          {"Name", orDefault("Name", "'Unknown'")}},
         {today}},
    };
}

QList<DataCheck::TableRules> DataCheck::nullRepairRules() const {
    return {{"CustNet", custNetRules(), {}},
            {"InvPar", invParRules(), {}},
            {"stock", stockRules(), {}}};
}

QString DataCheck::changedRows(const QList<Rule>& rules) {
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

QString DataCheck::updateStatement(const QString& table, const QList<Rule>& rules) {
    QStringList sets;
    for (const Rule& rule : rules)
        sets << rule.column + " = " + rule.value;
    return QString("UPDATE %1 SET %2 WHERE rowid IN (SELECT id FROM temp.datacheck_rows) AND %3")
        .arg(table, sets.join(", "), changedRows(rules));
}

QVariant DataCheck::checkedMoney(const QVariant& value) {
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return 0;
    if (value.typeId() == QMetaType::Double)
        return Rounding::formattedValue(value.toDouble(), 2);
    return value;
}

bool DataCheck::apply(const Database& db, const TableRules& table) const {
    QList<Rule> present;
    try {
        QSet<QString> columns;
        for (const QString& column : TableColumns::of(db, table.table))
            columns.insert(column.toLower());
        for (const Rule& rule : table.rules) {
            if (columns.contains(rule.column.toLower()))
                present << rule;
        }
    } catch (const SqlError&) {
        return false;
    }
    if (present.isEmpty())
        return false;
    // Found under a read only, in the connection's own temporary table; written only when
    // there is something to write.
    const auto write = [&](const QList<Rule>& rules) {
        runBulk(db, "DELETE FROM temp.datacheck_rows", {});
        runBulk(db,
                QString("INSERT INTO temp.datacheck_rows SELECT rowid FROM %1 WHERE %2")
                    .arg(table.table, changedRows(rules)),
                table.params);
        if (db.value("select count(*) from temp.datacheck_rows").toLongLong() > 0)
            runBulk(db, updateStatement(table.table, rules), table.params);
    };
    try {
        write(present);
        return true;
    } catch (const SqlError&) {
    }
    // Continue after error: each column on its own, in the rules' order, so one rule that
    // cannot be written does not stop the others.
    bool any = false;
    for (const Rule& rule : present) {
        try {
            write({rule});
            any = true;
        } catch (const SqlError&) {
        }
    }
    return any;
}

void DataCheck::recountTracked(const Database& db) const {
    struct Tracked {
        long long rowid;
        QString code;
        QVariant unt;
        QVariant opstock;
    };
    // One transaction for all the recounts: a commit per item would wait on the disk two
    // thousand times. The rows are read inside it, so another workstation cannot change an
    // item's pack between the reading and the writing. An item whose recount fails keeps its
    // row as it was.
    try {
        // A day without tracked items takes no write lock for them.
        if (!db.value("select exists (select 1 from stock where Track <> 0 and cast(Track as text) "
                      "<> '')")
                 .toBool())
            return;
        WriteTransaction transaction(db);
        std::vector<Tracked> tracked;
        {
            QSqlQuery query =
                db.run("select rowid, Itemcode, UNT, opstock from stock "
                       "where Track <> 0 and cast(Track as text) <> '' order by rowid");
            while (query.next())
                tracked.push_back({query.value(0).toLongLong(), query.value(1).toString(),
                                   query.value(2), query.value(3)});
        }
        StockRecount recount(session);
        for (const Tracked& item : tracked) {
            try {
                recount.recountRow(item.rowid, item.code, item.unt, item.opstock);
            } catch (const SqlError&) {
            }
        }
        transaction.commit();
    } catch (const SqlError&) {
    }
}

long long DataCheck::rowsOf(const Database& db, const QString& table) const {
    try {
        return db.value(QString("select count(*) from %1").arg(table)).toLongLong();
    } catch (const SqlError&) {
        return 0;
    }
}

void DataCheck::run() const {
    if (session.oldDataMode())
        return;
    const Database db(session);
    registerFunctions(db);
    db.tryRun("UPDATE STOCKRETURN SET UNT=0 WHERE UNT IS NULL");
    db.tryRun("update stock set loc='Uknown' where loc is null");

    QHash<QString, long long> rows;
    long long total = 0;
    for (const QString& table : countedTables()) {
        const long long count = rowsOf(db, table);
        rows.insert(table.toLower(), count);
        total += count;
    }
    Progress& progress = session.progress();
    progress.start(total + 1);
    for (const TableRules& table : checkRules()) {
        apply(db, table);
        if (table.table == "stock")
            recountTracked(db);
        progress.advance(rows.value(table.table.toLower()));
    }
    // `Closing`'s rows are processed without a change.
    progress.advance(rows.value("closing"));
    try {
        YearReport(session).updateYearReportMonth();
    } catch (const SqlError&) {
    }
    progress.finish();
}

void DataCheck::checkEveryItem() const {
    Database(session).tryRun("update stock set track=true");
    run();
}

void DataCheck::announceComplete() const {
    session.prompter().message("Data checking complete", "Data Check", Prompter::Icon::None,
                               Prompter::Buttons::Ok, Prompter::Answer::Ok);
}

void DataCheck::nullRepair() const {
    const Database db(session);
    registerFunctions(db);
    for (const TableRules& table : nullRepairRules())
        apply(db, table);
}
