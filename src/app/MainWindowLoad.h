#pragma once

class Session;

// What the main window's load does before it shows anything: settings rows completed,
// machine folder and marker files, kept settings, session count, settings layout upgrade.
// Every step runs even when an earlier one fails.
class MainWindowLoad {
public:
    explicit MainWindowLoad(Session& session);
    void run();

private:
    Session& session;
};
