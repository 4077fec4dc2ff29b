// The "Sale Reports" frame of the daily report's "Rep&ort" page, inside the main window at
// 1366x768, worked with keys as the shop keeper works it.
#include "InvoiceRangeShop.h"
#include "RecordingPagePrinter.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "data/AdministratorPassword.h"
#include "reports/windows/InvoiceRangePage.h"
#include "widgets/ReportWindow.h"
#include "widgets/WindowFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTabWidget>

namespace {

using Place = InvoiceRangeKeys::Place;
using Kind = InvoiceRangeKeys::Move::Kind;

// The page as the daily report holds it: the fourth tab of a window of the work area.
struct RangeScreen {
    // Declared first, so the workstation is built before the main window and the page and is
    // destroyed after them; the page is built over its session.
    TestWorkstation ws;
    // Built by openShopScreen after the shop exists; once the tab widget is added to the work
    // area, the main window's widget tree holds it.
    std::unique_ptr<MainWindow> main;
    // Records each page the page's commands print, so a test reads lines and counts pages instead
    // of paper.
    RecordingPagePrinter printer;
    // Not owned here: addTab gives the page to the tab widget.
    InvoiceRangePage* page = nullptr;

    RangeScreen() {
        ws.createShop("invoice range", InvoiceRangeShop::fill);
        main = openShopScreen(ws);
        auto* tabs = new QTabWidget;
        // Three empty tabs put the page fourth, where the daily report holds it, so its mnemonics
        // meet the same neighbours as in the program.
        for (const char* caption : {"&Profit Details", "&Daily Sa&le", "Comp&any"})
            tabs->addTab(new QWidget, caption);
        page = new InvoiceRangePage(ws.session());
        tabs->addTab(page, "Rep&ort");
        // The work area wraps the tabs in a sub-window and takes them over; maximizing it lays the
        // page out at the main window's size, which the readability test measures.
        QMdiSubWindow* sub = main->workspace()->addSubWindow(tabs);
        sub->showMaximized();
        // Chosen after showing, so the page is the visible tab and its fields can take focus.
        tabs->setCurrentWidget(page);
        // Set before any command can run, so nothing reaches a real printer.
        page->commands().setPagePrinter(&printer);
        page->startBox()->setFocus();
        // Focus arrives through the event loop, so this waits for it rather than reading it at
        // once.
        QTRY_COMPARE(focused(), page->startBox());
    }
};

// Sends the key to whichever widget has focus, as a keyboard would; the key comes as an int so
// data rows can carry it.
void press(int key) {
    QTest::keyClick(focused(), Qt::Key(key));
}

} // namespace

class InvoiceRangePageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each row is a field or command that has focus, a key, the text in that field, and the move
    // expected; the rows show that Enter in an empty field stays put and that Enter on a command
    // presses it.
    void keys_data() {
        QTest::addColumn<Place>("place");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Place>("to");
        QTest::newRow("start, Enter")
            << Place::Start << int(Qt::Key_Return) << "101" << Kind::Focus << Place::End;
        QTest::newRow("start empty, Enter")
            << Place::Start << int(Qt::Key_Return) << "" << Kind::Stay << Place::Start;
        QTest::newRow("end, keypad Enter")
            << Place::End << int(Qt::Key_Enter) << "103" << Kind::Focus << Place::Area;
        QTest::newRow("end empty, Enter")
            << Place::End << int(Qt::Key_Return) << "" << Kind::Stay << Place::End;
        QTest::newRow("area, Enter")
            << Place::Area << int(Qt::Key_Return) << "1" << Kind::Focus << Place::StockShow;
        QTest::newRow("area empty, Enter")
            << Place::Area << int(Qt::Key_Return) << "" << Kind::Stay << Place::Area;
        QTest::newRow("start, Up")
            << Place::Start << int(Qt::Key_Up) << "1" << Kind::None << Place::Start;
        QTest::newRow("end, Up") << Place::End << int(Qt::Key_Up) << "" << Kind::Focus
                                 << Place::Start;
        QTest::newRow("area, Up") << Place::Area << int(Qt::Key_Up) << "1" << Kind::Focus
                                  << Place::End;
        QTest::newRow("start, Left is the box's")
            << Place::Start << int(Qt::Key_Left) << "1" << Kind::None << Place::Start;
        QTest::newRow("first command, Right")
            << Place::StockShow << int(Qt::Key_Right) << "" << Kind::Focus << Place::StockPrint;
        QTest::newRow("a command, Down")
            << Place::StockPrint << int(Qt::Key_Down) << "" << Kind::Focus << Place::PrsShow;
        QTest::newRow("a command, Up")
            << Place::PrsShow << int(Qt::Key_Up) << "" << Kind::Focus << Place::StockPrint;
        QTest::newRow("first command, Up")
            << Place::StockShow << int(Qt::Key_Up) << "" << Kind::Focus << Place::Area;
        QTest::newRow("last command, Right")
            << Place::PostingPrint << int(Qt::Key_Right) << "" << Kind::Stay << Place::PostingPrint;
        QTest::newRow("a command, Left")
            << Place::PostingShow << int(Qt::Key_Left) << "" << Kind::Focus << Place::Start;
        QTest::newRow("a command, Enter")
            << Place::PrsPrint << int(Qt::Key_Return) << "" << Kind::Press << Place::PrsPrint;
        QTest::newRow("a command, a letter")
            << Place::PrsPrint << int(Qt::Key_A) << "" << Kind::None << Place::Start;
    }
    // Tests the key rules as a plain function, with no widgets.
    void keys() {
        QFETCH(Place, place);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(Kind, kind);
        QFETCH(Place, to);
        const InvoiceRangeKeys::Move move = InvoiceRangeKeys::press(place, key, typed);
        QCOMPARE(move.kind, kind);
        // A None move carries no target, so rows expecting None hold a place that is never
        // compared.
        if (kind != Kind::None)
            QCOMPARE(move.to, to);
    }

    // Walks the same rules with real keys on the shown page, then checks the press that prints.
    void theFieldsAndCommandsTakeTheKeys() {
        RangeScreen screen;
        InvoiceRangePage& page = *screen.page;
        QVERIFY(page.isVisible());
        QCOMPARE(page.statementBox()->text(), QString("Update table"));
        // Enter in the empty starting box leaves focus there, as the "start empty, Enter" row
        // says.
        press(Qt::Key_Return);
        QCOMPARE(focused(), page.startBox());
        typeEnter("101");
        QCOMPARE(focused(), page.endBox());
        press(Qt::Key_Up);
        QCOMPARE(focused(), page.startBox());
        press(Qt::Key_Return);
        typeEnter("103");
        QCOMPARE(focused(), page.areaBox());
        // The area code takes digits only.
        QTest::keyClicks(focused(), "x1");
        QCOMPARE(page.areaBox()->text(), QString("1"));
        press(Qt::Key_Return);
        QCOMPARE(focused(), page.command(Place::StockShow));
        press(Qt::Key_Right);
        // Right moves from the first command to the one beside it; Down then moves to the next
        // row's command.
        press(Qt::Key_Down);
        QCOMPARE(focused(), page.command(Place::PrsShow));
        press(Qt::Key_Down);
        QCOMPARE(focused(), page.command(Place::PrsPrint));
        press(Qt::Key_Return);
        QCOMPARE(screen.printer.pages.size(), 1);
        // The ninth printed line, after the eight heading lines, is the first invoice row, so it
        // begins with the starting number 101.
        QCOMPARE(screen.printer.pages.first().lines[8].text.trimmed().left(3), QString("101"));
        press(Qt::Key_Left);
        QCOMPARE(focused(), page.startBox());
    }

    // With the area left empty, the show command sends focus to the area box, opens no report and
    // shows no message.
    void showReportWithAnEmptyAreaGoesToTheArea() {
        RangeScreen screen;
        InvoiceRangePage& page = *screen.page;
        page.startBox()->setText("101");
        page.endBox()->setText("103");
        page.command(Place::PrsShow)->click();
        QCOMPARE(focused(), page.areaBox());
        QVERIFY(!page.lastReport());
        QCOMPARE(screen.ws.prompter().count(), 0);
    }

    void showReportOpensTheReportInTheWorkArea_data() {
        QTest::addColumn<Place>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("rows");
        QTest::newRow("P R S") << Place::PrsShow << "P - R - S" << 2;
        QTest::newRow("Posting Summary")
            << Place::PostingShow << "POSTING OF INVOICE & RETURN" << 4;
    }
    // The show commands open their report as a sub-window of the work area and print nothing;
    // reading finishes later, so the row count is awaited.
    void showReportOpensTheReportInTheWorkArea() {
        QFETCH(Place, command);
        QFETCH(QString, title);
        QFETCH(int, rows);
        RangeScreen screen;
        InvoiceRangePage& page = *screen.page;
        page.startBox()->setText("101");
        page.endBox()->setText("103");
        page.areaBox()->setText("1");
        page.command(command)->click();
        ReportWindow* report = page.lastReport();
        QVERIFY(report);
        QVERIFY(qobject_cast<QMdiSubWindow*>(report->parentWidget()));
        QCOMPARE(report->windowTitle(), title);
        QTRY_VERIFY(!report->reading());
        QCOMPARE(report->rows().rowCount(), rows);
        QVERIFY(screen.printer.pages.isEmpty());
        // Closes the report so it does not stay in the work area when the screen is torn down.
        WindowFrame::close(report);
    }

    void stockInvoiceSummaryShowsItsMessage() {
        RangeScreen screen;
        screen.page->command(Place::StockShow)->click();
        QCOMPARE(screen.ws.prompter().count(), 1);
        QCOMPARE(screen.ws.prompter().last().text, QString("The required report is not yet set"));
        QVERIFY(!screen.page->lastReport());
    }

    // No invoice lies between 200 and 300, so the print command reports it and puts the cursor
    // back on the starting number.
    void noRecordSendsTheCursorToTheStartingNumber() {
        RangeScreen screen;
        InvoiceRangePage& page = *screen.page;
        page.startBox()->setText("200");
        page.endBox()->setText("300");
        page.areaBox()->setText("1");
        page.command(Place::StockPrint)->setFocus();
        press(Qt::Key_Return);
        QCOMPARE(screen.ws.prompter().last().text, QString("No record found"));
        QCOMPARE(focused(), page.startBox());
        QVERIFY(screen.printer.pages.isEmpty());
    }

    void executeRunsTheTypedStatement() {
        RangeScreen screen;
        // The statement runs only after the administrator password is given; the new password
        // "Key7" is queued as the prompter's answer.
        QCOMPARE(AdministratorPassword(screen.ws.session()).change("1", "Key7", "Key7"),
                 PasswordChange::Changed);
        // Cleared so the only message left is the one Execute shows.
        screen.ws.prompter().clear();
        screen.page->statementBox()->setText("update Terr set Area = 'EAST' where sno = 2");
        screen.ws.prompter().queueInput(QString("Key7"));
        button(screen.page, "Execute")->click();
        // The message gives the number of rows the statement changed, and the database read below
        // confirms the change.
        QCOMPARE(screen.ws.prompter().last().text, QString("Task Completed\n1 row(s) changed."));
        QCOMPARE(screen.ws.db().value("select Area from Terr where sno = 2").toString(),
                 QString("EAST"));
    }

    // Every caption is read whole at the program's screen size.
    void readableAtTheShopsScreen() {
        RangeScreen screen;
        for (QPushButton* each : screen.page->findChildren<QPushButton*>()) {
            // Buttons must be strictly wider than their caption, labels at least as wide, and the
            // three number boxes wide enough for ten digits.
            QVERIFY2(each->isVisible(), qPrintable(each->text()));
            QVERIFY2(each->width() > each->fontMetrics().horizontalAdvance(each->text()),
                     qPrintable(each->text()));
        }
        for (QLabel* each : screen.page->findChildren<QLabel*>())
            QVERIFY2(each->width() >= each->fontMetrics().horizontalAdvance(each->text()),
                     qPrintable(each->text()));
        for (QLineEdit* each :
             {screen.page->startBox(), screen.page->endBox(), screen.page->areaBox()})
            QVERIFY(each->width() >= each->fontMetrics().horizontalAdvance("0000000000"));
        QVERIFY(screen.page->statementBox()->width() > 600);
    }
};

// Creates the application the widgets need and runs each slot in turn.
QTEST_MAIN(InvoiceRangePageTest)
#include "tst_invoicerangepage.moc"
