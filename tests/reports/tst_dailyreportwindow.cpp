// The daily report window inside the main window at 1366x768, opened from its menu as a shop
// keeper opens it: the year chart drawn on activation, the sale printouts, the companies by
// keys, and the year report by the rules of its menu item.
#include "DailySaleRows.h"
#include "GridFit.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "reports/windows/CompanyPage.h"
#include "reports/windows/DailyReportSalePage.h"
#include "reports/windows/DailyReportWindow.h"
#include "reports/windows/InvoiceRangePage.h"
#include "reports/windows/YearChartPage.h"
#include "widgets/PeriodChooser.h"
#include "widgets/ReportWindow.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace {

// March 2026: the year report of 2025 and 2026, expenses of February 2026, two companies
// with items and a day of invoices.
void openShop(TestWorkstation& ws) {
    // The clock is set to 11:00 on 15 March 2026, so "this month" for the window is March 2026.
    ws.createShop();
    ws.clock().set(QDateTime(QDate(2026, 3, 15), QTime(11, 0)));
    const Database db = ws.db();
    // One June 2025 row with profit 700, and one January 2026 row with profit 400 and cprofit 100.
    // The chart test expects January's bar at 500, the two profits together.
    db.run("insert into YearRep (Yr, mont, Sale, Profit, csale, cprofit, Assets, Liab, Exp) values"
           " (2025, 6, 5000, 700, 0, 0, 0, 0, 0), (2026, 1, 3000, 400, 0, 100, 0, 0, 0)");
    // One expense of 120 in February 2026. It shows as 120 in the expense set and as -120 in the
    // third set, month index 1.
    db.run("insert into exp (SNo, dat, Amount) values (1, '2026-02-03', 120)");
    dailysale::addCompany(db, 1, "ABBOTT");
    dailysale::addCompany(db, 2, "GETZ PHARMA");
    // Company 1 has two items and company 2 has one. The company page's item grid is expected to
    // show 2 rows, then 1 after company 2 is chosen.
    db.run("insert into stock (Itemcode, itemname, cmp) values ('10', 'ARINAC FORTE TABLETS', 1),"
           " ('11', 'BRUFEN SYRUP 120 ML', 1), ('20', 'RISEK 40 MG CAPSULES', 2)");
    // The day's only invoice, 10 at 100 for 1000, is what the daily printout totals.
    dailysale::addInvoice(db, 1, "2026-03-15", 1,
                          {{"10", "ARINAC FORTE TABLETS", 1, 10, 100, 1000}});
}

DailyReportWindow* openWindow(MainWindow& main) {
    // The window is opened through the main window's menu action, as a user would open it, and
    // then found among main's children.
    main.commandAction("Daily Sale &Report")->trigger();
    return main.findChild<DailyReportWindow*>();
}

// Collects the twelve monthly values of bar set `set` from the chart's first series, index 0 for
// January.
QList<double> seriesValues(QChart* chart, int set) {
    auto* series = qobject_cast<QBarSeries*>(chart->series().constFirst());
    QList<double> values;
    for (int month = 0; month < 12; ++month)
        values << series->barSets()[set]->at(month);
    return values;
}

// Matches the caption exactly, including its & mnemonic. Returns nullptr when no radio button has
// it.
QRadioButton* radio(QWidget* parent, const QString& caption) {
    for (QRadioButton* each : parent->findChildren<QRadioButton*>())
        if (each->text() == caption)
            return each;
    return nullptr;
}

// Only a visible report window counts, so one that has been closed but not yet deleted is skipped.
ReportWindow* openReport(MainWindow& main, const QString& name) {
    for (ReportWindow* report : main.findChildren<ReportWindow*>())
        if (report->description().name == name && report->isVisible())
            return report;
    return nullptr;
}

} // namespace

class DailyReportWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode points QStandardPaths' writable locations at test directories, for every test in
    // this class.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void registeredAsTheDailyReportAndTheYearReport() {
        const WindowRegistry registry = WindowCatalog::all();
        const WindowRegistry::Entry* entry = registry.find(WindowId::DailyReport);
        QVERIFY(entry);
        // The daily report is registered under flag 5, opens maximized, can be locked and opens
        // other windows. The Year Report opens maximized but cannot be locked.
        QCOMPARE(entry->flag, 5);
        QVERIFY(entry->maximized);
        QVERIFY(entry->lockable);
        QVERIFY(entry->opensOthers);
        const WindowRegistry::Entry* yearReport = registry.find(WindowId::YearReport);
        QVERIFY(yearReport);
        QVERIFY(yearReport->maximized);
        QVERIFY(!yearReport->lockable);
    }

    void opensWithThisYearsChart() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        DailyReportWindow* window = openWindow(*main);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Daily Report"));
        QVERIFY(window->parentWidget()->isMaximized());
        // The session records the open window under its flag. After Exit the flag is expected to
        // be cleared.
        QVERIFY(ws.session().windowOpen(DailyReportWindow::WindowFlag));
        const QStringList captions{"&Profit Details", "&Daily Sa&le", "Comp&any", "Rep&ort"};
        QCOMPARE(window->tabs()->count(), captions.size());
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(window->tabs()->tabText(i), captions[i]);

        // Opening added this month's row; the list ends on the last year.
        QCOMPARE(ws.db().value("select count(*) from YearRep where Yr=2026 and mont=3").toInt(), 1);
        // Opening added the March 2026 row, so the year list holds 2025 and 2026 and ends on 2026.
        YearChartPage* page = window->profitPage();
        QCOMPARE(page->yearList()->count(), 2);
        QCOMPARE(page->yearList()->currentText(), QString("2026"));

        // QTRY waits, because the chart is drawn on the window's activation, not while it is being
        // constructed.
        QTRY_COMPARE(page->shownYear(), 2026);
        QCOMPARE(shown(*window, "shownYear"), QString("2026"));
        const QList<double> none(12, 0.0);
        QList<double> profit = none;
        // January is 400 Profit + 100 cprofit = 500. March's profit is read back from the row the
        // window added, whatever value the window computed for it.
        profit[0] = 500;
        profit[2] = ws.db().value("select Profit from YearRep where Yr=2026 and mont=3").toDouble();
        QList<double> expenses = none;
        expenses[1] = 120;
        QCOMPARE(seriesValues(page->chart(), 0), profit);
        QCOMPARE(seriesValues(page->chart(), 1), expenses);
        // The third set is expected to show profit less expense: February has no profit and 120 of
        // expense, so -120.
        QCOMPARE(seriesValues(page->chart(), 2)[1], -120.0);
        auto* series = qobject_cast<QBarSeries*>(page->chart()->series().constFirst());
        // Captions are compared exactly as the window spells them.
        QCOMPARE(series->barSets()[1]->label(), QString("Expances"));
        QTableWidget* rows = page->figureRows();
        QCOMPARE(rows->verticalHeaderItem(1)->text(), QString(" Expence"));
        QCOMPARE(rows->horizontalHeaderItem(0)->text(), QString("Jan"));
        QCOMPARE(rows->item(0, 0)->text(), QString("500"));
        QCOMPARE(rows->item(2, 1)->text(), QString("-120"));
        GridFit::verifyCells(rows);

        // The chart as the screen shows it: bars and text over the background.
        window->tabs()->setCurrentIndex(DailyReportWindow::ProfitTab);
        // grab renders the chart view into an image. Sampling every third pixel and finding more
        // than three colours shows that something was drawn over the background.
        const QImage image = page->chartView()->grab().toImage();
        QVERIFY(!image.isNull());
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 3, qPrintable(QString::number(colours.size())));

        // A year chosen is drawn at once; the window's next activation draws it again afresh.
        page->yearList()->setCurrentIndex(0);
        // Choosing 2025 in the list redraws at once, with no activation needed.
        QCOMPARE(page->shownYear(), 2025);
        QCOMPARE(seriesValues(page->chart(), 0)[5], 700.0);
        // The data changes behind the page. Only the next activation is expected to show the 900.
        ws.db().run("update YearRep set Profit=900 where Yr=2025");
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        // Opening the Year Report takes activation away from this window, so setting this window
        // active again counts as a fresh activation.
        main->commandAction("&Year Report")->trigger();
        QTRY_VERIFY(openReport(*main, "YearReport"));
        QVERIFY(main->workspace()->activeSubWindow() != frame);
        main->workspace()->setActiveSubWindow(frame);
        QTRY_COMPARE(seriesValues(page->chart(), 0)[5], 900.0);
        QCOMPARE(page->shownYear(), 2025);

        // Exit closes the window. Flushing deferred deletes lets findChild confirm it is gone and
        // the session flag cleared.
        button(*window, "&Exit")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main->findChild<DailyReportWindow*>());
        QVERIFY(!ws.session().windowOpen(DailyReportWindow::WindowFlag));
    }

    void onOldDataTheFirstDrawingIsStillThisYear() {
        TestWorkstation ws;
        openShop(ws);
        // With no 2026 rows and old data mode on before the window opens, the window adds no month
        // row.
        ws.db().run("delete from YearRep where Yr=2026");
        const auto main = openShopScreen(ws);
        ws.session().setOldDataMode(true);
        DailyReportWindow* window = openWindow(*main);
        QVERIFY(window);
        // Old data is read only: no month row is added, so the list ends on 2025.
        QCOMPARE(ws.db().value("select count(*) from YearRep where Yr=2026").toInt(), 0);
        QCOMPARE(window->profitPage()->yearList()->currentText(), QString("2025"));
        // The first drawing is still the current year, 2026, even though the list shows 2025. The
        // wait that follows confirms no later redraw switches it to 2025.
        QTRY_COMPARE(window->profitPage()->shownYear(), 2026);
        QTest::qWait(100);
        QCOMPARE(window->profitPage()->shownYear(), 2026);
        // February 2026's expense of 120 still appears on that chart.
        QCOMPARE(seriesValues(window->profitPage()->chart(), 1)[1], 120.0);
    }

    void pictureEntrySixOpensItThroughItsLock() {
        TestWorkstation ws;
        openShop(ws);
        // With the daily sale lock set, opening the window asks for a password first.
        SettingsStore(ws.db()).write(SettingsRow::DailySaleLock, 1);
        const auto main = openShopScreen(ws);
        QVERIFY(main->passwordWindow());
        QString checkTitle;
        // The check dialog is modal, so the key click below waits inside its event loop. This
        // timer runs in that loop, records the feature title, types "1" and presses Return. If no
        // modal widget is up, checkTitle stays empty and the comparison after the click fails.
        QTimer::singleShot(100, [&checkTitle] {
            QWidget* check = QApplication::activeModalWidget();
            if (!check)
                return;
            checkTitle = check->findChild<QLabel*>("featureTitle")->text();
            auto* password = check->findChild<QLineEdit*>("passwordBox");
            QTest::keyClicks(password, "1");
            QTest::keyClick(password, Qt::Key_Return);
        });
        // Pressing 6 on the focused widget picks the sixth picture entry, which opens the daily
        // report behind the lock.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_6);
        QCOMPARE(checkTitle, QString("Daily Report"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* window = main->findChild<DailyReportWindow*>();
        QVERIFY(window);
        QVERIFY(window->parentWidget()->isMaximized());
        QVERIFY(ws.session().windowOpen(DailyReportWindow::WindowFlag));
        // Once the window has opened, the main screen's password window is no longer there.
        QVERIFY(!main->passwordWindow());
        QTRY_COMPARE(window->profitPage()->shownYear(), 2026);
    }

    void showsTheYearReportAsItsMenuItemDoes() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        DailyReportWindow* window = openWindow(*main);
        QVERIFY(window);
        // With no Year Report lock, the report opens maximized and the daily window stays open.
        button(*window, "Show Year &Report")->click();
        ReportWindow* report = openReport(*main, "YearReport");
        QVERIFY(report);
        QTRY_VERIFY(!report->reading());
        // Three rows: the two inserted rows plus the March 2026 row the window added when it
        // opened.
        QCOMPARE(report->rows().rowCount(), 3);
        QVERIFY(qobject_cast<QMdiSubWindow*>(report->parentWidget())->isMaximized());
        QVERIFY(main->findChild<DailyReportWindow*>());
        // The report is closed and its deletion flushed before the second open, so openReport
        // below can only find the new one.
        qobject_cast<QMdiSubWindow*>(report->parentWidget())->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // With the Year Report lock on, the password check comes first; passing it closes the
        // lockable windows, this one among them, and shows the report.
        SettingsStore(ws.db()).write(SettingsRow::YearReportLock, 1);
        QString checkTitle;
        // Same modal-dialog approach as before. Here the dialog's window title is recorded, and it
        // should read "Check".
        QTimer::singleShot(100, [&checkTitle] {
            QWidget* check = QApplication::activeModalWidget();
            if (!check)
                return;
            checkTitle = check->windowTitle();
            auto* password = check->findChild<QLineEdit*>("passwordBox");
            QTest::keyClicks(password, "1");
            QTest::keyClick(password, Qt::Key_Return);
        });
        button(*window, "Show Year &Report")->click();
        QCOMPARE(checkTitle, QString("Check"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(openReport(*main, "YearReport"));
        // Passing the check closes the lockable windows. The daily report window is one of them,
        // so it is gone while the Year Report shows.
        QVERIFY(!main->findChild<DailyReportWindow*>());
    }

    void printsTheDayAndThePeriod() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        DailyReportWindow* window = openWindow(*main);
        QVERIFY(window);
        // The spy counts statementsWindowWanted. The first visit to the sale tab emits it once,
        // and coming back from another tab does not emit it again.
        QSignalSpy statements(window, &DailyReportWindow::statementsWindowWanted);
        // Alt+D is the mnemonic of the "&Daily Sa&le" tab.
        QTest::keyClick(window->tabs(), Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(window->tabs()->currentIndex(), int(DailyReportWindow::SaleTab));
        QCOMPARE(statements.count(), 1);
        window->tabs()->setCurrentIndex(DailyReportWindow::CompanyTab);
        window->tabs()->setCurrentIndex(DailyReportWindow::SaleTab);
        QCOMPARE(statements.count(), 1);

        DailyReportSalePage* page = window->salePage();
        PeriodChooser* duration = page->duration();
        // The chooser starts on Today, with its dates from the first of the month to today.
        QCOMPARE(duration->period(), ReportPeriod::today({2026, 3, 15}));
        QCOMPARE(duration->dates(), ReportPeriod::range({2026, 3, 1}, {2026, 3, 15}));
        QRadioButton* dateWise = radio(duration, "Date &wise");
        QVERIFY(dateWise);
        // Date wise is chosen and 10 to 15 March typed. Create Daily Report still prints the
        // single day, as the checks after it show.
        dateWise->click();
        duration->setDates({2026, 3, 10}, {2026, 3, 15});

        button(*window, "Create Daily Report")->click();
        ReportWindow* daily = page->lastReport();
        QVERIFY(daily);
        QTRY_VERIFY(!daily->reading());
        QCOMPARE(daily->description().name, QString("rptLP"));
        QCOMPARE(daily->windowTitle(), QString("Daily Report 15-Mar-2026"));
        // The day's one invoice line. Column 7 holds its 1000.00 total.
        QCOMPARE(daily->rows().rowCount(), 1);
        QCOMPARE(daily->rows().totalText(7), QString("1000.00"));
        // "&Today" is chosen, the dates typed stay for the duration.
        QCOMPARE(duration->period().kind, ReportPeriod::Kind::Today);
        QCOMPARE(duration->dates(), ReportPeriod::range({2026, 3, 10}, {2026, 3, 15}));

        // The daily printout took activation, so the daily window is made active again before its
        // next button is clicked.
        main->workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        // Duration Report prints the typed 10-to-15 range and leaves the chooser on that range.
        button(*window, "Duration Report")->click();
        ReportWindow* period = page->lastReport();
        QVERIFY(period && period != daily);
        QTRY_VERIFY(!period->reading());
        QCOMPARE(period->description().name, QString("rptLP2"));
        QCOMPARE(period->parameters().period, ReportPeriod::range({2026, 3, 10}, {2026, 3, 15}));
        QCOMPARE(period->rows().rowCount(), 1);
        QCOMPARE(duration->period(), ReportPeriod::range({2026, 3, 10}, {2026, 3, 15}));
        QVERIFY(qobject_cast<QMdiSubWindow*>(period->parentWidget())->isMaximized());
    }

    // Alt+O is the page's, not the main window's "&Open" menu.
    void theInvoiceRangePageIsTheFourthTab() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        DailyReportWindow* window = openWindow(*main);
        QVERIFY(window);
        // Alt+O is the mnemonic of the fourth tab, "Rep&ort".
        QTest::keyClick(window->tabs(), Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(window->tabs()->currentIndex(), 3);
        auto* page = qobject_cast<InvoiceRangePage*>(window->tabs()->currentWidget());
        QVERIFY(page);
        QVERIFY(page->startBox()->isVisible());
        // A width above 40 shows the start box has been laid out, not just created.
        QVERIFY(page->startBox()->width() > 40);
    }

    void keepsTheCompaniesByKeys() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        DailyReportWindow* window = openWindow(*main);
        QVERIFY(window);
        // Alt+A is the mnemonic of "Comp&any".
        QTest::keyClick(window->tabs(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(window->tabs()->currentIndex(), int(DailyReportWindow::CompanyTab));
        CompanyPage* page = window->companyPage();
        QCOMPARE(page->companyGrid()->rowCount(), 2);
        QCOMPARE(page->companyGrid()->horizontalHeaderItem(0)->text(), QString("S.No"));
        // The list entry shows the company number, padding and then the name.
        QCOMPARE(page->companyList()->currentText(), QString("1        ABBOTT"));
        QCOMPARE(page->itemGrid()->rowCount(), 2);
        QCOMPARE(page->itemGrid()->item(0, 1)->text(), QString("ARINAC FORTE TABLETS"));
        QCOMPARE(page->numberBox()->text(), QString("0"));
        GridFit::verifyCells(page->companyGrid());
        GridFit::verifyCells(page->itemGrid());

        // Typing "get" leaves only GETZ PHARMA, matched regardless of case.
        QTest::keyClicks(page->filterBox(), "get");
        QCOMPARE(page->companyGrid()->rowCount(), 1);
        QCOMPARE(page->companyGrid()->item(0, 1)->text(), QString("GETZ PHARMA"));
        page->filterBox()->clear();

        page->companyList()->setCurrentIndex(1);
        // activated is emitted by hand because setCurrentIndex does not emit it. The item grid
        // then shows company 2's single item.
        Q_EMIT page->companyList()->activated(1);
        QCOMPARE(page->itemGrid()->rowCount(), 1);

        // The number looked up shows its name; a new number and a name add the company.
        page->numberBox()->setFocus();
        page->numberBox()->selectAll();
        // Enter on an existing number moves focus to the name box and fills in that company's
        // name.
        typeEnter("2");
        QCOMPARE(focused(), page->nameBox());
        QCOMPARE(page->nameBox()->text(), QString("GETZ PHARMA"));
        page->numberBox()->setFocus();
        page->numberBox()->selectAll();
        // Of "abc7" only the digits stay, giving 7. No company 7 exists, so the name box empties.
        typeEnter("abc7");
        QCOMPARE(page->numberBox()->text(), QString("7"));
        QCOMPARE(page->nameBox()->text(), QString());
        // The name is stored trimmed, as "searle". Enter moves focus to the add button, and Space
        // presses it.
        typeEnter("  searle ");
        QCOMPARE(focused(), page->addButton());
        QTest::keyClick(focused(), Qt::Key_Space);
        // The add shows no prompt. Afterwards the grid and the list both hold three companies, and
        // focus returns to the number box with "0" selected.
        QCOMPARE(ws.prompter().count(), 0);
        QCOMPARE(ws.db().value("select Name from Company where SNO=7").toString(),
                 QString("searle"));
        QCOMPARE(page->companyGrid()->rowCount(), 3);
        QCOMPARE(page->companyList()->count(), 3);
        QCOMPARE(focused(), page->numberBox());
        QCOMPARE(page->numberBox()->selectedText(), QString("0"));

        // An empty name stays for the name to be typed.
        page->nameBox()->setFocus();
        page->nameBox()->clear();
        // Enter on an empty name keeps focus in the name box and adds nothing.
        typeEnter("");
        QCOMPARE(focused(), page->nameBox());
    }
};

QTEST_MAIN(DailyReportWindowTest)
#include "tst_dailyreportwindow.moc"
