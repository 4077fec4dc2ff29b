/*
 * Checks the options a user can change. It covers how OptionSwitches turns a stored settings row
 * into a switch's checked item and writes a choice back, and which invoice printing items enable
 * the page size. It also covers the screen-saver time prompt, storing a colour and the warning
 * when the calculator can not be started. Each test creates its own shop, writes rows through
 * SettingsStore where needed and reads the result back through the class under test and the test
 * prompter.
 */
#include "TestWorkstation.h"

#include "app/CalculatorLauncher.h"
#include "app/ColourSettings.h"
#include "app/ScreenSaverTime.h"
#include "base/MachineFolder.h"
#include "data/OptionSwitches.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"

#include <QTest>

using Id = OptionSwitches::Id;

class OptionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row names a switch, the text stored in its settings row and the item expected to be
    // checked. The comparison is case sensitive, as Y and y show, and each switch here has a
    // catch-all item. Invoice printing maps 2 to item 2, 3 to item 3 and any other text, such as
    // 9, to item 4; accounts maps 1 to item 1 and anything else, even an empty row, to item 2.
    void storedValueChecksItsItem_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("item");

        QTest::newRow("double entries Y allows") << int(Id::DoubleEntries) << "Y" << 0;
        QTest::newRow("double entries y does not") << int(Id::DoubleEntries) << "y" << 1;
        QTest::newRow("headings U") << int(Id::ScreenHeadings) << "U" << 0;
        QTest::newRow("headings other") << int(Id::ScreenHeadings) << "X" << 1;
        QTest::newRow("stock form 0 detailed") << int(Id::StockAdditionForm) << "0" << 0;
        QTest::newRow("stock form other short") << int(Id::StockAdditionForm) << "7" << 1;
        QTest::newRow("printing 2 full page") << int(Id::InvoicePrinting) << "2" << 2;
        QTest::newRow("printing 3 thermal") << int(Id::InvoicePrinting) << "3" << 3;
        QTest::newRow("printing other thermal 2") << int(Id::InvoicePrinting) << "9" << 4;
        QTest::newRow("accounts 1 credit") << int(Id::AccountsInvoiceSale) << "1" << 1;
        QTest::newRow("accounts other debit") << int(Id::AccountsInvoiceSale) << "" << 2;
        QTest::newRow("discount print default") << int(Id::DiscountPrint) << "0" << 0;
        QTest::newRow("discount print amount") << int(Id::DiscountPrint) << "1" << 1;
    }

    // The row comes from the switch's own definition, so each case writes exactly where that
    // switch reads.
    void storedValueChecksItsItem() {
        QFETCH(int, id);
        QFETCH(QString, stored);
        QFETCH(int, item);
        TestWorkstation ws;
        ws.createShop();
        const OptionSwitch& option = OptionSwitches::definition(Id(id));
        SettingsStore(ws.db()).write(option.row, stored);
        QCOMPARE(OptionSwitches(ws.session()).checkedItem(Id(id)), item);
    }

    // Choosing writes the item's stored text, which need not be the item number: item 0 of
    // NegativeStock puts 1 in row 9.
    void choosingWritesTheValue() {
        TestWorkstation ws;
        ws.createShop();
        const SettingsStore settings(ws.db());
        const OptionSwitches switches(ws.session());
        switches.choose(Id::NegativeStock, 0);
        QCOMPARE(settings.text(9), QString("1"));
        switches.choose(Id::InvoicePrinting, 3);
        QCOMPARE(settings.text(51), QString("3"));
        switches.choose(Id::DiscountPrint, 1);
        QCOMPARE(settings.text(76), QString("1"));
        QCOMPARE(settings.text(50), QString("1")); // never the administrator password's row

        // The print location lives in the machine folder rather than the database, so the folder
        // must exist before it is chosen. Choosing also sets remotePrinter in the kept values at
        // once, and checkedItem reads the file back.
        const MachineFolder machine(ws.session().folders().machine());
        machine.ensure();
        switches.choose(Id::PrintLocation, 1);
        QCOMPARE(machine.firstLine(MachineFolder::PrintLocation), QString("1"));
        QVERIFY(ws.session().kept().remotePrinter);
        QCOMPARE(switches.checkedItem(Id::PrintLocation), 1);
        switches.choose(Id::PrintLocation, 0);
        QCOMPARE(machine.firstLine(MachineFolder::PrintLocation), QString("0"));
    }

    // Of the five invoice printing items, only items 1 and 2 enable the page size.
    void pageSizeFollowsPrintingMode() {
        const QList<bool> enabled{false, true, true, false, false};
        for (int item = 0; item < enabled.size(); ++item)
            QCOMPARE(OptionSwitches::pageSizeEnabled(item), enabled[item]);
    }

    // Each row gives the stored seconds, the typed answer (an invalid QVariant for a cancelled
    // prompt), the expected message or empty, and the row's text afterwards. Minutes become
    // seconds: 5 gives 300 and 10000 gives 600000, so the limit itself is accepted while 10001 is
    // refused. Zero and non-numbers are also refused, and each refusal or cancel leaves the row
    // unchanged.
    void screenSaverTime_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("answer"); // invalid: cancelled
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedAfter");

        QTest::newRow("five minutes") << "600000" << QVariant("5") << ""
                                      << "300";
        QTest::newRow("upper limit") << "600000" << QVariant("10001") << "Upper Limit is 10,000"
                                     << "600000";
        QTest::newRow("exactly the limit") << "60" << QVariant("10000") << ""
                                           << "600000";
        QTest::newRow("zero") << "600000" << QVariant("0") << "Not a valid entry"
                              << "600000";
        QTest::newRow("not a number") << "600000" << QVariant("ten") << "Not a valid entry"
                                      << "600000";
        QTest::newRow("cancelled") << "600000" << QVariant() << ""
                                   << "600000";
    }

    void screenSaverTime() {
        QFETCH(QString, stored);
        QFETCH(QVariant, answer);
        QFETCH(QString, message);
        QFETCH(QString, storedAfter);
        TestWorkstation ws;
        ws.createShop();
        const SettingsStore settings(ws.db());
        settings.write(SettingsRow::ScreenSaverSeconds, stored);
        // The answer is queued before ask runs; nullopt makes the prompt act as cancelled.
        ws.prompter().queueInput(answer.isValid() ? std::optional(answer.toString())
                                                  : std::nullopt);
        // Raising the idle count first lets a successful ask be seen resetting it to 0.
        ws.session().tickIdle();
        const bool set = ScreenSaverTime(ws.session()).ask();

        // ask reports success only when an answer was given and no message had to be shown.
        QCOMPARE(set, message.isEmpty() && answer.isValid());
        QCOMPARE(settings.text(SettingsRow::ScreenSaverSeconds), storedAfter);
        // In every case the first prompt is the minutes question, whatever follows it.
        QCOMPARE(ws.prompter().calls().first().title, QString("Screen Saver Time"));
        QCOMPARE(ws.prompter().calls().first().text, QString("Enter the time in minutes, please!"));
        if (!message.isEmpty())
            QCOMPARE(ws.prompter().last().text, message);
        if (set) {
            QCOMPARE(ws.session().kept().screenSaverSeconds, storedAfter.toInt());
            QCOMPARE(ws.session().idleCount(), 0);
        }
    }

    // Black is refused: store returns false and row 18 keeps its default 32768. The last colour
    // component lands in the third byte, so 0, 0, 255 reads back as 255 × 65536 = 16711680.
    void blackColourChangesNothing() {
        TestWorkstation ws;
        ws.createShop();
        const SettingsStore settings(ws.db());
        QVERIFY(!ColourSettings::store(ws.session(), 18, 0, 0, 0));
        QCOMPARE(settings.text(18), QString("32768"));
        QVERIFY(ColourSettings::store(ws.session(), 18, 0, 0, 255));
        QCOMPARE(settings.colour(18), 16711680u);
    }

    // launch gets a list whose only program does not exist; it must return false and show a
    // warning with exactly these texts.
    void missingCalculatorSaysSo() {
        TestWorkstation ws;
        QVERIFY(!CalculatorLauncher::launch(ws.prompter(), {"no-such-calculator-here"}));
        QCOMPARE(ws.prompter().last().text, QString("Calculater missing"));
        QCOMPARE(ws.prompter().last().title, QString("Calculater Missing"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Warning);
    }
};

QTEST_GUILESS_MAIN(OptionsTest)
#include "tst_options.moc"
