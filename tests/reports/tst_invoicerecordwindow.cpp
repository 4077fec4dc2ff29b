// The daily invoicing record inside the main window at 1366x768, opened from "Invoice Record
// Print": the day's buyers, the open balances, and the one-key printouts from the list.
#include "RecordingReportOutput.h"
#include "SaleDayShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "app/MainWindow.h"
#include "reports/windows/InvoiceRecordWindow.h"
#include "widgets/GridFiller.h"

#include <QDateEdit>
#include <QFile>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>

using namespace SaleDayShop;

namespace {

QString spooled(TestWorkstation& ws) {
    QFile latest(ws.session().folders().spool() + "/latest.txt");
    if (!latest.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(latest.readAll());
}

void press(Qt::Key key) {
    QTest::keyClick(focused(), key);
}

QStringList column(QTableWidget* grid, int index) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->item(row, index)->text();
    return texts;
}

QRadioButton* option(QWidget* window, const QString& caption) {
    for (QRadioButton* each : window->findChildren<QRadioButton*>())
        if (each->text() == caption)
            return each;
    return nullptr;
}

} // namespace

class InvoiceRecordWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aShopKeepersRound() {
        TestWorkstation ws;
        openShop(ws);
        const auto main = openShopScreen(ws);
        QAction* command = main->commandAction("Invoice Record Print");
        QCOMPARE(command->shortcut(), QKeySequence("Ctrl+F6"));
        command->trigger();
        auto* window = main->findChild<InvoiceRecordWindow*>();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Saily Sale"));
        QVERIFY(qobject_cast<QMdiSubWindow*>(window->parentWidget())->isMaximized());
        RecordingReportOutput thermal;
        window->setReportOutput(&thermal);

        // Today's buyers, the list holding the cursor.
        QTableWidget* list = window->list();
        QTRY_COMPARE(focused(), list);
        QCOMPARE(window->date(), Today);
        QVERIFY(window->showingBuyers());
        QCOMPARE(column(list, 1), (QStringList{"7", "12"}));
        QVERIFY(list->isColumnHidden(0));
        QCOMPARE(list->columnWidth(3), GridFiller::pixels(3500));
        QCOMPARE(window->totalText(), QString("578.00"));

        // P prints the chosen customer's day on the dot-matrix printer's port, O on the
        // thermal printer; the list keeps the cursor.
        press(Qt::Key_Down);
        press(Qt::Key_Up);
        press(Qt::Key_P);
        QTRY_VERIFY(spooled(ws).contains("Customer : ( 7 ) AKRAM TRADERS"));
        QCOMPARE(focused(), list);
        // Customer 12 took back more than he bought today: nothing of his day to print.
        press(Qt::Key_Down);
        press(Qt::Key_P);
        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(ws.prompter().calls()[0].text, QString("Record does not exist"));
        QCOMPARE(focused(), list);
        press(Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_O, Qt::ShiftModifier);
        QCOMPARE(thermal.calls().size(), 1);
        QCOMPARE(thermal.last().text("Label20"), QString("7-AKRAM TRADERS"));
        QCOMPARE(focused(), list);

        // The right arrow goes to the date; a day without buyers shows an empty list.
        press(Qt::Key_Right);
        QVERIFY(window->dateBox()->hasFocus());
        window->dateBox()->setDate(PartPaidDay);
        QCOMPARE(column(list, 1), (QStringList{"7", "10"}));
        QCOMPARE(window->totalText(), QString("484.50"));

        // The open balances of the 10th; a day without buyers leaves them as they are.
        option(window, "Prev Balance")->click();
        QCOMPARE(column(list, 1), (QStringList{"9", "12"}));
        QCOMPARE(column(list, 4), (QStringList{"5.01", "80"}));
        window->dateBox()->setDate(NoSaleDay);
        QCOMPARE(column(list, 1), (QStringList{"9", "12"}));
        window->dateBox()->setDate(Today);
        QCOMPARE(column(list, 1), (QStringList{"9", "10"}));
        list->setFocus();
        press(Qt::Key_P);
        QTRY_VERIFY(spooled(ws).contains("ACC No"));
        QVERIFY(spooled(ws).contains("Totals : 2"));
        press(Qt::Key_O);
        QCOMPARE(thermal.calls().size(), 2);
        QCOMPARE(thermal.last().name, QString("rptF8Therm2"));
        QCOMPARE(focused(), list);
        QCOMPARE(ws.prompter().count(), 2);
    }
};

QTEST_MAIN(InvoiceRecordWindowTest)
#include "tst_invoicerecordwindow.moc"
