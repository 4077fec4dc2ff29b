#include "data/SideSession.h"

#include "data/DataFile.h"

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
    // Whatever its work opened again (a restore reopens the data it replaced) goes too.
    DataFile::close(worker);
}
