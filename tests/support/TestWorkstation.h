#pragma once

#include "base/FakeClock.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"
#include "data/Database.h"

#include <QTemporaryDir>
#include <memory>

// One workstation for a test: its own home in a temporary folder, a fake clock,
// a scripted prompter and a session. `createShop` makes a fresh data file;
// `joinShopOf` makes this workstation use another one's data file.
class TestWorkstation {
public:
    explicit TestWorkstation(const QString& name = "COUNTER-1");
    ~TestWorkstation();
    TestWorkstation(const TestWorkstation&) = delete;
    TestWorkstation& operator=(const TestWorkstation&) = delete;

    // Makes a fresh data file with every table and the settings rows, and opens it.
    void createShop();
    // Opens the data file that `other` uses, as a second workstation.
    void joinShopOf(const TestWorkstation& other) { joinShop(other.dataFile()); }
    void joinShop(const QString& path);

    Session& session() { return *currentSession; }
    Database db() const { return Database(*currentSession); }
    FakeClock& clock() { return fakeClock; }
    ScriptedPrompter& prompter() { return scriptedPrompter; }
    QString home() const { return dir.path(); }
    QString dataFile() const;

private:
    QTemporaryDir dir;
    FakeClock fakeClock;
    ScriptedPrompter scriptedPrompter;
    std::unique_ptr<Session> currentSession;
    QString dataPath;
};
