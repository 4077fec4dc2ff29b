/*
 * Loads, checks and stores the invoice printing settings, and sets the system's default printer.
 * load() reads the settings rows, the invoice printing option and the text printer port into
 * Values, holding each number to its range. save() checks the port, writes the rows in one
 * transaction, then copies them into the session's kept values and the machine folder.
 * setDefault() runs lpoptions through the given ProcessRunner or a SystemProcessRunner, and on
 * success records the printer in the session and the settings.
 */
#include "maintenance/PrinterSettings.h"

#include "base/MachineFolder.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "base/SystemProcessRunner.h"
#include "data/Database.h"
#include "data/OptionSwitches.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QFile>

namespace {
// The invoice printing choice that load() reports as NoMode instead of passing it on.
constexpr int ThermalPrint2 = 4;
} // namespace

// `runner` may be null; setDefault() then runs a SystemProcessRunner.
PrinterSettings::PrinterSettings(Session& session, ProcessRunner* runner)
    : session(session), runner(runner) {}

PrinterSettings::~PrinterSettings() = default;

PrinterSettings::Values PrinterSettings::load() const {
    Values values;
    // A database error keeps the values read so far and defaults for the rest. The text port is
    // read in any case, because it comes from the machine folder.
    try {
        const Database db(session);
        const SettingsStore settings(db);
        // A stored style of 9 becomes 6, and -1 becomes 0.
        values.style = qBound(0, settings.integer(SettingsRow::PrintStyle), 6);
        values.endingHeight =
            qBound(0, settings.integer(SettingsRow::EndingHeight), MaxEndingHeight);
        values.printer = settings.text(SettingsRow::PrinterName);
        const int mode = OptionSwitches(session).checkedItem(OptionSwitches::InvoicePrinting);
        values.mode = mode == ThermalPrint2 ? NoMode : mode;
        // The cast drops the fraction before the bounds, so 2.7 becomes 2.
        values.reverseFeed = qBound(
            0, static_cast<int>(settings.number(SettingsRow::ReverseFeedLines)), MaxReverseFeed);
        values.note = settings.text(SettingsRow::ThermalEndingNote);
    } catch (const SqlError&) {
    }
    values.textPort = PrinterPortSetting::load(session.folders().machine());
    return values;
}

// Names that are empty or only spaces are dropped; the rest are kept as given.
QStringList PrinterSettings::printerList(const QStringList& installed) {
    QStringList listed;
    for (const QString& name : installed) {
        if (!name.trimmed().isEmpty())
            listed << name;
    }
    return listed;
}

// A single printer is always selected, whatever was stored. Otherwise the stored name's index, or
// -1 when it is not listed.
int PrinterSettings::selectedPrinter(const QStringList& listed, const QString& stored) {
    if (listed.size() == 1)
        return 0;
    return static_cast<int>(listed.indexOf(stored));
}

void PrinterSettings::chooseMode(int mode) const {
    try {
        // A database error leaves the choice as it was, without a message.
        OptionSwitches(session).choose(OptionSwitches::InvoicePrinting, mode);
    } catch (const SqlError&) {
    }
}

bool PrinterSettings::save(const Values& values) const {
    // The port is checked first, so a bad port writes nothing.
    const QString portProblem = values.textPort.problem();
    if (!portProblem.isEmpty()) {
        session.prompter().message(portProblem, title(), Prompter::Icon::Warning,
                                   Prompter::Buttons::Ok);
        return false;
    }
    const Database db(session);
    const SettingsStore settings(db);
    try {
        WriteTransaction transaction(db);
        settings.write(SettingsRow::PrintStyle, values.style);
        settings.write(SettingsRow::EndingHeight, values.endingHeight);
        settings.write(SettingsRow::ReverseFeedLines, values.reverseFeed);
        // A blank note leaves the stored note as it was instead of clearing it.
        if (!values.note.trimmed().isEmpty())
            settings.write(SettingsRow::ThermalEndingNote, values.note);
        transaction.commit();
    } catch (const SqlError& error) {
        session.prompter().message(error.description(), title(), Prompter::Icon::Critical,
                                   Prompter::Buttons::Ok);
        return false;
    }
    // The session takes the new values only after the commit.
    session.kept().printStyle = values.style;
    session.kept().endingHeight = values.endingHeight;
    session.kept().reverseFeedLines = values.reverseFeed;
    const MachineFolder machine(session.folders().machine());
    // Written only when the file is missing, so an existing file keeps its style.
    if (!QFile::exists(machine.filePath(MachineFolder::Printer)))
        machine.writeLine(MachineFolder::Printer, QString::number(values.style));
    // By now the settings rows are committed, so a false result here does not undo them.
    if (!values.textPort.save(session.folders().machine())) {
        session.prompter().message("The text printer could not be stored in " +
                                       PrinterPortSetting::filePath(session.folders().machine()),
                                   title(), Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return false;
    }
    return true;
}

bool PrinterSettings::setDefault(const QString& printer) const {
    SystemProcessRunner system;
    ProcessRunner& run = runner ? *runner : system;
    // The name travels as one argument; a name that reads as an option is refused.
    const ProcessRunner::Result result =
        printer.startsWith('-') ? ProcessRunner::Result{} : run.run("lpoptions", {"-d", printer});
    if (!result.succeeded()) {
        // The message is built from the process's exit code.
        session.prompter().message(failedText(result.exitCode), title(), Prompter::Icon::Critical,
                                   Prompter::Buttons::Ok);
        return false;
    }
    // The session takes the printer even when storing it in the settings fails, since that error
    // is ignored.
    session.kept().currentPrinter = printer;
    try {
        SettingsStore(Database(session)).write(SettingsRow::PrinterName, printer);
    } catch (const SqlError&) {
    }
    return true;
}
