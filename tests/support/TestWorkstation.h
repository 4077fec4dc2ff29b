#pragma once

#include "base/FakeClock.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"
#include "data/Database.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

class ServerCluster;

// One workstation for a test: its own home in a temporary folder, a fake clock,
// a scripted prompter and a session. `createShop` gives it a data file of its own;
// `joinShopOf` makes this workstation use another one's data file. With
// SHOPDESK_TEST_ENGINE=server the shop is a database on a private PostgreSQL cluster that
// the test program starts, and dataFile() is that database's name.
class TestWorkstation {
public:
    // Rounds of the password hashes a test session makes: enough to run the whole derivation,
    // few enough that hashing does not dominate the tests.
    static constexpr int HashCost = 2;

    using ShopFill = std::function<void(TestWorkstation&)>;

    explicit TestWorkstation(const QString& name = "COUNTER-1");
    ~TestWorkstation();
    TestWorkstation(const TestWorkstation&) = delete;
    TestWorkstation& operator=(const TestWorkstation&) = delete;

    // Opens a fresh data file with every table and the settings rows. The file is made once
    // per test program; each workstation opens a copy of its own.
    void createShop();
    // Opens a copy of a fresh data file that `fill` filled, for a shop that many cases
    // rebuild: it is filled once per test program for each `key`, workstation name and clock
    // reading. `fill` may change the data file only (not the home or the session).
    void createShop(const QString& key, const ShopFill& fill);
    // Opens the data file that `other` uses, as a second workstation.
    void joinShopOf(const TestWorkstation& other) { joinShop(other.dataFile()); }
    void joinShop(const QString& path);

    // Whether this test program runs its shops on the server engine.
    static bool onServer();
    // The private cluster the server engine's shops live on, to stop and start it; only when
    // onServer().
    static ServerCluster& serverCluster();
    // Where a session of a test's own making finds the shop of `dataFile()`, on either engine.
    static DataLocation locationOf(const QString& dataFile);

    Session& session() { return *currentSession; }
    Database db() const { return Database(*currentSession); }
    FakeClock& clock() { return fakeClock; }
    ScriptedPrompter& prompter() { return scriptedPrompter; }
    QString home() const { return dir.path(); }
    QString dataFile() const;

private:
    // The closed, prepared file that `createShop` copies; made on first use.
    QString preparedFile(const QString& key, const ShopFill& fill);
    void openCopyOf(const QString& prepared);

    void dropOwnDatabase();

    QTemporaryDir dir;
    bool ownsDatabase = false;
    FakeClock fakeClock;
    ScriptedPrompter scriptedPrompter;
    std::unique_ptr<Session> currentSession;
    QString dataPath;
};
