// The invoice view inside the main window, opened from its menu and worked with keys: the
// last invoice shown, a return by R, the reprint by F4 and the way back to the sheet; the
// view's keys from the rows, its date and colour, and the open sheet's day figures after a
// return.
#include "SaveShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "BooksFindings.h"
#include "RecordingPrinterPort.h"
#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "base/Rounding.h"
#include "data/SettingsRow.h"
#include "invoicing/DayStartBackground.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "invoicing/windows/InvoiceSheetWindow.h"
#include "invoicing/windows/InvoiceViewWindow.h"
#include "printing/SpoolFilePort.h"
#include "widgets/SheetColours.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTableWidget>

namespace {

InvoiceViewWindow* openView(MainWindow& main) {
    main.commandAction("Invoice &View")->trigger();
    auto* window = main.findChild<InvoiceViewWindow*>();
    if (window)
        QTest::qWait(50);
    return window;
}

void press(int key) {
    QTest::keyClick(focused(), Qt::Key(key));
}

// Counter sale 1 of 2 P100 and 2 B200, printed in text style 0 on its save.
QByteArray saveAndPrint(TestWorkstation& ws) {
    setOption(ws, 7, "1");
    setOption(ws, 49, "1");
    setOption(ws, 51, "0");
    RecordingPrinterPort port;
    InvoiceSaveFlow saving(ws.session(),
                           [&port] { return std::make_unique<ForwardingPort>(port); });
    InvoiceSheet sheet(ws.session());
    sheet.setSaving(&saving);
    chooseCounterSale(sheet);
    typeLine(sheet, "P100", 2);
    typeLine(sheet, "B200", 2);
    sheet.requestSave(true);
    if (!sheet.saved() || port.printouts().size() != 1)
        qFatal("The sale was not saved and printed");
    return port.printouts().first();
}

// A counter sale of `quantity` P100, saved without a printout.
void saveSale(TestWorkstation& ws, int quantity) {
    setOption(ws, 7, "0");
    InvoiceSaveFlow saving(ws.session());
    InvoiceSheet sheet(ws.session());
    sheet.setSaving(&saving);
    chooseCounterSale(sheet);
    typeLine(sheet, "P100", quantity);
    sheet.requestSave(false);
    if (!sheet.saved())
        qFatal("The sale was not saved");
}

} // namespace

class InvoiceViewWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void registeredAsInvoiceView() {
        const WindowRegistry registry = WindowCatalog::all();
        const WindowRegistry::Entry* entry = registry.find(WindowId::InvoiceView);
        QVERIFY(entry);
        QCOMPARE(entry->flag, InvoiceViewWindow::WindowFlag);
        QVERIFY(entry->maximized);
        QVERIFY(entry->lockable);
        QVERIFY(entry->onExit);
    }

    void opensOnTheLastInvoiceAndReturnsAnItem() {
        TestWorkstation ws;
        openSaveShop(ws);
        saveAndPrint(ws);
        ws.prompter().clear();
        const auto main = openShopScreen(ws);
        InvoiceViewWindow* window = openView(*main);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Invoice Details"));
        QVERIFY(window->parentWidget()->isMaximized());
        QVERIFY(ws.session().windowOpen(InvoiceViewWindow::WindowFlag));
        QTRY_COMPARE(focused(), box(*window, "number"));
        QCOMPARE(box(*window, "number")->text(), QString("1"));
        QCOMPARE(box(*window, "customer")->text(), QString("Counter Sale"));
        QCOMPARE(shown(*window, "lineCount"), QString("2"));
        auto* rows = window->findChild<QTableWidget*>("rows");
        QCOMPARE(rows->item(0, 0)->text(), QString("P100"));
        QCOMPARE(rows->item(0, 3)->text(), QString("2"));
        // Every cell fits its column at 1366x768.
        const QFontMetrics metrics = rows->fontMetrics();
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < rows->columnCount(); ++column)
                QVERIFY2(rows->columnWidth(column) >
                             metrics.horizontalAdvance(rows->item(row, column)->text()),
                         qPrintable(QString("column %1").arg(column)));

        // A click on a profit line hides both; one on the date shows them again.
        auto* profit = window->findChild<QLabel*>("profit");
        auto* item = window->findChild<QLabel*>("itemProfit");
        QVERIFY(profit->isVisible() && item->isVisible());
        QTest::mouseClick(item, Qt::LeftButton);
        QVERIFY(!profit->isVisible() && !item->isVisible());
        QTest::mouseClick(box(*window, "date"), Qt::LeftButton);
        QVERIFY(profit->isVisible() && item->isVisible());

        // Enter takes the cursor to the rows; R returns one of the two P100.
        press(Qt::Key_Return);
        QTRY_COMPARE(focused(), rows);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        ws.prompter().queueInput(QString("1"));
        press(Qt::Key_R);
        QCOMPARE(rows->item(0, 3)->text(), QString("1"));
        QCOMPARE(numberOf(ws, "select Qty from Return where invno=1"), 1.0);

        button(*window, "&Close")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main->findChild<InvoiceViewWindow*>());
        QVERIFY(!ws.session().windowOpen(InvoiceViewWindow::WindowFlag));
    }

    // The toolbar's "Inv View" opens it as the menu does; F9 returns the whole invoice and
    // "Print Balance" prints today's invoices to the printer port.
    void toolbarOpensItAndF9ReturnsTheWholeInvoice() {
        TestWorkstation ws;
        openSaveShop(ws);
        saveAndPrint(ws);
        const auto main = openShopScreen(ws);
        main->toolAction("Inv View")->trigger();
        auto* window = main->findChild<InvoiceViewWindow*>();
        QVERIFY(window);
        QTRY_COMPARE(focused(), box(*window, "number"));
        QCOMPARE(box(*window, "from")->text(), QString("1"));
        QCOMPARE(box(*window, "to")->text(), QString("1"));
        ws.prompter().clear();
        ws.prompter().queueAnswer(Prompter::Answer::Yes);

        press(Qt::Key_F9);

        QCOMPARE(ws.prompter().last().text, QString("Invoice Returned"));
        QCOMPARE(shown(*window, "lineCount"), QString("0"));
        QCOMPARE(numberOf(ws, "select count(*) from Return where invno=1"), 2.0);
        QCOMPARE(numberOf(ws, "select count(*) from invoice where Qty>Ret"), 0.0);

        const QString latest = SpoolFilePort(ws.session().folders().spool()).latestPath();
        QFile::remove(latest);
        button(*window, "Print Balance")->click();
        const auto written = [&latest] {
            QFile file(latest);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QTRY_VERIFY(written().contains("BALANCE SUMMARY"));
        QVERIFY(written().contains("COUNTER SALE"));
    }

    // F1 closes the view and brings the open invoice sheet back, maximised.
    void f1LeadsBackToTheSheet() {
        TestWorkstation ws;
        openSaveShop(ws);
        const auto main = openShopScreen(ws);
        auto* sheet = openReadySheet(*main);
        QVERIFY(sheet);
        // The sheet left in a frame of its own size, behind the view.
        QMdiSubWindow* sheetFrame = main->workspace()->activeSubWindow();
        QCOMPARE(sheetFrame->widget(), sheet);
        sheetFrame->showNormal();
        QTest::qWait(50);
        InvoiceViewWindow* window = openView(*main);
        QVERIFY(window);
        QCOMPARE(main->workspace()->activeSubWindow()->widget(), window);
        QTRY_COMPARE(focused(), box(*window, "number"));

        press(Qt::Key_F1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!main->findChild<InvoiceViewWindow*>());
        QMdiSubWindow* active = main->workspace()->activeSubWindow();
        QVERIFY(active && qobject_cast<InvoiceSheetHost*>(active->widget()));
        QVERIFY(active->isMaximized());
    }

    // Once the cursor is in the rows the view's keys still work: Tab and Shift+Tab leave
    // them, Up on the first row and a typed digit go back to the number, Esc closes.
    void rowsTakeTheViewsKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("landsIn"); // a box's name, or "closed"
        QTest::addColumn<QString>("numberText");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "number"
                                   << "2" << true;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << "from"
                             << "2" << false;
        QTest::newRow("Up on the first row") << int(Qt::Key_Up) << 0 << "number"
                                             << "2" << true;
        QTest::newRow("a digit") << int(Qt::Key_1) << 0 << "number"
                                 << "1" << false;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "closed"
                             << "" << false;
        // Answered No: asked, nothing returned, the cursor stays in the rows.
        QTest::newRow("F9") << int(Qt::Key_F9) << 0 << "rows"
                            << "2" << false;
    }

    void rowsTakeTheViewsKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, landsIn);
        QFETCH(QString, numberText);
        QFETCH(bool, selected);
        TestWorkstation ws;
        openSaveShop(ws);
        saveSale(ws, 1);
        saveSale(ws, 2);
        const auto main = openShopScreen(ws);
        InvoiceViewWindow* window = openView(*main);
        QVERIFY(window);
        QTRY_COMPARE(focused(), box(*window, "number"));
        press(Qt::Key_Return);
        auto* rows = window->findChild<QTableWidget*>("rows");
        QTRY_COMPARE(focused(), rows);

        ws.prompter().clear();
        ws.prompter().queueAnswer(Prompter::Answer::No);

        QTest::keyClick(rows, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        if (landsIn == "closed") {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!main->findChild<InvoiceViewWindow*>());
            return;
        }
        if (landsIn == "rows") {
            QCOMPARE(ws.prompter().last().text,
                     QString("Do you want to return the whole invoice?"));
            QCOMPARE(focused(), rows);
            QCOMPARE(numberOf(ws, "select count(*) from Return"), 0.0);
            return;
        }
        QTRY_COMPARE(focused(), box(*window, landsIn));
        QLineEdit* number = box(*window, "number");
        QCOMPARE(number->text(), numberText);
        QCOMPARE(number->hasSelectedText(), selected);
        if (landsIn != "number")
            return;
        // Enter shows the number the box holds and goes back to its rows.
        press(Qt::Key_Return);
        QTRY_COMPARE(focused(), rows);
        QCOMPARE(shown(*window, "numberLabel"), numberText);
        QCOMPARE(rows->item(0, 3)->text(), numberText);
    }

    // The date box shows the whole of the longest date, and the window is painted in the
    // colour of settings row 25.
    void dateAndWindowColourShow() {
        TestWorkstation ws;
        openSaveShop(ws);
        ws.clock().set(QDateTime(QDate(2026, 9, 30), QTime(10, 0)));
        saveSale(ws, 1);
        const unsigned stored = 200 + 100 * 256 + 50 * 65536;
        SettingsStore(ws.db()).write(25, stored);
        const auto main = openShopScreen(ws);
        InvoiceViewWindow* window = openView(*main);
        QVERIFY(window);
        QLineEdit* date = box(*window, "date");
        QCOMPARE(date->text(), QString("30 - September - 2026"));
        // The text with the box's frame and margins on both sides.
        QVERIFY2(date->fontMetrics().horizontalAdvance(date->text()) + 8 <= date->width(),
                 qPrintable(QString::number(date->width())));

        const QImage screen = main->grab().toImage();
        const QPoint corner = window->mapTo(main.get(), QPoint(3, 3));
        QCOMPARE(QColor(screen.pixel(corner)), SheetColours::fromStored(stored));
    }

    // A return from the view shows on the open sheet behind it: the day's profit and the
    // local sale it left; the books still agree.
    void aReturnShowsOnTheOpenSheet() {
        TestWorkstation ws;
        openSaveShop(ws);
        makeBooksAgree(ws);
        const auto main = openShopScreen(ws);
        auto* sheet = openReadySheet(*main);
        QVERIFY(sheet);
        // Saved by another sheet: this one still shows the figures it opened with.
        saveSale(ws, 2);
        const double saleProfit = SettingsStore(ws.db()).number(SettingsRow::DayProfit);
        InvoiceViewWindow* window = openView(*main);
        QVERIFY(window);
        QTRY_COMPARE(focused(), box(*window, "number"));
        press(Qt::Key_Return);
        QTRY_COMPARE(focused(), window->findChild<QTableWidget*>("rows"));
        ws.prompter().clear();
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        ws.prompter().queueInput(QString("1"));

        press(Qt::Key_R);

        QCOMPARE(numberOf(ws, "select Qty from Return where invno=1"), 1.0);
        const double dayProfit = SettingsStore(ws.db()).number(SettingsRow::DayProfit);
        QVERIFY(dayProfit > 0 && dayProfit < saleProfit);
        const double localSale = SettingsStore::toNumber(
            MachineFolder(ws.session().folders().machine()).firstLine(MachineFolder::LocalSale));
        InvoiceSheetWindow& shown = sheet->sheetWindow();
        QCOMPARE(::shown(shown, "dayProfit"), Rounding::formatted(dayProfit, 2));
        QCOMPARE(::shown(shown, "localSaleLine"),
                 "Local Sale: " + Rounding::formatted(localSale, 0));
        QCOMPARE(booksFindings(ws.db()), QStringList());
    }

    // F4 prints the stored invoice as its save printed it.
    void reprintEqualsTheFirstPrintout() {
        TestWorkstation ws;
        openSaveShop(ws);
        // Saved once the main window has read the kept settings that the printout uses.
        const auto main = openShopScreen(ws);
        const QByteArray first = saveAndPrint(ws);
        InvoiceViewWindow* window = openView(*main);
        QVERIFY(window);
        QTRY_COMPARE(focused(), box(*window, "number"));
        const QString latest = SpoolFilePort(ws.session().folders().spool()).latestPath();
        QFile::remove(latest);

        press(Qt::Key_F4);

        const auto written = [&latest] {
            QFile file(latest);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QTRY_COMPARE(written(), first);
    }
};

QTEST_MAIN(InvoiceViewWindowTest)
#include "tst_invoiceviewwindow.moc"
