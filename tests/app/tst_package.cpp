/*
 * Builds the Debian package with cpack into a temporary folder, then unpacks it and reads its
 * control fields once, in initTestCase. Each test then checks the package as dpkg, apt and a
 * desktop would: control fields, Depends against linked libraries and run-time Qt plugins, the
 * exact file list, icon sizes, the desktop entry, the manual page against --help, and lintian's
 * errors. The helpers in the anonymous namespace run an external tool with its input and a time
 * limit, and parse what dpkg, objdump, ldd, groff and --help print. The members deb, root and
 * control are set by initTestCase and read by the tests after it, so every test relies on that
 * set-up having passed.
 */
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What an external tool did: finished is true only when it exited normally within the time limit,
// and code stays -1 until the exit code is read.
struct ToolRun {
    bool finished = false;
    int code = -1;
    QString out;
    QString err;

    // Standard output followed by standard error, for failure messages.
    QString said() const { return out + err; }
};

// Runs program to its end, giving it input on standard input, and waits at most 240000 ms, four
// minutes. Closing the write channel after the input lets a tool that reads standard input, such
// as groff, see its end instead of waiting for more. The exit code and both outputs are read even
// when the run did not finish, so a failure message can still show them.
ToolRun runTool(const QString& program, const QStringList& arguments,
                const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    ToolRun run;
    run.finished = process.waitForFinished(240000) && process.exitStatus() == QProcess::NormalExit;
    run.code = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The fields of a control file; a continued field keeps its lines.
QHash<QString, QString> controlFields(const QString& text) {
    // A line starting with a space continues the last field: the space is dropped and the line
    // joined on with a newline. Any other line with a colon starts a field named by the text
    // before its first colon, valued by the trimmed rest, so 'Description: Shop' then ' Long text'
    // gives 'Shop\nLong text'. Lines with neither are skipped.
    QHash<QString, QString> fields;
    QString current;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith(' ') && !current.isEmpty()) {
            fields[current] += '\n' + line.mid(1);
        } else if (line.contains(':')) {
            current = line.section(':', 0, 0).trimmed();
            fields[current] = line.section(':', 1).trimmed();
        }
    }
    return fields;
}

// The package apt installs for each group of Depends: the first of its alternatives.
QStringList firstAlternatives(const QString& depends) {
    // Each comma group keeps only its first alternative, cut before any space, parenthesis or
    // colon, which drops versions and architecture qualifiers: 'libc6 (>= 2.34), libqt6sql6 |
    // other' gives libc6 and libqt6sql6.
    QStringList packages;
    for (const QString& group : depends.split(',', Qt::SkipEmptyParts)) {
        const QString first = group.section('|', 0, 0).trimmed();
        packages << first.section(' ', 0, 0).section('(', 0, 0).section(':', 0, 0);
    }
    return packages;
}

// The package that installed a file, as dpkg knows it; Debian's merged /usr means a library
// may be listed under /lib while the loader finds it under /usr/lib, or the other way.
QString owningPackage(const QString& path) {
    // The path as given and as resolved through links are tried first.
    QStringList candidates{path, QFileInfo(path).canonicalFilePath()};
    // Iterates a copy because the loop appends to candidates. Each path is added again with /usr
    // toggled, so /lib/a.so also tries /usr/lib/a.so and /usr/lib/b.so tries /lib/b.so.
    for (const QString& known : QStringList(candidates)) {
        candidates << (known.startsWith("/usr/") ? known.mid(4) : "/usr" + known);
    }
    // dpkg -S fails for a path no package lists, so the next form is tried; an empty result means
    // no form was found.
    for (const QString& candidate : candidates) {
        const ToolRun run = runTool("dpkg", {"-S", candidate});
        if (!run.finished || run.code != 0)
            continue;
        // Diversion lines are skipped. From 'pkg:amd64, other: /path' the text before ': ' is the
        // package list, and cutting at the colon and then the comma leaves pkg.
        for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith("diversion"))
                return line.section(": ", 0, 0).section(':', 0, 0).section(',', 0, 0);
        }
    }
    return {};
}

// Words as a reader sees them, whatever the layout of the lines.
QStringList wordsOf(const QString& text) {
    // Splits on any run of white space, lower-cases and drops one trailing colon, so the help's
    // 'Usage:' and the page's 'usage' compare equal; a word that was only a colon is left out.
    QStringList words;
    for (QString word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
        word = word.toLower();
        if (word.endsWith(':'))
            word.chop(1);
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

// Every long option in text, such as --pwprompt: two hyphens, a lower-case letter, then lower-case
// letters and hyphens. The look-behind skips hyphens after a word character or another hyphen, so
// 'a--b' and '---x' name none. As a set, order and repeats do not count.
QSet<QString> optionsIn(const QString& text) {
    QSet<QString> options;
    QRegularExpressionMatchIterator it =
        QRegularExpression("(?<![\\w-])--[a-z][a-z-]*").globalMatch(text);
    while (it.hasNext())
        options.insert(it.next().captured());
    return options;
}

} // namespace

// Makes the Debian package from this build, as `scripts/package` does, and reads it the way
// dpkg, apt and a desktop would.
class PackageTest : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    // Path of the single .deb that cpack made.
    QString deb;
    // Folder the package's files are unpacked into, laid out as under the file system root.
    QString root;
    // The package's control fields, from dpkg-deb -f.
    QHash<QString, QString> control;

    // The program at the path where the package installs it.
    QString program() const { return root + "/usr/bin/shopdesk"; }

private Q_SLOTS:
    // Runs once before the tests and fills deb, control and root. A missing tool skips the whole
    // test case rather than failing it. cpack runs with the build's config and -B pointing at the
    // temporary folder, which must then hold exactly one .deb.
    void initTestCase() {
        const QString cpack = qEnvironmentVariable("SHOPDESK_CPACK");
        const QString config = qEnvironmentVariable("SHOPDESK_CPACK_CONFIG");
        QVERIFY2(!cpack.isEmpty() && QFileInfo::exists(config),
                 "SHOPDESK_CPACK and SHOPDESK_CPACK_CONFIG name cpack and the build's config");
        for (const char* tool : {"dpkg", "dpkg-deb", "dpkg-shlibdeps", "objdump", "ldd", "groff",
                                 "gunzip", "lintian", "desktop-file-validate"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("%1 is missing: scripts/setup installs it").arg(tool)));
        }
        QVERIFY(work.isValid());

        const ToolRun made = runTool(cpack, {"--config", config, "-B", work.path()});
        QVERIFY2(made.finished && made.code == 0, qPrintable(made.said()));
        const QStringList debs = QDir(work.path()).entryList({"*.deb"}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        deb = work.filePath(debs.constFirst());

        // dpkg-deb -f prints every control field, and dpkg-deb -x then unpacks the files under
        // root.
        const ToolRun fields = runTool("dpkg-deb", {"-f", deb});
        QVERIFY2(fields.finished && fields.code == 0, qPrintable(fields.said()));
        control = controlFields(fields.out);
        root = work.filePath("root");
        const ToolRun extracted = runTool("dpkg-deb", {"-x", deb, root});
        QVERIFY2(extracted.finished && extracted.code == 0, qPrintable(extracted.said()));
    }

    // The package name, the build's version and dpkg's own architecture must match both the
    // control fields and the file name, shopdesk_<version>_<architecture>.deb.
    void controlNamesThisBuild() {
        const ToolRun arch = runTool("dpkg", {"--print-architecture"});
        QVERIFY(arch.finished && arch.code == 0);
        const QString architecture = arch.out.trimmed();
        QCOMPARE(control.value("Package"), QString("shopdesk"));
        QCOMPARE(control.value("Version"), QString(SHOPDESK_VERSION));
        QCOMPARE(control.value("Architecture"), architecture);
        QCOMPARE(QFileInfo(deb).fileName(),
                 QString("shopdesk_%1_%2.deb").arg(SHOPDESK_VERSION, architecture));
        // Fields the build must fill, checked only for being present.
        for (const char* field : {"Maintainer", "Section", "Priority", "Depends"})
            QVERIFY2(!control.value(field).isEmpty(), field);
        // A one-line summary, then a long description of its own.
        const QStringList description = control.value("Description").split('\n');
        // At least three lines: the summary and at least two lines of long description.
        QVERIFY2(description.size() >= 3, qPrintable(control.value("Description")));
        QVERIFY(!description.constFirst().isEmpty());
    }

    // Every library the program is linked against arrives with a package it depends on.
    void dependsCoverEveryLinkedLibrary() {
        // objdump -p prints the dynamic section, whose NEEDED entries are the libraries the
        // program is linked against directly.
        const ToolRun headers = runTool("objdump", {"-p", program()});
        QVERIFY2(headers.finished && headers.code == 0, qPrintable(headers.said()));
        QStringList needed;
        static const QRegularExpression neededLine("^\\s*NEEDED\\s+(\\S+)\\s*$",
                                                   QRegularExpression::MultilineOption);
        for (QRegularExpressionMatchIterator it = neededLine.globalMatch(headers.out);
             it.hasNext();)
            needed << it.next().captured(1);
        // The Qt SQL library must be among them, which also shows that the parsing found real
        // entries.
        QVERIFY2(needed.contains("libQt6Sql.so.6"), qPrintable(needed.join(' ')));

        // ldd maps each library name to the file the loader would use, from lines 'name => /path
        // (address)'; a name that resolves to no path gets no entry.
        const ToolRun loaded = runTool("ldd", {program()});
        QVERIFY2(loaded.finished && loaded.code == 0, qPrintable(loaded.said()));
        QHash<QString, QString> pathOf;
        static const QRegularExpression lddLine("^\\s*(\\S+) => (/\\S+)",
                                                QRegularExpression::MultilineOption);
        for (QRegularExpressionMatchIterator it = lddLine.globalMatch(loaded.out); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            pathOf.insert(match.captured(1), match.captured(2));
        }
        // The loader itself is listed by its path alone.
        static const QRegularExpression loaderLine("^\\s*(/\\S+) \\(",
                                                   QRegularExpression::MultilineOption);
        // The loader is keyed by its file name so that its NEEDED entry finds its path.
        for (QRegularExpressionMatchIterator it = loaderLine.globalMatch(loaded.out);
             it.hasNext();) {
            const QString path = it.next().captured(1);
            pathOf.insert(QFileInfo(path).fileName(), path);
        }

        // Each needed library must lead through its path to a package that is the first
        // alternative of a Depends group. Every failing library is collected so one run lists them
        // all, each with its path or 'not found' and its package or 'no package'.
        const QStringList depends = firstAlternatives(control.value("Depends"));
        QStringList uncovered;
        for (const QString& library : needed) {
            const QString path = pathOf.value(library);
            const QString package = path.isEmpty() ? QString() : owningPackage(path);
            if (package.isEmpty() || !depends.contains(package))
                uncovered << QString("%1 (%2, from %3)")
                                 .arg(library, path.isEmpty() ? "not found" : path,
                                      package.isEmpty() ? "no package" : package);
        }
        QVERIFY2(uncovered.isEmpty(), qPrintable("Depends: " + control.value("Depends") +
                                                 "\nnot covered: " + uncovered.join(", ")));
    }

    // Qt loads these at run time, out of dpkg-shlibdeps' sight.
    void dependsCoverLoadedPlugins_data() {
        // Plugin paths relative to Qt's plugins folder.
        QTest::addColumn<QString>("plugin");
        QTest::newRow("data file driver") << "sqldrivers/libqsqlite.so";
        QTest::newRow("server driver") << "sqldrivers/libqsqlpsql.so";
        QTest::newRow("X11 windows") << "platforms/libqxcb.so";
        QTest::newRow("CUPS printers") << "printsupport/libcupsprintersupport.so";
    }

    void dependsCoverLoadedPlugins() {
        QFETCH(QString, plugin);
        // Looked up under the plugins folder of the Qt this test runs with, then traced to its
        // package as the linked libraries are.
        const QString path = QLibraryInfo::path(QLibraryInfo::PluginsPath) + '/' + plugin;
        const QString package = owningPackage(path);
        QVERIFY2(!package.isEmpty(), qPrintable(path + " belongs to no package"));
        QVERIFY2(firstAlternatives(control.value("Depends")).contains(package),
                 qPrintable(package + " is not in Depends: " + control.value("Depends")));
    }

    // The program and what a desktop needs of it, and nothing of the build besides.
    void packageHoldsItsFilesOnly() {
        // Every file under root, hidden ones included, as a path relative to root; folders are not
        // listed themselves.
        QStringList files;
        for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            files << QDir(root).relativeFilePath(it.next());
        files.sort();
        QStringList expected{"usr/bin/shopdesk",
                             "usr/share/applications/shopdesk.desktop",
                             "usr/share/doc/shopdesk/changelog.gz",
                             "usr/share/doc/shopdesk/copyright",
                             "usr/share/doc/shopdesk/README.md",
                             "usr/share/doc/shopdesk/user-guide.md",
                             "usr/share/icons/hicolor/scalable/apps/shopdesk.svg",
                             "usr/share/man/man1/shopdesk.1.gz"};
        // The guide's pictures, as many as the guide has beside it.
        for (const QString& picture : QDir(QStringLiteral(SHOPDESK_SOURCE_DIR "/docs/images"))
                                          .entryList({"*.png"}, QDir::Files))
            expected << "usr/share/doc/shopdesk/images/" + picture;
        // One PNG icon for each size, beside the scalable SVG.
        for (const int size : {16, 32, 48, 64, 128, 256})
            expected << QString("usr/share/icons/hicolor/%1x%1/apps/shopdesk.png").arg(size);
        // Both lists are sorted since the walk's order is not fixed, so the comparison fails only
        // on a file too many or too few.
        expected.sort();
        QCOMPARE(files, expected);
    }

    // Rows are named 16x16, 32x32 and so on.
    void iconsHaveTheirSizes_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }

    void iconsHaveTheirSizes() {
        QFETCH(int, size);
        // A missing file, or one that does not read as a PNG, gives a null image.
        const QImage icon(
            QString("%1/usr/share/icons/hicolor/%2x%2/apps/shopdesk.png").arg(root).arg(size));
        QVERIFY2(!icon.isNull(), "the icon does not read as a PNG");
        QCOMPARE(icon.size(), QSize(size, size));
        // The drawing itself, not a blank square: rounded corners, a solid middle.
        QVERIFY(qAlpha(icon.pixel(0, 0)) < 128);
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }

    void desktopEntryStartsTheProgram() {
        const QString entry = root + "/usr/share/applications/shopdesk.desktop";
        // desktop-file-validate must exit with 0 and print nothing, so a warning fails the test as
        // well.
        const ToolRun validated = runTool("desktop-file-validate", {entry});
        QVERIFY2(validated.finished && validated.code == 0 && validated.said().trimmed().isEmpty(),
                 qPrintable(validated.said()));
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Exec and Icon must each be a whole line naming the program; the multiline option lets ^
        // and $ match at each line.
        QVERIFY(text.contains(
            QRegularExpression("^Exec=shopdesk$", QRegularExpression::MultilineOption)));
        QVERIFY(text.contains(
            QRegularExpression("^Icon=shopdesk$", QRegularExpression::MultilineOption)));
    }

    // The manual page says everything --help says, in the same order, and names no option the
    // program does not have.
    void manualPageSaysTheHelp() {
        // --help must succeed and name at least the --workstation option.
        const ToolRun help = runTool(program(), {"--help"});
        QVERIFY2(help.finished && help.code == 0, qPrintable(help.said()));
        QVERIFY(help.out.contains("--workstation"));

        // gunzip -c writes the page to standard output, which is then handed to groff on standard
        // input.
        const ToolRun page = runTool("gunzip", {"-c", root + "/usr/share/man/man1/shopdesk.1.gz"});
        QVERIFY2(page.finished && page.code == 0, qPrintable(page.said()));
        // Lines long enough that nothing is broken or hyphenated.
        const ToolRun rendered =
            runTool("groff", {"-man", "-Tascii", "-P-cbou", "-rLL=2000n", "-rHY=0", "-ww"},
                    page.out.toUtf8());
        QVERIFY2(rendered.finished && rendered.code == 0, qPrintable(rendered.said()));
        // -P-cbou makes grotty print plain characters without overstruck bold or underline, and
        // -ww turns every warning on. Since standard error must stay empty, any groff warning
        // fails the test.
        QVERIFY2(rendered.err.trimmed().isEmpty(), qPrintable(rendered.err));

        QStringList helpWords = wordsOf(help.out);
        // The help's first line is the manual page's synopsis.
        QCOMPARE(helpWords.value(0), QString("usage"));
        helpWords.removeFirst();
        const QStringList pageWords = wordsOf(rendered.out);
        // Each help word must be found in the page after the previous match, so the page holds the
        // help's words in order with others allowed between. For help 'a b' and page 'x a y b', a
        // is found at 1 and b at 3. A failure shows up to eight page words before the point
        // searched from.
        qsizetype at = 0;
        for (const QString& word : std::as_const(helpWords)) {
            const qsizetype found = pageWords.indexOf(word, at);
            QVERIFY2(
                found >= 0,
                qPrintable(QString("'%1' of --help is not in the manual page after '%2'")
                               .arg(word, pageWords.mid(qMax(at - 8, qsizetype(0)), 8).join(' '))));
            at = found + 1;
        }
        // Both texts must name the same set of long options: the page may name none the help
        // lacks, nor lack one it has.
        QCOMPARE(optionsIn(rendered.out), optionsIn(help.out));

        // Each command and each server set-up step is an entry of its own line, where the
        // page's entries stand; FILES names the log.
        const QStringList lines = rendered.out.split('\n');
        // Column of entry on the first line whose trimmed text is exactly entry, or -1 when no
        // line is.
        const auto indentOf = [&lines](const QString& entry) {
            for (const QString& line : lines)
                if (line.trimmed() == entry)
                    return line.indexOf(entry);
            return qsizetype(-1);
        };
        // sample-shop gives the indent that every other entry must share; above 0 means the
        // entries are indented.
        const qsizetype entries = indentOf("sample-shop");
        QVERIFY(entries > 0);
        for (const char* entry :
             {"restore N", "copy-data FROM TO", "import-dbf [FOLDER]", "check-books",
              "createuser --pwprompt shop", "createdb --owner=shop shop",
              "shopdesk --server HOST/shop --user shop init"})
            QVERIFY2(indentOf(entry) == entries, entry);
        // The text after the first FILES must name the log file.
        QVERIFY(rendered.out.section("FILES", 1).contains("Logs/shopdesk.log"));
    }

    // --tag-display-limit 0 prints every instance of a tag. Error lines fail the test while
    // warnings are only printed, and the exit code must also be 0; it is checked after the errors
    // so they are reported first.
    void lintianFindsNoError() {
        const ToolRun lint = runTool("lintian", {"--tag-display-limit", "0", deb});
        QVERIFY2(lint.finished, qPrintable(lint.said()));
        QStringList errors;
        for (const QString& line : lint.out.split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith("E: "))
                errors << line;
            else if (line.startsWith("W: "))
                qInfo("%s", qPrintable(line));
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QVERIFY2(lint.code == 0, qPrintable(lint.said()));
    }
};

QTEST_MAIN(PackageTest)
#include "tst_package.moc"
