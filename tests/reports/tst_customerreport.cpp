// The customer report: the list by area, balance and order, the printed `CustRep` with its count
// and total from the very rows printed, and the fixed dialog from "&Customer Details" that closes
// as its report shows in the main window's work area.
#include "SaleReportShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "reports/CustomerReportQuery.h"
#include "reports/windows/CustomerReportWindow.h"
#include "widgets/ReportWindow.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStandardPaths>

namespace {

using Choice = CustomerReportQuery::Choice;
using Balances = CustomerReportQuery::Balances;
using Order = CustomerReportQuery::Order;

// An empty area means all areas; the order is by name unless another is given.
Choice choiceOf(std::optional<SaleReportEntry> area, Balances balances,
                Order order = Order::ByName) {
    Choice choice;
    choice.area = std::move(area);
    choice.balances = balances;
    choice.order = order;
    return choice;
}

// Collects the text of the first column (the account number) of each row, in the order read.
QStringList accountsOf(const ReportResult& rows) {
    QStringList accounts;
    for (long long row = 0; row < rows.rowCount(); ++row)
        accounts << rows.text(row, 0);
    return accounts;
}

} // namespace

class CustomerReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode sends standard paths to test locations instead of the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The expected values are traced from SaleReportShop. By name the order is AKRAM 4, BILAL
    // 10001, CITY 1000. By code it is 4, 1000, 10001, a numeric order, not a text one. The total
    // over all three is 250.50 − 40 + 0 = 210.50. "Positive" in NORTH leaves only 4 (250.50).
    // "Negative" is Balance<=0, so 10001's zero is counted with 1000's −40.
    void choiceMakesOneCondition_data() {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("total");
        const SaleReportEntry north{1, "1      NORTH"};
        QTest::newRow("all") << choiceOf(std::nullopt, Balances::All) << " order by Name, AccNo"
                             << QStringList{"4", "10001", "1000"} << "All Areas"
                             << "210.50";
        QTest::newRow("all by code")
            << choiceOf(std::nullopt, Balances::All, Order::ByCode) << " order by AccNo"
            << QStringList{"4", "1000", "10001"} << "All Areas"
            << "210.50";
        QTest::newRow("one area") << choiceOf(north, Balances::All)
                                  << " where Terr=? order by Name, AccNo"
                                  << QStringList{"4", "1000"} << "Area Allocation : 1      NORTH"
                                  << "210.50";
        QTest::newRow("one area owing")
            << choiceOf(north, Balances::Positive)
            << " where Balance>0 and Terr=? order by Name, AccNo" << QStringList{"4"}
            << "Area Allocation : 1      NORTH,      Balace >"
            << "250.50";
        QTest::newRow("not owing") << choiceOf(std::nullopt, Balances::Negative)
                                   << " where Balance<=0 order by Name, AccNo"
                                   << QStringList{"10001", "1000"} << "All Areas,      Balace <=0"
                                   << "-40.00";
    }

    // The area travels as the one bound value of the statement. The count line and Total5 are
    // checked against the rows actually read from the shop, so they agree with what is printed.
    void choiceMakesOneCondition() {
        QFETCH(Choice, choice);
        QFETCH(QString, condition);
        QFETCH(QStringList, accounts);
        QFETCH(QString, line);
        QFETCH(QString, total);
        const ReportStatement statement = CustomerReportQuery::statement(choice);
        QCOMPARE(statement.sql,
                 "select AccNo, Name, Address, City, Balance from customer" + condition);
        QCOMPARE(statement.values.size(), choice.area ? 1 : 0);

        TestWorkstation ws;
        SaleReportShop::open(ws);
        const ReportDescription report = CustomerReportQuery::report(choice);
        const Database db = ws.db();
        const ReportResult rows = report.read(db, report.defaults);
        QCOMPARE(accountsOf(rows), accounts);
        const ReportDocument document = report.document(db, report.defaults, rows, ws.clock());
        QCOMPARE(document.text("LbTitle"), QString("Customer Details"));
        QCOMPARE(document.text("Label9"), line);
        QCOMPARE(document.text("LbCustomers"),
                 "Total Customers      :          " + QString::number(accounts.size()));
        QCOMPARE(document.text("Total5"), total);
    }

    // Ordered by code, row 2 is the third customer, 10001, whose zero balance prints with two
    // decimals.
    void printsEachCustomerUnderTheHeadings() {
        TestWorkstation ws;
        SaleReportShop::open(ws);
        const ReportDescription report =
            CustomerReportQuery::report(choiceOf(std::nullopt, Balances::All, Order::ByCode));
        const Database db = ws.db();
        const ReportDocument document =
            report.document(db, report.defaults, report.read(db, report.defaults), ws.clock());
        const QStringList headings{"AccNo:", "Name:", "Address:", "City:", "Balance"};
        for (int i = 0; i < headings.size(); ++i)
            QCOMPARE(document.text(QString("Head%1").arg(i + 1)), headings[i]);
        QCOMPARE(document.row(2),
                 (QStringList{"10001", "BILAL MEDICOS", "SADDAR", "KARACHI", "0.00"}));
    }

    // The catalog marks the window modal. The menu command opens it as a top-level,
    // application-modal dialog of fixed size. Its area list starts with the all-areas entry coded
    // -1 and is followed by NORTH and SOUTH. Choosing SOUTH with a positive balance and pressing
    // Show Report closes the dialog. QTRY waits for the deletion, and again for the CustRep report
    // window in an MDI subwindow to finish reading.
    void dialogClosesAndItsReportShowsInTheWorkArea() {
        const WindowRegistry registry = WindowCatalog::all();
        QVERIFY(registry.find(WindowId::CustomerDetails)->modal);

        TestWorkstation ws;
        SaleReportShop::open(ws);
        const auto main = openShopScreen(ws);
        main->commandAction("&Customer Details")->trigger();
        QPointer<CustomerReportWindow> window = main->findChild<CustomerReportWindow*>();
        QVERIFY(window);
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QCOMPARE(window->windowTitle(), QString("Customer Report"));
        QCOMPARE(window->minimumSize(), window->maximumSize());

        auto* areas = window->findChild<QComboBox*>("areaList");
        QVERIFY(!areas->isEditable());
        QCOMPARE(areas->count(), 3);
        QCOMPARE(areas->itemText(0), QString("-1     All Areas"));
        QCOMPARE(areas->currentIndex(), 0);
        QCOMPARE(areas->itemText(2), QString("2      SOUTH"));
        areas->setCurrentIndex(2);
        for (QRadioButton* each : window->findChildren<QRadioButton*>())
            if (each->text() == "Positive Balance")
                each->click();
        QCOMPARE(window->choice().area->code, 2);

        button(window, "Show Report")->click();
        QTRY_VERIFY(!window);
        ReportWindow* report = main->findChild<ReportWindow*>();
        QVERIFY(report);
        QVERIFY(qobject_cast<QMdiSubWindow*>(report->parentWidget()));
        QCOMPARE(report->description().name, QString("CustRep"));
        QTRY_VERIFY(!report->reading());
        // SOUTH's one customer owes nothing.
        QCOMPARE(report->rows().rowCount(), 0);
        QVERIFY(ws.prompter().calls().isEmpty());
    }
};

// Needs a full widget application, since the test opens the main window and dialogs.
QTEST_MAIN(CustomerReportTest)
#include "tst_customerreport.moc"
