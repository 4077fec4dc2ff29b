/*
 * Runs the start's load once, in order. It stops when the start settings cannot be read or the
 * data's format cannot be brought up to date, and warns when the program is older than the data.
 * It then fills the session's kept settings from the settings rows and the machine folder, raises
 * the session count and upgrades the settings layout. Reads that throw SqlError inside step are
 * passed over, but a failure in a call outside a step leaves run.
 */
#include "app/MainWindowLoad.h"

#include "base/MachineFolder.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/AdministratorPassword.h"
#include "data/DataFileSchema.h"
#include "data/DataFormat.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/InfoDefaults.h"
#include "data/OptionSwitches.h"
#include "data/SessionCount.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/StartSettings.h"

#include <functional>

namespace {

// A failing step is skipped; the next one runs.
void step(const std::function<void()>& work) {
    // Only SqlError is swallowed; any other exception leaves the step and run.
    try {
        work();
    } catch (const SqlError&) {
    }
}

constexpr int EmptyScreenSaverSeconds = 60;

} // namespace

MainWindowLoad::MainWindowLoad(Session& session) : session(session) {}

bool MainWindowLoad::run() {
    // Settings that can not be read would open the shop without its login.
    const QString unreadable = StartSettings(session).unreadable();
    if (!unreadable.isEmpty()) {
        session.prompter().inform(unreadable, StartSettings::Title, Prompter::Icon::Critical);
        return false;
    }
    // Data of an older format is copied and brought up to date; newer data is only read.
    DataFormat::Start format;
    try {
        format = DataFormat::bringUpToDate(session);
    } catch (const SqlError& error) {
        // A read failure becomes failure text naming the cause and the database's place, so it is
        // said the same way as a failure bringUpToDate reports.
        format.failure = QString("The data's format could not be read: %1 (%2).")
                             .arg(FailureCause::of(error), Database(session).where());
    }
    if (!format.ok()) {
        session.prompter().inform(format.failure, StartSettings::Title, Prompter::Icon::Critical);
        return false;
    }
    if (format.olderProgram)
        session.prompter().inform(
            "This counter's program is older than the shop's data: update it. Until then this "
            "counter only reads the shop's data: nothing can be saved from it.",
            StartSettings::Title, Prompter::Icon::Warning);
    const Database db(session);
    const SettingsStore settings(db);
    const MachineFolder machine(session.folders().machine());
    KeptSettings& kept = session.kept();

    session.resetIdle();
    // This stays 100 only if the screen-saver step below throws; an empty row gives 60 instead.
    kept.screenSaverSeconds = 100;
    // The larger step below reads these two again; reading them here too keeps a value if that
    // step throws before it reaches them.
    step([&] {
        kept.reverseFeedLines = settings.integer(SettingsRow::ReverseFeedLines);
        kept.adminPassword = settings.text(SettingsRow::AdministratorPassword);
    });
    step([&] { InfoDefaults::complete(db); });
    machine.ensure();
    kept.remotePrinter = OptionSwitches(session).checkedItem(OptionSwitches::PrintLocation) ==
                         OptionSwitches::RemotePrinterItem;
    kept.localPasswordLine = machine.firstLine(MachineFolder::LocalPassword);
    machine.normalizeAttributes();
    // The raised count, modulo 4, picks the first unsaved slot: a count of 10 gives slot 2.
    step([&] { kept.firstUnsavedSlot = SessionCount::raise(db, session) % 4; });
    step([&] {
        kept.screenSaverSeconds = settings.text(SettingsRow::ScreenSaverSeconds).isEmpty()
                                      ? EmptyScreenSaverSeconds
                                      : settings.integer(SettingsRow::ScreenSaverSeconds);
    });
    step([&] {
        kept.printerFontSize = settings.integer(SettingsRow::PrinterFontSize);
        kept.printerFontName = settings.text(SettingsRow::PrinterFontName);
        kept.lineHeightTwips = settings.integer(SettingsRow::LineHeightTwips);
        kept.printStyle = settings.integer(SettingsRow::PrintStyle);
        kept.endingHeight = settings.integer(SettingsRow::EndingHeight);
        kept.reverseFeedLines = settings.integer(SettingsRow::ReverseFeedLines);
        kept.adminPassword = settings.text(SettingsRow::AdministratorPassword);
    });
    // The idle time is reset again after the reads and before the layout upgrade and index
    // additions, which run outside any step.
    session.resetIdle();
    InfoDefaults::upgradeLayout(db);
    DataFileSchema::addMissingIndexes(db);
    // An administrator password still kept in clear text is replaced by its hash.
    step([&] { AdministratorPassword(session).ensureHashed(); });
    return true;
}
