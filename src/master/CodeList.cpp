/*
 * Keeps one code list, chosen by its CodeListKind, and builds every statement from the kind's
 * table and column names. Saving checks the typed code, looks up an existing name, asks before a
 * rename, then writes inside a write transaction. Deleting is handed to an EntryDeletion built
 * from the same kind. Searching and printing read code and name pairs. Each public method reports
 * a failed statement through CardMessages and returns a failure value, except printout, which lets
 * SqlError reach print.
 */
#include "master/CodeList.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/LikePattern.h"
#include "data/RecordAccess.h"
#include "data/SerialNumbers.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "master/CardMessages.h"
#include "master/EntryCode.h"
#include "master/ListPrintout.h"
#include "master/ResultTexts.h"
#include "printing/TextPage.h"

namespace {
// Printout layout: the rule is 50 characters wide and names start at column 13, so a code gets 13
// - 2 = 11 characters and a one-column gap before the name.
constexpr int RuleWidth = 50;
constexpr int NameColumn = 13;
} // namespace

CodeList::CodeList(Session& session, CodeListKind kind)
    : session(session), listKind(std::move(kind)) {}

// A failed statement is reported here, so callers only need to check for an empty result.
std::optional<long long> CodeList::nextCode() const {
    try {
        return SerialNumbers(Database(session)).nextNumber(listKind.table, listKind.codeColumn);
    } catch (const SqlError& error) {
        CardMessages::statementFailed(session.prompter(), error);
        return std::nullopt;
    }
}

// The checks run in a fixed order: code state, stored name, the replace question, then the name. A
// blank, non-numeric or too-large code stops before any statement runs.
CodeList::SaveResult CodeList::save(const QString& codeText, const QString& name) {
    Prompter& prompter = session.prompter();
    const EntryCode code = EntryCode::read(codeText);
    if (code.state() == EntryCode::State::Blank) {
        prompter.inform(listKind.noun + " Code is invalid", "Code", Prompter::Icon::Critical);
        return SaveResult::BadCode;
    }
    if (code.state() == EntryCode::State::NotNumber) {
        CardMessages::codeNotNumber(prompter);
        return SaveResult::BadCode;
    }
    if (code.state() == EntryCode::State::TooLarge) {
        CardMessages::codeTooLarge(prompter);
        return SaveResult::BadCode;
    }

    std::optional<QString> stored;
    try {
        stored = storedName(code.value());
    } catch (const SqlError& error) {
        CardMessages::statementFailed(prompter, error);
        return SaveResult::Failed;
    }
    // For code 12 stored as "acme" in the company list, the question reads "Company exists with
    // the name ACME. Do you want to replace?". No is the default, and any answer but Yes leaves
    // the record untouched.
    if (stored) {
        const QString question = listKind.noun + " exists with the name " + stored->toUpper() +
                                 ". Do you want to replace?";
        if (prompter.message(question, listKind.existsTitle, Prompter::Icon::Information,
                             Prompter::Buttons::YesNo,
                             Prompter::Answer::No) != Prompter::Answer::Yes)
            return SaveResult::Declined;
    }

    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        prompter.inform(listKind.noun + " name is invalid", "Name", Prompter::Icon::Critical);
        return SaveResult::BadName;
    }

    bool replaced = false;
    try {
        // write reports whether it updated or inserted. Its own lookup decides this, so the
        // message follows what was written rather than what was asked.
        replaced = write(code.value(), trimmed);
    } catch (const SqlError& error) {
        CardMessages::statementFailed(prompter, error);
        return SaveResult::Failed;
    }
    if (replaced) {
        prompter.inform("Record updated ", "Update Record", Prompter::Icon::None);
        return SaveResult::Replaced;
    }
    prompter.inform("Record Added", "New Record", Prompter::Icon::None);
    return SaveResult::Added;
}

// Returns true when the code was already there and its name was updated, and false when a new row
// was inserted. The commit is reached only after the statement succeeds, so an SqlError leaves the
// transaction uncommitted and passes to save.
bool CodeList::write(long long code, const QString& name) const {
    const Database db(session);
    // The lookup runs again under the write lock: another counter may have added or
    // removed the code while the question was open, and a code must not be added twice.
    WriteTransaction transaction(db);
    const bool exists = RecordAccess::recordExists(db, listKind.table, listKind.codeColumn,
                                                   listKind.codeColumn + "=?", {code});
    if (exists)
        db.run("update " + listKind.table + " set " + listKind.nameColumn + "=? where " +
                   listKind.codeColumn + "=?",
               {name, code});
    else
        db.run(listKind.insertSql, {code, name});
    transaction.commit();
    return exists;
}

// Only the first matching row is read. An SqlError passes to the caller.
std::optional<QString> CodeList::storedName(long long code) const {
    QSqlQuery query =
        Database(session).run("select " + listKind.nameColumn + " from " + listKind.table +
                                  " where " + listKind.codeColumn + "=?",
                              {code});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

// A new EntryDeletion is built on each call from the kind's table, code column, references and
// texts.
EntryDeletion CodeList::deletion() const {
    return EntryDeletion(session, {listKind.table, listKind.codeColumn, listKind.references,
                                   listKind.referencedText, listKind.confirmText});
}

DeleteResult CodeList::remove(const QString& codeText, const std::function<void()>& beforeMessage) {
    return deletion().remove(codeText, beforeMessage);
}

// With a start text the name is matched with LIKE against LikePattern's escaped pattern, so
// wildcard characters in the text match only themselves. Without one, every entry is listed.
GridContent CodeList::searchList(const QString& nameStart, Order order) const {
    QString sql =
        "select " + listKind.codeColumn + ", " + listKind.nameColumn + " from " + listKind.table;
    QVariantList params;
    if (!nameStart.isEmpty()) {
        sql += " where " + listKind.nameColumn + " like ?" + LikePattern::Escape + " ";
        params << LikePattern::startingWith(nameStart);
    }
    sql += " order by " + (order == Order::ByName ? listKind.nameColumn : listKind.codeColumn);
    try {
        return ResultTexts::read(Database(session), sql, params);
    } catch (const SqlError& error) {
        CardMessages::statementFailed(session.prompter(), error);
        return {};
    }
}

// An empty list prints the title and, if the kind has one, its empty line, and then stops. No
// rules, column heading or ending follow.
QByteArray CodeList::printout() const {
    const Database db(session);
    TextPage page;
    ListPrintout::heading(page, SettingsStore(db), listKind.printTitle);
    QSqlQuery query = db.run("select " + listKind.codeColumn + ", " + listKind.nameColumn +
                             " from " + listKind.table + " order by " + listKind.codeColumn);
    // The first row is fetched here to test for emptiness, so the loop below prints it before
    // fetching the next.
    if (!query.next()) {
        if (!listKind.emptyPrintLine.isEmpty())
            page.line().at(1, listKind.emptyPrintLine);
        return page.bytes();
    }
    page.rule(RuleWidth);
    page.line().at(1, listKind.printHeading);
    page.rule(RuleWidth);
    do {
        page.line()
            .at(1, query.value(0).toString(), NameColumn - 2)
            .at(NameColumn, query.value(1).toString());
    } while (query.next());
    ListPrintout::ending(page, RuleWidth);
    return page.bytes();
}

// The page is built completely before sending, so a failed statement is reported and nothing
// reaches the printer.
bool CodeList::print(PrinterPort& port) const {
    QByteArray bytes;
    try {
        bytes = printout();
    } catch (const SqlError& error) {
        CardMessages::statementFailed(session.prompter(), error);
        return false;
    }
    return ListPrintout::send(port, bytes, session.prompter());
}
