/*
 * Issues, changes, frees, lists and prints the numbers given to each doctor day by day in DNumber.
 * Every query bounds its days with dayRange, which binds "DSNo=? and dat>=? and dat<?". save
 * checks the boxes first, then looks the number up and inserts, updates, deletes or reports it as
 * taken inside one WriteTransaction, and tells the user only after the commit. lookUp, nextFree
 * and list read outside any transaction; a failed read is told by readFailed and returns nullopt.
 */
#include "stock/NumberIssue.h"

#include "base/IsoDateText.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "printing/PagePrinter.h"
#include "printing/SystemPagePrinter.h"
#include "stock/NumberIssuePrintout.h"

// A day's numbers are found as the range of its first moment up to the next day's, on the
// (DSNo, dat, Nbr) index, whatever time a stored date may carry.

namespace {

// Decided inside the transaction and acted on after it, so no prompt waits while the write lock is
// held.
enum class SaveOutcome { Issued, Changed, Freed, NotIssued, Taken };

// Example: from and to on the same day bind that day and the next, covering the whole day. Queries
// that also match Nbr insert it at index 1, after DSNo.
QVariantList dayRange(long long doctor, const QDate& from, const QDate& to) {
    return {doctor, IsoDateText::of(from), IsoDateText::of(to.addDays(1))};
}

// The database may return dat as a date or as text, so both are read.
QDate numberIssueDate(const QVariant& stored) {
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate();
    return IsoDateText::parse(stored.toString()).date;
}

NumberRule numberBoxRule() {
    return {NumberRule::Kind::Quantity, "Number"};
}

NumberRule amountBoxRule() {
    return {NumberRule::Kind::Money, "Amount"};
}

} // namespace

NumberIssue::NumberIssue(Session& session) : session(session) {}

QString NumberIssue::sumText(double sum) {
    return Rounding::formatted(sum, 2);
}

void NumberIssue::readFailed(const QString& what, const SqlError& error) const {
    session.prompter().inform(QString("%1 could not be read from %2: %3")
                                  .arg(what, Database(session).where(), FailureCause::of(error)),
                              Title, Prompter::Icon::Warning);
}

// Finds the lowest number not issued that day by walking the issued numbers in ascending order.
// With 1, 2 and 4 issued, next goes from 1 to 3 and stops at 4, giving 3; an empty day gives 1. A
// repeated number below next is passed over. It takes the Database so that save can call it inside
// its own transaction.
long long NumberIssue::nextFreeIn(const Database& db, long long doctor, const QDate& date) {
    long long next = 1;
    for (const QVariantList& row :
         db.rows("select Nbr from DNumber where DSNo=? and dat>=? and dat<? order by Nbr",
                 dayRange(doctor, date, date))) {
        const long long number = row.value(0).toLongLong();
        if (number == next)
            ++next;
        else if (number > next)
            break;
    }
    return next;
}

std::optional<long long> NumberIssue::nextFree(long long doctor, const QDate& date) const {
    try {
        return nextFreeIn(Database(session), doctor, date);
    } catch (const SqlError& error) {
        readFailed("The issued numbers", error);
        return std::nullopt;
    }
}

std::optional<NumberIssueRow> NumberIssue::lookUp(long long doctor, const QDate& date,
                                                  const QString& number) const {
    // Blank or rejected text returns nothing without reading the table.
    if (number.trimmed().isEmpty() || !numberBoxRule().accepts(number))
        return std::nullopt;
    const auto typed = static_cast<long long>(TypedNumber::valueOf(number));
    QVariantList values = dayRange(doctor, date, date);
    values.insert(1, typed);
    QList<QVariantList> rows;
    try {
        rows = Database(session).rows("select dat, Nbr, Issue, Name, Amount from DNumber where "
                                      "DSNo=? and Nbr=? and dat>=? and dat<?",
                                      values);
    } catch (const SqlError& error) {
        readFailed("The number", error);
        return std::nullopt;
    }
    // Both no match and more than one match return nothing.
    if (rows.size() != 1)
        return std::nullopt;
    const QVariantList& row = rows[0];
    return NumberIssueRow{numberIssueDate(row.value(0)), row.value(1).toLongLong(),
                          row.value(2).toLongLong() != 0, row.value(3).toString().toUpper(),
                          row.value(4).toDouble()};
}

// The checks run in a fixed order: old data, a blank number, details (needed only when issuing),
// the number and amount rules, and finally whether a doctor exists. Each failure returns a Saved
// naming the box to go back to. The returned next number is what the number box should offer.
NumberIssue::Saved NumberIssue::save(const NumberIssueEntry& entry) {
    Prompter& prompter = session.prompter();
    if (session.oldDataMode()) {
        prompter.inform("Not valid for closed data", "Sorry", Prompter::Icon::Warning);
        return {};
    }
    if (entry.number.trimmed().isEmpty()) {
        prompter.inform("Fill the box please", "Null Value");
        return {false, Box::Number, true, std::nullopt};
    }
    if (entry.issue && entry.details.trimmed().isEmpty()) {
        prompter.inform("Fill the box please", "Null Value");
        return {false, Box::Details, false, std::nullopt};
    }
    // A blank amount is saved as 0.
    const QString amountText = entry.amount.trimmed().isEmpty() ? "0" : entry.amount;
    if (!numberBoxRule().check(entry.number, prompter))
        return {false, Box::Number, false, std::nullopt};
    if (!amountBoxRule().check(amountText, prompter))
        return {false, Box::Amount, false, std::nullopt};
    if (!entry.doctor) {
        prompter.inform("Doctor does not exist. Enter the Doctor's Name, please", "Doctor ?");
        return {};
    }
    const long long doctor = *entry.doctor;
    // The typed value is cast to a whole number before it is matched and stored.
    const auto number = static_cast<long long>(TypedNumber::valueOf(entry.number));
    const double amount = TypedNumber::valueOf(amountText);
    QVariantList key = dayRange(doctor, entry.date, entry.date);
    key.insert(1, number);
    const QString where = "DSNo=? and Nbr=? and dat>=? and dat<?";

    const Database db(session);
    SaveOutcome outcome = SaveOutcome::Issued;
    QString takenBy;
    long long next = 0;
    try {
        // Looked up and written under the write lock, so two counters never issue one number.
        WriteTransaction transaction(db);
        const QList<QVariantList> rows = db.rows("select Name from DNumber where " + where, key);
        // The outcomes: no row without issue gives NotIssued; no row with issue inserts; a row
        // without issue is deleted (Freed); a row with issue while entry.shown is false is Taken;
        // and a row with issue while shown is updated (Changed).
        if (rows.isEmpty() && !entry.issue) {
            outcome = SaveOutcome::NotIssued;
        } else if (rows.isEmpty()) {
            // The date is stored as the ISO text of the day, and the details are trimmed and put
            // in capitals.
            db.run("insert into DNumber (Nbr, DSNo, dat, Issue, Name, Amount) "
                   "values (?, ?, ?, 1, ?, ?)",
                   {number, doctor, IsoDateText::of(entry.date), entry.details.trimmed().toUpper(),
                    amount});
        } else if (!entry.issue) {
            outcome = SaveOutcome::Freed;
            db.run("delete from DNumber where " + where, key);
        } else if (!entry.shown) {
            outcome = SaveOutcome::Taken;
            takenBy = rows[0].value(0).toString().toUpper();
            // This is computed under the same lock, so the number offered was still free when
            // checked.
            next = nextFreeIn(db, doctor, entry.date);
        } else {
            outcome = SaveOutcome::Changed;
            // The Name and Amount values come first, followed by the four key values for the where
            // clause.
            db.run("update DNumber set Name=?, Amount=?, Issue=1 where " + where,
                   QVariantList{entry.details.trimmed().toUpper(), amount} + key);
        }
        // The transaction also commits for NotIssued and Taken, where nothing was written.
        transaction.commit();
    } catch (const SqlError& error) {
        // Every SqlError from the lookup or the write ends here, and nothing is returned as saved.
        prompter.inform(QString("Either Record is associated to another Doctor or it is invalid"
                                "\n\n%1 (%2).")
                            .arg(FailureCause::of(error), db.where()),
                        "Not Valid", Prompter::Icon::Critical);
        return {};
    }
    switch (outcome) {
    case SaveOutcome::NotIssued:
        prompter.inform("Issue the number Please", "Issue ?");
        return {};
    case SaveOutcome::Taken:
        prompter.inform(QString("Number %1 is already issued (to %2). The next free number, %3, "
                                "is in the box: save again to issue it, or press Enter on "
                                "number %1 to change it.")
                            .arg(number)
                            .arg(takenBy)
                            .arg(next),
                        "Issue ?", Prompter::Icon::Warning);
        // Taken goes back to the details box and puts the next free number in the box, so that
        // saving again issues it.
        return {false, Box::Details, false, next};
    case SaveOutcome::Issued:
    case SaveOutcome::Changed:
    case SaveOutcome::Freed:
        break;
    }
    // On success the next free number is read after the commit; it is nullopt if that read fails,
    // which is told.
    return {true, std::nullopt, false, nextFree(doctor, entry.date)};
}

// The rows are ordered by date, then number. The sum adds every row's Amount, whatever its Issue
// flag.
std::optional<NumberIssue::Listed> NumberIssue::list(long long doctor,
                                                     const NumberIssuePeriod& period) const {
    try {
        Listed listed;
        for (const QVariantList& row :
             Database(session).rows("select dat, Nbr, Issue, Name, Amount from DNumber where "
                                    "DSNo=? and dat>=? and dat<? order by dat, Nbr",
                                    dayRange(doctor, period.from, period.to))) {
            listed.rows.append({numberIssueDate(row.value(0)), row.value(1).toLongLong(),
                                row.value(2).toLongLong() != 0, row.value(3).toString().toUpper(),
                                row.value(4).toDouble()});
            listed.sum += row.value(4).toDouble();
        }
        return listed;
    } catch (const SqlError& error) {
        readFailed("The issued numbers", error);
        return std::nullopt;
    }
}

bool NumberIssue::print(long long doctor, const QString& doctorEntry,
                        const NumberIssuePeriod& period) {
    const std::optional<Listed> listed = list(doctor, period);
    if (!listed)
        return false;
    const PageText page = NumberIssuePrintout::page(doctorEntry, period, listed->rows, listed->sum);
    // This is built on each call, but it is used only when no PagePrinter has been set.
    SystemPagePrinter current(session.kept().currentPrinter);
    PagePrinter& printer = pages ? *pages : current;
    // On failure the printer's own error text is added to the message.
    if (printer.print(page))
        return true;
    session.prompter().inform("The numbers list was not printed: " + printer.error(), Title,
                              Prompter::Icon::Warning);
    return false;
}
