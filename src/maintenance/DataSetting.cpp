/*
 * Restarts a shop's books from a list of named steps. `steps` turns the window's choices into
 * deletions of masters, balance clears and an opening-stock step. It then empties every table in
 * `SettingEmptiedTables`, in order. Last, it rebuilds the party opening entries, the first
 * year-report row, the first closing period and the areas. `reset` runs them all in one write
 * transaction and keeps the current step's name for the failure message. `makeChanges` runs the
 * reset only after `unlock` has passed, the administrator password, the question and the copy.
 */
#include "maintenance/DataSetting.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Progress.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "books/OpeningStock.h"
#include "data/AdministratorPassword.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/LoginPassword.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "maintenance/TableRewrite.h"

namespace {

// The movement tables, in the order they are emptied, with what they hold in a shop keeper's
// words. Areas and account entries are made again after they are emptied.
struct SettingEmptied {
    // This is a whole SQL statement; its table name is its third word.
    const char* statement;
    const char* holds;
};

// The order matters: `Terr` keeps its row 0 here and is emptied fully and rebuilt later, and
// `PartyDet` must be empty before the opening entries go in.
constexpr SettingEmptied SettingEmptiedTables[] = {
    {"Delete from NWLog", "the invoice numbers the counters hold"},
    {"Delete from Assets", "assets"},
    {"Delete from Cash", "cash received from customers"},
    {"Delete from CashPaid", "cash paid to parties"},
    {"Delete from ChngStock", "the stock card being typed"},
    {"Delete from CustNet", "the customers' day summaries"},
    {"delete from CASHINhAND", "cash in hand"},
    {"Delete from Exp", "expenses"},
    {"Delete from Expiry", "batches and their expiry"},
    {"Delete from Invoice", "invoice lines"},
    {"Delete from Invpar", "invoices"},
    {"Delete from LastInv", "unsaved invoices"},
    {"Delete from Liab", "liabilities"},
    {"Delete from Loan", "loans to customers"},
    {"Delete from PartyLoan", "cash received from parties"},
    {"Delete from PartyNet", "the parties' day summaries"},
    {"Delete from PrintInv", "the print buffer"},
    {"Delete from Return", "returned invoice lines"},
    {"delete from stockReturn", "purchase returns"},
    {"Delete from StCard", "stock cards"},
    {"Delete from YearRep", "the year report"},
    {"Delete from Yesterday", "the stock before today"},
    {"Delete from Doctor", "doctors"},
    {"Delete from Closing", "closings"},
    {"Delete from Terr where sno<>0", "areas"},
    {"Delete from Bank", "bank accounts"},
    {"Delete from BStat", "bank statements"},
    {"Delete from AccDet", "customers' account entries"},
    {"Delete from PartyDet", "parties' account entries"},
    {"Delete from SaleTrack", "the last prices given to customers"},
};

// The SQL and its parameters are captured by value, so the step can run after this function has
// returned.
DataSetting::Step settingStatement(const QString& what, const QString& sql,
                                   const QVariantList& params = {}) {
    return {what, [sql, params](const Database& db) { db.run(sql, params); }};
}

// The table a statement of the list empties, for its step's name.
QString settingTableOf(const char* statement) {
    // This takes the third space-separated word, e.g. "Delete from Terr where sno<>0" gives
    // "Terr". It relies on single spaces between words.
    return QString::fromLatin1(statement).section(' ', 2, 2);
}

} // namespace

DataSetting::DataSetting(Session& session) : session(session) {}

bool DataSetting::passwordPasses(const QString& typed) const {
    const QString capitals = typed.toUpper();
    // A string of odd length cannot be two equal halves.
    if (capitals.size() % 2 != 0)
        return false;
    const qsizetype half = capitals.size() / 2;
    const QString first = capitals.left(half);
    // For example, "abab" becomes "ABAB" with halves "AB" and "AB", and then "AB" is checked
    // against the login password. An empty entry gives two empty halves, and the empty string is
    // checked.
    return first == capitals.mid(half) && LoginPassword(session).matches(first);
}

bool DataSetting::unlock(const QString& typed) {
    // A wrong entry also closes changes that an earlier right entry had opened.
    open = passwordPasses(typed);
    if (!open)
        session.prompter().inform(PasswordWrong, PasswordTitle, Prompter::Icon::Critical);
    return open;
}

QStringList DataSetting::emptiedTables() {
    QStringList tables;
    for (const SettingEmptied& emptied : SettingEmptiedTables)
        tables << settingTableOf(emptied.statement);
    return tables;
}

QList<DataSetting::Step> DataSetting::steps(const Choices& choices, const QDate& today) {
    QList<Step> list;
    // The masters are deleted first. Customers 1 to 3 and company 1 always stay.
    if (!choices.keepStock)
        list << settingStatement("deleting the stock items", "Delete from Stock");
    if (!choices.keepCustomers)
        list << settingStatement("deleting the customers", "Delete from customer where accno>3");
    if (!choices.keepCompany)
        list << settingStatement("deleting the companies", "Delete from company where sno>1");
    if (!choices.keepParty)
        list << settingStatement("deleting the parties", "Delete from ToPay");
    if (choices.clearCustomerBalances)
        list << settingStatement("clearing the customers' balances",
                                 "Update customer set balance=0");
    if (choices.clearPartyBalances)
        list << settingStatement("clearing the parties' balances", "Update topay set amt=0");
    // The `OpeningStock` functions match `Step::run`'s signature and are used directly. Exactly
    // one of them runs.
    if (choices.zeroStock)
        list << Step{"making the stock quantities zero", &OpeningStock::makeZero};
    else
        list << Step{"making the present stock the opening stock", &OpeningStock::carryForward};
    for (const SettingEmptied& emptied : SettingEmptiedTables)
        list << settingStatement("emptying " + settingTableOf(emptied.statement),
                                 QString::fromLatin1(emptied.statement));
    // The ISO date text is used for both the opening entries' `Dat` and the first period's
    // `datstart`.
    const QString day = IsoDateText::of(today);
    // The party entries were emptied: what the shop still owes a party (or is owed) stays as
    // its opening entry, which the account's balance is recomputed from.
    list << settingStatement(
        "keeping the parties' balances as opening entries",
        "insert into PartyDet (accno, sno, Nbr, Dat, Detail, Curramt, Debit, credit, Bal) "
        "select accno, 1, 0, ?, ?, 0, case when Amt>0 then Amt else 0 end, "
        "case when Amt<0 then -Amt else 0 end, Amt from topay where Amt<>0",
        {day, QString("Opening Balance")});
    // This runs whatever the choices say, so the customers' balances always end at 0.
    list << settingStatement("clearing the customers' balances", "update customer set balance=0");
    list << settingStatement("marking the stock for its recount", "update stock set track=1");
    list << Step{"clearing today's profit",
                 [](const Database& db) { SettingsStore(db).write(SettingsRow::DayProfit, "0"); }};
    // The count guard adds at most one row, for the current year and month, with every figure at
    // 0.
    list << Step{"adding the year report's month", [today](const Database& db) {
                     if (db.value("select count(*) from yearRep").toLongLong() == 0)
                         db.run("insert into YearRep (Yr, mont, Sale, Profit, csale, cprofit, "
                                "Exp, Liab, Assets) values (?, ?, 0, 0, 0, 0, 0, 0, 0)",
                                {today.year(), today.month()});
                 }};
    // This opens period 1 from today, but only when no closing row exists.
    list << Step{"opening the first period", [day](const Database& db) {
                     if (db.value("select count(*) from Closing").toLongLong() == 0)
                         db.run("insert into Closing (sno, datstart) values (1, ?)", {day});
                 }};
    // This empties the areas fully, including the row 0 that the list kept.
    list << settingStatement("emptying the areas", "delete from Terr");
    // Accounts 1 to 3 are moved to area 0 before the areas are rebuilt from each distinct pair of
    // area number and capitalised city.
    list << settingStatement("taking the counter sales out of the areas",
                             "update customer set terr=0 where accno<4");
    list << settingStatement("clearing the stock's units sold", "update Stock set UNTSale=0");
    list << settingStatement(
        "making the areas from the customers",
        "insert into Terr (sno, Area) select distinct Terr, ucase(City) from customer");
    return list;
}

DataSetting::Outcome DataSetting::reset(const Choices& choices) const {
    // The steps are dated by the session's clock, so the opening entries and the first period
    // share one day.
    const QList<Step> list = steps(choices, session.clock().today());
    Progress& progress = session.progress();
    const Database db(session);
    QString current = "beginning the changes";
    // The reset commits on its own: inside a transaction left open it would commit nothing.
    if (db.inTransaction())
        return {current, "another task's changes are still open on this connection."};
    // Progress counts one unit per step.
    progress.start(list.size());
    try {
        WriteTransaction transaction(db);
        for (const Step& step : list) {
            // The name is set before the step runs, so a thrown error names the step that failed.
            // After the loop, "saving the changes" names a failure of the commit.
            current = step.what;
            step.run(db);
            progress.advance(1);
        }
        current = "saving the changes";
        transaction.commit();
    } catch (const SqlError& error) {
        // Progress is finished on both paths, so the bar never stays open after a failure.
        progress.finish();
        return {current, FailureCause::of(error)};
    }
    progress.finish();
    // A default `Outcome` has an empty `failedStep`, which `ok()` reads as success.
    return {};
}

QString DataSetting::confirmation(const Choices& choices, const QString& copyFolder) {
    QStringList holds;
    for (const SettingEmptied& emptied : SettingEmptiedTables)
        holds << QString::fromLatin1(emptied.holds);
    QStringList changes;
    if (!choices.keepStock)
        changes << "Every stock item is deleted.";
    if (!choices.keepCustomers)
        changes << "Every customer but accounts 1 to 3 is deleted.";
    if (!choices.keepCompany)
        changes << "Every company but number 1 is deleted.";
    if (!choices.keepParty)
        changes << "Every party is deleted.";
    // This line is always listed because `steps` clears every customer balance whatever the
    // choices.
    changes << "Every customer balance becomes 0.";
    // When parties are deleted and their balances are not cleared, neither party line is shown.
    if (choices.clearPartyBalances)
        changes << "Every party balance becomes 0.";
    else if (choices.keepParty)
        changes << "What each party is owed stays as its opening balance.";
    // The same holds for stock: deleting it without zeroing lists no stock line.
    if (choices.zeroStock)
        changes << "Every stock quantity becomes 0.";
    else if (choices.keepStock)
        changes << "The present stock becomes the opening stock.";
    changes << "The areas are made again from the customers.";
    // `%1` is the tables' contents joined by commas, `%2` the changes one per line and `%3` the
    // copy folder.
    return QString("These will be emptied: %1.\n\n%2\n\nA checked copy of the data as it is now "
                   "will be kept in '%3' first.\n\nDo you want to make these changes?")
        .arg(holds.join(", "), changes.join('\n'), copyFolder);
}

bool DataSetting::makeChanges(const Choices& choices) {
    Prompter& prompter = session.prompter();
    // The password box must have passed on this same object; the flag is never set anywhere else.
    if (!open) {
        prompter.inform(PasswordWrong, PasswordTitle, Prompter::Icon::Critical);
        return false;
    }
    AdministratorPassword::Asking asking{"Enter Password please", "Administrator Password",
                                         "Password invalid. Can not make changes", "Sorry!"};
    asking.tries = 3;
    const TableRewrite rewrite(session, "data setting", asking);
    // The rewrite starts without a copy, so a No to the question below leaves no copy behind.
    if (!rewrite.beginWithoutCopy())
        return false;
    if (!prompter.askYesNo(confirmation(choices, session.folders().changeCopies()), Title,
                           Prompter::Icon::Question, Prompter::Answer::No))
        return false;
    // The busy pointer is shown only around the copy and the reset, and is off while a question or
    // message is on screen.
    showBusy(true);
    const bool copied = rewrite.confirmAndCopy({}, {});
    showBusy(false);
    if (!copied)
        return false;
    showBusy(true);
    const Outcome outcome = reset(choices);
    showBusy(false);
    if (!outcome.ok()) {
        prompter.inform(
            QString("Nothing was changed: %1 failed. %2").arg(outcome.failedStep, outcome.cause),
            Title, Prompter::Icon::Critical);
        return false;
    }
    // The rewrite is finished only after the reset has committed.
    rewrite.done();
    prompter.inform(Done, Title, Prompter::Icon::Information);
    return true;
}
