// A customer's day summary: today's row moved, a new day carrying the latest row, an account's
// first row, with Net = Op + Sale - Return + Loan - Cash kept whichever way the row was made.
#include "TestWorkstation.h"

#include "books/CustomerDaySummary.h"

#include <QTest>

namespace {

// The same day as the rows the cases expect, so the posting lands on 2026-03-15.
const QDate Today(2026, 3, 15);

using Movement = CustomerDaySummary::Movement;

// "dat op sale return loan cash net", empty values as "-".
QStringList daysOf(TestWorkstation& ws) {
    // Account 7's rows by day, then insertion order; QString::number prints 650.0 as 650.
    QStringList days;
    for (const QVariantList& row :
         ws.db().rows("select Dat, Op, Sale, Return, Loan, Cash, Net from custNet where Accno=7 "
                      "order by Dat, rowid")) {
        QStringList cells{row[0].toString()};
        for (int i = 1; i < row.size(); ++i)
            cells << (row[i].isNull() ? QString("-") : QString::number(row[i].toDouble()));
        days << cells.join(' ');
    }
    return days;
}

} // namespace

class CustomerDaySummaryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onePostingMovesTheDayRow_data() {
        QTest::addColumn<QStringList>("earlier"); // insert values of earlier rows
        QTest::addColumn<double>("balance");
        QTest::addColumn<QList<double>>("movement"); // sale, return, loan, cash
        QTest::addColumn<QStringList>("days");
        // Op is worked back from the balance: 650 - 100 + 20 - 50 + 80 = 600, and Net = 600 + 100
        // - 20 + 50 - 80 = 650.
        QTest::newRow("the first row opens at the balance before")
            << QStringList{} << 650.0 << QList<double>{100, 20, 50, 80}
            << QStringList{"2026-03-15 600 100 20 50 80 650"};
        // A null Return counts as 0, so it becomes 10; Net = 0 + 100 - 10 + 50 - 100 = 40.
        QTest::newRow("today's row takes the posting, empty as 0")
            << QStringList{"'2026-03-15', 0, 100, null, 0, 100, 0"} << 40.0
            << QList<double>{0, 10, 50, 0} << QStringList{"2026-03-15 0 100 10 50 100 40"};
        // The March 1 row is the latest, though inserted first, so it is carried: cash 100 + 50 =
        // 150, and Net = 500 + 300 - 10 + 0 - 150 = 640. The older row and March 1's null Loan
        // stay as they were.
        QTest::newRow("a new day carries the latest row, which stays")
            << QStringList{"'2026-03-01', 500, 300, 10, null, 100, 690",
                           "'2026-02-01', 1, 1, 1, 1, 1, 1"}
            << 640.0 << QList<double>{0, 0, 0, 50}
            << QStringList{"2026-02-01 1 1 1 1 1 1", "2026-03-01 500 300 10 - 100 690",
                           "2026-03-15 500 300 10 0 150 640"};
    }
    void onePostingMovesTheDayRow() {
        QFETCH(QStringList, earlier);
        QFETCH(double, balance);
        QFETCH(QList<double>, movement);
        QFETCH(QStringList, days);
        TestWorkstation ws;
        ws.createShop();
        for (const QString& row : earlier)
            ws.db().run("insert into custNet (Dat, Op, Sale, Return, Loan, Cash, Net, Accno) "
                        "values (" +
                        row + ", 7)");
        // Another account's row on the same day, which the posting must leave at 5.
        ws.db().run("insert into custNet (Accno, Dat, Op, Net) values (8, '2026-03-15', 5, 5)");
        // Posts for account 7 on Today; the balance is the one after this posting.
        CustomerDaySummary(ws.db()).post(
            7, Today, balance, Movement{movement[0], movement[1], movement[2], movement[3]});
        QCOMPARE(daysOf(ws), days);
        QCOMPARE(ws.db().value("select Net from custNet where Accno=8").toDouble(), 5.0);
    }
};

QTEST_GUILESS_MAIN(CustomerDaySummaryTest)
#include "tst_customerdaysummary.moc"
