/*
 * Carries out the day start's work on the file in steps. run first does the engine's quick check
 * on a file-based location and stops there with a damage notice, setting a DamageMark when the
 * problem means damage. checkAndPost then runs the data check and the stock postings on a session
 * and connection of its own. copy makes the daily copy last, except in old-data mode. Each step
 * reads the stop flag, and a stopped run hands back no notices.
 */
#include "invoicing/DayStartWork.h"

#include "base/Clock.h"
#include "base/Progress.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"
#include "data/CopyHistory.h"
#include "data/CopyKeeping.h"
#include "data/DamageMark.h"
#include "data/DataConnection.h"
#include "data/DataCopies.h"
#include "data/DataFileCopy.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "data/StatementStop.h"
#include "data/StockValueTotal.h"
#include "data/VerifiedCopy.h"
#include "data/WriteTransaction.h"
#include "invoicing/StockValue.h"

#include <QLocale>

namespace {

const QString WorkErrorTitle = "Error Informartion";

// Tells a damaged file from one that cannot be read for another reason; this decides both the
// DamageMark and the wording damagedText uses.
bool meansDamaged(const QString& problem) {
    return problem.startsWith("it is damaged");
}

QString whenText(const QDateTime& made) {
    // Month names in English whatever the system's locale, with the time on the 12-hour clock and
    // am/pm.
    return QLocale(QLocale::English).toString(made, "d MMMM yyyy, h:mm ap");
}

// The stock as the day starts, before its first sale: what "Stock &Before Today" lists.
void keepStockBeforeToday(const Database& db) {
    // Emptied first, so that the table holds only this day's snapshot; both statements run inside
    // checkAndPost's write transaction.
    db.run("delete from YesterDay");
    db.run("insert into YesterDay (itemcode, itemname, stock, retail, stp, perpr, stax, disc,"
           " tradeprice, cmp) select Itemcode, itemname, Stock, Retail, stp, perpr, stax, Disc,"
           " TradePrice, cmp from stock");
}

} // namespace

DayStartWork::DayStartWork(const Session& session)
    : workstation(session.workstationName()), homeFolders(session.folders()),
      clock(session.clock()), oldData(session.oldDataMode()), location(session.dataLocation()),
      dataFile(location.file) {}

QString DayStartWork::damagedText(const QString& problem) const {
    // The engine's own lines are for support: they go to the log, not to the shop keeper.
    QString text =
        meansDamaged(problem)
            ? QString("The data file '%1' is damaged: part of it can no longer be read, as after "
                      "a failing disk or a cut in the power. From now on no counter saves "
                      "anything more into it, until it is repaired or a checked copy is put in "
                      "its place.")
                  .arg(dataFile)
            : QString("The check of the data file '%1' found that %2.").arg(dataFile, problem);
    // Only a verified copy is offered; without one the text tells the keeper to stop saving
    // instead.
    const auto newest = DataCopies(homeFolders, dataFile).newestVerified();
    if (newest)
        text += QString("\nThe newest good copy is '%1', made on %2. To put it in place, close "
                        "ShopDesk on every counter and run:\n    shopdesk restore\nwhich lists "
                        "the copies, then \"shopdesk restore N\" with the copy's number.")
                    .arg(newest->path, whenText(newest->made));
    else
        text += "\nThere is no checked copy of it to restore from. Close ShopDesk on every "
                "counter and ask for help before more is saved into it.";
    return text;
}

DayStartWork::Outcome DayStartWork::run(Progress& progress, const std::atomic<bool>& stop) const {
    Outcome outcome;
    // A shop on a server has no file here to check: the server keeps its own pages. Its
    // daily copy is a data file all the same, made through the shop copier.
    const bool onFile = !location.isServer();
    // The quick check first: a damaged file is neither checked (the check would write into
    // it) nor copied (its copy would fail its own check).
    if (onFile) {
        progress.start(0);
        const QString problem = VerifiedCopy::problem(dataFile, &stop);
        progress.finish();
        // Checked before the problem, since a check that was stopped has found nothing to report.
        if (stop.load()) {
            outcome.stopped = true;
            return outcome;
        }
        if (!problem.isEmpty()) {
            outcome.damaged = true;
            outcome.problem = problem;
            if (meansDamaged(problem))
                DamageMark::set(dataFile, clock.now(), problem);
            outcome.notices << Notice{damagedText(problem), DamagedTitle};
            return outcome;
        }
    }
    checkAndPost(outcome, progress, stop);
    // An archive opened in old-data mode is never copied over the live file's daily copy.
    if (!stop.load() && !oldData)
        copy(outcome, progress, stop);
    // After a stop at any point, the notices gathered so far are dropped, so a closed sheet says
    // nothing.
    outcome.stopped = stop.load();
    if (outcome.stopped)
        outcome.notices.clear();
    return outcome;
}

void DayStartWork::checkAndPost(Outcome& outcome, Progress& progress,
                                const std::atomic<bool>& stop) const {
    // The worker session gets a prompter of its own instead of the window's, and the given
    // progress, so that the check can run off the window's thread.
    ScriptedPrompter quiet;
    Session worker(workstation, homeFolders, clock, quiet);
    worker.setOldDataMode(oldData);
    worker.setProgress(&progress);
    // A connection under the worker's own name, so this thread never uses the window's connection;
    // if it fails to open, that becomes a notice and the postings are skipped.
    const auto opened = DataConnection::open(worker.connectionName(), location);
    if (!opened.ok) {
        outcome.notices << Notice{opened.error, WorkErrorTitle};
        return;
    }
    worker.setDataLocation(location);
    {
        const Database db(worker);
        const StatementStop stopping(db, stop);
        try {
            if (dataCheck)
                dataCheck(worker);
            // The postings share one transaction, so a failure leaves none of them; the check runs
            // before it, and an SqlError from either lands in the catch below.
            WriteTransaction transaction(db);
            StockValueTotal::recount(db);
            StockValue::post(db);
            keepStockBeforeToday(db);
            transaction.commit();
        } catch (const SqlError& error) {
            // An error that follows a stop is taken as the stop's doing and is not said.
            if (!stop.load())
                outcome.notices << Notice{error.description(), WorkErrorTitle};
        }
    }
    worker.setDataEngine(nullptr);
    DataConnection::close(worker.connectionName());
}

void DayStartWork::copy(Outcome& outcome, Progress& progress, const std::atomic<bool>& stop) const {
    const DataFileCopy daily(dailyCopyFolder());
    const auto made = daily.makeOnline(location, clock.now(), progress, stop);
    // A stopped copy returns with no notice and leaves copied false.
    if (made.stopped)
        return;
    if (!made.failure.isEmpty()) {
        QString text = "The day's copy of the data file was not made. " + made.failure;
        // The earlier daily copy at the same path stays, and its time is named when it can be
        // read.
        if (const auto kept = VerifiedCopy::madeAt(daily.path()))
            text += QString("\nThe copy made on %1 is kept as it was.").arg(whenText(*kept));
        outcome.notices << Notice{text, CopyTitle};
        return;
    }
    outcome.copied = true;
    outcome.copyPath = daily.path();
    // A non-empty text from the copy history is said as a notice, though the copy itself still
    // counts as made.
    if (const QString notSecond =
            CopyHistory(homeFolders).kept(CopyKeeping::Daily, daily.path(), clock.now());
        !notSecond.isEmpty())
        outcome.notices << Notice{notSecond, CopyTitle};
}
