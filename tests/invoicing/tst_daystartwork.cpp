// The day start's work on the whole file (DayStartWork) and its run behind the first sheet
// of the day (DayStartBackground): the live file's quick check, the data check and the
// stock value, the daily copy verified before it replaces the day before's.
#include "DamagedFile.h"
#include "RefusedWrites.h"
#include "SaveShop.h"

#include "base/NoProgress.h"
#include "data/DamageMark.h"
#include "data/DataFile.h"
#include "data/DataFileCopy.h"
#include "data/DataFileRepair.h"
#include "data/DataFileRestore.h"
#include "data/VerifiedCopy.h"
#include "invoicing/DataCheck.h"
#include "invoicing/DayStart.h"
#include "invoicing/DayStartBackground.h"
#include "invoicing/DayStartWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThread>

namespace {

class RecordingProgress final : public Progress {
public:
    void start(long long maximum) override {
        starts << maximum;
        advanced = 0;
        thread = QThread::currentThread();
    }
    void advance(long long steps) override { advanced += steps; }
    void finish() override { ++finishes; }

    QList<long long> starts;
    long long advanced = 0; // since the last start
    int finishes = 0;
    QThread* thread = nullptr;
};

QString dailyCopy(TestWorkstation& ws) {
    return ws.home() + "/Backups/Daily/Voz.db";
}

// A counter sale of one pack, as the sheet saves it; whether it was saved.
bool saveSale(TestWorkstation& ws) {
    InvoiceSaveFlow saving(ws.session(), [] { return std::unique_ptr<PrinterPort>(); });
    InvoiceSheet sheet(ws.session());
    sheet.setSaving(&saving);
    chooseCounterSale(sheet);
    typeLine(sheet, "P100", 1);
    return saving.save(sheet, false);
}

DayStartWork workOf(TestWorkstation& ws, int* checks = nullptr) {
    DayStartWork work(ws.session());
    work.setCheck([checks](Session& worker) {
        if (checks)
            ++*checks;
        DataCheck(worker).run();
    });
    return work;
}

DayStartWork::Outcome runWork(const DayStartWork& work) {
    NoProgress progress;
    const std::atomic<bool> stop{false};
    return work.run(progress, stop);
}

QString noticesOf(const DayStartWork::Outcome& outcome) {
    QStringList texts;
    for (const auto& notice : outcome.notices)
        texts << notice.title + ": " + notice.text;
    return texts.join("\n");
}

// A statement that runs until it is stopped.
void endlessCheck(Session& worker) {
    Database(worker).value("with recursive n(i) as (select 1 union all select i+1 from n) "
                           "select count(*) from n");
}

} // namespace

class DayStartWorkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checksPostsAndCopies() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), {.code = "A1", .name = "ASPIRIN", .unt = 10, .stock = 50});
        ws.db().run("update stock set Track=1, opstock=2");
        ws.db().run(
            "insert into invoice (invno, Nbr, Itemcode, Qty, Ret) values (1, 1, 'A1', 3, 0)");
        int checks = 0;
        RecordingProgress progress;
        const std::atomic<bool> stop{false};
        const DayStartWork::Outcome outcome = workOf(ws, &checks).run(progress, stop);

        QVERIFY2(outcome.notices.isEmpty(), qPrintable(noticesOf(outcome)));
        QVERIFY(!outcome.damaged && !outcome.stopped);
        QCOMPARE(checks, 1);
        QCOMPARE(ws.db().value("select Stock || '+' || strp from stock").toString(),
                 QString("1+7"));
        // The stock value is posted after the recount: 1 pack and 7 of 10 loose at 5.
        QCOMPARE(ws.db().value("select Amount from assets where code='0'").toDouble(), 8.5);
        QVERIFY(outcome.copied);
        if (TestWorkstation::onServer()) {
            // No file to check: the data check's bar and the copy's; the copy is a data file
            // holding the shop.
            QCOMPARE(progress.starts.size(), 2);
            QCOMPARE(progress.finishes, 2);
            QCOMPARE(VerifiedCopy::madeAt(dailyCopy(ws)),
                     std::optional<QDateTime>(ws.clock().now()));
            QCOMPARE(VerifiedCopy::problem(dailyCopy(ws)), QString());
            TestWorkstation reader;
            QVERIFY(DataFile::open(reader.session(), DataLocation::ofFile(dailyCopy(ws))).ok);
            QCOMPARE(reader.db().value("select Stock || '+' || strp from stock").toString(),
                     QString("1+7"));
            return;
        }

        // The copy stands alone, private, marked as checked at the clock's time, and holds
        // the checked file.
        const QString copy = dailyCopy(ws);
        QCOMPARE(VerifiedCopy::madeAt(copy), std::optional<QDateTime>(ws.clock().now()));
        QCOMPARE(QFile::permissions(copy) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        QVERIFY(!QFileInfo::exists(copy + "-wal"));
        QCOMPARE(QDir(ws.home() + "/Backups/Daily").entryList(QDir::Files).size(), 2);
        QCOMPARE(VerifiedCopy::problem(copy), QString());
        // The quick check shows a busy bar, the data check counts rows, the copy its pages.
        QCOMPARE(progress.starts.size(), 3);
        QCOMPARE(progress.starts[0], 0LL);
        QVERIFY(progress.starts[2] > 0);
        QCOMPARE(progress.advanced, progress.starts[2]);
        QCOMPARE(progress.finishes, 3);
    }

    // The stock as the day starts takes the place of the day before's, whole, in the same
    // transaction as the stock value: a refused copy leaves both as they were.
    void keepsTheStockAsTheDayStarts() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), {.code = "A1", .name = "ASPIRIN", .unt = 10, .stock = 50});
        addItem(ws.db(), {.code = "B2", .name = "BRUFEN", .stock = 4});
        ws.db().run("update stock set cmp=3, TradePrice=7.5 where Itemcode='B2'");
        ws.db().run("insert into YesterDay (itemcode, itemname, stock) values ('OLD', 'GONE', 9)");
        const DayStartWork::Outcome outcome = runWork(workOf(ws));
        QVERIFY2(outcome.notices.isEmpty(), qPrintable(noticesOf(outcome)));
        QStringList kept;
        for (const QVariantList& row :
             ws.db().rows("select itemcode, itemname, stock, coalesce(cmp, -1),"
                          " coalesce(tradeprice, -1), perpr from YesterDay order by itemcode")) {
            QStringList values;
            for (const QVariant& value : row)
                values << value.toString();
            kept << values.join(" ");
        }
        QCOMPARE(kept, (QStringList{"A1 ASPIRIN 50 0 1 5", "B2 BRUFEN 4 3 7.5 5"}));

        ws.db().run("update stock set Stock=1");
        ws.db().run("delete from assets");
        refuseWrites(ws.db(), "refuse", "insert", "YesterDay", "YesterDay is closed");
        const DayStartWork::Outcome refused = runWork(workOf(ws));
        QVERIFY(noticesOf(refused).contains("YesterDay is closed"));
        QCOMPARE(ws.db().value("select sum(stock) from YesterDay").toLongLong(), 54LL);
        QCOMPARE(ws.db().value("select count(*) from assets").toLongLong(), 0LL);
    }

    // A copy that fails its check never takes a good copy's place, and a copy changed after
    // its check no longer counts as checked.
    void onlyAVerifiedCopyTakesThePlace() {
        TestWorkstation ws;
        openShop(ws);
        QVERIFY(runWork(workOf(ws)).copied);
        const QString copy = dailyCopy(ws);
        const QByteArray good = [&] {
            QFile file(copy);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        const QString broken = copy + ".test.part";
        QVERIFY(QFile::copy(copy, broken));
        damageTablePage(broken);
        ws.clock().advanceDays(1);
        const QString failure = VerifiedCopy::promote(broken, copy, ws.clock().now());
        QVERIFY2(failure.startsWith("it is damaged"), qPrintable(failure));
        QVERIFY(!QFile::exists(broken));
        QFile kept(copy);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), good);
        kept.close();
        QVERIFY(VerifiedCopy::madeAt(copy).has_value());

        QVERIFY(kept.open(QIODevice::Append));
        kept.write("x");
        kept.close();
        QVERIFY(!VerifiedCopy::madeAt(copy).has_value());
    }

    void damagedFileNamesTheNewestCopy_data() {
        QTest::addColumn<bool>("withCopy");
        QTest::newRow("a checked copy") << true;
        QTest::newRow("no copy") << false;
    }

    // The damaged file is said in a shop keeper's words (the engine's own lines go to the log)
    // with the newest checked copy and its date; it is marked so that no counter saves into it
    // any more, and it is neither checked nor copied.
    void damagedFileNamesTheNewestCopy() {
        QFETCH(bool, withCopy);
        if (TestWorkstation::onServer())
            QSKIP("file engine only: a damaged file's pages and its copies");
        TestWorkstation ws;
        openShop(ws);
        if (withCopy) {
            ws.clock().set(QDateTime(QDate(2024, 5, 8), QTime(9, 30)));
            QVERIFY(runWork(workOf(ws)).copied);
            // An older evening copy does not count as the newest.
            ws.clock().set(QDateTime(QDate(2024, 5, 7), QTime(19, 0)));
            QVERIFY(DataFileCopy(ws.home() + "/Backups/Evening")
                        .make(ws.db(), ws.clock().now())
                        .isEmpty());
        }
        const QString path = ws.dataFile();
        DataFile::close(ws.session());
        damageTablePage(path, "stock");

        int checks = 0;
        ws.clock().set(QDateTime(QDate(2024, 5, 9), QTime(8, 0)));
        const DayStartWork::Outcome outcome = runWork(workOf(ws, &checks));
        QVERIFY(outcome.damaged);
        QVERIFY(!outcome.copied);
        QCOMPARE(checks, 0);
        QCOMPARE(outcome.notices.size(), 1);
        const QString text = outcome.notices[0].text;
        QCOMPARE(outcome.notices[0].title, QString("Data File Damaged"));
        QVERIFY2(text.startsWith("The data file '" + path +
                                 "' is damaged: part of it can no longer be read, as after a "
                                 "failing disk or a cut in the power. From now on no counter "
                                 "saves anything more into it, until it is repaired or a checked "
                                 "copy is put in its place.\n"),
                 qPrintable(text));
        QVERIFY2(outcome.problem.startsWith("it is damaged ("), qPrintable(outcome.problem));
        QVERIFY2(!text.contains(outcome.problem.mid(15, 20)), qPrintable(text));
        QCOMPARE(text.count('\n'), withCopy ? 3 : 1);
        QVERIFY(DamageMark::isSet(path));
        if (withCopy) {
            QVERIFY2(text.contains("The newest good copy is '" + dailyCopy(ws) +
                                   "', made on 8 May 2024, 9:30 am."),
                     qPrintable(text));
            QVERIFY(text.contains("shopdesk restore"));
            QCOMPARE(VerifiedCopy::madeAt(dailyCopy(ws)),
                     std::optional<QDateTime>(QDateTime(QDate(2024, 5, 8), QTime(9, 30))));
        } else {
            QVERIFY2(text.contains("There is no checked copy of it to restore from."),
                     qPrintable(text));
            QVERIFY(!QFile::exists(dailyCopy(ws)));
        }
    }

    // A file the check found damaged takes no more saves, on any counter: a save says why in
    // words and writes nothing, until the file is repaired or a checked copy restored.
    void aFileFoundDamagedTakesNoSaves_data() {
        QTest::addColumn<bool>("restored");
        QTest::newRow("then repaired") << false;
        QTest::newRow("then restored") << true;
    }
    void aFileFoundDamagedTakesNoSaves() {
        QFETCH(bool, restored);
        if (TestWorkstation::onServer())
            QSKIP("file engine only: a damaged file's pages and its copies");
        TestWorkstation ws;
        openSaveShop(ws);
        QVERIFY(runWork(workOf(ws)).copied);
        const QString path = ws.dataFile();
        DataFile::close(ws.session());
        damageTablePage(path, "YesterDay");
        ws.joinShop(path);
        ws.clock().advanceDays(1);
        QVERIFY(runWork(workOf(ws)).damaged);
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);

        for (TestWorkstation* counter : {&ws, &other}) {
            QVERIFY(!saveSale(*counter));
            QVERIFY2(counter->prompter().last().text.contains(
                         "the check of the data file found it damaged, and nothing more is "
                         "saved into it until it is repaired or a checked copy is restored"),
                     qPrintable(counter->prompter().last().text));
        }
        QCOMPARE(numberOf(ws, "select count(*) from invpar"), 0.0);

        DataFile::close(other.session());
        DataFile::close(ws.session());
        if (restored) {
            const auto done = DataFileRestore(path).restore(dailyCopy(ws), ws.clock().now());
            QVERIFY2(done.restored, qPrintable(done.message));
        } else {
            const auto done = DataFileRepair::repair(path);
            QVERIFY2(done.ok, qPrintable(done.message));
        }
        QVERIFY(!DamageMark::isSet(path));
        ws.joinShop(path);
        QVERIFY(saveSale(ws));
        QCOMPARE(numberOf(ws, "select count(*) from invpar"), 1.0);
    }

    // A first sheet that meets the damage leaves it to the check, which says it in words.
    void theFirstSheetLeavesADamagedFileToTheCheck() {
        if (TestWorkstation::onServer())
            QSKIP("file engine only: a damaged file's pages");
        TestWorkstation ws;
        openShop(ws);
        const QString path = ws.dataFile();
        DataFile::close(ws.session());
        damageTablePage(path, "info");
        ws.joinShop(path);
        ws.clock().advanceDays(1);

        QVERIFY(DayStart(ws.session()).run());
        QVERIFY(ws.prompter().calls().isEmpty());
        const DayStartWork::Outcome outcome = runWork(workOf(ws));
        QVERIFY(outcome.damaged);
        QVERIFY2(noticesOf(outcome).startsWith("Data File Damaged: The data file '" + path +
                                               "' is damaged: "),
                 qPrintable(noticesOf(outcome)));
    }

    // A copy that can not be made is said once, in words, and the copy of the day before
    // stays as it was.
    void failedCopySaysOnceAndKeepsTheGoodOne() {
        TestWorkstation ws;
        openShop(ws);
        QVERIFY(runWork(workOf(ws)).copied);
        // The name the copy is renamed to is taken by a folder, so the rename fails after
        // the copy was written and checked.
        const QString folder = ws.home() + "/Backups/Daily";
        QVERIFY(QFile::rename(dailyCopy(ws), folder + "/kept.db"));
        QVERIFY(QDir().mkpath(dailyCopy(ws) + "/inside"));

        ws.clock().advanceDays(1);
        const DayStartWork::Outcome outcome = runWork(workOf(ws));
        QVERIFY(!outcome.copied);
        QCOMPARE(outcome.notices.size(), 1);
        QCOMPARE(outcome.notices[0].title, QString("Copying data Base"));
        QVERIFY2(outcome.notices[0].text.startsWith(
                     "The day's copy of the data file was not made. The copy '" + dailyCopy(ws) +
                     "' could not be made: "),
                 qPrintable(outcome.notices[0].text));
        // No half-written file is left behind.
        QCOMPARE(QDir(folder).entryList({"*.part"}, QDir::Files).size(), 0);

        // A folder that can not be made is said the same way.
        QVERIFY(QDir(dailyCopy(ws)).removeRecursively());
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const DayStartWork::Outcome again = runWork(workOf(ws));
        QCOMPARE(again.notices.size(), 1);
        QVERIFY2(again.notices[0].text.contains("could not be made"),
                 qPrintable(again.notices[0].text));
    }

    // The first sheet of the day is usable while the work runs on its own thread: the
    // window's thread types and saves into the file meanwhile; the progress reaches the
    // session's bar on the window's thread, and what the work has to say is said there.
    void workRunsBehindTheSheet() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), {.code = "A1", .name = "ASPIRIN"});
        RecordingProgress bar;
        ws.session().setProgress(&bar);
        QSemaphore entered;
        QSemaphore release;
        QThread* checkThread = nullptr;
        DayStartWork work(ws.session());
        work.setCheck([&](Session& worker) {
            checkThread = QThread::currentThread();
            entered.release();
            release.acquire();
            DataCheck(worker).run();
        });
        DayStartBackground background(ws.session(), std::move(work));
        // A failing check below must not leave the work waiting for ever.
        auto releaseOnFailure = qScopeGuard([&] { release.release(); });
        QVERIFY(entered.tryAcquire(1, 30000));
        QVERIFY(!background.done());
        QVERIFY(checkThread != QThread::currentThread());

        InvoiceSheet sheet(ws.session());
        typeLine(sheet, "A1", 2);
        QCOMPARE(sheet.lineCount(), 1);
        ws.db().run("update stock set Loc='R2' where Itemcode='A1'");

        releaseOnFailure.dismiss();
        release.release();
        QTRY_VERIFY_WITH_TIMEOUT(background.done(), 30000);
        QVERIFY2(background.outcome().notices.isEmpty(),
                 qPrintable(noticesOf(background.outcome())));
        QVERIFY(background.outcome().copied);
        QCOMPARE(bar.thread, QThread::currentThread());
        QVERIFY(bar.starts.size() >= 2);
        QCOMPARE(bar.finishes, int(bar.starts.size()));
        QCOMPARE(ws.prompter().count(), 0);
        ws.session().setProgress(nullptr);
    }

    // What the work has to say is said once, through the session's prompter, on the
    // window's thread, when the work is done.
    void noticesAreSaidOnceWhenDone() {
        TestWorkstation ws;
        openShop(ws);
        QFile blocker(ws.home() + "/Backups/Daily");
        QVERIFY(QDir().mkpath(ws.home() + "/Backups"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        DayStartBackground background(ws.session(), workOf(ws));
        QTRY_VERIFY_WITH_TIMEOUT(background.done(), 30000);
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Copying data Base"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
        QVERIFY2(ws.prompter().last().text.contains("'" + ws.home() + "/Backups/Daily'"),
                 qPrintable(ws.prompter().last().text));
        QCoreApplication::processEvents();
        QCOMPARE(ws.prompter().count(), 1);
    }

    // Closing the sheet (or the program) stops the work where it is: no copy replaces the
    // day before's, nothing is said, the bar goes.
    void deletingTheWorkStopsIt() {
        TestWorkstation ws;
        openShop(ws);
        QVERIFY(runWork(workOf(ws)).copied);
        const auto made = VerifiedCopy::madeAt(dailyCopy(ws));
        ws.clock().advanceDays(1);
        RecordingProgress bar;
        ws.session().setProgress(&bar);
        {
            DayStartWork work(ws.session());
            work.setCheck(endlessCheck);
            DayStartBackground background(ws.session(), std::move(work));
            QTest::qWait(50);
        }
        QCoreApplication::processEvents();
        QCOMPARE(VerifiedCopy::madeAt(dailyCopy(ws)), made);
        QCOMPARE(QDir(ws.home() + "/Backups/Daily").entryList({"*.part"}, QDir::Files).size(), 0);
        QCOMPARE(ws.prompter().count(), 0);
        QVERIFY(bar.finishes >= 1);
        ws.session().setProgress(nullptr);

        // Stopped on the work's own thread too, with nothing to say.
        std::atomic<bool> stop{true};
        NoProgress quiet;
        const DayStartWork::Outcome stopped = workOf(ws).run(quiet, stop);
        QVERIFY(stopped.stopped && !stopped.copied && stopped.notices.isEmpty());
    }
};

QTEST_MAIN(DayStartWorkTest)
#include "tst_daystartwork.moc"
