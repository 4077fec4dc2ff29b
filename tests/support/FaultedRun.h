#pragma once

#include "base/Session.h"

// A command run with the statement `statement` statements on failing: whether it ran, and
// whether the fault was reached (when not, the command ran to its end untouched).
struct FaultedRun {
    bool ran = false;
    bool reached = false;
};

template <typename Command>
FaultedRun runFailingAt(const Session& session, int statement, Command command) {
    session.failStatementAfter(statement);
    FaultedRun result;
    result.ran = command();
    result.reached = session.injectedFaultReached();
    session.failStatementAfter(0);
    return result;
}
