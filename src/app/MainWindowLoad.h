#pragma once

class Session;

// What the main window's load does before it shows anything: settings rows completed,
// machine folder and marker files, kept settings, session count, settings layout upgrade.
// Every step runs even when an earlier one fails; but first the settings rows must read, or
// nothing is done.
class MainWindowLoad {
public:
    explicit MainWindowLoad(Session& session);
    // False when the settings could not be read, after saying so: the start ends there.
    bool run();

private:
    Session& session;
};
