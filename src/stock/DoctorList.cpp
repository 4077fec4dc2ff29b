/*
 * Reads and changes the Doctor table, and on deletion also the DNumber rows issued under a
 * doctor's number. Each change first passes refusedForOldData, and add and rename also pass
 * nameMissing. It then runs in one WriteTransaction, and any SqlError is told once through the
 * prompter and returned as nullopt or false. Names are stored trimmed, and the list is read by
 * number, then rowid.
 */
#include "stock/DoctorList.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

DoctorList::DoctorList(Session& session) : session(session) {}

bool DoctorList::editable() const {
    return !session.oldDataMode();
}

// Returns true after telling the user why, so a change can stop with a single test; it refuses
// whenever the session is in old-data mode.
bool DoctorList::refusedForOldData() const {
    if (editable())
        return false;
    session.prompter().inform("Not valid for closed data", "Sorry", Prompter::Icon::Warning);
    return true;
}

// A name made only of spaces counts as missing, because the test is on the trimmed text.
bool DoctorList::nameMissing(const QString& name) const {
    if (!name.trimmed().isEmpty())
        return false;
    session.prompter().inform("Enter the Doctor's Name, please", Title);
    return true;
}

void DoctorList::writeFailed(const QString& what, const SqlError& error) const {
    session.prompter().inform(FailureCause::notSaved(what, Database(session), error), Title,
                              Prompter::Icon::Critical);
}

// An empty table gives an empty list, which callers can tell apart from nullopt for a failed read.
std::optional<QList<DoctorEntry>> DoctorList::doctors() const {
    const Database db(session);
    try {
        QList<DoctorEntry> list;
        // Ordering by rowid after DSNO keeps rows that share a number in a fixed order.
        for (const QVariantList& row :
             db.rows("select Dsno as SNO, Name from Doctor order by DSNO, rowid"))
            list.append({row.value(0).toLongLong(), row.value(1).toString()});
        return list;
    } catch (const SqlError& error) {
        session.prompter().inform(QString("The doctors could not be read from %1: %2")
                                      .arg(db.where(), FailureCause::of(error)),
                                  Title, Prompter::Icon::Warning);
        return std::nullopt;
    }
}

std::optional<long long> DoctorList::add(const QString& name) {
    if (refusedForOldData() || nameMissing(name))
        return std::nullopt;
    const Database db(session);
    try {
        // The number is taken under the write lock: two counters never give one number twice.
        WriteTransaction transaction(db);
        // coalesce makes the first doctor number 1. After that a doctor gets one past the highest
        // number, so numbers freed by deletion are not reused: with 1, 2 and 5 in the table, the
        // next is 6.
        const long long number =
            db.value("select coalesce(max(DSNo), 0) + 1 from Doctor").toLongLong();
        db.run("insert into Doctor (DSNo, Name) values (?, ?)", {number, name.trimmed()});
        transaction.commit();
        return number;
    } catch (const SqlError& error) {
        writeFailed("The doctor", error);
        return std::nullopt;
    }
}

bool DoctorList::rename(long long number, const QString& name) {
    if (refusedForOldData() || nameMissing(name))
        return false;
    const Database db(session);
    int changed = 0;
    try {
        // Counted inside the transaction, where either engine tells the rows it changed.
        WriteTransaction transaction(db);
        db.run("update Doctor set Name=? where DSNo=?", {name.trimmed(), number});
        // Zero changed rows with no error means no doctor had that number when the update ran.
        changed = db.changes();
        transaction.commit();
    } catch (const SqlError& error) {
        writeFailed("The doctor", error);
        return false;
    }
    if (changed > 0)
        return true;
    session.prompter().inform(
        QString("Doctor %1 is no longer in the list: another counter has deleted him.").arg(number),
        Title);
    return false;
}

bool DoctorList::remove(long long number) {
    if (refusedForOldData())
        return false;
    Prompter& prompter = session.prompter();
    const Database db(session);
    try {
        // The count is read before the transaction and before asking, so the question can name how
        // many numbers will go.
        const long long issued =
            db.value("select count(*) from DNumber where DSNo=?", {number}).toLongLong();
        if (issued > 0) {
            const QString name =
                db.value("select Name from Doctor where DSNo=?", {number}).toString();
            // Example text: "12  DR. AHMED has 3 numbers issued…"; a count of one reads "1
            // number".
            const QString text =
                QString("%1 has %2 issued. Deleting the doctor deletes them all, of every "
                        "day. Delete %1?")
                    .arg(DoctorEntry{number, name}.entry(),
                         issued == 1 ? QStringLiteral("1 number")
                                     : QString("%1 numbers").arg(issued));
            // No is the default answer, and declining returns false with nothing deleted.
            if (!prompter.askYesNo(text, "Delete Doctor", Prompter::Icon::Question,
                                   Prompter::Answer::No))
                return false;
        }
        WriteTransaction transaction(db);
        // The numbers go before the doctor, in one transaction, so a failure leaves both in place.
        db.run("delete from DNumber where DSNo=?", {number});
        db.run("delete from Doctor where DSNo=?", {number});
        transaction.commit();
    } catch (const SqlError& error) {
        prompter.inform(QString("The doctor was not deleted: %1 (%2).")
                            .arg(FailureCause::of(error), db.where()),
                        Title, Prompter::Icon::Critical);
        return false;
    }
    // This is told whenever the transaction commits, even when no row matched the number.
    prompter.inform("All related records deleted", "Deleted");
    return true;
}
