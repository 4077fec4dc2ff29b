/*
 * Runs the expenditure tab. Opening removes expenses that have no amount and reads the lists, the
 * next serial and the month's profit panel. choose changes the shown view, and for head-list kinds
 * also the printed one. load remembers one serial so that the next save corrects that expense; any
 * other save inserts a new expense under a fresh serial. Each save writes the exp row and a
 * cash-in-hand expense entry in one transaction, then rereads the lists and shows today's
 * expenses.
 */
#include "accounts/Expenses.h"

#include "accounts/ExpenseReports.h"
#include "base/Clock.h"
#include "base/FormatPattern.h"
#include "base/IsoDateText.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "books/CashBook.h"
#include "books/CashKind.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QLocale>

namespace {

// Accepts only a whole number after trimming. Example: "12" gives 12, while "12a" gives none.
std::optional<long long> wholeNumber(const QString& typed) {
    bool whole = false;
    const long long value = typed.trimmed().toLongLong(&whole);
    return whole ? std::optional(value) : std::nullopt;
}

// A null amount is shown as 0, formatted with an empty pattern.
QString plainAmount(const QVariant& value) {
    return FormatPattern::apply(value.isNull() ? 0.0 : value.toDouble(), QString());
}

} // namespace

// Today's view is set at construction, so the grid has a view even before open runs.
Expenses::Expenses(Session& session) : session(session) {
    const QDate today = session.clock().today();
    shown = ExpenseView::onDate(today);
}

bool Expenses::open() {
    const QDate today = session.clock().today();
    const Database db(session);
    // A failure here only warns; opening goes on to read the lists.
    try {
        // Rows left without an amount are no expense.
        db.run("delete from exp where Amount is null");
    } catch (const SqlError& error) {
        session.prompter().inform(QString("Expenses without an amount were not removed: %1 (%2).")
                                      .arg(FailureCause::of(error), db.where()),
                                  Title, Prompter::Icon::Warning);
    }
    // The lists must be read before `printed` is chosen, because headsText depends on anyExpense,
    // which readLists sets.
    const bool read = refresh();
    printed = ExpenseView::ofHeadEntry(headsText(), today);
    shown = ExpenseView::onDate(today);
    // The panel is hidden at opening even though readLists has just filled it with the current
    // month.
    shownPanel.shown = false;
    return read;
}

bool Expenses::refresh() {
    try {
        readLists();
        return true;
    } catch (const SqlError& error) {
        sayReadFailure(error);
        return false;
    }
}

// Every query runs before any member is assigned. An SqlError partway through therefore leaves the
// lists, the serial, anyExpense and the panel exactly as they were.
void Expenses::readLists() {
    const Database db(session);
    const QLocale english(QLocale::English);
    const long long next = SerialNumbers(db).nextNumber("exp", "SNo");
    QStringList heads{QStringLiteral("All"), QStringLiteral("This month")};
    for (const QVariantList& row : db.rows("select distinct Code, Expression from exp"
                                           " where Code is not null order by Code, Expression"))
        heads << QString::number(row[0].toLongLong()) + "    " + row[1].toString();
    QStringList months;
    // Months come from the year report, not from exp, and only months 1 to 12 are listed. Example:
    // Yr 2026 with mont 3 gives "March ,  2026", which ofMonthEntry parses back into a view.
    for (const QVariantList& row : db.rows("select distinct Yr, mont from YearRep"
                                           " where Yr is not null and mont between 1 and 12"
                                           " order by Yr, mont"))
        months << english.standaloneMonthName(row[1].toInt()) + " ,  " +
                      QString::number(row[0].toLongLong());
    QStringList years;
    for (const QVariantList& row :
         db.rows("select distinct Yr from YearRep where Yr is not null order by Yr"))
        years << QString::number(row[0].toLongLong());
    const ProfitPanel month = ProfitPanel::currentMonth(db, session.clock().today());
    proposed = next;
    anyExpense = next > 1;
    headList = heads;
    monthList = months;
    yearList = years;
    shownPanel = month;
}

void Expenses::choose(const ExpenseView& view) {
    session.resetIdle();
    shown = view;
    // Date, Month and Year views change only the grid. `printed` keeps the last choice made from
    // the head list.
    if (view.fromHeadList())
        printed = view;
    try {
        // forView receives the current panel. If it fails, the panel is hidden rather than left
        // showing another view's figures.
        shownPanel = ProfitPanel::forView(Database(session), view, shownPanel);
    } catch (const SqlError& error) {
        shownPanel.shown = false;
        sayReadFailure(error);
    }
}

ReportDescription Expenses::grid() const {
    return ExpenseReports::grid(shown);
}

ReportDescription Expenses::report() const {
    return ExpenseReports::printout(printed);
}

QString Expenses::headName(const QString& code) const {
    const std::optional<long long> number = wholeNumber(code);
    if (!number)
        return {};
    // The name comes from the expense with the highest serial for that code. A code with no
    // expenses gives an empty string.
    try {
        return Database(session)
            .value("select Expression from exp where Code=? order by SNo desc, rowid desc limit 1",
                   {*number})
            .toString();
    } catch (const SqlError& error) {
        sayReadFailure(error);
        return {};
    }
}

std::optional<Expenses::Entry> Expenses::load(const QString& serial) {
    // Cleared first, so a load that fails or finds nothing cannot make the next save correct an
    // earlier expense.
    loaded.reset();
    const std::optional<long long> number = wholeNumber(serial);
    if (!number)
        return std::nullopt;
    std::optional<QVariantList> row;
    try {
        row = Database(session).firstRow("select Code, Expression, dat, Detail, Amount from exp"
                                         " where SNo=? order by rowid limit 1",
                                         {*number});
    } catch (const SqlError& error) {
        sayReadFailure(error);
        return std::nullopt;
    }
    if (!row)
        return std::nullopt;
    loaded = *number;
    const QVariantList& found = *row;
    // A null code becomes an empty box, and the stored date text is parsed back from its ISO form.
    return Entry{QString::number(*number),
                 found[0].isNull() ? QString() : QString::number(found[0].toLongLong()),
                 found[1].toString(),
                 IsoDateText::parse(found[2].toString()).date,
                 found[3].toString(),
                 plainAmount(found[4])};
}

Expenses::Saved Expenses::save(const Entry& entry) {
    // When any box is empty or the date is invalid, the save returns not done with no box named
    // and no message.
    if (entry.code.trimmed().isEmpty() || entry.expression.trimmed().isEmpty() ||
        entry.details.trimmed().isEmpty() || entry.amount.trimmed().isEmpty() ||
        !entry.date.isValid())
        return {};
    Prompter& prompter = session.prompter();
    // Code is checked as a quantity and Amount as money. A refusal names the box it came from.
    if (!NumberRule(NumberRule::Kind::Quantity, "Code").check(entry.code, prompter))
        return {false, 0, Saved::Box::Code};
    if (!NumberRule(NumberRule::Kind::Money, "Amount").check(entry.amount, prompter))
        return {false, 0, Saved::Box::Amount};
    const long long code = entry.code.trimmed().toLongLong();
    const double amount = TypedNumber::valueOf(entry.amount);
    const QString dated = IsoDateText::of(entry.date);
    const QDate today = session.clock().today();
    // Only a serial that was loaded names an expense to correct: the proposed serial may
    // meanwhile be another counter's new expense.
    const std::optional<long long> typed = wholeNumber(entry.serial);
    // The loaded serial and the typed serial must match. Changing the serial box after a load
    // makes the save a new expense.
    const bool correcting = loaded && typed && *typed == *loaded;

    const Database db(session);
    Saved saved;
    try {
        WriteTransaction transaction(db);
        const CashBook cash(db);
        // When correcting, the row is read again inside the transaction. If it has vanished since
        // the load, existing is empty and the save inserts a new expense instead.
        const std::optional<QVariantList> existing =
            correcting ? db.firstRow("select rowid, Amount from exp where SNo=? order by rowid "
                                     "limit 1",
                                     {*loaded})
                       : std::nullopt;
        if (existing) {
            // Example: stored 500 and typed 650 post a change of 150 to cash; typed 400 posts
            // -100. The update that follows replaces Code, Detail, Amount and the date but keeps
            // Expression.
            saved.serial = *loaded;
            // The change from the amount stored now, read under the lock.
            cash.postCash(CashKind::Expense, 0,
                          "Changes in Expence No : " + QString::number(saved.serial), 0,
                          amount - (*existing)[1].toDouble(), today);
            db.run("update exp set Code=?, Detail=?, Amount=?, dat=? where rowid=?",
                   {code, entry.details, amount, dated, (*existing)[0]});
        } else {
            // The serial is taken inside the write transaction, so it can differ from the
            // nextSerial value the screen showed.
            saved.serial = SerialNumbers(db).nextNumber("exp", "SNo");
            db.run("insert into exp (SNo, Code, Expression, Detail, dat, Amount)"
                   " values(?,?,?,?,?,?)",
                   {saved.serial, code, entry.expression, entry.details, dated, amount});
            // Cash is posted in the same transaction as the insert, using the whole amount of the
            // expense.
            cash.postCash(CashKind::Expense, 0, "Expence No : " + QString::number(saved.serial), 0,
                          amount, today);
        }
        transaction.commit();
    } catch (const SqlError& error) {
        prompter.inform(FailureCause::notSaved("The expense", db, error), Title,
                        Prompter::Icon::Warning);
        return {};
    }
    saved.done = true;
    // loaded is cleared only after a commit, so a failed correction can be saved again as a
    // correction.
    loaded.reset();
    // refresh reports its own failure, and the save still counts as done.
    refresh();
    choose(ExpenseView::onDate(today));
    return saved;
}

void Expenses::sayReadFailure(const SqlError& error) const {
    // A fresh Database supplies the where() text that the message names along with the cause.
    const Database db(session);
    session.prompter().inform(QString("The expenses could not be read: %1 (%2).")
                                  .arg(FailureCause::of(error), db.where()),
                              Title, Prompter::Icon::Warning);
}
