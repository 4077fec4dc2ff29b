/*
 * Turns the program's argument list into one CommandLine value: the chosen command, its arguments,
 * the workstation and server settings, and an error text when the arguments do not fit together.
 * parse declares every option and the help text, lets QCommandLineParser read the list, then
 * checks what the parser cannot: --data against --server, --server with --user, each command's
 * positional arguments, and the sample-shop size options. A failure sets the command to Invalid
 * with a one-line error and returns at once, so later fields keep their defaults. Help and version
 * win over any positional command, but only after the server options have passed their checks.
 */
#include "commands/CommandLine.h"

#include <QCommandLineParser>
#include <algorithm>

namespace {

// Reads the sample shop's sizes; the error text is empty when they are all whole numbers
// of zero or more.
QString readSizes(const QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                  const QList<int*>& sizes) {
    // options and sizes are paired by index, so both lists must have the same length and order; an
    // option that was not given leaves its size at the value already in the struct.
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QCommandLineOption& option = options[i];
        if (!parser.isSet(option))
            continue;
        bool ok = false;
        const int value = parser.value(option).toInt(&ok);
        // toInt fails on text such as "12a" or an empty value, and negative counts are refused as
        // well; the first bad option ends the loop, with the sizes before it already written.
        if (!ok || value < 0)
            return QString("--%1 takes a whole number of 0 or more, not '%2'.")
                .arg(option.names().constFirst(), parser.value(option));
        *sizes[i] = value;
    }
    return {};
}

// "HOST[:PORT]/DATABASE" into the command line; the error text is empty when it reads.
QString readServer(const QString& text, CommandLine& into) {
    // The host may be the folder of a local server's socket: the database follows the last /.
    const QString address = text.section('/', 0, -2);
    // Sections are counted from the end, so only the last slash splits: "db1:5433/shop" gives
    // address "db1:5433" and database "shop", and "/var/run/pg/shop" gives address "/var/run/pg"
    // and database "shop".
    into.serverDatabase = text.section('/', -1);
    // The host is the part before the first colon, or the whole address without one; the port then
    // keeps its default of 5432.
    into.serverHost = address.section(':', 0, 0);
    if (address.contains(':')) {
        bool ok = false;
        // section(':', 1) takes everything after the first colon, so "h:1:2" fails toInt and is
        // refused just like a port of 0 or 70000.
        into.serverPort = address.section(':', 1).toInt(&ok);
        if (!ok || into.serverPort < 1 || into.serverPort > 65535)
            return QString("--server takes HOST:PORT/DATABASE with a port of 1 to 65535, not "
                           "'%1'.")
                .arg(text);
    }
    // Checked after the port, so an address with both a bad port and an empty host reports the
    // port message.
    if (into.serverHost.isEmpty() || into.serverDatabase.isEmpty())
        return QString("--server takes HOST/DATABASE or HOST:PORT/DATABASE, not '%1'.").arg(text);
    return {};
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // Each command and each server set-up step is an entry of its own: a name, two spaces and
    // its description, which is how the manual page is made from this text.
    parser.setApplicationDescription(
        "ShopDesk: counter and back office of one retail shop.\n\n"
        "Commands:\n"
        "  (none)               start the program\n"
        "  init                 create or upgrade the data file, then exit; a new\n"
        "                       shop asks for its name, address, telephone and\n"
        "                       administrator password\n"
        "  sample-shop          fill an empty data file with a sample shop\n"
        "  restore              list the copies of the data file kept under the home\n"
        "  restore N            put copy number N in the data file's place (the\n"
        "                       current file is kept beside it); close ShopDesk on\n"
        "                       every counter first\n"
        "  copy-data FROM TO    copy a whole shop: FROM and TO are each a data file\n"
        "                       or \"server\" (the server set with --server); TO must\n"
        "                       hold no shop yet; rows and money totals are checked\n"
        "                       after\n"
        "  import-dbf [FOLDER]  read an older program's dBase tables (the .dbf files\n"
        "                       of FOLDER, asked for when left out) into the data\n"
        "                       file under their own names\n"
        "  check-books          check that the shop's books agree (balances and their\n"
        "                       entries, day summaries, balance sheet, cash, bank,\n"
        "                       stock, year report); prints what disagrees, exit\n"
        "                       code 1 if any\n\n"
        "Counters on several computers share one shop on a PostgreSQL server.\n"
        "On the server, once, as the postgres user:\n"
        "  createuser --pwprompt shop  make the shop's user, with a password\n"
        "  createdb --owner=shop shop  make an empty database that it owns\n"
        "and let the counters' computers reach it (listen_addresses in\n"
        "postgresql.conf, a line for their network in pg_hba.conf). On each\n"
        "counter, once:\n"
        "  shopdesk --server HOST/shop --user shop init  the first counter sets\n"
        "                                                the shop up; to bring an\n"
        "                                                existing data file, run\n"
        "                                                copy-data FILE server on it\n"
        "                                                instead of init\n");
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
    const QCommandLineOption home("home", "Keep this workstation's files under DIR.", "DIR");
    const QCommandLineOption data(
        "data", "Use (and remember) the data file FILE, e.g. another workstation's.", "FILE");
    const QCommandLineOption server(
        "server",
        "Use (and remember) the shop's database DATABASE on the PostgreSQL server HOST (port "
        "5432 unless given); asks for the password once and keeps it in a file only this "
        "user can read.",
        "HOST[:PORT]/DATABASE");
    const QCommandLineOption user("user", "With --server: the server's user NAME.", "NAME");
    const QCommandLineOption workstation(
        "workstation", "Name this workstation NAME (remembered) instead of the host name.", "NAME");
    const QCommandLineOption verbose(
        "verbose", "Also print each line of the log (Logs/shopdesk.log under the home: failures, "
                   "sessions, closings, restores, copies, imports) to standard error.");
    // In the same order as the four size fields handed to readSizes below, which pairs them by
    // index; the figures in parentheses are only text in the help, since the parser is given no
    // default value for these options.
    const QList<QCommandLineOption> sizeOptions{
        {"items", "sample-shop: make N items (2000).", "N"},
        {"customers", "sample-shop: make N customers (300).", "N"},
        {"parties", "sample-shop: make N parties (40).", "N"},
        {"days", "sample-shop: make N days of business up to today (365).", "N"}};
    const QCommandLineOption shopName(
        "shop-name", "init: the shop's NAME for its bills (asked for when left out).", "NAME");
    const QCommandLineOption shopAddress("shop-address", "init: the shop's ADDRESS.", "ADDRESS");
    const QCommandLineOption shopTelephone("shop-telephone", "init: the shop's telephone NUMBER.",
                                           "NUMBER");
    parser.addOptions({help, version, home, data, server, user, workstation, verbose});
    parser.addOptions({shopName, shopAddress, shopTelephone});
    parser.addOptions(sizeOptions);
    parser.addPositionalArgument(
        "command",
        "init, sample-shop, restore [N], copy-data FROM TO, import-dbf [FOLDER], check-books, or "
        "nothing to start the program.",
        "[command]");

    // helpText is filled before parsing, so even an Invalid result carries it, and run prints it
    // under the error.
    CommandLine result;
    // Parsed before the application object exists, which is where the parser would take the
    // program's name from.
    result.helpText = parser.helpText().replace("<executable_name>", "shopdesk");
    // parse, unlike process, does not exit: an unknown option or a missing value for an option
    // such as --home comes back as false with the parser's error text.
    if (!parser.parse(arguments)) {
        result.command = Command::Invalid;
        result.error = parser.errorText();
        return result;
    }
    // value() of an option that was not given is empty, so each of these fields stays empty unless
    // given.
    result.home = parser.value(home);
    result.dataFile = parser.value(data);
    result.workstation = parser.value(workstation);
    result.verbose = parser.isSet(verbose);
    result.shopName = parser.value(shopName);
    result.shopAddress = parser.value(shopAddress);
    result.shopTelephone = parser.value(shopTelephone);
    // Either option alone brings the checks in: --data with either is refused first, then --server
    // must come with a non-empty --user, and only then is the address read.
    if (parser.isSet(server) || parser.isSet(user)) {
        QString error;
        if (parser.isSet(data))
            error = "--data and --server name two places for the shop: give one.";
        else if (!parser.isSet(server) || parser.value(user).isEmpty())
            error = "--server and --user go together.";
        else
            error = readServer(parser.value(server), result);
        // Copied before the error check; on success this is the only place the user name is
        // stored.
        result.serverUser = parser.value(user);
        if (!error.isEmpty()) {
            result.command = Command::Invalid;
            result.error = error;
            return result;
        }
    }
    // Only the first positional argument decides the command, and a known name with the wrong
    // number of arguments falls through to "Unknown command": "init extra" and "copy-data a" are
    // both refused that way.
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(help))
        result.command = Command::Help;
    else if (parser.isSet(version))
        result.command = Command::Version;
    else if (positional.isEmpty())
        result.command = Command::Window;
    else if (positional == QStringList{"init"})
        result.command = Command::Init;
    else if (positional == QStringList{"check-books"})
        result.command = Command::CheckBooks;
    else if (positional == QStringList{"sample-shop"})
        result.command = Command::SampleShop;
    else if (positional.constFirst() == "restore" && positional.size() <= 2) {
        result.command = Command::Restore;
        if (positional.size() == 2) {
            bool ok = false;
            // N must be 1 or more, since 0 stands for listing, so "restore 0" is refused here; the
            // upper bound is checked against the actual copies when restore runs.
            result.restoreChoice = positional[1].toInt(&ok);
            if (!ok || result.restoreChoice < 1) {
                result.command = Command::Invalid;
                result.error = QString("restore takes the number of a copy as \"shopdesk "
                                       "restore\" lists them, not '%1'.")
                                   .arg(positional[1]);
                return result;
            }
        }
    } else if (positional.constFirst() == "copy-data" && positional.size() == 3) {
        result.command = Command::CopyData;
        result.copyFrom = positional[1];
        result.copyTo = positional[2];
        // The two texts are compared as typed, before copyData makes either path absolute.
        if (result.copyFrom == result.copyTo) {
            result.command = Command::Invalid;
            result.error = "copy-data copies from one place to another, not onto itself.";
            return result;
        }
    } else if (positional.constFirst() == "import-dbf" && positional.size() <= 2) {
        // Without a folder the command asks for one.
        result.command = Command::ImportDbf;
        // value(1) is empty when the folder is left out, which importDbf then asks for at the
        // console.
        result.importFolder = positional.value(1);
    } else {
        result.command = Command::Invalid;
        result.error = "Unknown command: " + positional.join(' ');
        return result;
    }

    // Worked out for every command so that a size option given with any command other than
    // sample-shop can be refused; help and version pass with them.
    const bool sizesGiven = std::any_of(sizeOptions.begin(), sizeOptions.end(),
                                        [&](const auto& option) { return parser.isSet(option); });
    if (result.command == Command::SampleShop) {
        SampleShopOptions& sizes = result.sampleShop;
        // The pointers follow the order of sizeOptions: items, customers, parties, days.
        result.error = readSizes(parser, sizeOptions,
                                 {&sizes.items, &sizes.customers, &sizes.parties, &sizes.days});
        if (!result.error.isEmpty())
            result.command = Command::Invalid;
    } else if (sizesGiven && result.command != Command::Help &&
               result.command != Command::Version) {
        result.command = Command::Invalid;
        result.error = "--items, --customers, --parties and --days go with sample-shop only.";
    }
    return result;
}
