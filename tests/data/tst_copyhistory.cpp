// The copies' history: what each kind keeps, the older copies kept under dated names, the
// second place, and only database files taken for copies.
#include "TestWorkstation.h"

#include "data/CopyHistory.h"
#include "data/CopyKeeping.h"
#include "data/CopyPlaceChoice.h"
#include "data/CopySettings.h"
#include "data/DataCopies.h"
#include "data/VerifiedCopy.h"
#include "security/EveningCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

DataCopies::Copy copyOf(const QDateTime& made, bool verified = true) {
    return {made.toString("yyyy-MM-dd-HHmm"), {}, made, 1024, verified};
}

QStringList namesOf(const QList<DataCopies::Copy>& copies) {
    QStringList names;
    for (const DataCopies::Copy& copy : copies)
        names << copy.path;
    names.sort();
    return names;
}

QStringList keptOf(const QList<DataCopies::Copy>& copies, const QStringList& removed) {
    QStringList kept = namesOf(copies);
    for (const QString& gone : removed)
        kept.removeAll(gone);
    return kept;
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class CopyHistoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What each kind keeps at the end of a year of copies, with the settings' numbers.
    void keepsWhatEachKindKeeps_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<DataCopies::Copy>>("copies");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("kept");

        const QDateTime now(QDate(2024, 12, 31), QTime(20, 0));
        QList<DataCopies::Copy> year;
        for (QDate day(2024, 1, 1); day <= now.date(); day = day.addDays(1))
            year << copyOf(QDateTime(day, QTime(8, 0)));
        QStringList yearKept;
        // The last 7 days, the newest of each of the 4 weeks before, and the newest of each
        // month of the last 12.
        for (int day = 25; day <= 31; ++day)
            yearKept << QString("2024-12-%1-0800").arg(day);
        for (int day : {1, 8, 15, 22})
            yearKept << QString("2024-12-%1-0800").arg(day, 2, 10, QChar('0'));
        for (int month = 1; month <= 11; ++month)
            yearKept << QDate(2024, month, 1).addMonths(1).addDays(-1).toString("yyyy-MM-dd") +
                            "-0800";
        yearKept.sort();
        QTest::newRow("daily over a year") << "Daily" << year << now << yearKept;

        QList<DataCopies::Copy> evenings;
        for (int day = 1; day <= 8; ++day)
            evenings << copyOf(QDateTime(QDate(2024, 12, day), QTime(19, 0)));
        QTest::newRow("evening: the newest five")
            << "Evening" << evenings << now << namesOf(evenings.mid(3)); // days 4 to 8

        const QList<DataCopies::Copy> changes{copyOf(now.addDays(-40)), copyOf(now.addDays(-31)),
                                              copyOf(now.addDays(-29)), copyOf(now.addDays(-1))};
        QTest::newRow("before changes: thirty days")
            << "Before changes" << changes << now << namesOf(changes.mid(2));

        // However old, the newest checked copy stays; an unchecked newer one does not count.
        const QList<DataCopies::Copy> stale{copyOf(now.addDays(-60)),
                                            copyOf(now.addDays(-50), false)};
        QTest::newRow("the newest checked copy stays")
            << "Before changes" << stale << now << namesOf(stale.mid(0, 1));
        QList<DataCopies::Copy> unchecked;
        for (int day = 1; day <= 7; ++day)
            unchecked << copyOf(QDateTime(QDate(2024, 12, day), QTime(19, 0)), day == 1);
        QTest::newRow("evening: an old checked one among unchecked")
            << "Evening" << unchecked << now
            << namesOf(unchecked.mid(0, 1) + unchecked.mid(2)); // day 1 and days 3 to 7

        const QList<DataCopies::Copy> closings{copyOf(now.addYears(-3)), copyOf(now.addDays(-1))};
        QTest::newRow("closings always") << "Closing" << closings << now << namesOf(closings);
    }

    void keepsWhatEachKindKeeps() {
        QFETCH(QString, kind);
        QFETCH(QList<DataCopies::Copy>, copies);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, kept);
        QList<DataCopies::Copy> shuffled = copies;
        std::reverse(shuffled.begin(), shuffled.end());
        QCOMPARE(keptOf(copies, CopyKeeping(CopySettings()).toRemove(kind, shuffled, now)), kept);
    }

    // Evening copies made over three days through the program, with a second place: the
    // older ones are kept under dated names with their marks, the settings' number of them is
    // kept in both places, and whatever else the folder holds is neither listed nor removed.
    void eveningCopiesKeepHistoryInBothPlaces() {
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir stick;
        CopySettings settings;
        settings.eveningKept = 2;
        settings.secondPlace = stick.path();
        settings.secondPlaceChosen = ws.clock().now();
        QVERIFY(settings.save(ws.session().folders().machine()));
        const QString evening = ws.home() + "/Backups/Evening";
        QVERIFY(QDir().mkpath(evening));
        for (const char* name : {"notes.txt", "Voz-2024-01-01-080000.db"}) {
            QFile other(evening + "/" + QString(name));
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("not a copy of the shop\n");
        }

        QStringList made;
        for (int day = 0; day < 3; ++day) {
            ws.clock().set(QDateTime(QDate(2024, 5, 9 + day), QTime(19, 30)));
            QCOMPARE(EveningCopy(ws.session()).copy().error, QString());
            made << ws.clock().now().toString("yyyy-MM-dd-HHmmss");
        }

        const QString name = QFileInfo(EveningCopy(ws.session()).copyPath()).completeBaseName();
        const QStringList copies{name + "-" + made[1] + ".db", name + ".db"};
        for (const QString& folder :
             {evening, stick.path() + "/" + CopyHistory::SecondPlaceFolder + "/Evening"}) {
            QStringList expected;
            for (const QString& copy : copies)
                expected << copy << copy + VerifiedCopy::Suffix;
            if (folder == evening)
                expected << "Voz-2024-01-01-080000.db"
                         << "notes.txt";
            expected.sort();
            QCOMPARE(filesIn(folder), expected);
            QCOMPARE(VerifiedCopy::madeAt(folder + "/" + copies[0])->toString(Qt::ISODate),
                     QString("2024-05-10T19:30:00"));
        }
        QStringList listed;
        for (const DataCopies::Copy& copy :
             DataCopies(ws.session().folders(), ws.dataFile()).list()) {
            QVERIFY2(copy.verified, qPrintable(copy.path));
            listed << copy.kind + " " + copy.made.toString("dd HH:mm");
        }
        // Newest first; the two places' copies of one time in either order.
        std::sort(listed.begin(), listed.begin() + 2);
        std::sort(listed.begin() + 2, listed.end());
        QCOMPARE(listed, QStringList({"Evening (second place) 11 19:30", "Evening 11 19:30",
                                      "Evening (second place) 10 19:30", "Evening 10 19:30"}));
    }

    // The copy under the home is made when the second place is away; the main window's words
    // come once it has been away, or unwritten, for more than a week.
    void secondPlaceAwaySaid() {
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir parent;
        const QString stick = parent.path() + "/STICK";
        CopySettings settings;
        settings.secondPlace = stick;
        settings.secondPlaceChosen = ws.clock().now();
        QVERIFY(settings.save(ws.session().folders().machine()));
        const CopyHistory history(ws.session().folders());
        QCOMPARE(history.secondPlaceWarning(ws.clock().now().addDays(6)), QString());

        ws.clock().advanceDays(8);
        const QString away = history.secondPlaceWarning(ws.clock().now());
        QVERIFY2(away.contains("'" + stick + "', has been missing since 09/05/2024"),
                 qPrintable(away));
        ws.clock().set(ws.clock().now().addSecs(10 * 3600));
        const EveningCopy::Result copied = EveningCopy(ws.session()).copy();
        QVERIFY(copied.copied);
        const QString home = EveningCopy(ws.session()).copyPath();
        QVERIFY(VerifiedCopy::madeAt(home));
        QVERIFY(history.kept("Evening", home, ws.clock().now())
                    .startsWith("The copy was not written to the second place '" + stick +
                                "': it is not there"));

        QVERIFY(QDir().mkpath(stick));
        QVERIFY2(history.secondPlaceWarning(ws.clock().now())
                     .startsWith("No copy has been written to the second place"),
                 qPrintable(history.secondPlaceWarning(ws.clock().now())));
        QCOMPARE(EveningCopy(ws.session()).copy().error, QString());
        QCOMPARE(history.secondPlaceWarning(ws.clock().now().addDays(7)), QString());
        QVERIFY(!history.secondPlaceWarning(ws.clock().now().addDays(8)).isEmpty());
    }

    // The second place chosen in the program: a folder that is there and can be written is
    // kept with when it was chosen, one that is not is refused saying why, empty ends it.
    void choosingTheSecondPlace_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a stick") << "STICK"
                                 << "Each checked copy is now also written to" << true;
        QTest::newRow("not there") << "AWAY"
                                   << "is not there: plug in the USB stick" << false;
        QTest::newRow("read-only") << "LOCKED"
                                   << "can not be written" << false;
        QTest::newRow("none") << ""
                              << "Copies are kept on this computer only." << true;
    }

    void choosingTheSecondPlace() {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        QFETCH(bool, kept);
        TestWorkstation ws;
        QTemporaryDir parent;
        for (const char* folder : {"STICK", "LOCKED", "EARLIER"})
            QVERIFY(QDir(parent.path()).mkdir(folder));
        QFile::setPermissions(parent.path() + "/LOCKED", QFile::ReadOwner | QFile::ExeOwner);
        if (typed == "LOCKED" && QFileInfo(parent.path() + "/LOCKED").isWritable())
            QSKIP("This user writes into a read-only folder (root).");
        CopySettings earlier;
        earlier.secondPlace = parent.path() + "/EARLIER";
        QVERIFY(earlier.save(ws.session().folders().machine()));
        ws.clock().advanceDays(2);

        ws.prompter().queueInput(typed.isEmpty() ? typed : parent.path() + "/" + typed);
        QCOMPARE(CopyPlaceChoice(ws.session()).choose(), kept);
        QVERIFY2(ws.prompter().last().text.contains(said), qPrintable(ws.prompter().last().text));
        const CopySettings now = CopySettings::load(ws.session().folders().machine());
        if (!kept) {
            QCOMPARE(now.secondPlace, earlier.secondPlace);
            return;
        }
        QCOMPARE(now.secondPlace, typed.isEmpty() ? QString() : parent.path() + "/" + typed);
        QCOMPARE(now.secondPlaceChosen, ws.clock().now());
    }
};

QTEST_MAIN(CopyHistoryTest)
#include "tst_copyhistory.moc"
