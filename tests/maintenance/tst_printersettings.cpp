// The printer settings: their rules, their window, and the main window's part in them.
#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "app/MainWindowLoad.h"
#include "app/ManualDataCopy.h"
#include "app/OptionsMenu.h"
#include "app/WindowCatalog.h"
#include "base/MachineFolder.h"
#include "base/ProcessRunner.h"
#include "data/OptionSwitches.h"
#include "data/SettingsStore.h"
#include "maintenance/PrinterSettings.h"
#include "maintenance/windows/PrinterSettingsWindow.h"
#include "widgets/ArrowNumberBox.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

namespace {

// Each call is recorded as the program followed by its arguments, and is reported as started with
// the exitCode set by the test. This lets setAsDefault check both the command and a failing exit
// code.
class RecordingRunner final : public ProcessRunner {
public:
    Result run(const QString& program, const QStringList& arguments, const QByteArray&) override {
        calls << (QStringList{program} + arguments);
        Result result;
        result.started = true;
        result.exitCode = exitCode;
        return result;
    }
    int exitCode = 0;
    QList<QStringList> calls;
};

// The machine folder is created after the shop, so the printer settings have a place for their
// per-workstation files.
void openShop(TestWorkstation& ws) {
    ws.createShop();
    MachineFolder(ws.session().folders().machine()).ensure();
}

// Reads settings row nbr as text; the tests use rows 37, 39, 40, 51, 62 and 80.
QString row(TestWorkstation& ws, int nbr) {
    return SettingsStore(ws.db()).text(nbr);
}

} // namespace

class PrinterSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows written here are read back below as the style (37), ending height (39), printer
    // (40), mode (51), reverse feed (62) and ending note (80).
    void opensWithTheStoredValues() {
        TestWorkstation ws;
        openShop(ws);
        SettingsStore settings(ws.db());
        settings.write(37, "3");
        settings.write(39, "4");
        settings.write(40, "Laser");
        settings.write(51, "0");
        settings.write(62, "2");
        settings.write(80, "Thank you");
        PrinterSettingsWindow window(ws.session(), {"Epson", "", "Laser"});
        QCOMPARE(window.windowTitle(), QString("Printer Settings"));
        QVERIFY(window.styleOption(3)->isChecked());
        QCOMPARE(window.endingHeight()->value(), 4);
        QCOMPARE(window.reverseFeed()->value(), 2);
        QCOMPARE(window.endingNote()->toPlainText(), QString("Thank you"));
        QCOMPARE(window.printers()->count(), 2); // the blank name is skipped
        QCOMPARE(window.printers()->currentItem()->text(), QString("Laser"));
        QVERIFY(window.modeOption(0)->isChecked());
        QVERIFY(window.styleFrame()->isEnabled());
        // Set as default stays disabled until a printer in the list is clicked, as setAsDefault
        // shows.
        QVERIFY(!window.setDefaultButton()->isEnabled());
        QCOMPARE(window.styleOption(6)->text(),
                 QString("6   Large size Font (For Net work, Panasonic), Install the Epson FX-870 "
                         "Printer Driver for all"));
        QCOMPARE(window.styleFrame()->title(), QString("Select a Printing Style Case Please"));
    }

    void selectionOfTheList() {
        // A list with one printer always selects index 0, even when the stored name differs. With
        // more printers a name that is not in the list gives -1.
        QCOMPARE(PrinterSettings::selectedPrinter({"Only"}, "Other"), 0);
        QCOMPARE(PrinterSettings::selectedPrinter({"A", "B"}, "B"), 1);
        QCOMPARE(PrinterSettings::selectedPrinter({"A", "B"}, "C"), -1);
    }

    // "Thermal Print 2" has no option here; each other mode checks its own.
    void modeOptionFollowsTheMenu_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("checked");
        QTest::newRow("direct") << "0" << 0;
        QTest::newRow("report view") << "1" << 1;
        QTest::newRow("full page") << "2" << 2;
        QTest::newRow("thermal") << "3" << 3;
        QTest::newRow("thermal 2") << "4" << -1;
    }
    void modeOptionFollowsTheMenu() {
        QFETCH(QString, stored);
        QFETCH(int, checked);
        TestWorkstation ws;
        openShop(ws);
        SettingsStore(ws.db()).write(51, stored);
        PrinterSettingsWindow window(ws.session(), {});
        // Mode 4 checks none of the four options, and each of the other modes checks only its own.
        for (int mode = 0; mode < 4; ++mode)
            QCOMPARE(window.modeOption(mode)->isChecked(), mode == checked);
        // The style frame and ending height can be used only in direct mode 0.
        QCOMPARE(window.styleFrame()->isEnabled(), checked == 0);
        QCOMPARE(window.endingHeight()->isEnabled(), checked == 0);
    }

    void saveWritesTheRowsAndKeepsABlankNote() {
        TestWorkstation ws;
        openShop(ws);
        SettingsStore(ws.db()).write(51, "0");
        SettingsStore(ws.db()).write(80, "Old note");
        // The printer file is removed first, so the check of its first line below can only pass if
        // the save writes the file again.
        QFile::remove(ws.session().folders().machine() + "/" + MachineFolder::Printer);
        PrinterSettingsWindow window(ws.session(), {});
        window.styleOption(4)->click();
        window.endingHeight()->upArrow()->click(); // 6 by default, 7 now
        // The reverse feed starts at 0 here, so one click gives the 1 expected in row 62 and in
        // kept().
        window.reverseFeed()->upArrow()->click();
        // A note of blanks only is not saved, so row 80 keeps "Old note".
        window.endingNote()->setPlainText("  ");
        window.saveButton()->click();
        QCOMPARE(row(ws, 37), QString("4"));
        QCOMPARE(row(ws, 39), QString("7"));
        QCOMPARE(row(ws, 62), QString("1"));
        QCOMPARE(row(ws, 80), QString("Old note"));
        QCOMPARE(ws.session().kept().printStyle, 4);
        QCOMPARE(ws.session().kept().endingHeight, 7);
        QCOMPARE(ws.session().kept().reverseFeedLines, 1);
        QCOMPARE(MachineFolder(ws.session().folders().machine()).firstLine(MachineFolder::Printer),
                 QString("4"));

        // A note with an apostrophe is stored as typed.
        window.endingNote()->setPlainText("Goods once sold can't be returned");
        // The apostrophe must reach row 80 unchanged.
        window.saveButton()->click();
        QCOMPARE(row(ws, 80), QString("Goods once sold can't be returned"));
    }

    // The text printer of this workstation: a usable choice is kept in its machine folder and
    // reopens; one that cannot be used is refused with its reason and writes nothing.
    void textPrinterPort_data() {
        // Index 0 is the spool file, 1 a device path and 2 a print queue. A queue name that starts
        // with "-" and a device path that is not absolute are refused.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("kept");
        QTest::newRow("queue") << 2 << "counter_lp" << true;
        QTest::newRow("device") << 1 << "/dev/usb/lp0" << true;
        QTest::newRow("queue read as an option") << 2 << "-o evil" << false;
        QTest::newRow("device not a full path") << 1 << "lp0" << false;
    }

    void textPrinterPort() {
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(bool, kept);
        TestWorkstation ws;
        openShop(ws);
        const QString machine = ws.session().folders().machine();
        SettingsStore(ws.db()).write(51, "0");
        {
            PrinterSettingsWindow window(ws.session(), {});
            QCOMPARE(window.textPortKind()->currentIndex(), 0); // the spool file at first
            QVERIFY(!window.textPortTarget()->isEnabled());
            window.styleOption(3)->click();
            window.textPortKind()->setCurrentIndex(kind);
            window.textPortTarget()->setText(target);
            window.saveButton()->click();
        }
        const PrinterPortSetting stored = PrinterPortSetting::load(machine);
        // A refused target stores neither the port nor style 3 in row 37 and gives one message; an
        // accepted target gives no message.
        QCOMPARE(stored.kind == PrinterPortSetting::Kind(kind), kept);
        QCOMPARE(row(ws, 37) == "3", kept);
        QCOMPARE(ws.prompter().count() == 0, kept);
        PrinterSettingsWindow reopened(ws.session(), {});
        QCOMPARE(reopened.textPortTarget()->text(), kept ? target : QString());
    }

    void setAsDefault() {
        TestWorkstation ws;
        openShop(ws);
        RecordingRunner runner;
        // The second printer name holds an apostrophe, and the runner must receive it unchanged as
        // one argument.
        PrinterSettingsWindow window(ws.session(), {"Epson", "O'Brien Laser"}, &runner);
        QListWidgetItem* item = window.printers()->item(1);
        window.printers()->setCurrentItem(item);
        // setCurrentItem does not emit itemClicked, so the click that enables the button is
        // emitted by hand.
        Q_EMIT window.printers()->itemClicked(item);
        QVERIFY(window.setDefaultButton()->isEnabled());
        window.setDefaultButton()->click();
        QCOMPARE(runner.calls, (QList<QStringList>{{"lpoptions", "-d", "O'Brien Laser"}}));
        QCOMPARE(row(ws, 40), QString("O'Brien Laser"));
        QCOMPARE(ws.session().kept().currentPrinter, QString("O'Brien Laser"));

        // A nonzero exit code makes setDefault fail with the code in its message, and row 40 keeps
        // the earlier printer.
        runner.exitCode = 1;
        QVERIFY(!PrinterSettings(ws.session(), &runner).setDefault("Epson"));
        QCOMPARE(ws.prompter().last().text, QString("SetPrinter Failed. Error code: 1"));
        QCOMPARE(row(ws, 40), QString("O'Brien Laser"));
    }

    // Choosing "Thermal Printer" in the window disables the style frame and the main
    // window's "Page Size" items at once, before "&Save".
    void modeChoiceReachesTheMainWindow() {
        TestWorkstation ws;
        openShop(ws);
        SettingsStore(ws.db()).write(4, 0);
        SettingsStore(ws.db()).write(51, "1");
        // The main window's settings are loaded before the window is built and started.
        MainWindowLoad(ws.session()).run();
        MainWindow main(ws.session(), WindowCatalog::all());
        main.show();
        main.start();
        QAction* pageSize = main.options()->item(OptionSwitches::PageSize, 0);
        QVERIFY(pageSize->isEnabled());
        QAction* open = main.commandAction("Printer Settings");
        QVERIFY(open->isEnabled());
        open->trigger();
        PrinterSettingsWindow* window = nullptr;
        // The settings window opens as an MDI child, so it is found by its widget type among the
        // workspace's subwindows.
        for (QMdiSubWindow* sub : main.workspace()->subWindowList()) {
            if (auto* found = qobject_cast<PrinterSettingsWindow*>(sub->widget()))
                window = found;
        }
        QVERIFY(window);
        // Clicking the thermal mode writes row 51 at once and updates the main window's options
        // without a save.
        window->modeOption(3)->click();
        QCOMPARE(row(ws, 51), QString("3"));
        QVERIFY(!window->styleFrame()->isEnabled());
        QVERIFY(!pageSize->isEnabled());
        QVERIFY(main.options()->item(OptionSwitches::InvoicePrinting, 3)->isChecked());
        window->modeOption(0)->click();
        QVERIFY(window->styleFrame()->isEnabled());
        QVERIFY(main.options()->item(OptionSwitches::InvoicePrinting, 0)->isChecked());
    }

    void manualCopyIntoTheBackups() {
        TestWorkstation ws;
        openShop(ws);
        SettingsStore(ws.db()).write(4, 0);
        MainWindowLoad(ws.session()).run();
        MainWindow main(ws.session(), WindowCatalog::all());
        main.start();
        QAction* copy = main.commandAction("Copy Data Base to C:\\DataManual\\");
        QVERIFY(copy->isEnabled());
        // Messages are counted first, so that the wait below looks for exactly one new message.
        const int said = ws.prompter().count();
        copy->trigger();
        // The copy runs behind the window and says when it is done.
        QTRY_COMPARE(ws.prompter().count(), said + 1);
        QCOMPARE(ws.prompter().last().text, QString("Copying Data completed"));
        QCOMPARE(ws.prompter().last().title, QString("Manual Data Copy"));
        const QString path = ManualDataCopy(ws.session()).copyPath();
        QVERIFY(path.startsWith(ws.session().folders().backups()));
        // Copied again over the older copy, which then holds a later change.
        SettingsStore(ws.db()).write(80, "after the first copy");
        copy->trigger();
        QTRY_COMPARE(ws.prompter().count(), said + 2);
        {
            QSqlDatabase copied = QSqlDatabase::addDatabase("QSQLITE", "manual-copy");
            copied.setDatabaseName(path);
            QVERIFY(copied.open());
            QSqlQuery query("select valu from info where nbr=80", copied);
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("after the first copy"));
        }
        QSqlDatabase::removeDatabase("manual-copy");
    }
};

QTEST_MAIN(PrinterSettingsTest)
#include "tst_printersettings.moc"
