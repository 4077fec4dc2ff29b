/*
 * Reads and edits the Formula table and lists Stock items by name, turning each database failure
 * into a message on the session's prompter instead of an exception. Grid queries go through grid,
 * which fills a GridContent and returns an empty one after reporting an SqlError. lookUp, save and
 * remove first pass the typed code through codeOf, which warns and yields nothing for text that is
 * not a code in range, so the database is only reached with a checked number. save counts rows
 * inside a write transaction and then updates, inserts or leaves the table alone.
 */
#include "master/FormulaList.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/GridFill.h"
#include "data/LikePattern.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "master/EntryCode.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// Empty text fails here, so a blank code never reaches toLongLong. Only ASCII digits pass, so
// signs, spaces, decimal points and other digit scripts are refused.
bool allDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

} // namespace

FormulaList::FormulaList(Session& session) : session(session) {}

void FormulaList::report(const QString& description) const {
    session.prompter().inform(description, "Error", Prompter::Icon::Critical);
}

// Every grid query shares this path: an SqlError is reported and gives an empty content, so
// callers show an empty grid rather than handle the exception. firstSerial is passed on to
// GridFill, and items uses it to continue the serials across pages.
GridContent FormulaList::grid(const QString& sql, const QVariantList& params,
                              int firstSerial) const {
    try {
        return GridFill::content(Database(session), sql, params, firstSerial);
    } catch (const SqlError& error) {
        report(error.description());
        return {};
    }
}

GridContent FormulaList::formulas(Order order) const {
    return grid(order == Order::Number ? "select NUM, Formula from Formula order by Num"
                                       : "select NUM, Formula from Formula order by Formula");
}

GridContent FormulaList::formulasStartingWith(const QString& text) const {
    return grid(QString("select NUM, Formula from Formula where formula like ?") +
                    LikePattern::Escape + " order by Formula",
                {LikePattern::startingWith(text)});
}

// Paging example: offset 400 with ItemPageRows 200 asks for the 401st to 600th items in name
// order, and offset + 1 makes the serial column start at 401 to match.
GridContent FormulaList::items(const QString& text, int offset) const {
    // Aliased so the headings read "ItemName" and "Form", not the table's own spelling.
    return grid("select Itemcode, ItemName as ItemName, Form as Form from Stock "
                "where itemname like ? escape '\\' order by Itemname limit ? offset ?",
                {LikePattern::startingWith(text), ItemPageRows, offset}, offset + 1);
}

// A code typed past the digits-only box (pasted, say) is refused rather than read as 0.
std::optional<long long> FormulaList::codeOf(const QString& code) const {
    const QString text = code.trimmed();
    bool ok = false;
    // toLongLong is only tried on digit-only text. A run of digits too long for long long leaves
    // ok false, so it is refused like any non-digit text. For example, "12" gives 12, while "-3"
    // and "1e2" are refused.
    const long long value = allDigits(text) ? text.toLongLong(&ok) : 0;
    if (ok && value <= EntryCode::LargestCode)
        return value;
    session.prompter().inform("The formula code must be a whole number from 0 to " +
                                  QString::number(EntryCode::LargestCode) + ".",
                              "Formula Setting", Prompter::Icon::Warning);
    return std::nullopt;
}

FormulaList::Lookup FormulaList::lookUp(const QString& code) const {
    // A blank code is accepted with no description. So are a code no row carries, a code several
    // rows carry and a failed query. Only a rejected code gives accepted false.
    if (code.trimmed().isEmpty())
        return {true, std::nullopt};
    const std::optional<long long> num = codeOf(code);
    if (!num)
        return {false, std::nullopt};
    try {
        QSqlQuery query = Database(session).run("select Formula from Formula where Num=?", {*num});
        if (!query.next())
            return {true, std::nullopt};
        const QString description = query.value(0).toString().trimmed();
        // A second row with the same Num makes the code ambiguous, so no description is returned
        // even though the first row was read.
        if (query.next())
            return {true, std::nullopt};
        return {true, description};
    } catch (const SqlError& error) {
        report(error.description());
        return {true, std::nullopt};
    }
}

// Asks SerialNumbers for the next value of Formula.Num. An SqlError is reported and yields no
// code, so the caller can leave the code box empty.
std::optional<long long> FormulaList::nextCode() const {
    try {
        return SerialNumbers(Database(session)).nextNumber("Formula", "Num");
    } catch (const SqlError& error) {
        report(error.description());
        return std::nullopt;
    }
}

FormulaList::SaveResult FormulaList::save(const QString& code, const QString& description) const {
    const QString text = description.trimmed();
    // A blank code or blank description returns Skipped before codeOf runs, so an empty box never
    // raises the range warning. The description is stored trimmed.
    if (code.trimmed().isEmpty() || text.isEmpty())
        return SaveResult::Skipped;
    const std::optional<long long> num = codeOf(code);
    if (!num)
        return SaveResult::Refused;

    const Database db(session);
    try {
        // Held from the count to the insert, so two counters cannot both add one code.
        WriteTransaction transaction(db);
        const long long rows =
            db.value("select count(*) from Formula where num=?", {*num}).toLongLong();
        // Two or more rows with the code fall through to Ambiguous. The transaction is still
        // committed, although nothing was written.
        SaveResult result = SaveResult::Ambiguous;
        if (rows == 1) {
            db.run("update Formula set Formula=? where num=?", {text, *num});
            result = SaveResult::Updated;
        } else if (rows == 0) {
            db.run("insert into Formula (NUM, Formula) values (?, ?)", {*num, text});
            result = SaveResult::Added;
        }
        transaction.commit();
        return result;
    } catch (const SqlError& error) {
        report(error.description());
        return SaveResult::Failed;
    }
}

bool FormulaList::remove(const QString& code) const {
    if (code.trimmed().isEmpty())
        return false;
    const std::optional<long long> num = codeOf(code);
    if (!num)
        return false;
    // A blank or refused code returns false without asking. The question defaults to No, so
    // pressing Enter keeps the formula.
    if (!session.prompter().askYesNo("Are you sure to delete the formula", "",
                                     Prompter::Icon::Question, Prompter::Answer::No))
        return false;
    try {
        Database(session).run("delete from formula where num=?", {*num});
        return true;
    } catch (const SqlError& error) {
        report(error.description());
        return false;
    }
}
