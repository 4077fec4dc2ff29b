#pragma once

#include "base/DataLocation.h"
#include "base/EventLog.h"
#include "base/FileSteps.h"
#include "base/HomeFolders.h"
#include "base/KeptSettings.h"
#include "base/LoggingPrompter.h"
#include "base/NoProgress.h"
#include "base/PasswordHash.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <utility>

class Clock;
class LockWait;
class DataEngine;

// One workstation's session: who it is, which windows it has open, its kept settings,
// and the names of its connections. Two sessions on one data file are two workstations.
class Session {
public:
    static constexpr int WindowFlagCount = 16;

    Session(QString workstationName, HomeFolders folders, Clock& clock, Prompter& prompter);

    const QString& workstationName() const { return name; }
    // "[ " + name + " ]", the text that per-workstation rows carry in `compN`.
    QString workstationTag() const { return "[ " + name + " ]"; }

    Clock& clock() const { return clockRef; }
    // The prompter given, through which every message shown with the Critical or Warning icon
    // is also written to the session's log.
    Prompter& prompter() const { return shownPrompter; }
    // Where long jobs (the data check) show their progress: the main window's progress bar
    // while a main window has set it, nothing otherwise. The setter keeps no ownership.
    Progress& progress() const { return progressRef ? *progressRef : quietProgress; }
    void setProgress(Progress* progress) { progressRef = progress; }
    const HomeFolders& folders() const { return homeFolders; }
    // Where failures and events go (the home's log in the program); a quiet log while none is
    // set. The setter keeps no ownership.
    EventLog& log() const { return logRef ? *logRef : quietLog; }
    void setLog(EventLog* log) {
        logRef = log;
        shownPrompter.setLog(log);
    }

    // Where a command that puts a data file in place reports its steps: nowhere in the
    // program, a kill at a chosen step in a test. The setter keeps no ownership.
    FileSteps& fileSteps() const { return fileStepsRef ? *fileStepsRef : quietSteps; }
    void setFileSteps(FileSteps* steps) { fileStepsRef = steps; }

    // Where a command waiting for another counter's write lock shows it and can be
    // cancelled; without one it waits up to the data layer's busy timeout. The setter keeps
    // no ownership.
    LockWait* lockWait() const { return lockWaitRef; }
    void setLockWait(LockWait* wait) { lockWaitRef = wait; }
    // A timer's tick does not wait for the lock at all.
    bool lockWaitOff() const { return noLockWait; }
    void setLockWaitOff(bool off) const { noLockWait = off; }
    // True while a waiting command lets the window's events run: a timer's tick then stays
    // away from the data file, which is in the middle of that command.
    bool waitingForLock() const { return lockWaiting; }
    void setWaitingForLock(bool waiting) const { lockWaiting = waiting; }

    // Connection names in Qt's registry; each session owns its own pair.
    const QString& connectionName() const { return mainConnection; }
    const QString& reportConnectionName() const { return reportConnection; }

    bool windowOpen(int index) const;
    void setWindowOpen(int index, bool open);
    void clearWindowFlags() { windowFlags.fill(false); }

    // The salesman this counter sells and takes payments as. No window sets another than 0.
    long long salesmanNumber() const { return salesman; }

    bool oldDataMode() const { return oldData; }
    void setOldDataMode(bool on) { oldData = on; }
    // The shop's data is of a newer format than this program writes: it only reads.
    bool programOlderThanData() const { return olderProgram; }
    void setProgramOlderThanData(bool on) { olderProgram = on; }

    int idleCount() const { return idle; }
    void resetIdle() { idle = 0; }
    void tickIdle() { ++idle; }

    // Whether this session has raised the shared session count and still has to lower it.
    bool countedInSessions() const { return counted; }
    void setCountedInSessions(bool on) { counted = on; }

    // Test hook for fault injection: the statement run `n` statements from now fails, so a
    // test can prove that a command leaves nothing half-written wherever it breaks.
    void failStatementAfter(int n) const {
        faultAt = n;
        statementsRun = 0;
    }
    bool nextStatementFails() const { return faultAt > 0 && ++statementsRun == faultAt; }
    bool injectedFaultReached() const { return faultAt > 0 && statementsRun >= faultAt; }

    // Test hook for a server that goes away at a commit: the next COMMIT of a write transaction
    // on a server runs `cut` (which stops the server, or stops and starts it) just before it is
    // sent, or just after its answer came, which is then taken as lost with the connection.
    enum class CommitCut { BeforeSending, AfterAnswer };
    void cutNextCommit(CommitCut when, std::function<void()> cut) const {
        commitCutAt = when;
        commitCut = std::move(cut);
    }
    // The cut set for `when`, handed over once.
    std::function<void()> takeCommitCut(CommitCut when) const {
        if (!commitCut || commitCutAt != when)
            return {};
        return std::exchange(commitCut, {});
    }

    // What runs the main connection's statements, with the statements it keeps prepared
    // (the data layer makes it when the connection opens); dropped before it closes.
    DataEngine* dataEngine() const { return engine.get(); }
    void setDataEngine(std::shared_ptr<DataEngine> made) const { engine = std::move(made); }
    // Where the main connection's data lives, as it was opened.
    const DataLocation& dataLocation() const { return location; }
    void setDataLocation(DataLocation where) const { location = std::move(where); }

    // How long a counter whose server went away waits between two tries to connect again, so
    // that it does not stop for the connection's timeout on every statement; a test lowers it.
    static constexpr int DefaultReconnectPauseMs = 15000;
    int reconnectPauseMs() const { return reconnectPause; }
    void setReconnectPauseMs(int ms) { reconnectPause = ms; }

    // PBKDF2 rounds of the password hashes this session makes. The program keeps the full
    // cost; a test session lowers it, since hashing at full cost dominates those tests.
    int passwordHashCost() const { return hashCost; }
    void setPasswordHashCost(int iterations) { hashCost = iterations; }

    KeptSettings& kept() { return keptSettings; }
    const KeptSettings& kept() const { return keptSettings; }

private:
    QString name;
    HomeFolders homeFolders;
    Clock& clockRef;
    mutable LoggingPrompter shownPrompter;
    EventLog* logRef = nullptr;
    mutable EventLog quietLog;
    Progress* progressRef = nullptr;
    mutable NoProgress quietProgress;
    FileSteps* fileStepsRef = nullptr;
    mutable FileSteps quietSteps;
    LockWait* lockWaitRef = nullptr;
    mutable bool noLockWait = false;
    mutable bool lockWaiting = false;
    QString mainConnection;
    QString reportConnection;
    std::array<bool, WindowFlagCount> windowFlags{};
    bool oldData = false;
    bool olderProgram = false;
    long long salesman = 0;
    int idle = 0;
    bool counted = false;
    int hashCost = PasswordHash::Iterations;
    int reconnectPause = DefaultReconnectPauseMs;
    mutable int faultAt = 0;
    mutable CommitCut commitCutAt = CommitCut::BeforeSending;
    mutable std::function<void()> commitCut;
    mutable int statementsRun = 0;
    KeptSettings keptSettings;
    mutable std::shared_ptr<DataEngine> engine;
    mutable DataLocation location;
};
