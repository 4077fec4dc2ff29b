/*
 * Checks the monthly year-report figures against a fixed set of sales, returns, expenses, assets
 * and liabilities, with the workstation clock set inside May 2024. updateYearReportMonth is
 * expected to write or refresh one YearRep row for the clock's year and month, and to return that
 * month's profit after returns. monthNetSale is expected to return the month's sales net of
 * returned quantities and of return invoices. Old-data mode turns both off.
 */
#include "TestWorkstation.h"

#include "books/YearReport.h"

#include <QTest>

namespace {

// Two invoices of May 2024 (one of them a return invoice), one of April, one of May 2023.
void fillSales(const Database& db) {
    // Invoice 2 carries a time of day and must still count as May, while invoices 3 and 4 fall in
    // April and in May of another year, so none of their 100s may reach the May figures.
    db.run("insert into invpar (invno, dat) values (1, '2024-05-02'), (2, '2024-05-20 18:30:00'),"
           "(-1, '2024-05-21'), (3, '2024-04-30'), (4, '2023-05-15')");
    db.run("insert into invoice (invno, Nbr, Qty, Ret, TradePrice, Disc, stax, Net, totsal, "
           "totprof) values "
           "(1, 1, 10, 2, 50, 10, 1, 460, 460, 60)," // unit 46: sale 460, returns 2 x 46
           "(2, 1, 4, 0, 25, 0, 0, 100, 100, 20),"   // unit 25: sale 100
           "(-1, 1, 0, 3, 20, 0, 0, 60, 60, 9),"     // return invoice: Qty 0 < Ret, Net 60
           "(3, 1, 100, 0, 1, 0, 0, 100, 100, 50),"
           "(4, 1, 100, 0, 1, 0, 0, 100, 100, 50)");
    // Only the May 2024 expense of 70 belongs to the month; the April 5 must stay out of Exp.
    db.run("insert into exp (SNo, dat, Amount) values (1, '2024-05-03', 70), (2, '2024-04-03', 5)");
    db.run("insert into Assets (Code, Amount) values ('A', 1000), ('B', 500)");
    db.run("insert into Liab (Code, Amount) values ('P1', 300)");
    db.run("insert into return (invno, dat, Amount, Prof, sepd) values "
           "(1, '2024-05-10', 90, 12, 2), (4, '2023-05-16', 40, 4, 0)");
}

} // namespace

class YearReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first call inserts the row; the second, after a manual edit and one more invoice line,
    // must update that same row in place.
    void monthRowIsAddedThenRefreshed() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime(QDate(2024, 5, 25), QTime(9, 0)));
        const Database db = ws.db();
        fillSales(db);
        const YearReport report(ws.session());

        // Sale 460 + 100 less this May's return 90, already net of its discount of 2;
        // profit 80 less 12.
        QCOMPARE(report.updateYearReportMonth(), std::optional<double>(68));
        QSqlQuery row = db.run("select Yr, mont, Sale, Profit, csale, cprofit, Assets, Liab, Exp "
                               "from YearRep");
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toInt(), 2024);
        QCOMPARE(row.value(1).toInt(), 5);
        QCOMPARE(row.value(2).toDouble(), 470.0);
        QCOMPARE(row.value(3).toDouble(), 68.0);
        QCOMPARE(row.value(4).toDouble(), 0.0);
        QCOMPARE(row.value(6).toDouble(), 1500.0);
        QCOMPARE(row.value(7).toDouble(), 0.0); // a new row starts with no liabilities
        QCOMPARE(row.value(8).toDouble(), 70.0);
        QVERIFY(!row.next());

        // csale is set by hand so that the refresh can be seen to leave it alone while it rewrites
        // Sale and Liab.
        db.run("update YearRep set csale=11");
        db.run("insert into invoice (invno, Nbr, totsal, totprof) values (2, 2, 40, 4)");
        // The new line of invoice 2 adds totsal 40 and totprof 4: Sale 470 + 40 = 510, profit 68 +
        // 4 = 72.
        QCOMPARE(report.updateYearReportMonth(), std::optional<double>(72));
        QCOMPARE(db.value("select count(*) from YearRep").toInt(), 1);
        QCOMPARE(db.value("select Sale from YearRep").toDouble(), 510.0);
        QCOMPARE(db.value("select Liab from YearRep").toDouble(), 300.0);
        QCOMPARE(db.value("select csale from YearRep").toDouble(), 11.0);
    }

    void monthWithTwoRowsStaysUnchanged() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime(QDate(2024, 5, 25), QTime(9, 0)));
        const Database db = ws.db();
        fillSales(db);
        // With two rows already there for May 2024, neither is touched (their Sale sum stays 1 +
        // 2), yet the month's profit is still computed and returned.
        db.run("insert into YearRep (Yr, mont, Sale) values (2024, 5, 1), (2024, 5, 2)");
        QCOMPARE(YearReport(ws.session()).updateYearReportMonth(), std::optional<double>(68));
        QCOMPARE(db.value("select sum(Sale) from YearRep").toDouble(), 3.0);
        QCOMPARE(db.value("select count(*) from YearRep").toInt(), 2);
    }

    void monthNetSale() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime(QDate(2024, 5, 25), QTime(9, 0)));
        fillSales(ws.db());
        // Sales 10 x 46 + 4 x 25 = 560; returns 2 x 46 + 60 (return invoice's Net) = 152.
        QCOMPARE(YearReport(ws.session()).monthNetSale(), 408.0);
    }

    void oldDataModeDoesNothing() {
        TestWorkstation ws;
        ws.createShop();
        fillSales(ws.db());
        ws.session().setOldDataMode(true);
        const YearReport report(ws.session());
        // The clock is not set here; in old-data mode nothing is computed, nullopt and 0 come
        // back, and no row is written.
        QCOMPARE(report.updateYearReportMonth(), std::nullopt);
        QCOMPARE(report.monthNetSale(), 0.0);
        QCOMPARE(ws.db().value("select count(*) from YearRep").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(YearReportTest)
#include "tst_yearreport.moc"
