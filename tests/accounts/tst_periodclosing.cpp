// The closing of a period: one transaction from the archive to the commit, the period's rows,
// the opening entries, the emptied tables and what is carried forward; nothing changed when
// any step of it fails.
#include "ClosingShop.h"

#include "accounts/ClosingFigures.h"
#include "accounts/PeriodClosing.h"
#include "accounts/StockZeroing.h"
#include "base/EventLog.h"
#include "base/NoProgress.h"
#include "books/AccountBalances.h"
#include "books/StockRecount.h"
#include "data/AdministratorPassword.h"
#include "data/ClosingArchive.h"
#include "data/CopyHistory.h"
#include "data/CopySettings.h"
#include "data/DataCopies.h"
#include "data/VerifiedCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {

PeriodClosing::Outcome closeNow(TestWorkstation& ws, bool zeroStock = false) {
    // The two figures are the sale and profit passed to the closing; closesASmallShop finds them
    // in the closed period's row.
    NoProgress progress;
    return PeriodClosing(ws.session()).close({zeroStock, 1440.4, 180.6}, progress);
}

QList<QVariantList> rowsOf(TestWorkstation& ws, const QString& sql) {
    // Returns each row as typed QVariants, so the comparisons check the types as well as the
    // values.
    return ws.db().rows(sql);
}

QStringList archiveFolders(TestWorkstation& ws) {
    // Only subfolders are listed; each closing's archive has its own.
    return QDir(ws.session().folders().closing()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Writes beyond `bytes` fail in this process, as on a disk that fills, until it ends.
class ClosingFileSizeLimit {
public:
    explicit ClosingFileSizeLimit(rlim_t bytes) {
        // Save the current limits so the destructor can restore them. SIGXFSZ is ignored, so a
        // write past the limit fails with an error instead of killing the test process.
        getrlimit(RLIMIT_FSIZE, &before);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        // Only the soft limit is lowered. The hard limit stays as it was, so the limit can be
        // raised back.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ClosingFileSizeLimit() {
        // Restore the limit and the previous signal handler. Copying is deleted so the restore
        // happens once.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
    }
    ClosingFileSizeLimit(const ClosingFileSizeLimit&) = delete;
    ClosingFileSizeLimit& operator=(const ClosingFileSizeLimit&) = delete;

private:
    rlimit before{};
    void (*previous)(int) = nullptr;
};

} // namespace

class PeriodClosingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The whole closing, table by table.
    void closesASmallShop() {
        TestWorkstation ws;
        ws.createShop();
        ClosingShop::fill(ws);

        const PeriodClosing::Outcome outcome = closeNow(ws);
        QVERIFY2(outcome.ok(), qPrintable(outcome.message));
        QCOMPARE(outcome.message, "Closing Completed Successfully");
        QCOMPARE(outcome.title, "Closing Complete");
        QCOMPARE(outcome.closingNumber, 1);
        // From the first sale invoice on 2024-05-02 to 2024-05-31 is 29 days. The archive folder
        // is named by date and closing number.
        QCOMPARE(outcome.days, 29);
        QCOMPARE(archiveFolders(ws), QStringList{"2024-05-31-1"});

        // The first period starts at the first sale invoice; the next one today.
        const auto periods = rowsOf(ws, "select sno, DatStart, DatEnd, Address, Days, Sale, "
                                        "Profit, Stock, Customer, Company, Exp, Assets, Liab, "
                                        "Invoices from closing order by sno");
        QCOMPARE(periods.size(), 2);
        // Closing 1's Sale and Profit are the figures closeNow passed in.
        QCOMPARE(periods[0],
                 (QVariantList{1, "2024-05-02", "2024-05-31", "Closing/2024-05-31-1/Voz.db", 29,
                               1440.4, 180.6, 2, 4, 2, 580.0, 50000.0, 7000.0, 3}));
        QCOMPARE(periods[1].mid(0, 2), (QVariantList{2, "2024-05-31"}));
        // The new open period has no end date.
        QVERIFY(periods[1].value(2).isNull());

        // The month's live figures, brought up to date, moved aside.
        QCOMPARE(rowsOf(ws, "select Sale, Profit, csale, cprofit, Assets, Exp from YearRep "
                            "where Yr=2024 and mont=5"),
                 (QList<QVariantList>{
                     {0.0, 0.0, 500.0 + 1200 + 240 - 240, 60.0 + 150 + 30 - 30, 50000.0, 300.0}}));

        // Accounts above 3 with a balance open with it; a party with nothing owed gets none.
        QCOMPARE(rowsOf(ws, "select accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal from "
                            "AccDet order by accno"),
                 (QList<QVariantList>{
                     {5, 1, "2024-05-31", "Opening Balance", 0.0, 1200.0, 0.0, 1200.0},
                     {6, 1, "2024-05-31", "Opening Balance", 0.0, 0.0, 250.0, -250.0}}));
        QCOMPARE(
            rowsOf(ws, "select accno, sno, Dat, Detail, Curramt, Debit, credit, Bal from "
                       "PartyDet order by accno"),
            (QList<QVariantList>{{1, 1, "2024-05-31", "Opening Balance", 0.0, 500.0, 0.0, 500.0},
                                 {3, 1, "2024-05-31", "Opening Balance", 0.0, 0.0, 75.0, -75.0}}));
        // All three parties stay on the list, including the one with nothing owed.
        QCOMPARE(ws.db().value("select count(*) from topay").toInt(), 3);
        // Customer balances stay as they were through a rebalance.
        QCOMPARE(AccountBalances(ws.db()).recalcCustomerAccount(6), -250.0);
        QCOMPARE(AccountBalances(ws.db()).recalcCustomerAccount(5), 1200.0);
        QCOMPARE(AccountBalances(ws.db()).recalcPartyAccount(3), -75.0);

        // Every movement table of the period is emptied; the two exp rows stay.
        for (const char* table : {"NWLog", "invpar", "invoice", "Cash", "CashPaid", "Loan",
                                  "PartyLoan", "StockReturn", "Return", "StCard"})
            QVERIFY2(ws.db().value(QString("select count(*) from %1").arg(table)).toInt() == 0,
                     table);
        QCOMPARE(ws.db().value("select count(*) from exp").toInt(), 2);

        // Carried forward: the day summaries' net as the opening, the stock's packs and loose
        // units as its opening.
        QCOMPARE(rowsOf(ws, "select Op, Sale, Return, Cash, Loan, Net from custNet"),
                 (QList<QVariantList>{{1200.0, 0.0, 0.0, 0.0, 0.0, 1200.0}}));
        QCOMPARE(rowsOf(ws, "select Op, Amount from PartyNet"),
                 (QList<QVariantList>{{500.0, 500.0}}));
        // Each item's current packs and loose units are copied into opstock and opstrp.
        QCOMPARE(rowsOf(ws, "select Itemcode, Stock, strp, opstock, opstrp, Track from stock "
                            "order by Itemcode"),
                 (QList<QVariantList>{{"P1", 3, 4, 3, 4, 0}, {"Q1", 7, 0, 7, 0, 0}}));
        // A recount after the closing finds no movements, so it must land on the opening and give
        // the same figures.
        StockRecount recount(ws.session());
        QVERIFY(recount.recount("P1"));
        QVERIFY(recount.recount("Q1"));
        QCOMPARE(rowsOf(ws, "select Stock, strp from stock order by Itemcode"),
                 (QList<QVariantList>{{3, 4}, {7, 0}}));

        // The cash book shrinks to one opening row, dated the closing day, that carries the
        // balance as income.
        QCOMPARE(rowsOf(ws, "select SNO, Loc, Detail, Inv_Card, dat, INC, Out, Bal from "
                            "CashinHand"),
                 (QList<QVariantList>{
                     {1, 0, "Correction of Op Bal", 0, "2024-05-31", 1234.5, 0.0, 1234.5}}));

        // The figures of the new period.
        const ClosingFigures figures = ClosingFigures::read(ws.session());
        // The new period starts with no days and no invoices, and lists the closed period by
        // number and date.
        QCOMPARE(figures.daysSinceLastClosing, 0);
        QCOMPARE(figures.invoices, 0);
        QCOMPARE(figures.closed.size(), 1);
        QCOMPARE(figures.closed[0].number, 1);
        QCOMPARE(figures.closed[0].text, "1.      31 - May - 2024");
    }

    // The window's figures before a closing: the days since the first invoice, the counts.
    void figuresOfTheOpenPeriod() {
        TestWorkstation ws;
        ws.createShop();
        ClosingShop::fill(ws);
        const ClosingFigures figures = ClosingFigures::read(ws.session());
        QCOMPARE(figures.daysSinceLastClosing, 29);
        QCOMPARE(figures.stock, 2);
        QCOMPARE(figures.customers, 4);
        QCOMPARE(figures.assets, 50000.0);
        QCOMPARE(figures.liabilities, 7000.0);
        QCOMPARE(figures.invoices, 2);
        // These are the fixture's invoice figures less its return: profit 150 + 30 - 30 and sale
        // 1200 + 240 - 240.
        QCOMPARE(figures.profit, 150.0 + 30 - 30);
        QCOMPARE(figures.sale, 25 * 48.0 + 5 * 48 - 240);
        QVERIFY(figures.closed.isEmpty());
        // This date is the DatStart that the first closing writes.
        QCOMPARE(ClosingFigures::firstInvoiceDate(ws.session()), QDate(2024, 5, 2));
    }

    // Two closings on one day: two closed periods, each with its own archive.
    void twoClosingsOnOneDayKeepBothArchives() {
        TestWorkstation ws;
        ws.createShop();
        ClosingShop::fill(ws);
        QVERIFY(closeNow(ws).ok());
        // An invoice header dated the same day gives the second period something to close. The
        // clock is then moved an hour on.
        ws.db().run("insert into invpar (invno, dat, Accno) values (1, '2024-05-31', 1)");
        ws.clock().set(ClosingShop::ClosingTime.addSecs(3600));
        const PeriodClosing::Outcome second = closeNow(ws);
        QVERIFY2(second.ok(), qPrintable(second.message));
        QCOMPARE(second.closingNumber, 2);
        QCOMPARE(archiveFolders(ws), (QStringList{"2024-05-31-1", "2024-05-31-2"}));
        // Closing 2 starts the day closing 1 ended. The open period 3 has no address, shown as ''
        // through coalesce.
        QCOMPARE(rowsOf(ws, "select sno, DatStart, coalesce(Address, '') from closing "
                            "order by sno"),
                 (QList<QVariantList>{{1, "2024-05-02", "Closing/2024-05-31-1/Voz.db"},
                                      {2, "2024-05-31", "Closing/2024-05-31-2/Voz.db"},
                                      {3, "2024-05-31", ""}}));
        const ClosingFigures figures = ClosingFigures::read(ws.session());
        QCOMPARE(figures.closed.size(), 2);
        QCOMPARE(figures.closed[1].number, 2);
    }

    // Each saved closing's archive also goes to the second place, under its folder's name, and
    // counts there as a checked copy; a second place that is away does not stop a closing, it
    // is logged and the main window's warning goes on saying so.
    void archivesGoToTheSecondPlace() {
        TestWorkstation ws;
        ws.createShop();
        ClosingShop::fill(ws);
        // Attach a log so the third closing's failure to copy can be read from the log file. The
        // log is detached at the end, before it goes out of scope ahead of ws.
        EventLog log{ws.session().folders().logs(), ws.session().workstationName()};
        ws.session().setLog(&log);
        const QTemporaryDir stick;
        CopySettings settings;
        settings.secondPlace = stick.path();
        // A second place chosen 30 days ago with no copy written yet makes the warning appear.
        settings.secondPlaceChosen = ws.clock().now().addDays(-30);
        QVERIFY(settings.save(ws.session().folders().machine()));
        QVERIFY(
            !CopyHistory(ws.session().folders()).secondPlaceWarning(ws.clock().now()).isEmpty());

        QVERIFY(closeNow(ws).ok());
        ws.db().run("insert into invpar (invno, dat, Accno) values (1, '2024-05-31', 1)");
        ws.clock().set(ClosingShop::ClosingTime.addSecs(3600));
        QVERIFY(closeNow(ws).ok());
        const CopyHistory history(ws.session().folders());
        for (const QString& folder : archiveFolders(ws)) {
            // Each archive is copied as <folder>.db under Closing in the second place. The copy
            // must be recorded as checked and match the archive byte for byte.
            const QString there = history.secondPlaceRoot() + "/Closing/" + folder + ".db";
            QVERIFY2(VerifiedCopy::madeAt(there).has_value(), qPrintable(there));
            QFile archive(ws.session().folders().closing() + "/" + folder + "/Voz.db");
            QFile copy(there);
            QVERIFY(archive.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
            QVERIFY(archive.readAll() == copy.readAll());
        }
        // The checked archive copies are enough to clear the warning.
        QCOMPARE(history.secondPlaceWarning(ws.clock().now()), QString());
        int listed = 0;
        for (const DataCopies::Copy& copy :
             DataCopies(ws.session().folders(), ws.dataFile()).list())
            listed += copy.kind == "Closing (second place)" && copy.verified ? 1 : 0;
        QCOMPARE(listed, 2);

        // A path that does not exist stands for a drive that is unplugged. The closing still
        // succeeds and writes its archive locally.
        settings.secondPlace = stick.path() + "/UNPLUGGED";
        QVERIFY(settings.save(ws.session().folders().machine()));
        ws.db().run("insert into invpar (invno, dat, Accno) values (2, '2024-05-31', 1)");
        ws.clock().set(ClosingShop::ClosingTime.addSecs(7200));
        const PeriodClosing::Outcome third = closeNow(ws);
        QVERIFY2(third.ok(), qPrintable(third.message));
        QCOMPARE(archiveFolders(ws).size(), 3);
        QFile logFile(ws.session().folders().logs() + "/shopdesk.log");
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(logFile.readAll());
        QVERIFY2(logged.contains("The copy was not written to the second place '" +
                                 settings.secondPlace + "': it is not there"),
                 qPrintable(logged));
        ws.session().setLog(nullptr);
    }

    // A failure at any statement of the closing leaves every table as it was, and no archive,
    // and says what failed; the closing then goes through once nothing fails.
    void aFaultAnywhereChangesNothing() {
        TestWorkstation ws;
        ws.createShop();
        ClosingShop::fill(ws);
        const QStringList before = ClosingShop::everyRow(ws);
        // The same workstation is reused across attempts. That works only because each failed
        // attempt must leave every row exactly as it was.
        int statement = 1;
        for (;; ++statement) {
            ws.session().failStatementAfter(statement);
            const PeriodClosing::Outcome outcome = closeNow(ws);
            // Injection is switched off before the checks, so reading every row is never failed.
            ws.session().failStatementAfter(0);
            if (outcome.ok())
                break;
            QVERIFY2(statement < 500, "the closing never went through");
            QCOMPARE(outcome.kind, PeriodClosing::Outcome::Kind::Failed);
            QVERIFY2(outcome.message.contains("nothing was changed"), qPrintable(outcome.message));
            // The message names either the database's place or the archive, whichever step failed.
            QVERIFY2(outcome.message.contains(ws.db().where()) ||
                         outcome.message.contains("archive"),
                     qPrintable(outcome.message));
            const QStringList after = ClosingShop::everyRow(ws);
            QVERIFY2(after == before,
                     qPrintable(QString("statement %1: %2").arg(statement).arg(outcome.message)));
            // The archive of a closing not made is no closing's archive.
            QCOMPARE(archiveFolders(ws), QStringList());
        }
        // More than ten failure points were exercised. The successful run leaves one finished
        // archive and an emptied invoice table.
        QVERIFY(statement > 10);
        QCOMPARE(archiveFolders(ws).size(), 1);
        QVERIFY(
            !ClosingArchive::isUnfinished(ws.home() + "/Closing/" + archiveFolders(ws).first()));
        QCOMPARE(ws.db().value("select count(*) from invoice").toInt(), 0);
    }

    // An archive that can not be written stops the closing before anything changes.
    void anArchiveThatFailsStopsTheClosing() {
        TestWorkstation ws;
        ws.createShop();
        ClosingShop::fill(ws);
        // 3000 invoice rows make the archive copy outgrow the 48 KiB write limit below.
        ws.db().run("with recursive n(i) as (select 1 union all select i+1 from n where i<3000) "
                    "insert into invoice (invno, Nbr, Qty, Net) select 2, i, 1, i * 1.5 from n");
        const QStringList before = ClosingShop::everyRow(ws);
        PeriodClosing::Outcome outcome;
        {
            // The limit applies only around this closing. It is lifted when the block ends, so the
            // checks after it can read and write normally.
            const ClosingFileSizeLimit full(48 * 1024);
            outcome = closeNow(ws);
        }
        QCOMPARE(outcome.kind, PeriodClosing::Outcome::Kind::Failed);
        QVERIFY2(outcome.message.contains("nothing was changed"), qPrintable(outcome.message));
        QVERIFY(archiveFolders(ws).isEmpty());
        QCOMPARE(ClosingShop::everyRow(ws), before);
    }

    // The exact cash balance is carried; only a balance of no cent leaves the book empty.
    void carriesTheExactCashBalance_data() {
        QTest::addColumn<double>("balance");
        QTest::addColumn<int>("rows");
        // 0.3 is carried as 0.3, not rounded away. A negative balance is carried too. Only zero
        // leaves the cash book empty.
        QTest::newRow("below half a unit") << 0.3 << 1;
        QTest::newRow("negative") << -12.75 << 1;
        QTest::newRow("nothing") << 0.0 << 0;
    }
    void carriesTheExactCashBalance() {
        QFETCH(double, balance);
        QFETCH(int, rows);
        TestWorkstation ws;
        ws.createShop();
        ClosingShop::fill(ws);
        // SNO 3's balance is what the closing carries in this shop, as 1234.5 was in
        // closesASmallShop.
        ws.db().run("update CashinHand set Bal=? where SNO=3", {balance});
        QVERIFY(closeNow(ws).ok());
        QCOMPARE(ws.db().value("select count(*) from CashinHand").toInt(), rows);
        if (rows)
            QCOMPARE(rowsOf(ws, "select INC, Bal from CashinHand"),
                     (QList<QVariantList>{{balance, balance}}));
    }

    // The option of the closing zeroes every item for good.
    void zeroStockWithTheClosing() {
        TestWorkstation ws;
        ws.createShop();
        ClosingShop::fill(ws);
        // With zeroing on, the current and opening quantities are all 0, and a recount keeps them
        // at 0.
        QVERIFY(closeNow(ws, true).ok());
        QCOMPARE(rowsOf(ws, "select Stock, strp, opstock, opstrp from stock order by Itemcode"),
                 (QList<QVariantList>{{0, 0, 0, 0}, {0, 0, 0, 0}}));
        QVERIFY(StockRecount(ws.session()).recount("P1"));
        QCOMPARE(rowsOf(ws, "select Stock, strp from stock where Itemcode='P1'"),
                 (QList<QVariantList>{{0, 0}}));
    }

    // "Make The quantity zero" in the middle of a period: the password, the question, and a
    // zero that the next recount keeps although the period's movements are still there.
    void zeroStockCommand() {
        TestWorkstation ws;
        ws.createShop();
        ClosingShop::fill(ws);
        const AdministratorPassword administrator(ws.session());
        QVERIFY(administrator.reload());
        // The password is changed from "1" to Key7. The prompter is then cleared so the checks
        // below read only the zeroing's messages.
        QCOMPARE(administrator.change("1", "Key7", "Key7"), PasswordChange::Changed);
        ws.prompter().clear();

        // A wrong password, with today's day after it as the old rule had it, changes nothing.
        ws.prompter().queueInput("Key731");
        QVERIFY(!StockZeroing(ws.session()).run());
        QCOMPARE(ws.prompter().last().text, "Password Invalid. Can not make empty");
        QCOMPARE(ws.prompter().last().title, "Invalid");
        // Cancelled at the question.
        ws.prompter().queueInput("Key7");
        ws.prompter().queueAnswer(Prompter::Answer::No);
        // The question's default answer is No. Declining leaves P1's stock of 3 as it was.
        QVERIFY(!StockZeroing(ws.session()).run());
        QCOMPARE(ws.prompter().last().text, "Are you sure to DELEDTE all the STOCK?");
        QCOMPARE(ws.prompter().last().preselected, Prompter::Answer::No);
        QCOMPARE(ws.db().value("select Stock from stock where Itemcode='P1'").toInt(), 3);

        ws.prompter().queueInput("Key7");
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        QVERIFY(StockZeroing(ws.session()).run());
        QCOMPARE(ws.prompter().last().text, "Completed .....");
        QCOMPARE(rowsOf(ws, "select Stock, strp, opstock from stock order by Itemcode"),
                 (QList<QVariantList>{{0, 0, 0}, {0, 0, 0}}));
        StockRecount recount(ws.session());
        // The period's movements are still in place, yet the recount keeps the zero.
        QVERIFY(recount.recount("P1"));
        QVERIFY(recount.recount("Q1"));
        QCOMPARE(rowsOf(ws, "select Stock, strp from stock order by Itemcode"),
                 (QList<QVariantList>{{0, 0}, {0, 0}}));
    }

    void notEnoughDataToClose() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(ClosingShop::ClosingTime);
        // A customer alone, with no invoices, is not enough to close.
        ws.db().run("insert into customer (accno, Name, Balance) values (5, 'AHMED', 10)");
        const QStringList before = ClosingShop::everyRow(ws);
        const PeriodClosing::Outcome outcome = closeNow(ws);
        QCOMPARE(outcome.kind, PeriodClosing::Outcome::Kind::NotEnoughData);
        QCOMPARE(outcome.message, "You do not have enough data to close");
        QCOMPARE(outcome.title, "No Enough Data");
        QCOMPARE(ClosingShop::everyRow(ws), before);
        QVERIFY(archiveFolders(ws).isEmpty());
    }

    void refusedOnOldData() {
        TestWorkstation ws;
        ws.createShop();
        ClosingShop::fill(ws);
        // Old-data mode is set directly on the session and cleared right after, so the checks and
        // teardown run in normal mode.
        ws.session().setOldDataMode(true);
        const PeriodClosing::Outcome outcome = closeNow(ws);
        ws.session().setOldDataMode(false);
        QCOMPARE(outcome.kind, PeriodClosing::Outcome::Kind::Refused);
        QCOMPARE(outcome.message,
                 "You are working in an old Data. You can not make chandges to it");
        QVERIFY(archiveFolders(ws).isEmpty());
    }
};

// QTEST_MAIN gives the run a full QApplication.
QTEST_MAIN(PeriodClosingTest)
#include "tst_periodclosing.moc"
