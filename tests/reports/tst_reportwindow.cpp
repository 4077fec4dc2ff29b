// The one report window: it reads on a thread of its own, shows the rows with their totals,
// and previews, prints and exports that same read.
#include "CashRowsReport.h"
#include "RecordingReportOutput.h"
#include "ShopScreen.h"
#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "widgets/ReportGrid.h"
#include "widgets/ReportWindow.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

ReportParameters thisMonth() {
    ReportParameters parameters;
    parameters.period = ReportPeriod::thisMonth({2026, 3, 31});
    return parameters;
}

QString fileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensInTheMainWindowAndShowsTheRead() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime({2026, 3, 31}, {10, 0}));
        cashrows::fill(ws.db(), cashrows::march());
        auto main = openShopScreen(ws);
        ReportWindow* window = ReportWindow::open(main->workspace(), ws.session(),
                                                  cashrows::description(), thisMonth());
        QTRY_VERIFY(!window->reading());

        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        QCOMPARE(sub->windowTitle(), QString("Cash rows 2026-03-01 to 2026-03-31"));
        QTRY_VERIFY(window->focusWidget() &&
                    window->focusWidget()->property("text").toString() == "Pre&view");

        ReportGrid* grid = window->grid();
        QCOMPARE(grid->shownRowCount(), 4);
        QCOMPARE(grid->rowTexts(0),
                 QStringList({"1", "01-03-2026", "Sale, \"cash\"", "1234567.50", "0.00"}));
        QCOMPARE(grid->rowTexts(3), QStringList({"Total", "", "", "1234567.60", "250.45"}));
        // Every heading can be read whole at 1366x768.
        for (int column = 0; column < 5; ++column) {
            const QString heading = grid->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(grid->columnWidth(column) >= grid->fontMetrics().horizontalAdvance(heading),
                     qPrintable(heading));
        }

        RecordingReportOutput output;
        window->setOutput(&output);
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        QCOMPARE(output.calls().size(), 1);
        QCOMPARE(output.last().row(2), grid->rowTexts(2).mid(1));
        QCOMPARE(output.last().text("Total3"), QString("1234567.60"));
        window->print();
        QCOMPARE(output.lastAction(), RecordingReportOutput::Action::Print);

        QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!main->workspace()->subWindowList().contains(sub));
    }

    void aChangedParameterReadsAgain() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime({2026, 3, 31}, {10, 0}));
        cashrows::fill(ws.db(), cashrows::march());
        ReportWindow window(ws.session(), cashrows::description(), thisMonth());
        window.show();
        window.refresh();
        QTRY_VERIFY(!window.reading());
        QCOMPARE(window.rows().rowCount(), 3);

        // Changes read again once the bar rests.
        QSignalSpy reads(&window, &ReportWindow::readDone);
        window.findChild<QComboBox*>()->setCurrentIndex(1);
        QCOMPARE(window.findChild<QComboBox*>()->currentIndex(), 1);
        QVERIFY(reads.wait());
        QCOMPARE(window.rows().rowCount(), 2);
        QCOMPARE(window.parameters().choice, 1);

        QRadioButton* today = nullptr;
        for (QRadioButton* button : window.findChildren<QRadioButton*>())
            if (button->text() == "&Today")
                today = button;
        today->click();
        QVERIFY(reads.wait());
        QCOMPARE(window.parameters().period, ReportPeriod::today({2026, 3, 31}));
        QCOMPARE(window.rows().rowCount(), 1); // the last day's row
        QCOMPARE(window.windowTitle(), QString("Cash rows 2026-03-31 to 2026-03-31"));
    }

    void exportsTheShownRows() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime({2026, 3, 31}, {10, 0}));
        cashrows::fill(ws.db(), cashrows::march());
        ReportWindow window(ws.session(), cashrows::description(), thisMonth());
        window.refresh();
        QTRY_VERIFY(!window.reading());
        QTemporaryDir dir;
        window.setPathChooser(
            [&dir](const QString& suffix) { return dir.filePath("out." + suffix); });
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text().startsWith("Export"))
                button->click();
        QVERIFY(
            fileText(dir.filePath("out.csv")).startsWith("Date,Details,Amount In,Amount Out\r\n"));
        QCOMPARE(fileText(dir.filePath("out.csv")).count("\r\n"), 4);
        QVERIFY(QFileInfo(dir.filePath("out.pdf")).size() > 1000);

        // A file that can not be written is said, naming it.
        QVERIFY(!window.exportCsv(dir.filePath("missing/out.csv")));
        QVERIFY(ws.prompter().last().text.contains("missing/out.csv"));
    }

    void aFailedReadIsSaidAndLeavesTheWindowUsable() {
        TestWorkstation ws;
        ws.createShop();
        ReportDescription broken = cashrows::description();
        broken.statement = [](const ReportParameters&) {
            return ReportStatement{"select dat, Detail, inc, out from NoSuchTable", {}};
        };
        ReportWindow window(ws.session(), broken, thisMonth());
        window.refresh();
        QTRY_VERIFY(!window.reading());
        QCOMPARE(window.rows().rowCount(), 0);
        QCOMPARE(ws.prompter().count(), 1);
        QVERIFY2(ws.prompter().last().text.contains(ws.session().dataLocation().describe()),
                 qPrintable(ws.prompter().last().text));
        for (QPushButton* button : window.findChildren<QPushButton*>())
            QVERIFY(button->isEnabled() || button->text() == "&Stop");
    }
};

QTEST_MAIN(ReportWindowTest)
#include "tst_reportwindow.moc"
