#include "data/SideSession.h"

SideSession::SideSession(const Session& of, DataConnection::Mode mode)
    : worker(of.workstationName(), of.folders(), of.clock(), quiet) {
    worker.setOldDataMode(of.oldDataMode());
    worker.setProgramOlderThanData(of.programOlderThanData());
    // Its failures and events go to the same log; its messages, seen by no one, do too.
    worker.setLog(&of.log());
    opened = DataConnection::open(worker.connectionName(), of.dataLocation(), mode);
    if (opened.ok)
        worker.setDataLocation(of.dataLocation());
}

SideSession::~SideSession() {
    worker.setDataEngine(nullptr);
    if (opened.ok)
        DataConnection::close(worker.connectionName());
}
