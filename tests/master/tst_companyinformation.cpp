/*
 * Tests CompanyInformation, which saves and loads the shop's heading particulars as settings rows,
 * and its window, which edits them by keyboard. Each test builds a fresh TestWorkstation with a
 * created shop and acts through CompanyInformation or CompanyInformationWindow on the
 * workstation's session. It then reads the rows back with SettingsStore to see what was really
 * written. The workstation's prompter records each message shown, so counting prompts checks that
 * failures are reported and successes stay silent.
 */
#include "RefusedWrites.h"
#include "TestWorkstation.h"
#include "WidgetLookup.h"

#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "master/CompanyInformation.h"
#include "master/windows/CompanyInformationWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Reads a settings row's first text straight from the database, not through CompanyInformation, so
// assertions see the stored value rather than what load would show.
QString valu(TestWorkstation& ws, int row) {
    return SettingsStore(ws.db()).text(row);
}

// Reads the second text. Row 1's second text holds the end-note switch as "1" or "0", and row 2's
// holds the end-note text.
QString valu2(TestWorkstation& ws, int row) {
    return SettingsStore(ws.db()).secondText(row);
}

// Particulars as a user would type them, with the end note switched on. The company can be passed
// in padded or in lower case to test how save normalises it.
CompanyParticulars typed(const QString& company = "Al Shifa Pharmacy") {
    CompanyParticulars particulars;
    particulars.name = "Imran";
    particulars.company = company;
    particulars.address = "Mall Road";
    particulars.telephone = "Lahore. Tel 042-1234567";
    particulars.printEndNote = true;
    particulars.endNote = "Goods once sold are not returned";
    return particulars;
}

// Returns a reference so a data-driven test can both blank and read the field for its row. Any row
// other than the first three cases falls to the telephone, which is how ShopTelephone is reached.
QString& field(CompanyParticulars& particulars, int row) {
    switch (row) {
    case SettingsRow::ProprietorName:
        return particulars.name;
    case SettingsRow::CompanyName:
        return particulars.company;
    case SettingsRow::ShopAddress:
        return particulars.address;
    default:
        return particulars.telephone;
    }
}

} // namespace

class CompanyInformationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One data row per heading, pairing its settings row with the sample text load shows when that
    // heading is stored blank.
    void blankHeadingIsStoredBlankAndShowsItsSample_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("sample");
        QTest::newRow("name") << SettingsRow::ProprietorName << "SHOPKEEP";
        QTest::newRow("company") << SettingsRow::CompanyName << "SHOPKEEP AND CO";
        QTest::newRow("address") << SettingsRow::ShopAddress << CompanyInformation::SampleAddress;
        QTest::newRow("telephone")
            << SettingsRow::ShopTelephone << CompanyInformation::SampleTelephone;
    }
    void blankHeadingIsStoredBlankAndShowsItsSample() {
        QFETCH(int, row);
        QFETCH(QString, sample);
        TestWorkstation ws;
        ws.createShop();
        const CompanyInformation info(ws.session());
        CompanyParticulars particulars = typed();
        // Whitespace only must count as blank: save trims it to an empty string before storing.
        field(particulars, row) = "   ";

        std::optional<CompanyParticulars> stored = info.save(particulars);
        QVERIFY(stored);
        QCOMPARE(field(*stored, row), QString());
        QCOMPARE(valu(ws, row), QString());

        CompanyParticulars shown = info.load();
        QCOMPARE(field(shown, row), sample);
        // The headings not blanked keep their typed values, capitalised by save. So the company
        // reads "AL SHIFA PHARMACY" exactly when the blanked row is not the company.
        QCOMPARE(shown.company == "AL SHIFA PHARMACY", row != SettingsRow::CompanyName);
    }

    void headingsAreStoredTrimmedInCapitals() {
        TestWorkstation ws;
        ws.createShop();
        // Ticks the idle counter once, so the check below shows that a save brings it back to
        // zero.
        ws.session().tickIdle();
        CompanyParticulars particulars = typed("  al shifa pharmacy ");
        particulars.name = " imran ";
        particulars.endNote = "  Thank you  \n";

        const std::optional<CompanyParticulars> stored =
            CompanyInformation(ws.session()).save(particulars);
        QVERIFY(stored);
        QCOMPARE(stored->company, QString("AL SHIFA PHARMACY"));
        QCOMPARE(valu(ws, 1), QString("AL SHIFA PHARMACY"));
        QCOMPARE(valu(ws, 14), QString("IMRAN"));
        QCOMPARE(valu(ws, 15), QString("MALL ROAD"));
        QCOMPARE(valu(ws, 16), QString("LAHORE. TEL 042-1234567"));
        // The switch is stored as the text "1", not as a boolean.
        QCOMPARE(valu2(ws, 1), QString("1"));
        QCOMPARE(valu2(ws, 2), QString("Thank you")); // trimmed, case kept
        QCOMPARE(valu(ws, 2), QString("952004"));     // the day key shares the row
        QCOMPARE(ws.session().idleCount(), 0);
        // A successful save shows no message.
        QCOMPARE(ws.prompter().count(), 0);
    }

    void endNoteSwitchAndText_data() {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("note");
        QTest::newRow("unchecked keeps the note") << false << "Thanks for coming";
        QTest::newRow("apostrophe") << true << "Don't forget your receipt's copy";
    }
    void endNoteSwitchAndText() {
        QFETCH(bool, print);
        QFETCH(QString, note);
        TestWorkstation ws;
        ws.createShop();
        const CompanyInformation info(ws.session());
        CompanyParticulars particulars = typed();
        // The first save stores the opposite switch, so the second save must really change the
        // stored "1"/"0" rather than leave it as it was.
        particulars.printEndNote = !print;
        QVERIFY(info.save(particulars));
        particulars.printEndNote = print;
        particulars.endNote = note;

        QVERIFY(info.save(particulars));
        QCOMPARE(valu2(ws, 1), QString(print ? "1" : "0"));
        QCOMPARE(valu2(ws, 2), note);
        const CompanyParticulars shown = info.load();
        QCOMPARE(shown.printEndNote, print);
        QCOMPARE(shown.endNote, note);
    }

    // Before any save, load shows the values the shop was created with: company "COMPANY NAME",
    // address "Shop Address", switch off and note "Note".
    void freshFileShowsItsDefaults() {
        TestWorkstation ws;
        ws.createShop();
        const CompanyParticulars shown = CompanyInformation(ws.session()).load();
        QCOMPARE(shown.company, QString("COMPANY NAME"));
        QCOMPARE(shown.address, QString("Shop Address"));
        QVERIFY(!shown.printEndNote);
        QCOMPARE(shown.endNote, QString("Note"));
    }

    void failedSaveChangesNoRowAndIsReported() {
        TestWorkstation ws;
        ws.createShop();
        // The last write fails: the rows written before it must not stay.
        refuseWrites(ws.db(), "keepNote", "update of Valu2", "info", "note locked", "new.Nbr = 2");

        // The failed save returns an empty optional. The company, name and switch rows written
        // before the refused note update still hold their created values, so the writes must be
        // rolled back together.
        QVERIFY(!CompanyInformation(ws.session()).save(typed()));
        QCOMPARE(valu(ws, 1), QString("COMPANY NAME"));
        QCOMPARE(valu(ws, 14), QString("SHOPKEEP"));
        QCOMPARE(valu2(ws, 1), QString("0"));
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Error"));
        // One Error prompt is shown, carrying the database's refusal text, and no transaction is
        // left open.
        QVERIFY(ws.prompter().last().text.contains("note locked"));
        QVERIFY(!ws.db().inTransaction());
    }

    void windowSavesWhatWasTypedWithKeys() {
        TestWorkstation ws;
        ws.createShop();
        // Blanks the address row first, so the window shows the sample address in its place.
        SettingsStore(ws.db()).write(15, "");
        CompanyInformationWindow window(ws.session());
        QVERIFY(ws.session().windowOpen(CompanyInformationWindow::WindowFlag));
        QCOMPARE(window.windowTitle(), QString("   "));
        QVERIFY(window.findChild<QLabel*>("title")->text() == "COMPANY INFORMATION");
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        auto* name = window.findChild<QLineEdit*>("nameBox");
        auto* company = window.findChild<QLineEdit*>("companyBox");
        auto* address = window.findChild<QLineEdit*>("addressBox");
        auto* telephone = window.findChild<QLineEdit*>("telephoneBox");
        auto* printNote = window.findChild<QCheckBox*>("printEndNote");
        auto* note = window.findChild<QPlainTextEdit*>("endNote");
        QCOMPARE(address->text(), QString(CompanyInformation::SampleAddress));
        QCOMPARE(name->maxLength(), 20);
        QCOMPARE(company->maxLength(), 50);
        QCOMPARE(telephone->maxLength(), 60);
        QVERIFY(company->font().bold());
        QCOMPARE(company->font().pointSize(), 12);

        // Return and Down move focus to the next box and Up to the previous one. Entering a box
        // selects its whole text, so typing replaces it.
        QCOMPARE(QApplication::focusWidget(), name);
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), company);
        QCOMPARE(company->selectedText(), QString("COMPANY NAME"));
        // Typed with spaces and in lower case; it is stored trimmed and in capitals.
        QTest::keyClicks(company, " city medical store ");
        QTest::keyClick(company, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), address);
        QTest::keyClick(address, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), company);
        QTest::keyClick(company, Qt::Key_Return);
        QCOMPARE(address->selectedText(), address->text());
        QTest::keyClicks(address, "saddar bazar");
        QTest::keyClick(address, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), telephone);
        QTest::keyClick(telephone, Qt::Key_Down); // the last box: stays
        QCOMPARE(QApplication::focusWidget(), telephone);

        printNote->setChecked(true);
        // The note box keeps at most 250 characters: the 18-character prefix plus 300 x's is cut
        // from 318 to 250.
        note->setPlainText("It's our pleasure " + QString(300, 'x'));
        QCOMPARE(note->toPlainText().size(), 250);

        QTest::keyClick(telephone, Qt::Key_Return);
        // Return in the telephone box moves focus to the Save button, and Return there saves.
        QCOMPARE(QApplication::focusWidget(), button(window, "Sa&ve"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(valu(ws, 1), QString("CITY MEDICAL STORE"));
        QCOMPARE(valu(ws, 15), QString("SADDAR BAZAR"));
        // The name box was never typed in, so its created value is saved unchanged.
        QCOMPARE(valu(ws, 14), QString("SHOPKEEP"));
        QCOMPARE(valu2(ws, 1), QString("1"));
        QVERIFY(valu2(ws, 2).startsWith("It's our pleasure"));
        // After saving, the company box shows the stored, normalised text.
        QCOMPARE(company->text(), QString("CITY MEDICAL STORE"));
        QCOMPARE(ws.prompter().count(), 0);

        // Closing hides the window and clears the session's open flag for this window.
        QTest::mouseClick(button(window, "Clo&se"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QVERIFY(!ws.session().windowOpen(CompanyInformationWindow::WindowFlag));
    }
};

QTEST_MAIN(CompanyInformationTest)
#include "tst_companyinformation.moc"
