/*
 * Reads the balance sheet's two tables into cached lists and runs each edit as one write
 * transaction followed by a fresh read. The unnamed helpers map a side to its table, read and add
 * up rows, and test whether a code is an account number. `command` wraps every write: it opens the
 * transaction, runs the given lambda, commits, and on SqlError says what was not saved and returns
 * false without reading again. On success it calls `read`, so the cached lists follow the
 * committed tables. `addRow` and `changeRow` check the amount before any transaction starts.
 */
#include "accounts/BalanceSheet.h"

#include "accounts/BankStatement.h"
#include "base/FormatPattern.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/StockValueTotal.h"
#include "data/WriteTransaction.h"

namespace {

QString tableOf(BalanceSheet::Side side) {
    return side == BalanceSheet::Side::Assets ? QStringLiteral("assets") : QStringLiteral("Liab");
}

QList<BalanceSheetRow> sideRows(const Database& db, BalanceSheet::Side side) {
    QList<BalanceSheetRow> read;
    // Ordered by detail, then rowid, so rows with the same detail keep the order they were written
    // in.
    for (const QVariantList& row : db.rows("select rowid, Code, Detail, Amount from " +
                                           tableOf(side) + " order by Detail, rowid"))
        read << BalanceSheetRow{row[0].toLongLong(), row[1].toString(), row[2].toString(),
                                row[3].toDouble()};
    return read;
}

// A plain sum of the cached amounts; an empty side totals 0.
double sideTotal(const QList<BalanceSheetRow>& rows) {
    double total = 0;
    for (const BalanceSheetRow& row : rows)
        total += row.amount;
    return total;
}

QString wholeNumber(double value) {
    // The pattern "0" is what gives `totalLines` its whole numbers.
    return FormatPattern::apply(value, QStringLiteral("0"));
}

// Whether `code` is the number of a customer (assets) or a party (liabilities).
bool accountOf(const Database& db, BalanceSheet::Side side, const QString& code) {
    bool number = false;
    const long long accno = code.toLongLong(&number);
    // A code that is not whole-number text, such as "STK" or "BA", is never an account's.
    if (!number)
        return false;
    return db.value(side == BalanceSheet::Side::Assets
                        ? "select count(*) from customer where accno=?"
                        : "select count(*) from topay where accno=?",
                    {accno})
               .toLongLong() > 0;
}

} // namespace

BalanceSheet::BalanceSheet(Session& session) : session(session) {}

bool BalanceSheet::read() {
    try {
        const Database db(session);
        // Both sides are read into locals before either is assigned. If the liabilities read
        // throws, both cached lists stay as they were instead of mixing new assets with old
        // liabilities.
        QList<BalanceSheetRow> readAssets = sideRows(db, Side::Assets);
        QList<BalanceSheetRow> readLiabilities = sideRows(db, Side::Liabilities);
        assets = std::move(readAssets);
        liabilities = std::move(readLiabilities);
        return true;
    } catch (const SqlError& error) {
        sayReadFailure(error);
        return false;
    }
}

const QList<BalanceSheetRow>& BalanceSheet::rows(Side side) const {
    return side == Side::Assets ? assets : liabilities;
}

BalanceSheet::Totals BalanceSheet::totals() const {
    // Computed from the cached lists, so it shows the sheet as last read, not the tables as they
    // are now.
    return {sideTotal(assets), sideTotal(liabilities)};
}

QStringList BalanceSheet::totalLines() const {
    const Totals sums = totals();
    return {" Assets          : " + wholeNumber(sums.assets),
            " Liabilities     : " + wholeNumber(sums.liabilities),
            " Net Amount : " + wholeNumber(sums.net())};
}

template <typename Write> bool BalanceSheet::command(const QString& what, const Write& write) {
    // Built outside the try because the catch also needs it, to name the data file in the message.
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        write(db);
        // Reached only when every statement of `write` ran without throwing.
        transaction.commit();
    } catch (const SqlError& error) {
        session.prompter().inform(FailureCause::notSaved(what, db, error), Title,
                                  Prompter::Icon::Warning);
        return false;
    }
    // Its result is not passed on: a failed re-read is said by `read` itself, while the command
    // still counts as saved.
    read();
    return true;
}

bool BalanceSheet::dropZeroRows() {
    return command("The balance sheet", [](const Database& db) {
        // Only amounts exactly 0 go; a row of 0.001 stays.
        db.run("delete from assets where Amount=0");
        db.run("delete from Liab where Amount=0");
    });
}

bool BalanceSheet::refresh() {
    return command("The balance sheet's refresh", [](const Database& db) {
        // The rows this command owns go; every other row was typed by the user and stays.
        // A customer's row whose code was typed over is still the program's: its detail says so.
        // `Code` is case-blind on both engines.
        db.run("delete from assets where Code in ('STK', 'BA', '0')"
               " or Code in (select cast(accno as text) from customer)"
               " or upper(Detail) like ? or upper(Detail) like ?",
               {QStringLiteral("%(TO REC)"), QStringLiteral("%( TO REC )")});
        // The detail ends in "  ( To Rec )", which the delete's second pattern matches, so the
        // next refresh finds this row even after its code has been typed over. A customer with no
        // name gets the bare suffix; customers with a balance of 0 get no row.
        db.run("insert into assets (Code, Detail, Amount)"
               " select cast(accno as text), coalesce(Name, '') || '  ( To Rec )', Balance"
               " from customer where Balance<>0 order by accno");
        // The stock value is rounded to two places before it is written.
        db.run("insert into assets (Code, Detail, Amount) values(?,?,?)",
               {QStringLiteral("STK"), QStringLiteral("Total Stock Amount"),
                Rounding::formattedValue(StockValueTotal::sum(db), 2)});
        db.run("insert into assets (Code, Detail, Amount) values(?,?,?)",
               {QStringLiteral("BA"), QStringLiteral("Bank Balance"),
                Rounding::formattedValue(BankStatement::totalBalance(db), 2)});
    });
}

std::optional<double> BalanceSheet::checkedAmount(const QString& amount) const {
    // The rule says why an amount is refused through the prompter itself, so a refusal here needs
    // no message of its own.
    if (!NumberRule(NumberRule::Kind::SignedMoney, "Amount").check(amount, session.prompter()))
        return std::nullopt;
    return TypedNumber::valueOf(amount);
}

std::optional<long long> BalanceSheet::addRow(Side side, const QString& code, const QString& detail,
                                              const QString& amount) {
    const std::optional<double> value = checkedAmount(amount);
    if (!value)
        return std::nullopt;
    // Written by the lambda by reference; it stays 0 when the insert throws, but then `done` is
    // false and the caller gets none.
    long long made = 0;
    const bool done = command("The balance sheet", [&](const Database& db) {
        db.run("insert into " + tableOf(side) + " (Code, Detail, Amount) values(?,?,?)",
               {code.trimmed(), detail.trimmed(), *value});
        // Read inside the same transaction, straight after the insert, so it is this row's id.
        made = db.lastInsertId();
    });
    return done ? std::optional(made) : std::nullopt;
}

bool BalanceSheet::changeRow(Side side, long long id, const QString& code, const QString& detail,
                             const QString& amount) {
    const std::optional<double> value = checkedAmount(amount);
    if (!value)
        return false;
    QString kept;
    const bool done = command("The balance sheet", [&](const Database& db) {
        // The old code is read under the write lock, so the account test below sees the row as it
        // is now.
        const QString old =
            db.value("select Code from " + tableOf(side) + " where rowid=?", {id}).toString();
        QString written = code.trimmed();
        // The postings find an account's row by its code: it stays the account's number.
        if (written != old && accountOf(db, side, old)) {
            kept = old;
            written = old;
        }
        db.run("update " + tableOf(side) + " set Code=?, Detail=?, Amount=? where rowid=?",
               {written, detail.trimmed(), *value, id});
    });
    // Said only once the change is committed; a failed write has already been said by `command`.
    if (done && !kept.isEmpty())
        session.prompter().inform(
            QString("This row belongs to %1 %2: its code stays %2.")
                .arg(side == Side::Assets ? QStringLiteral("customer") : QStringLiteral("party"),
                     kept),
            Title);
    return done;
}

bool BalanceSheet::removeRow(Side side, long long id) {
    return command("The balance sheet", [&](const Database& db) {
        // An id that names no row deletes nothing and still counts as done.
        db.run("delete from " + tableOf(side) + " where rowid=?", {id});
    });
}

void BalanceSheet::sayReadFailure(const SqlError& error) const {
    // Opened only so `where` can name the data file in the message.
    const Database db(session);
    session.prompter().inform(QString("The balance sheet could not be read: %1 (%2).")
                                  .arg(FailureCause::of(error), db.where()),
                              Title, Prompter::Icon::Warning);
}
