// Two counters posting to one customer's account at once, each in a process of its own: every
// entry of both is kept, numbered once, and the balance, the day row and cash in hand come out
// exact; paying one bill at once, together they never pay more than it leaves open.
#include "BillShop.h"
#include "LocationArguments.h"

#include "accounts/BillPayment.h"
#include "accounts/CustomerAccounts.h"
#include "base/HomeFolders.h"
#include "data/DataFile.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace CreditDebtShop;

namespace {

constexpr int PostingsPerCounter = 40;

// One counter: receipts of 10 and loans of 3 in turn to customer 7, its panel showing the
// balance of 1000 it read at the start all along.
int runCounter(const DataLocation& shop, const QString& name) {
    QTemporaryDir home;
    FakeClock clock;
    clock.set(QDateTime(Today, {11, 0}));
    ScriptedPrompter prompter;
    Session session(name, HomeFolders::resolve(home.path()), clock, prompter);
    if (!DataFile::open(session, shop).ok)
        return 2;
    CustomerAccounts accounts(session);
    int saved = 0;
    for (int i = 0; i < PostingsPerCounter; ++i) {
        const bool receipt = i % 2 == 0;
        if (accounts.save({"7", "AHMED", "", "1000", receipt ? "10" : "", receipt ? "" : "3"})
                .saved)
            ++saved;
    }
    DataFile::close(session);
    return saved == PostingsPerCounter ? 0 : 1;
}

constexpr int PaymentsPerCounter = 40;

// One counter: payments of 10 against bill 15, its window showing the 600 open that it read
// at the start all along. Gives the number of payments taken.
int runBillCounter(const DataLocation& shop, const QString& name) {
    QTemporaryDir home;
    FakeClock clock;
    clock.set(QDateTime(Today, {11, 0}));
    ScriptedPrompter prompter;
    Session session(name, HomeFolders::resolve(home.path()), clock, prompter);
    if (!DataFile::open(session, shop).ok)
        return 100;
    int taken = 0;
    for (int i = 0; i < PaymentsPerCounter; ++i) {
        // A fresh window's view each time: only the file's figure stops an over-payment.
        BillPayment stale(session, BillShop::AhmedBill);
        stale.checkPassword("");
        switch (stale.submit("10")) {
        case BillPayment::Outcome::Posted:
            ++taken;
            break;
        case BillPayment::Outcome::Refused:
            break;
        default:
            return 101;
        }
    }
    DataFile::close(session);
    return taken;
}

} // namespace

class ConcurrentPostingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twoCountersPostToOneCustomer() {
        TestWorkstation owner;
        openShop(owner);
        QList<QProcess*> counters;
        for (const QString name : {"COUNTER-A", "COUNTER-B"}) {
            auto* process = new QProcess(this);
            process->start(QCoreApplication::applicationFilePath(),
                           QStringList{"--counter", name} +
                               locationArguments(TestWorkstation::locationOf(owner.dataFile())));
            counters << process;
        }
        for (QProcess* process : counters) {
            QVERIFY(process->waitForFinished(240000));
            QCOMPARE(process->exitCode(), 0);
        }

        const double postings = 2 * PostingsPerCounter;
        const double received = postings / 2 * 10;
        const double lent = postings / 2 * 3;
        const double balance = 1000 - received + lent;
        QCOMPARE(numberOf(owner, "select count(*) from AccDet where accno=7"), postings + 1);
        QCOMPARE(numberOf(owner, "select count(distinct nbr) from AccDet where accno=7"),
                 postings + 1);
        QCOMPARE(numberOf(owner, "select Balance from customer where accno=7"), balance);
        QCOMPARE(numberOf(owner, "select Bal from AccDet where accno=7 order by nbr desc limit 1"),
                 balance);
        QCOMPARE(rowsOf(owner, "select Op, Loan, Cash, Net from custNet where Accno=7"),
                 QStringList{QString("1000.00|%1|%2|%3")
                                 .arg(lent, 0, 'f', 2)
                                 .arg(received, 0, 'f', 2)
                                 .arg(balance, 0, 'f', 2)});
        QCOMPARE(numberOf(owner, "select count(distinct SNO) from CashinHand"), postings);
        QCOMPARE(numberOf(owner, "select Bal from CashinHand order by SNO desc limit 1"),
                 received - lent);
        QCOMPARE(numberOf(owner, "select Amount from assets where Code='7'"), balance);
    }

    void twoCountersPayOneBill() {
        TestWorkstation owner;
        BillShop::openBillShop(owner);
        QList<QProcess*> counters;
        for (const QString name : {"COUNTER-A", "COUNTER-B"}) {
            auto* process = new QProcess(this);
            process->start(QCoreApplication::applicationFilePath(),
                           QStringList{"--bill-counter", name} +
                               locationArguments(TestWorkstation::locationOf(owner.dataFile())));
            counters << process;
        }
        int taken = 0;
        for (QProcess* process : counters) {
            QVERIFY(process->waitForFinished(240000));
            QVERIFY2(process->exitCode() <= PaymentsPerCounter,
                     qPrintable(QString::number(process->exitCode())));
            taken += process->exitCode();
        }

        // 600 was open: sixty payments of 10, the rest refused, whoever came first.
        QCOMPARE(taken, 60);
        QCOMPARE(numberOf(owner, "select Rec from invpar where invno=15"), 1000.0);
        QCOMPARE(numberOf(owner, "select count(*) from Cash where invno=15"), 60.0);
        QCOMPARE(numberOf(owner, "select count(distinct nbr) from AccDet where accno=7"), 61.0);
        QCOMPARE(numberOf(owner, "select Balance from customer where accno=7"), 400.0);
        QCOMPARE(rowsOf(owner, "select Op, Cash, Net from custNet where Accno=7"),
                 QStringList{"1000.00|600.00|400.00"});
        QCOMPARE(numberOf(owner, "select count(distinct SNO) from CashinHand"), 60.0);
        QCOMPARE(numberOf(owner, "select Bal from CashinHand order by SNO desc limit 1"), 600.0);
        QCOMPARE(numberOf(owner, "select Amount from assets where Code='7'"), 400.0);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--counter") {
        const QStringList arguments = app.arguments();
        return runCounter(locationOf(arguments.mid(3)), arguments.value(2));
    }
    if (argc > 1 && QByteArray(argv[1]) == "--bill-counter") {
        const QStringList arguments = app.arguments();
        return runBillCounter(locationOf(arguments.mid(3)), arguments.value(2));
    }
    ConcurrentPostingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_concurrentpostings.moc"
