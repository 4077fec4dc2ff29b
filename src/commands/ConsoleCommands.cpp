/*
 * Carries out the console command that CommandLine::parse picked and returns the process exit
 * code: 0 on success, 1 when the work failed, 2 for arguments that cannot be used, with
 * check-books also giving 2 when the books cannot be read. run dispatches; init, sample-shop,
 * import-dbf and check-books go through onDataFile, which builds a console Session with its log
 * and KillAfterStep, opens or creates the workstation's data file and brings its format up to date
 * through openOrCreate, runs the command's work and closes the file. restore and copy-data build
 * their own sessions, since they act on kept copies or on two places at once. Results go to
 * standard output, failures to standard error, and restore, copy-data and import-dbf also log
 * their failures.
 */
#include "commands/ConsoleCommands.h"

#include "base/EventLog.h"
#include "base/Session.h"
#include "base/SystemClock.h"
#include "books/BooksCheck.h"
#include "commands/CommandLine.h"
#include "commands/ConsolePassword.h"
#include "commands/ConsolePrompter.h"
#include "commands/DataFileStartup.h"
#include "commands/KillAfterStep.h"
#include "commands/RunLogTexts.h"
#include "commands/ShopSetup.h"
#include "commands/WorkstationSetup.h"
#include "data/AdministratorPassword.h"
#include "data/ConnectionSettings.h"
#include "data/DataCopies.h"
#include "data/DataFile.h"
#include "data/DataFileRestore.h"
#include "data/DataFormat.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/NewDataFile.h"
#include "data/ShopCopy.h"
#include "data/ShopRestore.h"
#include "data/SqlError.h"
#include "maintenance/DbfImport.h"
#include "sample/SampleShop.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Opens the data file that the machine folder names (the home's default one when it names
// none), creating it when it is missing, and completes its settings. Returns its path and
// whether it was there before; nothing once the user has been told why it could not open.
struct OpenedFile {
    QString path;
    // True unless DataFileStartup made the file during this open; init uses it to say "created" or
    // "upgraded".
    bool existed = false;
    bool readOnly = false; // the data is newer than this program
};

// Shown as a warning when the data's format is newer than this program; the file is then returned
// marked read-only.
constexpr const char* OlderProgramText =
    "This counter's program is older than the shop's data: update it. Until then it only reads "
    "the shop's data.";

std::optional<OpenedFile> openOrCreate(Session& session, const HomeFolders& folders) {
    Prompter& prompter = session.prompter();
    ConnectionSettings settings = ConnectionSettings::load(folders.machine());
    const DataLocation location = settings.location(folders.defaultDataFile());
    // A file location with nothing remembered is written back to the machine settings, so the
    // home's default file is remembered from the first run on.
    if (!location.isServer() && settings.dataFile.isEmpty()) {
        settings.useFile(location.file);
        settings.save(folders.machine());
    }
    // Missing::Create makes an absent data file instead of failing on it.
    DataFileStartup startup(session, {}, DataFileStartup::Missing::Create);
    if (!startup.connect())
        return std::nullopt;
    try {
        const DataFormat::Start format = DataFormat::bringUpToDate(session);
        // A format failure closes the file before returning, as the SqlError handler does; the
        // other returns leave it open for onDataFile to close.
        if (!format.ok()) {
            prompter.inform(format.failure, "Data Validation", Prompter::Icon::Critical);
            DataFile::close(session);
            return std::nullopt;
        }
        // Returned before ensureHashed, so nothing is written into data of a newer format.
        if (format.olderProgram) {
            prompter.inform(OlderProgramText, "Data Validation", Prompter::Icon::Warning);
            return OpenedFile{location.describe(), !startup.created(), true};
        }
        // Older data was prepared as it was brought up to date; data of this format already
        // holds every definition, and on a server making one again would lock `stock` while
        // the other counters save.
        // A new file holds the administrator password in plain text until it is hashed.
        AdministratorPassword(session).ensureHashed();
    } catch (const SqlError& error) {
        prompter.inform(error.description(), "Data Validation", Prompter::Icon::Critical);
        DataFile::close(session);
        return std::nullopt;
    }
    // existed is the opposite of created(): false for a file made just now.
    return OpenedFile{location.describe(), !startup.created()};
}

// A command without windows: a console session on the workstation's data file, opened or
// made for `work`, closed after it, its start and end in the log. Returns the command's exit
// code.
int onDataFile(const CommandLine& commandLine,
               const std::function<int(Session&, Prompter&, const OpenedFile&)>& work) {
    // Every other command maps to "import-dbf" here, so a new command routed through this function
    // must add its own name or be logged under that one.
    const QString command =
        commandLine.command == CommandLine::Command::Init         ? "init"
        : commandLine.command == CommandLine::Command::SampleShop ? "sample-shop"
        : commandLine.command == CommandLine::Command::CheckBooks ? "check-books"
                                                                  : "import-dbf";
    const WorkstationSetup setup = WorkstationSetup::from(commandLine);
    SystemClock clock;
    ConsolePrompter console;
    EventLog log(setup.folders().logs(), setup.name());
    log.setEcho(commandLine.verbose);
    // The log and the steps below are locals handed to the session by pointer, so they live
    // exactly as long as this function's use of the session.
    Session session(setup.name(), setup.folders(), clock, console);
    session.setLog(&log);
    KillAfterStep steps;
    session.setFileSteps(&steps);
    // When the open fails nothing is logged as started, and the exit code is 1.
    const auto opened = openOrCreate(session, setup.folders());
    if (!opened)
        return 1;
    log.session(RunLogTexts::started(command, opened->path));
    const int code = work(session, session.prompter(), *opened);
    // Closed after every work, including one that ran on a read-only open.
    DataFile::close(session);
    log.session(RunLogTexts::ended(command, code));
    return code;
}

} // namespace

int ConsoleCommands::run(const CommandLine& commandLine) {
    switch (commandLine.command) {
    case CommandLine::Command::Help:
        QTextStream(stdout) << commandLine.helpText;
        return 0;
    case CommandLine::Command::Version:
        QTextStream(stdout) << "ShopDesk " << SHOPDESK_VERSION << Qt::endl;
        return 0;
    case CommandLine::Command::Invalid:
        // The error, a blank line, then the whole help text, all on standard error.
        QTextStream(stderr) << commandLine.error << "\n\n" << commandLine.helpText;
        return 2;
    case CommandLine::Command::Init:
        return init(commandLine);
    case CommandLine::Command::SampleShop:
        return sampleShop(commandLine);
    case CommandLine::Command::Restore:
        return restore(commandLine);
    case CommandLine::Command::CopyData:
        return copyData(commandLine);
    case CommandLine::Command::ImportDbf:
        return importDbf(commandLine);
    case CommandLine::Command::CheckBooks:
        return checkBooks(commandLine);
    // Window starts no window here; it falls out of the switch to exit code 2.
    case CommandLine::Command::Window:
        break;
    }
    return 2;
}

namespace {

// The first start's questions at the console: the shop's heading from the command line or
// asked, the password twice through ConsolePassword. No answer (the end of the input) leaves
// the shop as it was, for the first start of the window to ask. Returns the exit code.
int askShopSetup(Session& session, Prompter& prompter, const CommandLine& commandLine) {
    const ShopSetup setup(session);
    // needed() false means the shop already has its heading, and init succeeds without a question.
    if (!setup.needed())
        return 0;
    // A value from the command line is used as given; otherwise the console asks, and nullopt
    // means the input ended.
    const auto answer = [&](const QString& given, const QString& prompt) {
        return given.isEmpty() ? prompter.input(prompt, ShopSetup::Title, {}, false)
                               : std::optional<QString>(given);
    };
    const auto name = answer(commandLine.shopName, "The shop's name, as its bills show it:");
    // Each question is asked only when the one before got an answer, so one end of input skips the
    // rest and leaves telephone empty, which the check below catches.
    const auto address = name ? answer(commandLine.shopAddress, "Its address:") : std::nullopt;
    const auto telephone =
        address ? answer(commandLine.shopTelephone, "Its telephone:") : std::nullopt;
    if (!telephone) {
        QTextStream(stderr) << "The shop is not set up yet: ShopDesk asks for its name and "
                               "administrator password at its first start."
                            << Qt::endl;
        return 0;
    }
    // The two password fields start empty and are filled from ConsolePassword, which reads them
    // apart from the heading answers.
    ShopSetup::Answers answers{*name, *address, *telephone, {}, {}};
    answers.password = ConsolePassword::read("A new administrator password: ");
    answers.confirm = ConsolePassword::read("The administrator password again: ");
    // A non-empty failure text is shown with a hint to run init again, and the exit code is 1.
    if (const QString failure = setup.store(answers); !failure.isEmpty()) {
        prompter.inform(failure + " Nothing was stored: run init again.", ShopSetup::Title,
                        Prompter::Icon::Critical);
        return 1;
    }
    QTextStream(stdout) << "The shop's name, address, telephone and administrator password are "
                           "stored."
                        << Qt::endl;
    return 0;
}

} // namespace

int ConsoleCommands::init(const CommandLine& commandLine) {
    return onDataFile(commandLine, [&commandLine](Session& session, Prompter& prompter,
                                                  const OpenedFile& opened) {
        // Data of a newer format exits 1 without the message or the shop set-up.
        if (opened.readOnly)
            return 1;
        QTextStream(stdout) << (opened.existed ? "Data file upgraded: " : "Data file created: ")
                            << opened.path << Qt::endl;
        return askShopSetup(session, prompter, commandLine);
    });
}

int ConsoleCommands::sampleShop(const CommandLine& commandLine) {
    return onDataFile(commandLine, [&](Session& session, Prompter& prompter,
                                       const OpenedFile& opened) {
        try {
            // Checked before generating, so sample data goes only into a file with no items or
            // cash movements; the message names the file's path.
            if (SampleShop::holdsShopData(Database(session))) {
                prompter.inform(QString("The data file %1 already holds items or cash "
                                        "movements; a sample shop is made only in an empty one.")
                                    .arg(opened.path),
                                "Sample Shop", Prompter::Icon::Critical);
                return 1;
            }
            const SampleShop::Summary summary =
                SampleShop(session, commandLine.sampleShop).generate();
            QTextStream(stdout) << summary.text() << Qt::endl;
            return 0;
        } catch (const SqlError& error) {
            // The shop's own failures name what was not made; the engine's name the cause.
            const QString text =
                error.engineCode() == 0
                    ? error.description()
                    : FailureCause::notSaved("The sample shop", Database(session), error);
            prompter.inform(text, "Sample Shop", Prompter::Icon::Critical);
            return 1;
        }
    });
}

namespace {

// A server shop's restore: on a session of its own on the server, through ShopRestore.
int restoreOnServer(const WorkstationSetup& setup, const DataLocation& location,
                    const DataCopies::Copy& chosen, EventLog& log, Clock& clock) {
    // A fresh prompter and session on the server location; a failed open is logged and printed,
    // and nothing is restored.
    ConsolePrompter console;
    Session session(setup.name(), setup.folders(), clock, console);
    session.setLog(&log);
    const auto opened = DataFile::open(session, location);
    if (!opened.ok) {
        const QString text = "Restore: " + opened.error + " Nothing was changed.";
        log.failure(text);
        QTextStream(stderr) << text << Qt::endl;
        return 1;
    }
    const ShopRestore::Result result = ShopRestore(session).restore(chosen);
    // Closed before the result is printed: the message goes to standard output on success, to
    // standard error otherwise.
    DataFile::close(session);
    (result.restored ? QTextStream(stdout) : QTextStream(stderr)) << result.message << Qt::endl;
    return result.restored ? 0 : 1;
}

} // namespace

int ConsoleCommands::restore(const CommandLine& commandLine) {
    const WorkstationSetup setup = WorkstationSetup::from(commandLine);
    const ConnectionSettings settings = ConnectionSettings::load(setup.folders().machine());
    const DataLocation location = settings.location(setup.folders().defaultDataFile());
    // A server location has no file, so DataCopies gets an empty path for it.
    const QString dataFile = location.isServer() ? QString() : location.file;
    const QList<DataCopies::Copy> copies = DataCopies(setup.folders(), dataFile).list();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (copies.isEmpty()) {
        err << "There are no copies of the data file under " << setup.folders().home() << "."
            << Qt::endl;
        return 1;
    }
    // One row per copy: the number right-aligned in 3 places, the time it was made, the kind
    // left-aligned in 21, the size right-aligned in 9, then "checked  " or "unchecked", both 9
    // wide, and the path.
    const auto line = [](int number, const DataCopies::Copy& copy) {
        return QString("%1  %2  %3  %4  %5  %6")
            .arg(number, 3)
            .arg(copy.made.toString("yyyy-MM-dd HH:mm"))
            .arg(copy.kind, -21)
            .arg(DataCopies::sizeText(copy.size), 9)
            .arg(copy.verified ? "checked  " : "unchecked")
            .arg(copy.path);
    };
    // restoreChoice 0, when no N was given, lists the copies numbered from 1 in the order list()
    // returns them.
    if (commandLine.restoreChoice == 0) {
        out << "Copies of the " << location.describe() << ", newest first:\n";
        for (int i = 0; i < copies.size(); ++i)
            out << line(i + 1, copies[i]) << "\n";
        out << "To put one in place, close ShopDesk on every counter and run "
               "\"shopdesk restore N\" with its number."
            << Qt::endl;
        return 0;
    }
    // An N above the count is usage error 2; an N below 1 was already refused in parse.
    if (commandLine.restoreChoice > copies.size()) {
        err << "There is no copy number " << commandLine.restoreChoice << "; \"shopdesk restore\" "
            << "lists " << copies.size() << "." << Qt::endl;
        return 2;
    }
    // N counts from 1, so copy 3 is copies[2].
    const DataCopies::Copy& chosen = copies[commandLine.restoreChoice - 1];
    EventLog log(setup.folders().logs(), setup.name());
    log.setEcho(commandLine.verbose);
    // trimmed drops the padding in front of the number, so "  3  …" prints as "3  …".
    out << "Restoring " << line(commandLine.restoreChoice, chosen).trimmed() << Qt::endl;
    SystemClock clock;
    KillAfterStep steps;
    // A server shop is restored through its own session; the KillAfterStep made above is not
    // handed to it.
    if (location.isServer())
        return restoreOnServer(setup, location, chosen, log, clock);
    // A file restore hands DataFileRestore the chosen copy's path and the current time, then
    // prints each table with its row count.
    const DataFileRestore::Result result =
        DataFileRestore(dataFile, steps).restore(chosen.path, clock.now());
    for (const DataFileRestore::TableRows& table : result.tables)
        out << QString("  %1 %2 rows").arg(table.table, -12).arg(table.rows) << "\n";
    // Success goes to the log as a restore, failure as a failure prefixed with "Restore:".
    if (result.restored)
        log.restore(result.message);
    else
        log.failure("Restore: " + result.message);
    (result.restored ? out : err) << result.message << Qt::endl;
    return result.restored ? 0 : 1;
}

int ConsoleCommands::copyData(const CommandLine& commandLine) {
    const WorkstationSetup setup = WorkstationSetup::from(commandLine);
    const ConnectionSettings settings = ConnectionSettings::load(setup.folders().machine());
    QTextStream out(stdout);
    QTextStream err(stderr);
    // "server" is this workstation's server; anything else a data file.
    const auto placeOf = [&](const QString& given) -> std::optional<DataLocation> {
        // Any text other than "server" is a file path, made absolute against the current folder.
        if (given != "server")
            return DataLocation::ofFile(QDir(given).absolutePath());
        // Asked with no default file, the settings give a server location only if this workstation
        // has one, which the check below relies on.
        const DataLocation server = settings.location({});
        if (!server.isServer()) {
            err << "This workstation has no server: give it with --server HOST/DATABASE --user "
                   "NAME."
                << Qt::endl;
            return std::nullopt;
        }
        return server;
    };
    // Both places are resolved before the check, so a missing server is reported for each side
    // that names it.
    const auto from = placeOf(commandLine.copyFrom);
    const auto to = placeOf(commandLine.copyTo);
    if (!from || !to)
        return 2;
    SystemClock clock;
    ConsolePrompter prompter;
    EventLog log(setup.folders().logs(), setup.name());
    log.setEcho(commandLine.verbose);
    // Only the target gets the KillAfterStep, since only the target's file is written.
    const Session source(setup.name(), setup.folders(), clock, prompter);
    Session target(setup.name(), setup.folders(), clock, prompter);
    const auto opened = DataFile::open(source, *from);
    if (!opened.ok) {
        log.failure("Copy Data: " + opened.error);
        err << opened.error << Qt::endl;
        return 1;
    }
    // A data file target is made beside its place and put there only once the shop is in it
    // and checked; one that a cut copy left unfinished is replaced.
    const bool newFile =
        !to->isServer() && (!QFileInfo::exists(to->file) || NewDataFile::isUnfinished(to->file));
    KillAfterStep steps;
    target.setFileSteps(&steps);
    std::optional<NewDataFile> beside;
    // beside exists only for a new file; each later use of it is guarded by newFile.
    if (newFile)
        beside.emplace(target, to->file);
    auto made = newFile ? beside->make() : DataFile::open(target, *to);
    // Only an existing target is prepared; a file made beside comes from make() instead.
    if (made.ok && !newFile) {
        // Completed as a start completes it: a target that an earlier, cut setting-up left
        // short of a table the program adds would refuse every copy.
        try {
            DataFile::prepare(Database(target));
        } catch (const SqlError& error) {
            DataFile::close(target);
            // Turned into the same shape as an open failure so the check below reports it; the
            // target is closed here because that check closes only the source.
            made = {false, error.description()};
        }
    }
    if (!made.ok) {
        log.failure("Copy Data: " + made.error);
        err << made.error << Qt::endl;
        DataFile::close(source);
        return 1;
    }
    // The callback prints each table's name as it is copied.
    ShopCopy::Result result =
        ShopCopy(Database(source), Database(target)).copy([&out](const QString& table) {
            out << "  " << table << Qt::endl;
        });
    // Each table whose row counts differ between the two sides is listed on standard error with
    // its count.
    for (const ShopCopy::Table& table : result.tables)
        if (!table.matches)
            err << QString("  %1: %2 rows, not the same on both sides")
                       .arg(table.name)
                       .arg(table.rows)
                << Qt::endl;
    if (newFile) {
        // Said of the place, not of the file made beside it.
        result.message.replace(beside->besidePath(), to->file);
        if (result.ok) {
            // Marked finished between the copy beside and putting it in place; a failed putInPlace
            // turns the whole result into a failure carrying its text.
            target.fileSteps().finished("shop copied beside");
            if (const QString failure = beside->putInPlace(); !failure.isEmpty()) {
                result.ok = false;
                result.message = failure;
            }
        }
    }
    // Both sessions are closed before the outcome is logged and printed, the target first.
    DataFile::close(target);
    DataFile::close(source);
    if (result.ok)
        log.copy(result.message);
    else
        log.failure("Copy Data: " + result.message);
    (result.ok ? out : err) << result.message << Qt::endl;
    return result.ok ? 0 : 1;
}

int ConsoleCommands::importDbf(const CommandLine& commandLine) {
    QString folder = commandLine.importFolder;
    // Asked for before any data file is opened, so an empty answer or the end of input exits 2
    // without touching the data.
    if (folder.isEmpty()) {
        ConsolePrompter console;
        folder =
            console
                .input("Folder of the older program's .dbf files:", "Import .dbf files", {}, false)
                .value_or(QString())
                .trimmed();
        if (folder.isEmpty()) {
            QTextStream(stderr) << "import-dbf needs the folder that holds the older program's "
                                   ".dbf files: shopdesk import-dbf FOLDER"
                                << Qt::endl;
            return 2;
        }
    }
    // Run through onDataFile, so the data file is opened and brought up to date before the import.
    return onDataFile(commandLine, [&](Session& session, Prompter&, const OpenedFile& opened) {
        const DbfImport::Result result = DbfImport(session).importFolder(folder);
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (!result.ok) {
            // A failed import is logged with an "Import:" prefix and exits 1; its tables are not
            // listed.
            session.log().failure("Import: " + result.message);
            err << result.message << Qt::endl;
            return 1;
        }
        for (const DbfImport::Table& table : result.tables)
            out << QString("  %1 %2 rows").arg(table.name, -12).arg(table.rows) << "\n";
        out << result.message << " (" << opened.path << ")" << Qt::endl;
        return 0;
    });
}

int ConsoleCommands::checkBooks(const CommandLine& commandLine) {
    return onDataFile(
        commandLine, [](Session& session, Prompter& prompter, const OpenedFile& opened) {
            try {
                // Each finding prints on its own line; none means every identity held and exit
                // code 0, any means exit code 1.
                const QList<BooksFinding> findings = BooksCheck(Database(session)).run();
                QTextStream out(stdout);
                for (const BooksFinding& finding : findings)
                    out << finding.text() << Qt::endl;
                if (findings.isEmpty()) {
                    out << "The books agree: all " << BooksCheck::identities().size()
                        << " checks hold in " << opened.path << "." << Qt::endl;
                    return 0;
                }
                // Worded by count, e.g. "1 place disagrees" but "3 places disagree".
                out << findings.size()
                    << (findings.size() == 1 ? " place disagrees" : " places disagree") << " in "
                    << opened.path << "." << Qt::endl;
                return 1;
            } catch (const SqlError& error) {
                prompter.inform(QString("The books could not be read: %1 (%2).")
                                    .arg(FailureCause::of(error), opened.path),
                                "Check the Books", Prompter::Icon::Critical);
                return 2;
            }
        });
}
