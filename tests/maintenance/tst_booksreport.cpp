// "Check the Books" in the "&Data" menu: the report window inside the main window at 1366x768
// lists nothing while the books agree, and a figure out of step with both figures, the
// difference and where to look; refreshed, printed and exported like any report.
#include "ShopScreen.h"
#include "ShownRows.h"
#include "TestWorkstation.h"
#include "maintenance/BooksCheckReport.h"
#include "printing/ReportCsv.h"
#include "widgets/ReportGrid.h"
#include "widgets/ReportWindow.h"

#include <QMdiSubWindow>

class BooksReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensFromTheDataMenuAndNamesWhatDisagrees() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        // A customer owing 250.50 through one ledger entry: the books agree.
        db.run("insert into customer (accno, Name, Balance) values (7, 'AKRAM', 250.5)");
        db.run("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal)"
               " values (7, 1, '2026-12-01', 'Opening', 0, 250.5, 0, 250.5)");
        db.run("insert into Assets (Code, Detail, Amount) values ('7', 'AKRAM (To Rec)', 250.5)");

        const auto main = openShopScreen(ws);
        QAction* action = main->commandAction("Check the Books");
        QVERIFY(action && action->isEnabled());
        action->trigger();
        ReportWindow* report = main->findChild<ReportWindow*>();
        QVERIFY(report);
        QCOMPARE(report->description().name, QString(BooksCheckReport::Name));
        QVERIFY(report->parentWidget()->isMaximized());
        QVERIFY(report->parentWidget()->width() <= 1366);
        QTRY_VERIFY(!report->reading());
        QCOMPARE(report->rows().rowCount(), 0);
        QVERIFY(ws.prompter().calls().isEmpty());

        // Another counter's stray change to the balance: one identity fails at one place.
        db.run("update customer set Balance = 260.5 where accno = 7");
        report->refresh();
        QTRY_VERIFY(!report->reading() && report->rows().rowCount() > 0);
        const ReportResult& rows = report->rows();
        const QStringList lines = shownRows(rows);
        QVERIFY2(lines.contains("Customer balance = its ledger entries | Customer 7 | 260.50 | "
                                "250.50 | 10.00 | Credit and Debt: the customer's ledger"),
                 qPrintable(lines.join('\n')));
        // The grid shows what was read; the spreadsheet the same rows.
        QCOMPARE(report->grid()->model()->rowCount(), int(rows.rowCount()));
        QVERIFY(ReportCsv::text(rows).contains("Customer 7"));
        QVERIFY(ws.prompter().calls().isEmpty());
    }
};

QTEST_MAIN(BooksReportTest)
#include "tst_booksreport.moc"
