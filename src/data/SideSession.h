#pragma once

#include "base/ScriptedPrompter.h"
#include "base/Session.h"
#include "data/DataConnection.h"

// A session of its own on another session's data, for work on a worker thread: the same
// workstation, home and clock, a connection of its own to the same data file or server, and
// no one to ask (a question gets the prompter's default answer). The connection closes when it
// ends. Made and ended on the worker thread.
class SideSession {
public:
    SideSession(const Session& of, DataConnection::Mode mode);
    ~SideSession();
    SideSession(const SideSession&) = delete;
    SideSession& operator=(const SideSession&) = delete;

    bool ok() const { return opened.ok; }
    // The engine's description when it could not be opened.
    const QString& error() const { return opened.error; }
    Session& session() { return worker; }

private:
    ScriptedPrompter quiet;
    Session worker;
    DataConnection::Result opened;
};
