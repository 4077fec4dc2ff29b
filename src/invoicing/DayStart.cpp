/*
 * Starts the shop's day once per calendar day, inside a single write transaction. Under that
 * transaction it compares the stored started day with today's key. On a new day it writes the new
 * key, resets the session count, adds a year report row for a new month and prunes commit marks.
 * The working day and day profit are kept up to date on every run. Only after the commit are the
 * marker files in the machine folder written, so a failed commit leaves them unchanged.
 */
#include "invoicing/DayStart.h"

#include "base/Clock.h"
#include "base/DayKey.h"
#include "base/IsoDateText.h"
#include "base/MachineFolder.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/CommitMarks.h"
#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

const QString ErrorTitle = "Error Informartion";

} // namespace

DayStart::DayStart(Session& session) : session(session) {}

// Accepts an ISO date, or the "month/day/year" form. For example, "5/9/24" gives 9 May 2024, and
// any other shape gives a null date.
QDate DayStart::storedDate(const QString& text) {
    const IsoDateText iso = IsoDateText::parse(text.trimmed());
    if (iso.isValid())
        return iso.date;
    const QStringList parts = text.trimmed().split('/');
    if (parts.size() != 3)
        return {};
    bool ok[3] = {};
    const int month = parts[0].toInt(&ok[0]);
    const int day = parts[1].toInt(&ok[1]);
    int year = parts[2].toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2])
        return {};
    // Two-digit years of those files are of this century.
    if (parts[2].size() <= 2)
        year += 2000;
    // A month or day out of range, such as 13, gives an invalid date.
    return QDate(year, month, day);
}

bool DayStart::run() const {
    bool started = false;
    try {
        const Database db(session);
        {
            WriteTransaction transaction(db);
            // The day key is read and written under the write lock the transaction took, so only
            // one workstation can find the day new and start it.
            started = newDay();
            if (started) {
                startDay();
                // A server's commit marks are needed only while a window keeps one.
                CommitMarks::prune(db, session.clock().now());
            }
            keepWorkingDay();
            transaction.commit();
        }
        const MachineFolder machine(session.folders().machine());
        // LocalSale is reset only on a new day, and only after the commit, so a failed start
        // leaves it as it was.
        if (started)
            machine.writeLine(MachineFolder::LocalSale, "0");
        keepMarkerFiles();
    } catch (const SqlError& error) {
        // A damaged file is the whole file's check to say, in a shop keeper's words and with
        // the newest checked copy, not the engine's.
        if (error.meansDamagedFile() || error.engineCode() == SqlError::KnownDamaged)
            return true;
        fail(error.description());
    }
    return started;
}

bool DayStart::newDay() const {
    return SettingsStore(Database(session)).text(SettingsRow::StartedDay) !=
           dayKey(session.clock().today());
}

void DayStart::startDay() const {
    const Database db(session);
    const SettingsStore settings(db);
    const QDate today = session.clock().today();
    settings.write(SettingsRow::StartedDay, dayKey(today));
    settings.write(SettingsRow::SessionCount, 0);

    const QDate checked = storedDate(settings.text(SettingsRow::MonthChecked));
    // An unparsable stored date is invalid, and its month() is 0, so the check runs again in that
    // case as it would for a new month.
    if (checked.month() != today.month() || checked.year() != today.year()) {
        const QVariantList month{today.year(), today.month()};
        // The row is inserted only when the month has none, so running again within the same month
        // adds no second row.
        if (!db.value("select count(*) from yearRep where Yr=? and mont=?", month).toInt())
            db.run("insert into yearRep (Yr, mont, Sale, Profit, csale, cprofit, Assets, Liab, "
                   "Exp) values (?, ?, 0, 0, 0, 0, 0, 0, 0)",
                   month);
        // The month is stored in ISO form from now on, so the slash form in storedDate is needed
        // only for values written before.
        settings.write(SettingsRow::MonthChecked, IsoDateText::of(today));
    }
}

void DayStart::keepWorkingDay() const {
    const Database db(session);
    const SettingsStore settings(db);
    if (!settings.exists(SettingsRow::WorkingDay) && !settings.exists(SettingsRow::DayProfit)) {
        db.run("insert into info (Nbr, valu) values (?, ?)", {SettingsRow::WorkingDay, "1"});
        db.run("insert into info (Nbr, valu) values (?, ?)", {SettingsRow::DayProfit, "0"});
    }
    if (settings.text(SettingsRow::DayProfit).isEmpty())
        settings.write(SettingsRow::DayProfit, "0");
    const QString today = dayKey(session.clock().today());
    const QString working = settings.text(SettingsRow::WorkingDay);
    // A working day from another day is moved to today and its profit is reset. For example,
    // yesterday's key is replaced by today's, with profit "0".
    if (working.isEmpty()) {
        settings.write(SettingsRow::WorkingDay, today);
    } else if (working != today) {
        settings.write(SettingsRow::WorkingDay, today);
        settings.write(SettingsRow::DayProfit, "0");
    }
}

void DayStart::keepMarkerFiles() const {
    const MachineFolder machine(session.folders().machine());
    QDir().mkpath(machine.path());
    // Only missing files get "0"; a marker that already exists keeps its value.
    for (const char* name : {MachineFolder::InvoiceSwitch, MachineFolder::LocalSale}) {
        if (!QFile::exists(machine.filePath(name)))
            machine.writeLine(name, "0");
    }
}

void DayStart::fail(const QString& description) const {
    session.prompter().message(description, ErrorTitle, Prompter::Icon::Critical,
                               Prompter::Buttons::Ok, Prompter::Answer::Ok);
}
