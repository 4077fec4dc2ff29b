// The "Sale Man" window inside the main window at 1366x768, opened from "Salesman Comp" and
// worked with keys and clicks as the shop keeper works it.
#include "GridFit.h"
#include "RecordingReportOutput.h"
#include "SalesmanShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "reports/windows/SalesmanWindow.h"
#include "widgets/ReportGrid.h"
#include "widgets/ReportWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTableWidget>

using SalesmanShop::rowsOf;

namespace {

// Builds the main window at the shop screen and opens the salesman window through its "Salesman
// Comp" command; window stays null if the command opened nothing, so tests check it before use.
struct SalesmanScreen {
    TestWorkstation ws;
    std::unique_ptr<MainWindow> main;
    SalesmanWindow* window = nullptr;

    SalesmanScreen() {
        ws.clock().set(QDateTime({2024, 5, 25}, {10, 0}));
        ws.createShop("salesman", SalesmanShop::fill);
        // A salesman with a long name and address gives the grid a wide row to check for
        // readability, and makes the next number 8.
        ws.db().run("insert into Salesman (SID, Name, Address) values "
                    "(7, 'MUHAMMAD ASLAM QURESHI', 'HOUSE 12, STREET 4, SHADMAN COLONY')");
        main = openShopScreen(ws);
        main->commandAction("Salesman Comp")->trigger();
        window = main->findChild<SalesmanWindow*>();
        // The short wait lets queued events such as layout and focus run before a test looks at
        // the window.
        if (window)
            QTest::qWait(50);
    }

    // Both lookups go by object name and give null when no child has that name.
    QCheckBox* tick(const QString& name) const { return window->findChild<QCheckBox*>(name); }
    QComboBox* list(const QString& name) const { return window->findChild<QComboBox*>(name); }
};

// The key goes to whichever widget holds focus, so a run of presses follows the focus as each
// Enter moves it.
void press(int key) {
    QTest::keyClick(focused(), Qt::Key(key));
}

} // namespace

class SalesmanWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt's test mode points the standard paths at test locations, away from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void registeredMaximized() {
        const WindowRegistry registry = WindowCatalog::all();
        const WindowRegistry::Entry* entry = registry.find(WindowId::SalesmanComparison);
        QVERIFY(entry);
        QVERIFY(entry->maximized);
    }

    void opensFromItsMenuReadyToType() {
        SalesmanScreen screen;
        QVERIFY(screen.main->commandAction("Salesman Comp")->isEnabled());
        SalesmanWindow* window = screen.window;
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Sale Man"));
        QVERIFY(window->parentWidget()->isMaximized());
        QTRY_COMPARE(focused(), window->numberBox());
        // The number box starts at the next free number, one past salesman 7.
        QCOMPARE(window->numberBox()->text(), QString("8"));
        QCOMPARE(box(*window, "invoiceFrom")->text(), QString("1"));
        QCOMPARE(box(*window, "invoiceTo")->text(), QString("205"));
        QCOMPARE(window->findChild<QDateEdit*>("dateFrom")->date(), QDate(2024, 5, 1));
        QCOMPARE(window->findChild<QDateEdit*>("dateTo")->date(), QDate(2024, 5, 25));
        QCOMPARE(screen.list("area")->count(), 2);
        QCOMPARE(screen.list("area")->currentText(), QString("1      NORTH"));
        QCOMPARE(screen.list("company")->itemText(1), QString("250000      ABBOTT"));
        QCOMPARE(screen.list("groupFrom")->currentText(), QString("A"));
        QCOMPARE(screen.list("groupTo")->count(), 26);
        for (const char* name : {"area", "company", "groupFrom", "groupTo"})
            QVERIFY(!screen.list(name)->isEditable());

        // The grid: number, name and address of each salesman, each readable whole.
        QTableWidget* grid = window->salesmanGrid();
        QCOMPARE(grid->rowCount(), 3);
        // Column 0 is hidden; rows follow SID order, so row 2 is salesman 7.
        QVERIFY(grid->isColumnHidden(0));
        QCOMPARE(grid->item(2, 2)->text(), QString("MUHAMMAD ASLAM QURESHI"));
        GridFit::verifyReadable(grid);
        QVERIFY(grid->isVisible());
        QCOMPARE(screen.ws.prompter().count(), 0);

        button(*window, "Close")->click();
        // Close deletes the window later; flushing deferred deletes makes it gone before the
        // check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen.main->findChild<SalesmanWindow*>());
    }

    // Each tick enables its frame; the frames start disabled.
    void theTicksEnableTheirFrames() {
        SalesmanScreen screen;
        const QList<std::pair<QString, QString>> frames{{"byDate", "Date Range"},
                                                        {"byInvoice", "Invoice Range"},
                                                        {"byArea", "Area"},
                                                        {"byCompany", "Company"},
                                                        {"byGroup", "Group Range"}};
        const auto frameTitled = [&](const QString& title) -> QGroupBox* {
            for (QGroupBox* each : screen.window->findChildren<QGroupBox*>())
                if (each->title() == title)
                    return each;
            return nullptr;
        };
        for (const auto& [tick, title] : frames) {
            QCheckBox* check = screen.tick(tick);
            QGroupBox* frame = frameTitled(title);
            QVERIFY2(check && frame, qPrintable(tick));
            QVERIFY(!check->isChecked());
            QVERIFY(!frame->isEnabled());
            // The click lands 8 pixels from the left, where the check box's indicator is drawn, as
            // a mouse user would click; click() then turns it off again.
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
            QVERIFY(frame->isEnabled());
            check->click();
            QVERIFY(!frame->isEnabled());
        }
    }

    // Enter finds the salesman and moves on to Save; Save keeps him and goes to Clear.
    void aSalesmanFoundChangedAndSavedByKeys() {
        SalesmanScreen screen;
        SalesmanWindow* window = screen.window;
        QTRY_COMPARE(focused(), window->numberBox());
        window->numberBox()->selectAll();
        QTest::keyClicks(focused(), "1x");
        // The number box takes only digits, so the typed "x" is dropped.
        QCOMPARE(window->numberBox()->text(), QString("1")); // letters never reach the number
        press(Qt::Key_Return);
        QCOMPARE(window->nameBox()->text(), QString("ASLAM"));
        QCOMPARE(window->addressBox()->text(), QString("GULBERG"));
        QCOMPARE(focused(), window->nameBox());
        QTest::keyClicks(focused(), " khan");
        press(Qt::Key_Return);
        QCOMPARE(focused(), window->addressBox());
        press(Qt::Key_Return);
        QCOMPARE(focused(), button(*window, "&Save"));
        // Enter on the focused Save button saves the name as upper case and refreshes the grid's
        // row.
        press(Qt::Key_Return);
        QCOMPARE(screen.ws.prompter().last().text, QString("Record Saved"));
        QCOMPARE(focused(), button(*window, "Clear"));
        QCOMPARE(rowsOf(screen.ws, "select Name from Salesman where SID=1"),
                 QStringList{"ASLAM KHAN"});
        QCOMPARE(window->salesmanGrid()->item(0, 2)->text(), QString("ASLAM KHAN"));

        press(Qt::Key_Return); // Clear
        // Clear resets the number to the next free one, 8, and moves to the name box.
        QCOMPARE(window->numberBox()->text(), QString("8"));
        QCOMPARE(window->nameBox()->text(), QString());
        QCOMPARE(focused(), window->nameBox());

        // A number nobody has blanks the boxes.
        window->numberBox()->setText("2");
        window->numberBox()->setFocus();
        press(Qt::Key_Return);
        QCOMPARE(window->nameBox()->text(), QString("BILAL"));
        window->numberBox()->setText("9");
        window->numberBox()->setFocus();
        press(Qt::Key_Return);
        QCOMPARE(window->nameBox()->text(), QString());
        QCOMPARE(window->addressBox()->text(), QString());
    }

    void aClickedRowIsCopiedAndDeleted() {
        SalesmanScreen screen;
        SalesmanWindow* window = screen.window;
        QTableWidget* grid = window->salesmanGrid();
        const QRect cell = grid->visualItemRect(grid->item(2, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // Clicking any cell of a row copies that salesman's number, name and address into the
        // boxes.
        QCOMPARE(window->numberBox()->text(), QString("7"));
        QCOMPARE(window->nameBox()->text(), QString("MUHAMMAD ASLAM QURESHI"));
        QCOMPARE(window->addressBox()->text(), QString("HOUSE 12, STREET 4, SHADMAN COLONY"));
        // Salesman 7 has no invoices, so he is deleted and his row leaves the grid.
        button(*window, "&Delete")->click();
        QCOMPARE(screen.ws.prompter().last().text, QString("Record Deleted"));
        QCOMPARE(grid->rowCount(), 2);

        // Salesman 1 has invoices: refused, and the grid keeps him.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(0, 1)).center());
        QCOMPARE(window->numberBox()->text(), QString("1"));
        button(*window, "&Delete")->click();
        QCOMPARE(screen.ws.prompter().last().title, QString("Deletion"));
        QCOMPARE(grid->rowCount(), 2);
    }

    // "Show Report" of salesman 1 in area 100001: the report window over the work area with
    // his rows, its preview headed by the salesman and the area, ending with the net total.
    void showReportOpensTheReportWindow() {
        SalesmanScreen screen;
        SalesmanWindow* window = screen.window;
        window->numberBox()->setText("1");
        screen.tick("byArea")->click();
        screen.list("area")->setCurrentIndex(1);
        screen.tick("byInvoice")->click();
        box(*window, "invoiceFrom")->setFocus();
        box(*window, "invoiceFrom")->selectAll();
        // With the invoice range ticked, Enter moves from From to To and then to Show Report; To
        // keeps its opening value, 205.
        typeEnter("200");
        QCOMPARE(focused(), box(*window, "invoiceTo"));
        press(Qt::Key_Return);
        QCOMPARE(focused(), button(*window, "Show &Report"));
        press(Qt::Key_Return);

        ReportWindow* report = window->lastReport();
        QVERIFY(report);
        QTRY_VERIFY(!report->reading());
        QVERIFY(qobject_cast<QMdiSubWindow*>(report->parentWidget())->isMaximized());
        ReportGrid* grid = report->grid();
        // The window's grid puts a serial number first and ends with a Total row, so two items
        // give three rows; 50.00 + 60.00 = 110.00.
        QCOMPARE(grid->shownRowCount(), 3);
        QCOMPARE(grid->rowTexts(0), QStringList({"1", "P1", "PANADOL", "5", "5", "50.00"}));
        QCOMPARE(grid->rowTexts(2), QStringList({"Total", "", "", "", "", "110.00"}));
        // Each column is at least as wide as its heading text.
        for (int column = 0; column < 6; ++column) {
            const QString heading = grid->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(grid->columnWidth(column) >= grid->fontMetrics().horizontalAdvance(heading),
                     qPrintable(heading));
        }

        RecordingReportOutput output;
        // The recording output keeps each document handed to it instead of showing it, so the
        // preview gives one call to inspect.
        report->setOutput(&output);
        report->preview();
        QCOMPARE(output.calls().size(), 1);
        const ReportDocument& document = output.last();
        QCOMPARE(document.text("Label2"), QString("Saleman: 1  ASLAM"));
        QCOMPARE(document.text("Label4"), QString("From Inv No :200    To Inv No : 205"));
        QCOMPARE(document.text("Label5"), QString("Area Name : 100001      FAR EAST"));
        // Dates were left unticked, so their line is empty.
        QCOMPARE(document.text("Label3"), QString());
        QCOMPARE(document.text("Label14"), QString("110.00"));
        QCOMPARE(screen.ws.prompter().count(), 0);
    }

    // Alt+R is the window's "Show &Report", not the main window's "&Report" menu. A refused
    // box takes the cursor back, and no report opens.
    void aBadInvoiceNumberKeepsTheCursorThere() {
        SalesmanScreen screen;
        SalesmanWindow* window = screen.window;
        window->numberBox()->setText("1");
        screen.tick("byInvoice")->click();
        // The To box gets a point alone, which the invoice check refuses.
        box(*window, "invoiceTo")->setText(".");
        QTRY_COMPARE(focused(), window->numberBox());
        QTest::keyClick(focused(), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(screen.ws.prompter().last().text, QString("The invoice number is not valid"));
        // The refused box takes the cursor, not the number box it was in when Alt+R was pressed.
        QCOMPARE(focused(), box(*window, "invoiceTo"));
        QVERIFY(!window->lastReport());
    }
};

// The window tests need a full GUI application, as they build and show widgets.
QTEST_MAIN(SalesmanWindowTest)
#include "tst_salesmanwindow.moc"
