/*
 * Tests TelephoneDirectory, which keeps contacts in the TPD table, and its two-tab window. search
 * fills a found list by name prefix, address substring or phone digits, ordered by name, and shows
 * its first entry. next and previous move through that list, and their enable flags turn off once
 * a step is tried at an end. add stores the name and address in capitals and the phone numbers as
 * typed, and it refuses silently when the name or any of the three numbers is blank. A failing
 * statement shows one Error prompt and leaves the current list in place.
 */
#include "TestWorkstation.h"

#include "master/TelephoneDirectory.h"
#include "master/windows/TelephoneDirectoryWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

using SearchBy = TelephoneDirectory::SearchBy;

// Stored as another counter would have typed them.
void addRow(TestWorkstation& ws, const PhoneEntry& entry) {
    // The values are bound as parameters, so names with apostrophes go in without any quoting.
    ws.db().run("insert into TPD (Name, Address, Mob, Res, Office) values (?, ?, ?, ?, ?)",
                {entry.name, entry.address, entry.mobile, entry.residence, entry.office});
}

// Three people; no two share a digit run of four.
void addPeople(TestWorkstation& ws) {
    addRow(ws, {"BILAL AHMED", "GULBERG, LAHORE", "0300-1111111", "042-3570001", "042-9990001"});
    addRow(ws, {"ABID HUSSAIN", "SADDAR, KARACHI", "0321-2222222", "021-5550002", "021-7654321"});
    addRow(ws, {"ABDUL QADIR", "CANTT, LAHORE", "0333-3333333", "042-6660003", "042-8880003"});
}

// Names in the order the directory found them.
QStringList names(const QList<PhoneEntry>& entries) {
    QStringList texts;
    for (const PhoneEntry& each : entries)
        texts << each.name;
    return texts;
}

// Each stored row as its five columns joined by "|". The query has no order, so tests compare it
// only when it holds one row, or test it with contains.
QStringList storedRows(TestWorkstation& ws) {
    QStringList rows;
    QSqlQuery query = ws.db().run("select Name, Address, Mob, Res, Office from TPD");
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < 5; ++i)
            fields << query.value(i).toString();
        rows << fields.join("|");
    }
    return rows;
}

} // namespace

class TelephoneDirectoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void search_data() {
        QTest::addColumn<SearchBy>("by");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // A name matches from its start whatever the case, and the found list is ordered by name:
        // ABDUL before ABID.
        QTest::newRow("name prefix")
            << SearchBy::Name << "ab" << QStringList{"ABDUL QADIR", "ABID HUSSAIN"};
        // Text found only inside a name does not match.
        QTest::newRow("name inside is not a match") << SearchBy::Name << "HUSSAIN" << QStringList{};
        // An address matches anywhere, in any case.
        QTest::newRow("address contains")
            << SearchBy::Address << "lahore" << QStringList{"ABDUL QADIR", "BILAL AHMED"};
        // A phone search looks in the mobile, residence and office numbers alike; each of these
        // three rows hits a different one of them.
        QTest::newRow("office digits only")
            << SearchBy::PhoneNumber << "7654" << QStringList{"ABID HUSSAIN"};
        QTest::newRow("mobile digits")
            << SearchBy::PhoneNumber << "3333" << QStringList{"ABDUL QADIR"};
        QTest::newRow("residence digits")
            << SearchBy::PhoneNumber << "3570" << QStringList{"BILAL AHMED"};
        // An apostrophe in the search text must neither fail the statement nor prompt.
        QTest::newRow("apostrophe") << SearchBy::Name << "O'" << QStringList{"O'NEIL"};
    }
    void search() {
        QFETCH(SearchBy, by);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        TestWorkstation ws;
        ws.createShop();
        addPeople(ws);
        addRow(ws, {"O'NEIL", "", "1", "2", "3"});
        TelephoneDirectory directory(ws.session());

        directory.search(by, text);
        QCOMPARE(names(directory.found()), found);
        QCOMPARE(ws.prompter().count(), 0);
        if (!found.isEmpty()) {
            QCOMPARE(directory.shownCount(), found.size());
            QCOMPARE(directory.shownEntry()->name, found.first());
        }
    }

    // A search that finds nothing empties found but keeps the entry already shown, together with
    // the old shown count.
    void searchFindingNothingKeepsWhatIsShown() {
        TestWorkstation ws;
        ws.createShop();
        addPeople(ws);
        TelephoneDirectory directory(ws.session());
        directory.showAll();
        directory.next();

        directory.search(SearchBy::PhoneNumber, "5678");
        QVERIFY(directory.found().isEmpty());
        QCOMPARE(directory.shownCount(), 3);
        QCOMPARE(directory.shownEntry()->name, QString("ABID HUSSAIN"));

        directory.next(); // nothing to step to in an empty list
        QCOMPARE(directory.shownEntry()->name, QString("ABID HUSSAIN"));
        // With nothing found, next is disabled.
        QVERIFY(!directory.nextEnabled());
    }

    void showAllOnAnEmptyDirectory() {
        TestWorkstation ws;
        ws.createShop();
        TelephoneDirectory directory(ws.session());
        // On an empty table nothing is shown, and shownEntry returns an empty result.
        directory.showAll();
        QCOMPARE(directory.shownCount(), 0);
        QVERIFY(!directory.shownEntry());
    }

    void steppingStopsAtBothEnds() {
        TestWorkstation ws;
        ws.createShop();
        addPeople(ws);
        TelephoneDirectory directory(ws.session());
        directory.showAll();
        QCOMPARE(names(directory.found()),
                 (QStringList{"ABDUL QADIR", "ABID HUSSAIN", "BILAL AHMED"}));
        QCOMPARE(directory.shownEntry()->name, QString("ABDUL QADIR"));

        // Two steps reach BILAL, the last entry, yet next stays enabled. Only the third step,
        // tried at the end, leaves BILAL shown and disables next.
        directory.next();
        directory.next();
        QCOMPARE(directory.shownEntry()->name, QString("BILAL AHMED"));
        QVERIFY(directory.nextEnabled());
        directory.next();
        QCOMPARE(directory.shownEntry()->office, QString("042-9990001"));
        QVERIFY(!directory.nextEnabled());
        QVERIFY(directory.previousEnabled());

        // Stepping back re-enables next. At the start, previous turns off only after a step is
        // tried there.
        directory.previous();
        QCOMPARE(directory.shownEntry()->name, QString("ABID HUSSAIN"));
        QVERIFY(directory.nextEnabled());
        directory.previous();
        directory.previous();
        QCOMPARE(directory.shownEntry()->name, QString("ABDUL QADIR"));
        QVERIFY(!directory.previousEnabled());

        directory.search(SearchBy::Name, "B"); // a fresh list enables both again
        QVERIFY(directory.previousEnabled());
        QVERIFY(directory.nextEnabled());
        // Only BILAL AHMED starts with "B".
        QCOMPARE(directory.shownCount(), 1);
    }

    void add_data() {
        QTest::addColumn<PhoneEntry>("typed");
        QTest::addColumn<QStringList>("stored");
        // A padded lower-case name, an address with an apostrophe, and numbers with spaces or
        // dashes, one with a trailing space.
        const PhoneEntry full{" ali raza ", "main road, o'clock tower", "0300 1234567", "042-111",
                              "042-222 "};
        // The name is trimmed and capitalised, the address capitalised, and the numbers kept
        // exactly as typed, trailing space included.
        QTest::newRow("capitals, numbers as typed")
            << full
            << QStringList{"ALI RAZA|MAIN ROAD, O'CLOCK TOWER|0300 1234567|042-111|042-222 "};
        PhoneEntry noAddress = full;
        noAddress.address.clear();
        QTest::newRow("address may be empty")
            << noAddress << QStringList{"ALI RAZA||0300 1234567|042-111|042-222 "};
        // One data row for each required field blanked with spaces; each expects nothing stored.
        for (const char* missing : {"name", "mobile", "residence", "office"}) {
            PhoneEntry partial = full;
            // Compares as QByteArray so the C string is matched by content rather than by pointer.
            QString& field = missing == QByteArray("name")        ? partial.name
                             : missing == QByteArray("mobile")    ? partial.mobile
                             : missing == QByteArray("residence") ? partial.residence
                                                                  : partial.office;
            field = "  ";
            QTest::newRow(missing) << partial << QStringList{};
        }
    }
    void add() {
        QFETCH(PhoneEntry, typed);
        QFETCH(QStringList, stored);
        TestWorkstation ws;
        ws.createShop();
        // add returns true exactly when a row is expected, and it never prompts, not even on a
        // refusal.
        QCOMPARE(TelephoneDirectory(ws.session()).add(typed), !stored.isEmpty());
        QCOMPARE(storedRows(ws), stored);
        QCOMPARE(ws.prompter().count(), 0);
    }

    void failingStatementIsReportedAndKeepsTheList() {
        TestWorkstation ws;
        ws.createShop();
        addPeople(ws);
        TelephoneDirectory directory(ws.session());
        directory.showAll();
        // Drops the table after the list is shown, so the next search and add both fail.
        ws.db().run("drop table TPD");

        directory.search(SearchBy::Name, "B");
        // The failed search keeps the three entries already found.
        QCOMPARE(directory.found().size(), 3);
        QVERIFY(!directory.add({"X", "", "1", "2", "3"}));
        // Two Error prompts, one for the search and one for the add, each naming the table.
        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(ws.prompter().last().title, QString("Error"));
        QVERIFY(ws.prompter().last().text.contains("TPD", Qt::CaseInsensitive));
    }

    void windowAddsThenFindsByOfficeDigits() {
        TestWorkstation ws;
        ws.createShop();
        addPeople(ws);
        TelephoneDirectoryWindow window(ws.session());
        QCOMPARE(window.windowTitle(), QString("Telephone Directory"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* tabs = window.findChild<QTabWidget*>();
        auto* grid = window.findChild<QTableWidget*>("entryGrid");
        auto* count = window.findChild<QLabel*>("countLabel");
        auto* search = window.findChild<QLineEdit*>("searchBox");
        QCOMPARE(tabs->tabText(0), QString("&Find Person"));
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->columnWidth(0), 133);
        QCOMPARE(grid->columnWidth(1), 200);
        QCOMPARE(grid->columnWidth(4), 87);
        // The count label shows how many entries the grid holds; the details labels show the first
        // entry.
        QCOMPARE(count->text(), QString("Total Records displayed :   3"));
        QCOMPARE(window.findChild<QLabel*>("nameValue")->text(), QString("ABDUL QADIR"));

        // Opening the second tab puts focus in the name box.
        tabs->setCurrentIndex(1);
        auto* name = window.findChild<QLineEdit*>("nameBox");
        auto* address = window.findChild<QLineEdit*>("addressBox");
        auto* mobile = window.findChild<QLineEdit*>("mobileBox");
        auto* residence = window.findChild<QLineEdit*>("residenceBox");
        auto* office = window.findChild<QLineEdit*>("officeBox");
        QCOMPARE(QApplication::focusWidget(), name);
        QTest::keyClicks(name, "zahid khan");
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClicks(address, "model town");
        // Return and Down move to the next box, Up to the previous one. Coming back to a box
        // selects its text.
        QTest::keyClick(address, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), mobile);
        QTest::keyClick(mobile, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), address);
        QCOMPARE(address->selectedText(), QString("model town"));
        QTest::keyClick(address, Qt::Key_Return);
        QTest::keyClicks(mobile, "0345-4444444");
        QTest::keyClick(mobile, Qt::Key_Return);
        QTest::keyClicks(residence, "042-5550004");
        QTest::keyClick(residence, Qt::Key_Down);
        QTest::keyClicks(office, "042-1357911");
        QTest::keyClick(office, Qt::Key_Return);
        // Return in the office box moves focus to the Add button, and Return there adds the entry.
        auto* addButton = QApplication::focusWidget();
        QCOMPARE(qobject_cast<QPushButton*>(addButton)->text(), QString("A&dd "));
        QTest::keyClick(addButton, Qt::Key_Return);
        QVERIFY(
            storedRows(ws).contains("ZAHID KHAN|MODEL TOWN|0345-4444444|042-5550004|042-1357911"));
        // After adding, the boxes are emptied and focus returns to the name box.
        QVERIFY(office->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), name);
        QCOMPARE(grid->rowCount(), 3); // the list waits for the next search

        tabs->setCurrentIndex(0);
        // Going back to the first tab puts focus in the search box.
        QCOMPARE(QApplication::focusWidget(), search);
        for (QRadioButton* option : window.findChildren<QRadioButton*>())
            if (option->text() == "Phone Number")
                option->setChecked(true);
        // "3579" appears only in the new office number 042-1357911, so a single entry is found.
        QTest::keyClicks(search, "3579");
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QString("ZAHID KHAN"));
        QCOMPARE(count->text(), QString("Total Records displayed :   1"));
        QCOMPARE(window.findChild<QLabel*>("officeValue")->text(), QString("042-1357911"));

        auto* next = window.findChild<QPushButton*>("nextButton");
        // With one entry found, a step forward disables next and leaves that entry shown.
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(!next->isEnabled());
        QCOMPARE(window.findChild<QLabel*>("nameValue")->text(), QString("ZAHID KHAN"));
    }
};

QTEST_MAIN(TelephoneDirectoryTest)
#include "tst_telephonedirectory.moc"
