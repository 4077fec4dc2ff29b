/*
 * Keeps the salesman table: the next number, finding one salesman, the grid list, saving and
 * deleting. Each of these opens its own Database on the shared session. Failed reads are told once
 * through readFailed and return nothing. save and remove do their check and write inside one
 * WriteTransaction and commit only when everything succeeds. Each outcome of save and remove is
 * both shown through the prompter and returned as an enum for the window to act on.
 */
#include "reports/Salesmen.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/GridFill.h"
#include "data/RecordAccess.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "reports/SalesmanNumber.h"

namespace {

// The delete text is shared by the unreadable-number refusal and the no-such-salesman refusal, so
// both read the same.
constexpr const char* NotValidToDelete = "SID Not valid. Can not delete";
constexpr const char* NotValidToSave = "SID Not valid. Can not save";

// Records what the checks inside the transaction found. The matching message is shown only after
// the transaction's scope has closed.
enum class DeleteCheck { Referenced, Missing, Deleted };

} // namespace

Salesmen::Salesmen(Session& session) : session(session) {}

void Salesmen::readFailed(const QString& what, const SqlError& error) const {
    session.prompter().inform(QString("%1 could not be read from %2: %3")
                                  .arg(what, Database(session).where(), FailureCause::of(error)),
                              Title, Prompter::Icon::Warning);
}

// Any SqlError becomes one warning and an empty result.
std::optional<long long> Salesmen::nextNumber() const {
    try {
        return SerialNumbers(Database(session)).nextNumber("Salesman", "SID");
    } catch (const SqlError& error) {
        readFailed("The salesmen", error);
        return std::nullopt;
    }
}

// Text that is not a number gives nothing without a message; a failed read is told. Both zero rows
// and more than one row give nothing, so a duplicated number is never shown as one salesman.
std::optional<SalesmanRecord> Salesmen::find(const QString& typedNumber) const {
    const std::optional<long long> number = SalesmanNumber::read(typedNumber);
    if (!number)
        return std::nullopt;
    QList<QVariantList> rows;
    try {
        rows = Database(session).rows("select Name, Address from Salesman where SID=?", {*number});
    } catch (const SqlError& error) {
        readFailed("The salesman", error);
        return std::nullopt;
    }
    if (rows.size() != 1)
        return std::nullopt;
    return SalesmanRecord{*number, rows[0].value(0).toString(), rows[0].value(1).toString()};
}

std::optional<GridContent> Salesmen::list() const {
    try {
        return GridFill::content(Database(session),
                                 "Select SID,Name,Address from Salesman order by SID");
    } catch (const SqlError& error) {
        readFailed("The salesmen", error);
        return std::nullopt;
    }
}

// The name is trimmed and put in capitals, while the address is only trimmed; e.g. "  ali " is
// saved as "ALI". If any of the three boxes is empty after trimming, the call returns Nothing
// before the number is even parsed.
Salesmen::Saved Salesmen::save(const QString& typedNumber, const QString& name,
                               const QString& address) {
    const QString trimmedName = name.trimmed().toUpper();
    const QString trimmedAddress = address.trimmed();
    if (typedNumber.trimmed().isEmpty() || trimmedName.isEmpty() || trimmedAddress.isEmpty())
        return Saved::Nothing;
    Prompter& prompter = session.prompter();
    const std::optional<long long> number = SalesmanNumber::read(typedNumber);
    if (!number) {
        prompter.inform(NotValidToSave, QString(), Prompter::Icon::None);
        return Saved::BadNumber;
    }
    const Database db(session);
    try {
        // The look-up runs under the write lock, so two counters saving one new number add
        // one row.
        WriteTransaction transaction(db);
        // The existence check and the update or insert run in one transaction, so a second counter
        // can't slip in a row between them.
        if (RecordAccess::recordExists(db, "Salesman", "SID", "SID=?", {*number}))
            db.run("update Salesman set Name=?, Address=? where SID=?",
                   {trimmedName, trimmedAddress, *number});
        else
            db.run("insert into Salesman (SID, Name, Address) values (?, ?, ?)",
                   {*number, trimmedName, trimmedAddress});
        transaction.commit();
    } catch (const SqlError& error) {
        // "Record Saved" below is reached only after a commit that did not throw.
        prompter.inform(FailureCause::notSaved("The salesman", db, error), "Save",
                        Prompter::Icon::Critical);
        return Saved::Failed;
    }
    prompter.inform("Record Saved", "Save", Prompter::Icon::None);
    return Saved::Saved;
}

// Refusals come in this order: a number that can't be read, invoices in invpar carrying the number
// in Sid, then no Salesman row with that number. The row is deleted and committed only when all
// checks pass.
Salesmen::Deleted Salesmen::remove(const QString& typedNumber) {
    Prompter& prompter = session.prompter();
    const std::optional<long long> number = SalesmanNumber::read(typedNumber);
    if (!number) {
        prompter.inform(NotValidToDelete, QString(), Prompter::Icon::None);
        return Deleted::BadNumber;
    }
    const Database db(session);
    DeleteCheck outcome = DeleteCheck::Deleted;
    try {
        // Checked under the write lock: an invoice saved on another counter meanwhile still
        // keeps its salesman.
        WriteTransaction transaction(db);
        // The invoice check comes first, so a number found on invoices is refused as referenced
        // even when no Salesman row has it.
        if (RecordAccess::recordExists(db, "invpar", "invno", "Sid=?", {*number}))
            outcome = DeleteCheck::Referenced;
        else if (!RecordAccess::recordExists(db, "Salesman", "SID", "SID=?", {*number}))
            outcome = DeleteCheck::Missing;
        else {
            db.run("delete from Salesman where SID=?", {*number});
            // Only the delete path commits; the refusal paths leave the transaction uncommitted,
            // having written nothing.
            transaction.commit();
        }
    } catch (const SqlError& error) {
        prompter.inform(QString("The salesman was not deleted: %1 (%2).")
                            .arg(FailureCause::of(error), db.where()),
                        "Delete", Prompter::Icon::Critical);
        return Deleted::Failed;
    }
    switch (outcome) {
    case DeleteCheck::Referenced:
        prompter.inform("The Salesman has records associated with him. It can not be deleted",
                        "Deletion", Prompter::Icon::Critical);
        return Deleted::Referenced;
    case DeleteCheck::Missing:
        // A number with no row gets the same message and result as a number that can't be read.
        prompter.inform(NotValidToDelete, QString(), Prompter::Icon::None);
        return Deleted::BadNumber;
    case DeleteCheck::Deleted:
        break;
    }
    prompter.inform("Record Deleted", "Delete", Prompter::Icon::None);
    return Deleted::Deleted;
}
