#pragma once

#include "ServerCluster.h"
#include "TestWorkstation.h"

#include "base/Session.h"

#include <QTest>

// The server going away at a workstation's next commit, on the test program's cluster: the
// commit took or did not (the server stopped after its answer, taken as lost, or before it was
// sent), and the server is back at once or stays away until the test starts it again.
enum class CommitCut { TookServerBack, TookServerDown, NotTakenServerBack, NotTakenServerDown };

inline bool commitTook(CommitCut cut) {
    return cut == CommitCut::TookServerBack || cut == CommitCut::TookServerDown;
}

inline bool serverBackAtOnce(CommitCut cut) {
    return cut == CommitCut::TookServerBack || cut == CommitCut::NotTakenServerBack;
}

inline void cutNextCommit(TestWorkstation& ws, CommitCut cut) {
    ServerCluster& cluster = TestWorkstation::serverCluster();
    // Tried again at once, not after the program's pause between two tries.
    ws.session().setReconnectPauseMs(0);
    const bool back = serverBackAtOnce(cut);
    ws.session().cutNextCommit(
        commitTook(cut) ? Session::CommitCut::AfterAnswer : Session::CommitCut::BeforeSending,
        [&cluster, back] {
            if (!cluster.stop())
                qFatal("The cluster did not stop: %s", qPrintable(cluster.failure()));
            if (back && !cluster.start())
                qFatal("The cluster did not start: %s", qPrintable(cluster.failure()));
        });
}

// The server back after a cut that left it away.
inline void startServerAgain() {
    ServerCluster& cluster = TestWorkstation::serverCluster();
    if (!cluster.running() && !cluster.start())
        qFatal("The cluster did not start: %s", qPrintable(cluster.failure()));
}

// Starts the server again when the case ends, however it ends: the workstations made before
// it drop their databases on the server after it.
struct ServerBackAtEnd {
    ServerBackAtEnd() = default;
    ServerBackAtEnd(const ServerBackAtEnd&) = delete;
    ServerBackAtEnd& operator=(const ServerBackAtEnd&) = delete;
    ~ServerBackAtEnd() { startServerAgain(); }
};

// The four cuts as rows of a data-driven case.
inline void addCommitCutRows() {
    QTest::addColumn<CommitCut>("cut");
    QTest::newRow("took, server back") << CommitCut::TookServerBack;
    QTest::newRow("took, server away") << CommitCut::TookServerDown;
    QTest::newRow("not taken, server back") << CommitCut::NotTakenServerBack;
    QTest::newRow("not taken, server away") << CommitCut::NotTakenServerDown;
}
