/*
 * Runs the morning data check and the shorter null repair. Each table's rules are lists of SQL
 * expressions, one for each column, handed to RowRepair::apply. run first fixes a few columns
 * directly, then counts the rows of the counted tables to set the range of the progress bar. It
 * then applies each table's rules in turn, recounting tracked items right after `stock`. Finally
 * it reconciles the batches inside a write transaction and refreshes the year report. A failure in
 * either of those last two steps is swallowed, so the pass still finishes its progress bar.
 */
#include "invoicing/DataCheck.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Progress.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "books/BatchStock.h"
#include "books/RowRepair.h"
#include "books/YearReport.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QHash>

namespace {

using Suspect = RowRepair::Suspect;
using Repair = RowRepair;

// When `Net` is defaulted, it is built from the four amounts, each through its own zero default.
// For example, Sale 500 + Loan 100 − Return 50 − Cash 300 gives 250.
QList<DataCheck::Rule> custNetRules() {
    const auto zero = [](const char* c) { return Repair::orDefault(c, "0"); };
    return {
        {"Accno", Repair::orDefault("Accno", "1")},
        {"Sale", zero("Sale")},
        {"Op", zero("Op")},
        {"Return", zero("Return")},
        {"Loan", zero("Loan")},
        {"Cash", zero("Cash")},
        // After that update: the four amounts as their rules have just left them.
        {"Net", Repair::orDefault(
                    "Net", QString("(%1 + %2 - %3 - %4)")
                               .arg(zero("Sale"), zero("Loan"), zero("Return"), zero("Cash")))},
    };
}

// These rules are shared by checkRules and nullRepairRules, so both repairs trim `InvPar` the same
// way.
QList<DataCheck::Rule> invParRules() {
    return {{"Name", Repair::trimmed("Name"), Suspect::Padded},
            {"Address", Repair::trimmed("Address"), Suspect::Padded},
            {"City", Repair::trimmed("City"), Suspect::Padded}};
}

} // namespace

DataCheck::DataCheck(Session& session) : session(session) {}

// The names here are compared in lower case with the table names in checkRules, because the case
// differs between the two lists ("company" here, "Company" there).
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
    // This is bound as ?1 in the `dat` defaults of `PartyNet`, `Loan` and `Return`, so an empty
    // date becomes the day of the check.
    const QString today = IsoDateText::of(now.date());
    const auto zero = [](const char* c) { return Repair::orDefault(c, "0"); };
    return {
        {"stock", Repair::stockRules(), {}},
        {"invoice",
         {{"itemname", Repair::shortened("itemname", "'Unknown'"), Suspect::Text},
          {"per", Repair::money("per", "0"), Suspect::Money},
          {"TradePrice", Repair::money("TradePrice", "0"), Suspect::Money},
          {"stax", Repair::money("stax", "0"), Suspect::Money},
          {"Disc", Repair::money("Disc", "0"), Suspect::Money},
          {"Retail", Repair::money("Retail", "0"), Suspect::Money},
          {"Qty", zero("Qty")},
          {"Ret", zero("Ret")}},
         {}},
        {"Company",
         {{"Name",
           "CASE WHEN Name IS NULL THEN 'Not Found' WHEN trim(Name) = '' THEN 'Unknown' "
           "WHEN " +
               Repair::longerTrimmed("Name", 45) + " THEN substr(Name, 1, 40) ELSE Name END",
           Suspect::Text}},
         {}},
        {"Assets",
         {{"Code", Repair::trimmed(Repair::orDefault("Code", "?1")), Suspect::Text},
          {"Detail", Repair::trimmed(Repair::orDefault("Detail", "'Not Found'")), Suspect::Text},
          {"Amount", zero("Amount")}},
         {assetCode}},
        {"Cash",
         {{"Name", Repair::trimmed("Name"), Suspect::Padded}, {"Amount", zero("Amount")}},
         {}},
        // A party's `Amt` is not made whole: it is the party's recomputed balance, kept equal
        // to its entries, with their paise.
        {"ToPay", {{"Name", Repair::trimmed("Name"), Suspect::Padded}}, {}},
        {"Liab",
         {{"Detail", Repair::orDefault("Detail", "'Not available)'")}, {"Amount", zero("Amount")}},
         {}},
        // `Amount` here and in `Exp` is not made whole: both are typed with decimals and
        // posted to the cash book as typed, so rounding them each morning would part them
        // from the cash book and take the fraction out of every report.
        {"PartyLoan", {{"Name", Repair::trimmed("Name"), Suspect::Padded}}, {}},
        {"InvPar", invParRules(), {}},
        {"Exp", {{"Detail", Repair::trimmed("Detail"), Suspect::Padded}}, {}},
        {"CashPaid", {{"Name", Repair::trimmed("Name"), Suspect::Padded}}, {}},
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
         {{"itemname", Repair::itemName("itemname"), Suspect::Text},
          // The layout has no `Grop` in `StCard`; the rule applies where a file has one.
          {"Grop", zero("Grop")},
          // Before `TP`'s own rule: the row's `TP` as it was.
          {"per", Repair::money("per", "TP"), Suspect::Money},
          {"TP", Repair::money("TP", "0"), Suspect::Money},
          {"stax", Repair::money("stax", "0"), Suspect::Money},
          {"Disc", Repair::money("Disc", "0"), Suspect::Money},
          {"Retail", Repair::money("Retail", "0"), Suspect::Money},
          {"Stock", zero("Stock")},
          {"Bonus", zero("Bonus")},
          {"cmp", zero("cmp")},
          {"Party", zero("Party")},
          {"cdisc", Repair::money("cdisc", "10"), Suspect::Money}},
         {}},
        {"CustNet", custNetRules(), {}},
        // `Closing`: its rows are written back unchanged, which changes nothing.
        {"PartyNet",
         {{"dat", Repair::orDefault("dat", "?1")},
          {"Accno", Repair::orDefault("Accno", "1")},
          {"Amount", zero("Amount")},
          {"Op", zero("Op")}},
         {today}},
        {"Loan",
         {{"dat", Repair::orDefault("dat", "?1")},
          {"Accno", Repair::orDefault("Accno", "1")},
          {"Amount", zero("Amount")},
          {"Name", Repair::orDefault("Name", "'Unknown'")}},
         {today}},
        {"Return",
         {{"dat", Repair::orDefault("dat", "?1")},
          {"Accno", Repair::orDefault("Accno", "1")},
          {"Qty", Repair::orDefault("Qty", "1")},
          {"Amount", zero("Amount")},
          {"Name", Repair::orDefault("Name", "'Unknown'")}},
         {today}},
    };
}

// These come from the same rule functions that checkRules uses, so the null repair leaves these
// three tables as the data check would.
QList<DataCheck::TableRules> DataCheck::nullRepairRules() const {
    return {{"CustNet", custNetRules(), {}},
            {"InvPar", invParRules(), {}},
            {"stock", Repair::stockRules(), {}}};
}

// A null or an empty text becomes 0, and a double is rounded through Rounding::formattedValue to
// two decimals. Any other value, such as an integer or non-empty text, is returned unchanged.
QVariant DataCheck::checkedMoney(const QVariant& value) {
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return 0;
    if (value.typeId() == QMetaType::Double)
        return Rounding::formattedValue(value.toDouble(), 2);
    return value;
}

// A count that fails, for example on a table the file lacks, counts as zero, so the total of the
// progress bar can still be built.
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
    // RowRepair::prepare runs before any table's rules are applied, both here and in nullRepair.
    RowRepair::prepare(db);
    db.tryRun("UPDATE STOCKRETURN SET UNT=0 WHERE UNT IS NULL");
    db.tryRun("update stock set loc='Uknown' where loc is null");
    // Return lines saved before they took their item's company.
    db.tryRun(
        "update invoice set cmp=(select min(stock.cmp) from stock where "
        "stock.Itemcode=invoice.Itemcode) where invno<0 and (cmp is null or cmp=0) and "
        "exists (select 1 from stock where stock.Itemcode=invoice.Itemcode and stock.cmp<>0)");

    QHash<QString, long long> rows;
    long long total = 0;
    for (const QString& table : countedTables()) {
        const long long count = rowsOf(db, table);
        rows.insert(table.toLower(), count);
        total += count;
    }
    Progress& progress = session.progress();
    // Starting at one more than the row total keeps the bar's range at least 1, even when every
    // table is empty.
    progress.start(total + 1);
    for (const TableRules& table : checkRules()) {
        RowRepair::apply(db, table);
        // The recount runs right after the `stock` rules, so it reads the stock as those rules
        // have just repaired it.
        if (table.table == "stock")
            RowRepair(session).recountTracked(db);
        // Both sides are lowercased, so "Company" finds the count stored under "company". A table
        // with no count advances the bar by 0.
        progress.advance(rows.value(table.table.toLower()));
    }
    // The batches follow each item's stock as the recount left it.
    try {
        // When reconciling or committing throws, the transaction is not committed and its
        // destructor rolls it back. The error is then dropped, so the check goes on to the year
        // report.
        WriteTransaction transaction(db);
        BatchStock(db).reconcileAll("Data check");
        transaction.commit();
    } catch (const SqlError&) {
    }
    // `Closing`'s rows are processed without a change.
    progress.advance(rows.value("closing"));
    try {
        // The year report is refreshed last, after stock and batches have been repaired, and its
        // SQL errors are swallowed.
        YearReport(session).updateYearReportMonth();
    } catch (const SqlError&) {
    }
    progress.finish();
}

void DataCheck::checkEveryItem() const {
    // In old-data mode run returns at once, so only this tracking update takes effect.
    Database(session).tryRun("update stock set track=true");
    run();
}

void DataCheck::announceComplete() const {
    session.prompter().message("Data checking complete", "Data Check", Prompter::Icon::None,
                               Prompter::Buttons::Ok, Prompter::Answer::Ok);
}

// Unlike run, this does not check old-data mode, does not recount or reconcile, and does not move
// the progress bar.
void DataCheck::nullRepair() const {
    const Database db(session);
    RowRepair::prepare(db);
    for (const TableRules& table : nullRepairRules())
        RowRepair::apply(db, table);
}
