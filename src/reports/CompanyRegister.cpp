/*
 * Keeps the Company table: lists companies by name start, shows a company's stock items, proposes
 * a free number, adds or renames by number, and deletes. Each call opens a Database on the
 * session. A failing read is reported through failed and leaves an empty or default result. A
 * failing write is reported with FailureCause::notSaved and gives Outcome::Failed. Both writes
 * first check refusedOnOldData, turn the typed number into a value with numberOf and ask the shop
 * keeper, and only then open a WriteTransaction in which the counts that decide the write are
 * taken.
 */
#include "reports/CompanyRegister.h"

#include "base/OldDataMessage.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/LikePattern.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <limits>

namespace {

constexpr const char* InvalidText = "INVALID ENTRY. CORRECT IT PLEASE.";
constexpr const char* DeleteTitle = "Delete Company";
// Numbers are held as long long but capped at the largest int, so 2147483648 is refused.
constexpr long long LargestNumber = std::numeric_limits<int>::max();

// A NULL column is shown as an empty string.
QString companyText(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

} // namespace

CompanyRegister::CompanyRegister(Session& session) : session(session) {}

std::optional<long long> CompanyRegister::numberOf(const QString& text) {
    bool ok = false;
    // Spaces around the number are dropped first. Empty text or text with letters fails the
    // conversion and gives nothing.
    const long long number = text.trimmed().toLongLong(&ok);
    if (!ok || number < 0 || number > LargestNumber)
        return std::nullopt;
    return number;
}

void CompanyRegister::failed(const SqlError& error, const QString& what) const {
    session.prompter().inform(what + ": " + FailureCause::of(error), "Company",
                              Prompter::Icon::Critical);
}

bool CompanyRegister::refusedOnOldData() const {
    // Outside old-data mode nothing is said. In it, the warning is shown on each attempted write
    // and the caller returns Refused.
    if (!session.oldDataMode())
        return false;
    session.prompter().inform(OldDataMessage::Text, OldDataMessage::Title, Prompter::Icon::Warning);
    return true;
}

QList<CompanyRegister::Company> CompanyRegister::companies(const QString& nameStart) const {
    QString sql = "select SNO, Name from Company";
    QVariantList params;
    // An empty start lists every company. Otherwise the pattern from LikePattern::startingWith is
    // bound as the parameter, and LikePattern::Escape follows the like in the SQL, so the two go
    // together.
    if (!nameStart.isEmpty()) {
        sql += QString(" where Name like ?") + LikePattern::Escape;
        params << LikePattern::startingWith(nameStart);
    }
    // SNO after Name keeps companies of the same name in a fixed order.
    sql += " order by Name, SNO";
    QList<Company> found;
    try {
        for (const QVariantList& row : Database(session).rows(sql, params))
            found.append({row.value(0).toLongLong(), companyText(row.value(1))});
    } catch (const SqlError& error) {
        // The failure is reported and the list is returned as it stands.
        failed(error, "The companies could not be read");
    }
    return found;
}

GridContent CompanyRegister::grid(const QList<Company>& companies) {
    GridContent content;
    content.headings = {"S.No", "Name"};
    for (const Company& company : companies)
        content.rows.append({QString::number(company.number), company.name});
    return content;
}

QString CompanyRegister::listEntry(const Company& company) {
    // leftJustified pads with spaces but does not cut, so a ten-digit number pushes the name one
    // place right.
    return QString::number(company.number).leftJustified(ListNumberWidth, ' ') + company.name;
}

GridContent CompanyRegister::items(long long company) const {
    GridContent content;
    content.headings = {"Code", "Name", "Cmp"};
    try {
        // Every column goes through companyText, so a NULL code, name or company number shows
        // empty.
        const QList<QVariantList> rows = Database(session).rows(
            "select Itemcode, itemname, cmp from stock where cmp=? order by itemname, Itemcode",
            {company});
        for (const QVariantList& row : rows)
            content.rows.append(
                {companyText(row.value(0)), companyText(row.value(1)), companyText(row.value(2))});
    } catch (const SqlError& error) {
        failed(error, "The company's items could not be read");
    }
    return content;
}

long long CompanyRegister::proposedNumber() const {
    try {
        const Database db(session);
        // An empty table proposes 1 rather than 0.
        if (db.value("select count(*) from Company").toLongLong() == 0)
            return 1;
        // Walks the distinct non-negative numbers upward and stops at the first gap. For example,
        // 0, 1 and 3 give 2; 1 and 2 give 0; 0, 1 and 2 give 3.
        long long next = 0;
        const QList<QVariantList> used =
            db.rows("select distinct SNO from Company where SNO>=0 order by SNO");
        for (const QVariantList& row : used) {
            const long long number = row.value(0).toLongLong();
            if (number != next)
                break;
            ++next;
        }
        return next;
    } catch (const SqlError& error) {
        failed(error, "The next company number could not be read");
        // After a failure, 1 is proposed, the same as for an empty table.
        return 1;
    }
}

std::optional<QString> CompanyRegister::nameOf(long long number) const {
    try {
        // When several companies share the number, the name of the earliest stored row is taken.
        const std::optional<QVariantList> row = Database(session).firstRow(
            "select Name from Company where SNO=? order by rowid limit 1", {number});
        if (row)
            return companyText(row->value(0));
    } catch (const SqlError& error) {
        failed(error, "The company could not be read");
    }
    return std::nullopt;
}

CompanyRegister::Outcome CompanyRegister::add(const QString& numberText, const QString& name) {
    if (refusedOnOldData())
        return Outcome::Refused;
    Prompter& prompter = session.prompter();
    const std::optional<long long> number = numberOf(numberText);
    const QString trimmed = name.trimmed();
    // The name is checked after trimming, so " ab " is refused, and the trimmed name is what is
    // stored.
    if (!number || trimmed.size() < MinimumNameLength) {
        prompter.inform(InvalidText, "Invalid", Prompter::Icon::Warning);
        return Outcome::Invalid;
    }
    const Database db(session);
    try {
        // This count only decides whether to ask about renaming. It is taken before the
        // transaction opens, so no transaction is held while the question waits.
        const bool inUse =
            db.value("select count(*) from Company where SNO=?", {*number}).toLongLong() > 0;
        if (inUse && !prompter.askYesNo("Party with code " + QString::number(*number) +
                                            " already exists. Do u want to change it?",
                                        "Code Exists"))
            return Outcome::Declined;
        // Looked at again under the write lock: another counter may have added or deleted
        // the number while the question was open.
        WriteTransaction transaction(db);
        const bool exists =
            db.value("select count(*) from Company where SNO=?", {*number}).toLongLong() > 0;
        // Every row with the number is renamed. The outcome follows this second count, so a number
        // deleted meanwhile is added even though the question was about renaming.
        if (exists)
            db.run("update Company set Name=? where SNO=?", {trimmed, *number});
        else
            db.run("insert into Company (SNO, Name) values (?, ?)", {*number, trimmed});
        transaction.commit();
        return exists ? Outcome::Renamed : Outcome::Added;
    } catch (const SqlError& error) {
        // A failing count or write ends as Failed, with the cause worded by FailureCause::notSaved
        // for this database.
        prompter.inform(FailureCause::notSaved("The company", db, error), "Company",
                        Prompter::Icon::Critical);
        return Outcome::Failed;
    }
}

CompanyRegister::Outcome CompanyRegister::remove(const QString& numberText) {
    if (refusedOnOldData())
        return Outcome::Refused;
    Prompter& prompter = session.prompter();
    const std::optional<long long> number = numberOf(numberText);
    if (!number) {
        prompter.inform(InvalidText, "Invalid", Prompter::Icon::Warning);
        return Outcome::Invalid;
    }
    const QString code = QString::number(*number);
    // The question comes before anything is read, so it is asked even for a number no company has;
    // the reason is told afterwards.
    if (!prompter.askYesNo("Do  you want to delete the company with code " + code, DeleteTitle))
        return Outcome::Declined;
    const Database db(session);
    long long companies = 0;
    long long items = 0;
    try {
        // Both counts and the delete are done inside one transaction, so the delete rests on
        // counts taken within it.
        WriteTransaction transaction(db);
        companies = db.value("select count(*) from Company where SNO=?", {*number}).toLongLong();
        items = db.value("select count(*) from stock where cmp=?", {*number}).toLongLong();
        // Only a single company with no stock items is deleted. In every other case the
        // transaction commits with nothing changed.
        if (companies == 1 && items == 0)
            db.run("delete from Company where SNO=?", {*number});
        transaction.commit();
    } catch (const SqlError& error) {
        prompter.inform(FailureCause::notSaved("The deletion of the company", db, error),
                        DeleteTitle, Prompter::Icon::Critical);
        return Outcome::Failed;
    }
    // The reasons are told after the commit, checked in this order: no company, several companies,
    // items still in stock.
    if (companies == 0) {
        prompter.inform("There is no company with code " + code + ".", DeleteTitle);
        return Outcome::Kept;
    }
    if (companies > 1) {
        prompter.inform("More than one company has code " + code +
                            ". Correct the company list before deleting.",
                        DeleteTitle, Prompter::Icon::Warning);
        return Outcome::Kept;
    }
    if (items > 0) {
        // "item" is used only for exactly one; 3 gives "3 items".
        prompter.inform("The company with code " + code + " still has " + QString::number(items) +
                            (items == 1 ? " item" : " items") +
                            " in stock. Move them to another company or delete them first.",
                        DeleteTitle, Prompter::Icon::Warning);
        return Outcome::Kept;
    }
    return Outcome::Deleted;
}
