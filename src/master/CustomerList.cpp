/*
 * Keeps the customer table for the addition card. save checks the entry and writes it inside a
 * write transaction, updating or inserting by account number. searchStatement builds one statement
 * from a Search, which searchList pages through and printout reads in full, so the printed list
 * matches what the grid finds. Deleting is handed to an EntryDeletion that guards against invoice
 * and account rows. Failed statements are reported through CardMessages, except in printout, which
 * lets SqlError reach print.
 */
#include "master/CustomerList.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/LikePattern.h"
#include "data/RecordAccess.h"
#include "data/SerialNumbers.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "master/AreaEntry.h"
#include "master/CardMessages.h"
#include "master/EntryCode.h"
#include "master/ListPrintout.h"
#include "master/ResultTexts.h"
#include "printing/TextPage.h"

#include <QSqlQuery>

namespace {
// Printout layout: codes get 9 - 2 = 7 characters, names 35 - 9 - 1 = 25, addresses 68 - 35 - 1 =
// 32, and the area code takes the rest of the 76-column rule.
constexpr int CustomerRuleWidth = 76;
constexpr int CustomerNameColumn = 9;
constexpr int AddressColumn = 35;
constexpr int AreaColumn = 68;
} // namespace

CustomerList::CustomerList(Session& session) : session(session) {}

std::optional<long long> CustomerList::nextCode() const {
    try {
        return SerialNumbers(Database(session)).nextNumber("customer", "Accno");
    } catch (const SqlError& error) {
        CardMessages::statementFailed(session.prompter(), error);
        return std::nullopt;
    }
}

// Unlike CodeList::save, an existing code is overwritten without a question. A blank code, name or
// address all show the same "Entry is Invalid" notice, and each returns its own result.
CustomerList::SaveResult CustomerList::save(const Entry& entry,
                                            const std::function<void()>& beforeMessage) {
    Prompter& prompter = session.prompter();
    const auto invalid = [&](SaveResult result) {
        prompter.inform("Entry is Invalid", "Invalid", Prompter::Icon::Critical);
        return result;
    };
    const EntryCode code = EntryCode::read(entry.code);
    if (code.state() == EntryCode::State::Blank)
        return invalid(SaveResult::BadCode);
    if (code.state() == EntryCode::State::NotNumber) {
        CardMessages::codeNotNumber(prompter);
        return SaveResult::BadCode;
    }
    if (code.state() == EntryCode::State::TooLarge) {
        CardMessages::codeTooLarge(prompter);
        return SaveResult::BadCode;
    }
    if (entry.name.trimmed().isEmpty())
        return invalid(SaveResult::BadName);
    if (entry.address.trimmed().isEmpty())
        return invalid(SaveResult::BadAddress);

    try {
        write(code.value(), entry);
    } catch (const SqlError& error) {
        CardMessages::statementFailed(prompter, error);
        return SaveResult::Failed;
    }
    // beforeMessage runs only after a successful write.
    if (beforeMessage)
        beforeMessage();
    prompter.inform("Recode Saved", "Save", Prompter::Icon::Information);
    return SaveResult::Saved;
}

// The bound values are ordered so that one list serves both statements. Name, Address, City (the
// area's name), Terr (the area's code) and the account number come last, as the update's key or
// the insert's Accno.
void CustomerList::write(long long code, const Entry& entry) const {
    const Database db(session);
    const QVariantList values{entry.name.trimmed(), entry.address.trimmed(),
                              AreaEntry::name(entry.area), AreaEntry::code(entry.area), code};
    WriteTransaction transaction(db);
    // The balance belongs to the account lines; overwriting a customer leaves it alone.
    if (RecordAccess::recordExists(db, "customer", "accno", "accno=?", {code}))
        db.run("update customer set Name=?, Address=?, City=?, Terr=? where accno=?", values);
    else
        db.run("insert into customer (Name,Address,City,Terr,Accno,Balance) values(?,?,?,?,?,0)",
               values);
    transaction.commit();
}

// A customer is refused deletion while any Invpar or AccDet row holds its account number.
EntryDeletion CustomerList::deletion() const {
    return EntryDeletion(session,
                         {"customer",
                          "accno",
                          {{"Invpar", "AccNo"}, {"AccDet", "AccNo"}},
                          "There are some records attached to the customer. Can not delete",
                          "Are you sure to delete the customer?"});
}

DeleteResult CustomerList::remove(const QString& codeText,
                                  const std::function<void()>& beforeMessage) {
    return deletion().remove(codeText, beforeMessage);
}

// For example, searching by area "3" in code order gives "... from customer  where Terr =? order
// by Accno" with 3 bound. Searching by name "ab" adds an escaped LIKE on name instead.
CustomerList::Statement CustomerList::searchStatement(const Search& search) {
    Statement statement;
    const bool byName = search.order == Order::ByName;
    statement.sql = byName ? "select AccNo, Name,Address,Terr from customer "
                           : "select Accno, Name,Address,Terr from customer ";
    if (search.by == SearchBy::Name) {
        if (!search.text.isEmpty()) {
            statement.sql += QString(" where name like ?") + LikePattern::Escape + " ";
            statement.params << LikePattern::startingWith(search.text);
        }
    } else if (search.text.isEmpty()) {
        // An empty area search lists only customers whose Terr is 0 or more; rows with a null or
        // negative Terr are left out.
        statement.sql += " where Terr >=0";
    } else {
        // A text that is not a number finds no area rather than failing the statement: it
        // goes in as no value, which equals no row's area.
        const EntryCode area = EntryCode::read(search.text);
        statement.sql += " where Terr =?";
        statement.params << (area.state() == EntryCode::State::Number ? QVariant(area.value())
                                                                      : QVariant());
    }
    statement.sql += byName ? " order by Name" : " order by Accno";
    return statement;
}

// The limit and offset are appended as bound values after the search's own. With 200 rows a page,
// offset 400 returns the third page, rows 401 to 600.
GridContent CustomerList::searchList(const Search& search, int offset) const {
    const Statement statement = searchStatement(search);
    try {
        return ResultTexts::read(Database(session), statement.sql + " limit ? offset ?",
                                 statement.params + QVariantList{PageRows, offset});
    } catch (const SqlError& error) {
        CardMessages::statementFailed(session.prompter(), error);
        return {};
    }
}

// The statement is read without a limit, so the printout holds every customer the search finds,
// not just the shown page. The column heading and rules are printed even when nothing matches.
QByteArray CustomerList::printout(const Search& search) const {
    const Database db(session);
    TextPage page;
    ListPrintout::heading(page, SettingsStore(db), "C U S T O M E R S   L I S T");
    page.rule(CustomerRuleWidth);
    page.line().at(1, "CODE     NAME                      ADDRESS                          AREA");
    page.rule(CustomerRuleWidth);
    const Statement statement = searchStatement(search);
    const GridContent rows = ResultTexts::read(db, statement.sql, statement.params);
    for (const QStringList& row : rows.rows) {
        // Each column is cut one short of the next, so that a long name never runs into
        // the address.
        page.line()
            .at(1, row[0], CustomerNameColumn - 2)
            .at(CustomerNameColumn, row[1], AddressColumn - CustomerNameColumn - 1)
            .at(AddressColumn, row[2], AreaColumn - AddressColumn - 1)
            .at(AreaColumn, row[3]);
    }
    ListPrintout::ending(page, CustomerRuleWidth);
    return page.bytes();
}

bool CustomerList::print(const Search& search, PrinterPort& port) const {
    QByteArray bytes;
    try {
        bytes = printout(search);
    } catch (const SqlError& error) {
        CardMessages::statementFailed(session.prompter(), error);
        return false;
    }
    return ListPrintout::send(port, bytes, session.prompter());
}
