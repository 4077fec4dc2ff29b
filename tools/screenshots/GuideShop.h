#pragma once

#include "base/FakeClock.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"
#include "data/Database.h"

#include <QTemporaryDir>

// The shop the user guide shows: a fresh home in a temporary folder, a sample shop made with a
// fixed seed, a clock that stands still and a prompter that answers every question with Yes, so
// that every run shows the same shop at the same moment.
class GuideShop {
public:
    GuideShop();
    ~GuideShop();
    GuideShop(const GuideShop&) = delete;
    GuideShop& operator=(const GuideShop&) = delete;

    // Makes the data file as a first start does, without the sample shop yet.
    void createDataFile();
    // Fills the data file with the sample shop, its last day being today.
    void fillSampleShop();

    Session& session() { return shopSession; }
    Database db() const { return Database(shopSession); }
    ScriptedPrompter& prompter() { return answers; }

private:
    QTemporaryDir home;
    FakeClock clock;
    ScriptedPrompter answers;
    Session shopSession;
};
