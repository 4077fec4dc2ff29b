// The daily sale summary: the figures line by line, and each duration's grids and figures
// read from a few days of invoices and returns.
#include "RandomShopDays.h"
#include "SaleDayShop.h"

#include "base/Rounding.h"
#include "base/Session.h"
#include "data/GridFill.h"
#include "reports/DailySaleSummary.h"
#include "reports/SaleLine.h"

#include <QTest>

// Both types are registered as metatypes so QTest data columns can hold them.
Q_DECLARE_METATYPE(SaleLine)
Q_DECLARE_METATYPE(ReportPeriod)

using namespace SaleDayShop;

namespace {

using Rows = QList<QStringList>;

// The four figures go through DailySaleSummary's own text functions, so the tests compare printed
// texts, not raw doubles.
QStringList figureTexts(const SaleFigures& figures) {
    return {DailySaleSummary::grossSaleText(figures), DailySaleSummary::grossProfitText(figures),
            DailySaleSummary::returnSaleText(figures), DailySaleSummary::returnProfitText(figures)};
}

QStringList figureTexts(double sale, double profit, double returnSale, double returnProfit) {
    SaleFigures figures;
    figures.sale = sale;
    figures.grossProfit = profit;
    figures.returnSale = returnSale;
    figures.returnProfit = returnProfit;
    return figureTexts(figures);
}

// The grids as they were read before: one statement each, formatted by the engine.
GridContent earlierGrid(const Database& db, const QString& select, const QString& where,
                        const QString& groups, const ReportPeriod& period) {
    // The period runs from fromText inclusive to endText exclusive. Rows are ordered by invoice
    // number.
    GridContent grid = GridFill::content(db,
                                         select + " from invoice,invpar where " + where +
                                             " and invpar.dat>=? and invpar.dat<? group by " +
                                             groups + " order by invpar.invno",
                                         {period.fromText(), period.endText()});
    // Drops the first heading and the first cell of each row, so these grids line up column for
    // column with the view's grids compared against them.
    grid.headings.removeFirst();
    for (QStringList& row : grid.rows)
        row.removeFirst();
    return grid;
}

QList<GridContent> earlierGrids(const Database& db, const ReportPeriod& period) {
    // gross is the per-unit profit: the trade price after discount, less per, with a null Disc
    // counted as 0. back is a returned line's value: the discounted price plus sTAX, times RET.
    const QString gross = "((1 - ifnull(Disc,0) / 100) * (TradePrice) - per)";
    const QString back = "((1 - ifnull(Disc,0) / 100) * (TradePrice) +ifnull(sTAX,0)) * (RET)";
    // The Today grids carry no date column. Every other period adds a formatted date first and
    // groups by name before invoice number.
    if (period.kind == ReportPeriod::Kind::Today)
        return {earlierGrid(db,
                            "select invpar.Name ,invpar.InvNo as [Invoice No],format(sum(" + gross +
                                " * (Qty)-per*ifnull(bonus,0)),'0.00') as [Gross Prof], "
                                "format(sum(invoice.profit),'0.00') as [Net Profit], "
                                "format(sum(invoice.net),'0.00') as [Invoice Total]",
                            "invpar.invno>0 and invpar.invno=invoice.invno",
                            "invpar.invno,invpar.name, invpar.dat", period),
                earlierGrid(db,
                            "select invpar.Name ,invpar.InvNo as [Invoice No],format(sum(" + gross +
                                " * (RET)-per*ifnull(bonret,0)),'0.00') as [Return Profit], "
                                "format(sum(" +
                                back + "),'0.00') as [Total Return]",
                            "invpar.invno=invoice.invno and INVOICE.RET>0",
                            "invpar.invno,invpar.name, invpar.dat", period)};
    return {earlierGrid(db,
                        "select format(INVPAR.dat,'dd-mmmm-yyyy') as [Date:],invpar.Name as "
                        "[Name],invpar.InvNo as [Inv No], format(sum(" +
                            gross +
                            " * (Qty)-per*ifnull(bonus,0)),'0.00') as [Gross Prof],"
                            "format(sum(invoice.Profit),'0.00') as [Profit],"
                            "format(sum(invoice.net),'0.00') as [Total]",
                        "invpar.invno>0 and invpar.invno=invoice.invno",
                        "invpar.Name,invpar.invno, invpar.dat", period),
            earlierGrid(db,
                        "select format(INVPAR.dat,'dd-mmmm-yyyy') as [Date:],invpar.Name as "
                        "[Name],invpar.InvNo as [Inv No], format(sum(" +
                            gross +
                            " * (ret)-per*ifnull(bonret,0)),'0.00') as [Return Prof],"
                            "format(sum(" +
                            back + "),'0.00') as [Total]",
                        "invoice.ret>0 and invpar.invno=invoice.invno",
                        "invpar.dat,invpar.Name,invpar.invno", period)};
}

} // namespace

class DailySaleSummaryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countsEachLine_data() {
        QTest::addColumn<SaleLine>("line");
        QTest::addColumn<QList<double>>("figures"); // sale, gross profit, return, its profit

        auto line = [](long long invoice, double qty, double ret, double tradePrice, double disc,
                       double tax, double cost, double net, double profit, double bonus = 0,
                       double bonusReturned = 0) {
            SaleLine made;
            made.invoice = invoice;
            made.quantity = qty;
            made.returned = ret;
            made.tradePrice = tradePrice;
            made.discountPercent = disc;
            made.tax = tax;
            made.cost = cost;
            made.net = net;
            made.profit = profit;
            made.bonus = bonus;
            made.bonusReturned = bonusReturned;
            return made;
        };
        // Trace: 50 less 10% is 45, so the sale is 10 x (45 + tax 1) = 460 and the return is 2 x
        // 46 = 92. With a cost of 40, the gross profit is 5 x 10 = 50 and the return profit is 5 x
        // 2 = 10.
        QTest::newRow("sold 10, 2 back")
            << line(5, 10, 2, 50, 10, 1, 40, 368, 40) << QList<double>{460, 50, 92, 10};
        // A negative invoice number marks a return invoice. Its net 150 and profit 20 count as the
        // return, and nothing counts as a sale.
        QTest::newRow("return invoice: its own net and profit")
            << line(-3, 0, 3, 50, 0, 0, 0, 150, 20) << QList<double>{0, 0, 150, 20};
        QTest::newRow("more back than sold adds no return")
            << line(5, 1, 3, 10, 0, 0, 5, 10, 5) << QList<double>{10, 5, 0, 0};
        // Each bonus unit is charged at its cost: 2 x (100 - 80) - 1 x 80 = -40.
        QTest::newRow("bonus units cost their price")
            << line(5, 2, 0, 100, 0, 0, 80, 200, -40, 1) << QList<double>{200, -40, 0, 0};
        // Gross profit is 4 x 20 - 2 x 80 = -80. Return profit is 2 x 20 - 1 x 80 = -40, and the
        // return value is 2 x 100 = 200.
        QTest::newRow("bonus units back")
            << line(5, 4, 2, 100, 0, 0, 80, 400, 80, 2, 1) << QList<double>{400, -80, 200, -40};
        // In single precision the sale would print 1234567.88.
        QTest::newRow("large amounts keep their cents")
            << line(5, 1, 0, 1234567.89, 0, 0, 1234000, 0, 0)
            << QList<double>{1234567.89, 567.89, 0, 0};
    }
    void countsEachLine() {
        QFETCH(SaleLine, line);
        QFETCH(QList<double>, figures);
        SaleFigures summed;
        // One line is added to empty figures, so each expectation is that single line's
        // contribution.
        summed.add(line);
        QCOMPARE(figureTexts(summed), figureTexts(figures[0], figures[1], figures[2], figures[3]));
    }

    void readsEachDuration_data() {
        QTest::addColumn<ReportPeriod>("period");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("saleHeadings");
        QTest::addColumn<Rows>("sales");
        QTest::addColumn<QStringList>("returnHeadings");
        QTest::addColumn<Rows>("returns");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<Rows>("summary");

        const QStringList periodSales{"Date:", "Name", "Inv No", "Gross Prof", "Profit", "Total"};
        const QStringList periodReturns{"Date:", "Name", "Inv No", "Return Prof", "Total"};
        // The summary's Net row is Gross less Return: 670 - 242 = 428.00 sales and 15 - 30 =
        // -15.00 profit.
        QTest::newRow("today") << ReportPeriod::today(Today) << "Today Sale Report"
                               << QStringList{"Name", "Invoice No", "Gross Prof", "Net Profit",
                                              "Invoice Total"}
                               << Rows{{"AKRAM TRADERS", "1", "10.00", "0.00", "568.00"},
                                       {"SALEEM", "2", "5.00", "5.00", "10.00"}}
                               << QStringList{"Name", "Invoice No", "Return Profit", "Total Return"}
                               << Rows{{"AKRAM TRADERS", "-1", "150.00", "150.00"},
                                       {"AKRAM TRADERS", "1", "10.00", "92.00"},
                                       {"SALEEM", "2", "15.00", "30.00"}}
                               << figureTexts(670, 15, 242, 30)
                               << Rows{{"Gross", "670.00", "15.00"},
                                       {"Return", "242.00", "30.00"},
                                       {"Net", "428.00", "-15.00"}};
        // The return grid also lists sale invoices that had lines come back, not only negative
        // invoice numbers, ordered by invoice number. Net is 1415.50 - 713 = 702.50 and 140.50 -
        // 125 = 15.50.
        QTest::newRow("this month, all of it")
            << ReportPeriod::thisMonth(Today) << "This Sale Report" << periodSales
            << Rows{{"15-March-2026", "AKRAM TRADERS", "1", "10.00", "0.00", "568.00"},
                    {"15-March-2026", "SALEEM", "2", "5.00", "5.00", "10.00"},
                    {"10-March-2026", "AKRAM TRADERS", "20", "114.00", "60.00", "448.00"},
                    {"10-March-2026", "AKRAM TRADERS", "21", "6.50", "6.50", "26.50"},
                    {"10-March-2026", "BILAL", "22", "5.00", "5.00", "10.00"}}
            << periodReturns
            << Rows{{"11-March-2026", "BILAL", "-3", "10.00", "10.00"},
                    {"10-March-2026", "AKRAM TRADERS", "-2", "200.00", "200.00"},
                    {"15-March-2026", "AKRAM TRADERS", "-1", "150.00", "150.00"},
                    {"15-March-2026", "AKRAM TRADERS", "1", "10.00", "92.00"},
                    {"15-March-2026", "SALEEM", "2", "15.00", "30.00"},
                    {"10-March-2026", "AKRAM TRADERS", "20", "50.00", "261.00"}}
            << figureTexts(1415.5, 140.5, 713, 125)
            << Rows{{"Gross", "1415.50", "140.50"},
                    {"Return", "713.00", "125.00"},
                    {"Net", "702.50", "15.50"}};
        // Only the 27 February invoice falls in the range. With no returns, the return grid is
        // empty and its summary row shows zeros.
        QTest::newRow("dates across a month's end")
            << ReportPeriod::range(QDate(2026, 2, 27), QDate(2026, 3, 2)) << "Date wise Sale Report"
            << periodSales
            << Rows{{"27-February-2026", "BILAL", "4", "100.00", "100.00", "1000.00"}}
            << periodReturns << Rows{} << figureTexts(1000, 100, 0, 0)
            << Rows{{"Gross", "1000.00", "100.00"},
                    {"Return", "0.00", "0.00"},
                    {"Net", "1000.00", "100.00"}};
    }
    void readsEachDuration() {
        QFETCH(ReportPeriod, period);
        QFETCH(QString, title);
        QFETCH(QStringList, saleHeadings);
        QFETCH(Rows, sales);
        QFETCH(QStringList, returnHeadings);
        QFETCH(Rows, returns);
        QFETCH(QStringList, figures);
        QFETCH(Rows, summary);
        TestWorkstation ws;
        openShop(ws);
        // tickIdle raises the idle count so the check after read shows that reading reset it to 0.
        ws.session().tickIdle();

        const DailySaleView view = DailySaleSummary(ws.session()).read(period);
        QCOMPARE(ws.session().idleCount(), 0);
        QCOMPARE(view.title, title);
        QCOMPARE(view.sales.headings, saleHeadings);
        QCOMPARE(view.sales.rows, sales);
        QCOMPARE(view.returns.headings, returnHeadings);
        QCOMPARE(view.returns.rows, returns);
        // Each grid gets one width per heading.
        QCOMPARE(view.saleWidths.size(), saleHeadings.size());
        QCOMPARE(view.returnWidths.size(), returnHeadings.size());
        QCOMPARE(figureTexts(view.figures), figures);
        QCOMPARE(DailySaleSummary::summaryRows(view.figures), summary);
    }

    // The invoice save leaves `Bonus` and `BonRet` empty, and older lines may lack `stax`,
    // `Disc` or `sepd`: an empty column counts 0, so the grids' profits are the figures'.
    void anEmptyColumnCountsZero_data() {
        QTest::addColumn<QString>("column");
        for (const char* column : {"Bonus", "BonRet", "stax", "Disc", "sepd"})
            QTest::newRow(column) << QString(column);
    }
    void anEmptyColumnCountsZero() {
        QFETCH(QString, column);
        TestWorkstation ws;
        ws.createShop();
        // 10 sold at 50 less 10 %, 2 of them back, bought at 40: 50 gross profit, 10 back.
        addInvoice(ws.db(), 1, Today, 0, "COUNTER SALE",
                   {{"PANADOL", 10, 2, 50, 10, 1, 40, 368, 40}});
        // Clears the chosen column on every invoice line.
        ws.db().run(QString("update invoice set %1=NULL").arg(column));
        const DailySaleView view = DailySaleSummary(ws.session()).read(ReportPeriod::today(Today));
        QCOMPARE(view.sales.rows.size(), 1);
        QCOMPARE(view.returns.rows.size(), 1);
        QCOMPARE(view.sales.rows[0][2], Rounding::formatted(view.figures.grossProfit, 2));
        QCOMPARE(view.returns.rows[0][2], Rounding::formatted(view.figures.returnProfit, 2));
        QCOMPARE(view.returns.rows[0][3], Rounding::formatted(view.figures.returnSale, 2));
        const bool noDiscount = column == "Disc";
        const bool noTax = column == "stax";
        // Without Disc, the line sells at a full 50, so the profit is 10 x 10 = 100 and the return
        // is 2 x 51 = 102. Without stax, the return is 2 x 45 = 90.
        QCOMPARE(view.sales.rows[0][2], QString(noDiscount ? "100.00" : "50.00"));
        QCOMPARE(view.returns.rows[0][3], QString(noDiscount ? "102.00"
                                                  : noTax    ? "90.00"
                                                             : "92.00"));
    }

    void dateLineSpellsTheMonth() {
        QCOMPARE(DailySaleSummary::dateLine(Today), QString("March 15, 2026"));
    }
    // On days of a shop's business made by its own postings (sales, returns, amendments),
    // the one grouped read shows the grids the separate statements showed and the figures
    // that counting line by line gives.
    void theGroupedReadShowsWhatTheLinesGave() {
        TestWorkstation ws;
        // The shop starts from RandomShopDays' sample data before the random days are posted.
        ws.createShop("sample", [](TestWorkstation& shop) {
            RandomShopDays::fill(shop.session(), RandomShopDays::Start::Sample);
        });
        // A fixed seed of 7 and four days make the posted business the same on every run.
        RandomShopDays::Options options;
        options.seed = 7;
        options.days = 4;
        options.closingDay = 0;
        const RandomShopDays::Outcome outcome = RandomShopDays(ws.session(), options).run();
        // When the run fails, its failure text becomes the assertion's message.
        QVERIFY2(outcome.kept, qPrintable(outcome.failure));
        const QDate today = ws.clock().today();
        const Database db = ws.db();
        // At least one line came back, so the return grids are compared with real rows.
        QVERIFY(db.value("select count(*) from invoice where Ret>0").toInt() > 0);
        for (const ReportPeriod& period :
             {ReportPeriod::today(today), ReportPeriod::thisMonth(today),
              ReportPeriod::range(today.addYears(-3), today)}) {
            const DailySaleView view = DailySaleSummary::readFrom(db, period);
            const QList<GridContent> earlier = earlierGrids(db, period);
            QCOMPARE(view.sales.headings, earlier[0].headings);
            QCOMPARE(view.sales.rows, earlier[0].rows);
            QCOMPARE(view.returns.headings, earlier[1].headings);
            QCOMPARE(view.returns.rows, earlier[1].rows);
            const SaleFigures lines = DailySaleSummary::figures(db, period);
            QCOMPARE(figureTexts(view.figures), figureTexts(lines));
            // Beyond matching texts, the grouped and the line-by-line figures must agree as
            // numbers within 1e-6.
            for (const auto& [grouped, counted] : {std::pair{view.figures.sale, lines.sale},
                                                   {view.figures.grossProfit, lines.grossProfit},
                                                   {view.figures.returnSale, lines.returnSale},
                                                   {view.figures.returnProfit, lines.returnProfit}})
                QVERIFY(qAbs(grouped - counted) < 1e-6);
        }
        // If the random run posted anything, the three-year range must show sale rows.
        QVERIFY(!outcome.posted ||
                !DailySaleSummary::readFrom(db, ReportPeriod::range(today.addYears(-3), today))
                     .sales.rows.isEmpty());
        // After all the random postings, the books' checks report nothing.
        QCOMPARE(RandomShopDays::booksFindings(db), QStringList());
    }
};

QTEST_MAIN(DailySaleSummaryTest)
#include "tst_dailysalesummary.moc"
