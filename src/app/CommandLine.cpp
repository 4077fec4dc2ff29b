/*
 * Turns the program's arguments into a CommandLine value: the chosen command, the folder, data
 * file and workstation options, and the help text. Parsing never prints or exits itself, so the
 * caller decides what to do with Help, Version and Invalid results.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>

CommandLine CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("ShopDesk: counter and back office of one retail shop.\n\n"
                                     "Commands:\n"
                                     "  (none)  start the program\n"
                                     "  init    create or upgrade the data file, then exit");
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
    const QCommandLineOption home("home", "Keep this workstation's files under DIR.", "DIR");
    const QCommandLineOption data(
        "data", "Use (and remember) the data file FILE, e.g. another workstation's.", "FILE");
    const QCommandLineOption workstation(
        "workstation", "Name this workstation NAME (remembered) instead of the host name.", "NAME");
    parser.addOptions({help, version, home, data, workstation});
    parser.addPositionalArgument("command", "init, or nothing to start the program.", "[command]");

    CommandLine result;
    // Taken before parsing, so an invalid command line can still show the full help.
    result.helpText = parser.helpText();
    // QCommandLineParser treats the first argument as the program's own path; unknown options or a
    // missing value for home, data or workstation end up here.
    if (!parser.parse(arguments)) {
        result.command = Command::Invalid;
        result.error = parser.errorText();
        return result;
    }
    result.home = parser.value(home);
    result.dataFile = parser.value(data);
    result.workstation = parser.value(workstation);
    const QStringList positional = parser.positionalArguments();
    // Help wins over version, and both win over any command, so "--help init" shows the help.
    if (parser.isSet(help))
        result.command = Command::Help;
    else if (parser.isSet(version))
        result.command = Command::Version;
    else if (positional.isEmpty())
        result.command = Command::Window;
    else if (positional == QStringList{"init"})
        result.command = Command::Init;
    else {
        result.command = Command::Invalid;
        result.error = "Unknown command: " + positional.join(' ');
    }
    return result;
}
