// Cash in hand over a period: the summary by kind, the four reports, and the correction of
// today's opening balance.
#include "RefusedWrites.h"
#include "TestWorkstation.h"

#include "accounts/CashTransactions.h"
#include "books/CashBook.h"
#include "data/Database.h"
#include "data/SettingsStore.h"

#include <QTest>

namespace {

// A fixed today for the clock, so today, this month and the ranges resolve to the same days on
// every run.
const QDate Today(2026, 3, 15);

// Movements in the order they were posted, so each balance carries from the one before.
struct Movement {
    QDate date;
    // The kind number; the summary puts kind 0 under adjustment, 1 sale, 2 sale return, 3
    // payments, 4 received, 5 purchase return and 6 expenses, as the figures below show.
    int loc;
    double in;
    double out;
};

void fill(TestWorkstation& ws) {
    // The movements before today add to 2000 and those before March 2026 to 1700; the April row
    // lies after every tested period, yet its 999 still carries into the balance of any row posted
    // after it.
    const QList<Movement> movements{
        {{2025, 3, 10}, 1, 1000, 0}, // a March of an earlier year
        {{2026, 2, 27}, 0, 500, 0},  {{2026, 2, 28}, 1, 200, 0}, {{2026, 3, 1}, 1, 300, 0},
        {{2026, 3, 1}, 2, 0, 50},    {{2026, 3, 5}, 4, 120, 0},  {{2026, 3, 5}, 3, 0, 80},
        {{2026, 3, 5}, 5, 40, 0},    {{2026, 3, 5}, 6, 0, 30},   {Today, 1, 100, 0},
        {Today, 0, -20, 0},          {{2026, 4, 2}, 1, 999, 0},
    };
    const CashBook book(ws.db());
    // Each row gets the detail "kind N" from its kind, so the reports can be checked by kind, with
    // 0 as the second argument throughout.
    for (const Movement& m : movements)
        book.postCash(m.loc, 0, QString("kind %1").arg(m.loc), m.in, m.out, m.date);
}

void openShop(TestWorkstation& ws, bool filled = true) {
    ws.createShop();
    // The clock is set before filling, at 10:00 on Today.
    ws.clock().set(QDateTime(Today, {10, 0}));
    // An unfilled shop covers the case with no cash rows at all.
    if (filled)
        fill(ws);
}

long long cashRows(TestWorkstation& ws) {
    // Counts every cash row, to see whether a correction wrote one.
    return ws.db().value("select count(*) from CashinHand").toLongLong();
}

} // namespace

class CashTransactionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void summaryOfAPeriod_data() {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<ReportPeriod>("period");
        // opening, adjustment, sale, sale return, received, purchase return, payments,
        // expenses, closing
        QTest::addColumn<QList<double>>("figures");
        // With no rows every figure, the opening and closing included, is zero.
        QTest::newRow("no rows at all")
            << false << ReportPeriod::today(Today) << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 0};
        // The opening 2000 is every movement before today, 1000 + 500 + 200 + 300 − 50 + 120 − 80
        // + 40 − 30; the closing is 2000 − 20 + 100 = 2080, and the April row stays out.
        QTest::newRow("today") << true << ReportPeriod::today(Today)
                               << QList<double>{2000, -20, 100, 0, 0, 0, 0, 0, 2080};
        // The March 2025 row counts only in the opening, 1000 + 500 + 200 = 1700; the March 2026
        // rows spread by kind and close at 1700 − 20 + 400 − 50 + 120 + 40 − 80 − 30 = 2080.
        QTest::newRow("this month, in its year only")
            << true << ReportPeriod::thisMonth(Today)
            << QList<double>{1700, -20, 400, 50, 120, 40, 80, 30, 2080};
        // 1 March is included: sales 200 + 300 = 500, sale return 50, the kind 0 row of 27
        // February as an adjustment of 500, closing at 1000 + 500 + 500 − 50 = 1950.
        QTest::newRow("a range ends on its last day")
            << true << ReportPeriod::range({2026, 2, 27}, {2026, 3, 1})
            << QList<double>{1000, 500, 500, 50, 0, 0, 0, 0, 1950};
        // The balance carries over days without movements.
        QTest::newRow("a range without rows")
            << true << ReportPeriod::range({2026, 3, 20}, {2026, 3, 25})
            << QList<double>{2080, 0, 0, 0, 0, 0, 0, 0, 2080};
    }
    void summaryOfAPeriod() {
        QFETCH(bool, filled);
        QFETCH(ReportPeriod, period);
        QFETCH(QList<double>, figures);
        TestWorkstation ws;
        openShop(ws, filled);
        // The figures are gathered in the same order as the data columns, so one comparison checks
        // all nine.
        const CashSummary s = CashTransactions(ws.session()).summary(period);
        const QList<double> got{s.opening,    s.adjustment, s.saleIncome,
                                s.saleReturn, s.received,   s.purchaseReturn,
                                s.payments,   s.expenses,   s.closing};
        QCOMPARE(got, figures);
    }

    void theFourReports_data() {
        using R = CashTransactions::Report;
        QTest::addColumn<int>("report");
        QTest::addColumn<ReportPeriod>("period");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        // Income lists the inflows of kinds 1, 4 and 5 in posting order, 300 + 120 + 40 + 100 =
        // 560; the kind 0 inflow of today is not included.
        QTest::newRow("income this month")
            << int(R::Income) << ReportPeriod::thisMonth(Today)
            << "Transaction In This month (March 2026 )"
            << QStringList{"kind 1", "kind 4", "kind 5", "kind 1"} << 560.0 << 0.0;
        // The outflows of kinds 2 and 3 between 1 and 5 March, 50 + 80 = 130; the kind 6 outflow
        // of 5 March is left out.
        QTest::newRow("payments of a range")
            << int(R::Payments) << ReportPeriod::range({2026, 3, 1}, {2026, 3, 5})
            << "Transaction Out From Date : 01-Mar-2026   To Date : 05-Mar-2026"
            << QStringList{"kind 2", "kind 3"} << 0.0 << 130.0;
        // No kind 6 row falls on today, so the report is empty with zero totals.
        QTest::newRow("expenses today")
            << int(R::Expenses) << ReportPeriod::today(Today) << "Expences Today ( 15-Mar-2026 )"
            << QStringList{} << 0.0 << 0.0;
        // Every March 2026 row in posting order; in is 300 + 120 + 40 + 100 − 20 = 540 and out is
        // 50 + 80 + 30 = 160.
        QTest::newRow("all this month") << int(R::All) << ReportPeriod::thisMonth(Today)
                                        << "All Transactions This month (March 2026 )"
                                        << QStringList{"kind 1", "kind 2", "kind 4", "kind 3",
                                                       "kind 5", "kind 6", "kind 1", "kind 0"}
                                        << 540.0 << 160.0;
    }
    void theFourReports() {
        QFETCH(int, report);
        QFETCH(ReportPeriod, period);
        QFETCH(QString, title);
        QFETCH(QStringList, details);
        QFETCH(double, in);
        QFETCH(double, out);
        TestWorkstation ws;
        openShop(ws);
        const ReportDescription description =
            CashTransactions::report(static_cast<CashTransactions::Report>(report), period);
        // Reads with the description's own default parameters; column 0 is the date, column 1 the
        // details, and columns 2 and 3 hold the in and out amounts.
        const ReportResult rows = description.read(ws.db(), description.defaults);
        QStringList shown;
        for (long long row = 0; row < rows.rowCount(); ++row)
            shown << rows.text(row, 1);
        QCOMPARE(shown, details);
        QCOMPARE(rows.totals[2], in);
        QCOMPARE(rows.totals[3], out);

        // The document is built from the rows just read and the workstation clock, and is checked
        // label by label against those rows.
        const ReportDocument document =
            description.document(ws.db(), description.defaults, rows, ws.clock());
        QCOMPARE(document.name, QString("CashTran"));
        QCOMPARE(document.text("LbTitle"), title);
        // The company line shown is settings text 1.
        QCOMPARE(document.text("LbComp"), SettingsStore(ws.db()).text(1));
        QCOMPARE((QStringList{document.text("Head1"), document.text("Head2"),
                              document.text("Head3"), document.text("Head4")}),
                 (QStringList{"Date", "Details", "Amount In", "Amount Out"}));
        QCOMPARE(document.text("Total3"), rows.totalText(2));
        QCOMPARE(document.text("Total4"), rows.totalText(3));
        QCOMPARE(document.text("LbTotal"), QString("Total :"));
        // The first row's date is compared only when there are rows to compare.
        if (!details.isEmpty())
            QCOMPARE(document.row(0).first(), rows.text(0, 0));
    }

    void theMovementsOfThePeriod() {
        TestWorkstation ws;
        openShop(ws);
        const ReportDescription description =
            CashTransactions::movements(ReportPeriod::today(Today));
        const ReportResult rows = description.read(ws.db(), description.defaults);
        // Today has two rows, the sale of 100 and the −20 adjustment, and the last carried balance
        // is 2000 + 100 − 20 = 2080.
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE((QStringList{rows.text(1, 0), rows.text(1, 1), rows.text(1, 2), rows.text(1, 3),
                              rows.text(1, 4)}),
                 (QStringList{"15-Mar-2026", "kind 0", "-20.00", "0.00", "2080.00"}));

        // A row posted later for an earlier day shows where it was posted, after the others
        // of its period, and a row of another month posted between them stays out.
        CashBook(ws.db()).postCash(6, 0, "back-dated", 0, 10, {2026, 3, 2});
        // Copies the defaults and changes only the period, so every other parameter stays as
        // before.
        ReportParameters month = description.defaults;
        month.period = ReportPeriod::thisMonth(Today);
        const ReportResult march = description.read(ws.db(), month);
        // Nine rows: the eight March 2026 rows from fill and the back-dated one.
        QCOMPARE(march.rowCount(), 9);
        QCOMPARE(march.text(7, 1), QString("kind 0"));
        QCOMPARE(march.text(8, 1), QString("back-dated"));
        // The back-dated row was posted after the April row, so its balance is 2080 + 999 − 10 =
        // 3069, carrying the April 999 though that row is not shown.
        QCOMPARE(march.text(8, 4), QString("3069.00"));
    }

    void aCorrectionOfTodaysOpening_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("said");
        QTest::newRow("raises") << "500" << true << false;
        QTest::newRow("lowers") << "-250.50" << true << false;
        // A zero correction writes no row and says nothing; only text that is not a number brings
        // a message.
        QTest::newRow("zero does nothing") << "0" << false << false;
        QTest::newRow("paise are written") << "-0.3" << true << false;
        QTest::newRow("not a number") << "12/5" << false << true;
        QTest::newRow("letters") << "abc" << false << true;
    }
    void aCorrectionOfTodaysOpening() {
        QFETCH(QString, typed);
        QFETCH(bool, written);
        QFETCH(bool, said);
        TestWorkstation ws;
        openShop(ws);
        const CashTransactions cash(ws.session());
        const long long before = cashRows(ws);
        // The return value tells whether a row was written.
        QCOMPARE(cash.saveCorrection(typed), written);
        QCOMPARE(cashRows(ws), before + (written ? 1 : 0));
        QCOMPARE(ws.prompter().count(), said ? 1 : 0);
        if (said)
            QVERIFY(ws.prompter().last().text.contains("opening balance correction"));
        if (!written)
            return;
        // The written row holds the typed text as a number.
        const double value = typed.toDouble();
        // The newest row by SNO is the correction just written.
        const auto row = ws.db().firstRow("select Loc, Inv_Card, Detail, dat, INC, Out from "
                                          "CashinHand order by SNO desc limit 1");
        // A correction is a kind 0 row dated today, with the value as income even when negative
        // and nothing out.
        QCOMPARE(*row, (QVariantList{0, 0, "Correction of Op Bal", "2026-03-15", value, 0.0}));
        const CashSummary today = cash.summary(ReportPeriod::today(Today));
        // The correction joins today's −20 adjustment.
        QCOMPARE(today.adjustment, -20 + value);
        // 3079 is 2080 plus the 999 of the April row posted before the correction, so the closing
        // follows the balance carried in posting order.
        QCOMPARE(today.closing, 3079 + value);
    }

    void aCorrectionIsRefusedOnClosedDataAndWhenTheFileRefuses() {
        TestWorkstation ws;
        openShop(ws);
        const CashTransactions cash(ws.session());
        const long long before = cashRows(ws);
        // Old data mode refuses the correction; it is switched back so the next refusal is tested
        // on its own.
        ws.session().setOldDataMode(true);
        QVERIFY(!cash.saveCorrection("500"));
        QCOMPARE(ws.prompter().last().text, QString("Not valid for closed data"));
        ws.session().setOldDataMode(false);

        // Inserts into CashinHand now fail with this error, so the correction must report false,
        // write nothing and say where the data lives.
        refuseWrites(ws.db(), "no_cash", "insert", "CashinHand", "disk is full");
        QVERIFY(!cash.saveCorrection("500"));
        QCOMPARE(cashRows(ws), before);
        QVERIFY(ws.prompter().last().text.contains("not saved"));
        QVERIFY(ws.prompter().last().text.contains(ws.session().dataLocation().describe()));
    }
};

QTEST_GUILESS_MAIN(CashTransactionsTest)
#include "tst_cashtransactions.moc"
