#include "app/MainWindowLoad.h"

#include "base/MachineFolder.h"
#include "base/Session.h"
#include "data/AdministratorPassword.h"
#include "data/DataFileSchema.h"
#include "data/Database.h"
#include "data/InfoDefaults.h"
#include "data/SessionCount.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"

#include <functional>

namespace {

// A failing step is skipped; the next one runs.
void step(const std::function<void()>& work) {
    try {
        work();
    } catch (const SqlError&) {
    }
}

constexpr int ScreenSaverRow = 12;
constexpr int EmptyScreenSaverSeconds = 60;

} // namespace

MainWindowLoad::MainWindowLoad(Session& session) : session(session) {}

void MainWindowLoad::run() {
    const Database db(session);
    const SettingsStore settings(db);
    const MachineFolder machine(session.folders().machine());
    KeptSettings& kept = session.kept();

    session.resetIdle();
    kept.screenSaverSeconds = 100;
    step([&] {
        kept.reverseFeedLines = settings.integer(62);
        kept.adminPassword = settings.text(50);
    });
    step([&] { InfoDefaults::complete(db); });
    machine.ensure();
    kept.remotePrinter =
        SettingsStore::toNumber(machine.firstLine(MachineFolder::PrintLocation)) != 0;
    kept.localPasswordLine = machine.firstLine(MachineFolder::LocalPassword);
    machine.normalizeAttributes();
    step([&] { kept.firstUnsavedSlot = SessionCount::raise(db, session) % 4; });
    step([&] {
        kept.screenSaverSeconds = settings.text(ScreenSaverRow).isEmpty()
                                      ? EmptyScreenSaverSeconds
                                      : settings.integer(ScreenSaverRow);
    });
    step([&] {
        kept.printerFontSize = settings.integer(10);
        kept.printerFontName = settings.text(34);
        kept.lineHeightTwips = settings.integer(35);
        kept.printStyle = settings.integer(37);
        kept.endingHeight = settings.integer(39);
        kept.reverseFeedLines = settings.integer(62);
        kept.adminPassword = settings.text(50);
    });
    session.resetIdle();
    InfoDefaults::upgradeLayout(db);
    DataFileSchema::addMissingIndexes(db);
    // An administrator password still kept in clear text is replaced by its hash.
    step([&] { AdministratorPassword(session).ensureHashed(); });
}
