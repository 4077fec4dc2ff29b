// What opening an invoice sheet does to the shop's day, the open-sheet limit and the
// snapshot of an unsaved invoice.
#include "InvoiceShop.h"

#include "base/DayKey.h"
#include "invoicing/DayStart.h"
#include "invoicing/OpenSheets.h"
#include "invoicing/UnsavedSnapshot.h"

#include <QFile>
#include <QTest>

namespace {

// Returns the first line of the named marker file in the session's machine folder, which is how
// the tests see what DayStart left there.
QString machineLine(TestWorkstation& ws, const char* name) {
    return MachineFolder(ws.session().folders().machine()).firstLine(name);
}

// Overwrites the named marker file with a single line, so a test can plant a value that DayStart
// should or should not reset.
void writeMachineLine(TestWorkstation& ws, const char* name, const QString& line) {
    MachineFolder(ws.session().folders().machine()).writeLine(name, line);
}

// Counts the yearRep rows for one year and month; the day-start slots pass 2024 and 5 to match the
// "2024-05-09" that setting 17 is expected to hold after a run.
int yearRows(TestWorkstation& ws, int year, int month) {
    return ws.db()
        .value("select count(*) from yearRep where Yr=? and mont=?", {year, month})
        .toInt();
}

// A workstation whose last day start was long ago.
void staleDay(TestWorkstation& ws) {
    // Settings 6 and 2 get the same old key and 48 a nonzero value, so each differs from what a
    // fresh day start writes; 17 gets old month/day/year text and the local-sale marker a nonzero
    // count.
    const SettingsStore settings(ws.db());
    settings.write(6, "112023");
    settings.write(48, 3);
    settings.write(2, "112023");
    settings.write(3, "55.5");
    settings.write(17, "5/1/04");
    writeMachineLine(ws, MachineFolder::LocalSale, "1234");
}

// Counts the LastInv rows filed under one workstation tag, so this counter's snapshot rows can be
// told apart from another counter's.
int snapshotRows(TestWorkstation& ws, const QString& tag) {
    return ws.db().value("select count(*) from LastInv where compN=?", {tag}).toInt();
}

} // namespace

// Each slot builds its own TestWorkstation, so no settings, files or prompts carry over from one
// slot to the next.
class SheetOpeningTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fills OpenSheets::Limit sheets without a prompt, then expects one refusal with a "Sorry!"
    // message; leaving a sheet frees a slot. The literal 5 in the asserted text and count holds
    // only while Limit is 5.
    void sixthSheetIsRefused() {
        TestWorkstation ws;
        OpenSheets sheets;
        // n starts at 1, so enter() is expected to return the number of sheets open after
        // entering: 1 for the first, Limit for the last.
        for (int n = 1; n <= OpenSheets::Limit; ++n) {
            QVERIFY(sheets.admit(ws.prompter()));
            QCOMPARE(sheets.enter(), n);
        }
        // No prompt during the loop: admit is expected to speak only once the limit is already
        // reached.
        QCOMPARE(ws.prompter().count(), 0);
        QVERIFY(!sheets.admit(ws.prompter()));
        QCOMPARE(ws.prompter().last().text, QString("Sorry! You have 5 Customers open"));
        QCOMPARE(ws.prompter().last().title, QString("Sorry!"));
        QCOMPARE(sheets.count(), 5);
        // leave drops the count from 5 to 4, which is why the following admit succeeds.
        sheets.leave();
        QVERIFY(sheets.admit(ws.prompter()));
        // title and newSheetCaption are called as static members, so their text depends only on
        // the number passed, not on how many sheets are open.
        QCOMPARE(OpenSheets::title(2), QString(" Customer - 2"));
        QCOMPARE(OpenSheets::newSheetCaption(2), QString("New Customer (2 of 5)"));
    }

    // The quick part of the day start; the checks, the stock value and the copy are
    // DayStartWork's (tst_daystartwork).
    void firstSheetOfTheDayStartsIt() {
        TestWorkstation ws;
        // openShop must come first, since staleDay overwrites settings of the created shop so that
        // its last day start looks old.
        openShop(ws);
        staleDay(ws);
        DayStart start(ws.session());

        // run() returns true when it starts a new day; the later slots expect false when setting 6
        // already holds today's key.
        QVERIFY(start.run());
        const SettingsStore settings(ws.db());
        const QString today = dayKey(ws.clock().today());
        QCOMPARE(settings.text(6), today);
        // Settings 48 and 3 come back as "0" and 17 as today's ISO date, because the stale
        // "5/1/04" lies in another month.
        QCOMPARE(settings.text(48), QString("0"));
        QCOMPARE(settings.text(2), today);
        QCOMPARE(settings.text(3), QString("0"));
        QCOMPARE(settings.text(17), QString("2024-05-09"));
        QCOMPARE(yearRows(ws, 2024, 5), 1);
        QCOMPARE(machineLine(ws, MachineFolder::LocalSale), QString("0"));
        // Nothing waits for an answer before the sheet shows.
        QCOMPARE(ws.prompter().count(), 0);
    }

    void secondSheetOfTheDayLeavesItAlone() {
        TestWorkstation ws;
        openShop(ws);
        staleDay(ws);
        DayStart start(ws.session());
        // The first run starts the day; the values written after it stand for work done later that
        // same day.
        QVERIFY(start.run());

        const SettingsStore settings(ws.db());
        settings.write(48, 2);
        settings.write(3, "40");
        writeMachineLine(ws, MachineFolder::LocalSale, "900");

        // One hour later the day key is unchanged, so run returns false and every planted value
        // stays.
        ws.clock().advanceSeconds(3600);
        QVERIFY(!start.run());
        QCOMPARE(settings.text(48), QString("2"));
        QCOMPARE(settings.text(3), QString("40"));
        QCOMPARE(machineLine(ws, MachineFolder::LocalSale), QString("900"));

        // The next morning it runs again, and the day's profit starts from 0.
        ws.clock().advanceDays(1);
        // A day later the key differs again, so run resets the planted values; yearRows still
        // counts May 2024 because the next day falls in the same month here.
        QVERIFY(start.run());
        QCOMPARE(settings.text(6), dayKey(ws.clock().today()));
        QCOMPARE(settings.text(48), QString("0"));
        QCOMPARE(settings.text(3), QString("0"));
        QCOMPARE(machineLine(ws, MachineFolder::LocalSale), QString("0"));
        QCOMPARE(yearRows(ws, 2024, 5), 1); // the month's row is not added twice
        QCOMPARE(ws.prompter().count(), 0);
    }

    // added is true whenever the last check's month and year differ from May 2024 or cannot be
    // read. Both month/day/year and ISO text are read; "1/5/24", read as month first, falls in
    // January.
    void monthRowFollowsTheLastCheck_data() {
        QTest::addColumn<QString>("lastCheck");
        QTest::addColumn<bool>("added");
        QTest::newRow("old month/day/year text") << "5/1/04" << true;
        QTest::newRow("same month, month/day/year") << "5/1/24" << false;
        QTest::newRow("same month, ISO") << "2024-05-01" << false;
        QTest::newRow("same month a year before") << "2023-05-20" << true;
        QTest::newRow("day and month swapped") << "1/5/24" << true;
        // Empty text cannot be read and is handled like another month, so the row is added and
        // setting 17 rewritten.
        QTest::newRow("unreadable") << "" << true;
    }

    void monthRowFollowsTheLastCheck() {
        QFETCH(QString, lastCheck);
        QFETCH(bool, added);
        TestWorkstation ws;
        openShop(ws);
        staleDay(ws);
        // Replaces the stale day's setting 17 with the row's text before the run.
        SettingsStore(ws.db()).write(17, lastCheck);
        QVERIFY(DayStart(ws.session()).run());
        QCOMPARE(yearRows(ws, 2024, 5), added ? 1 : 0);
        // When no row is added, setting 17 keeps the text exactly as written rather than being
        // rewritten in ISO form.
        QCOMPARE(SettingsStore(ws.db()).text(17), added ? QString("2024-05-09") : lastCheck);
    }

    // Setting 2 always ends as "952024". The profit in setting 3 survives when setting 2 held that
    // key or was empty. It becomes "0" when setting 2 held another key, or when the profit was
    // empty or its row missing.
    void workingDayRows_data() {
        QTest::addColumn<QVariant>("workingDay"); // invalid: rows 2 and 3 missing
        QTest::addColumn<QString>("profit");
        QTest::addColumn<QString>("expectedProfit");
        QTest::newRow("today") << QVariant("952024") << "12.5"
                               << "12.5";
        QTest::newRow("another day") << QVariant("852024") << "12.5"
                                     << "0";
        QTest::newRow("empty day") << QVariant("") << "12.5"
                                   << "12.5";
        QTest::newRow("empty profit") << QVariant("952024") << ""
                                      << "0";
        QTest::newRow("no rows") << QVariant() << ""
                                 << "0";
    }

    // Rows 2 and 3 are kept on every opening, not only on a new day.
    void workingDayRows() {
        QFETCH(QVariant, workingDay);
        QFETCH(QString, profit);
        QFETCH(QString, expectedProfit);
        TestWorkstation ws;
        openShop(ws);
        const SettingsStore settings(ws.db());
        // With setting 6 at today's key, run returns false below, yet the assertions show rows 2
        // and 3 were still adjusted.
        settings.write(6, dayKey(ws.clock().today()));
        if (workingDay.isValid()) {
            settings.write(2, workingDay);
            settings.write(3, profit);
        } else {
            // The invalid-QVariant row deletes both settings, so the opening has to create them.
            ws.db().run("delete from info where nbr in (2, 3)");
        }
        QVERIFY(!DayStart(ws.session()).run());
        QCOMPARE(settings.text(2), QString("952024"));
        QCOMPARE(settings.text(3), expectedProfit);
        // Exactly one row 2 afterwards: a missing row is inserted and an existing one is not
        // duplicated.
        QCOMPARE(ws.db().value("select count(*) from info where nbr=2").toInt(), 1);
    }

    void markerFilesAreMadeWhenMissing() {
        TestWorkstation ws;
        openShop(ws);
        // The day is already started, so only the marker-file handling is under test.
        SettingsStore(ws.db()).write(6, dayKey(ws.clock().today()));
        const MachineFolder machine(ws.session().folders().machine());
        QFile::remove(machine.filePath(MachineFolder::InvoiceSwitch));
        QFile::remove(machine.filePath(MachineFolder::LocalSale));
        // The return value is not checked; the files must be created whatever run reports.
        DayStart(ws.session()).run();
        QCOMPARE(machine.firstLine(MachineFolder::InvoiceSwitch), QString("0"));
        QCOMPARE(machine.firstLine(MachineFolder::LocalSale), QString("0"));

        // Existing contents, even nonzero, are left as they are by a later run on the same day.
        machine.writeLine(MachineFolder::InvoiceSwitch, "1");
        machine.writeLine(MachineFolder::LocalSale, "350");
        DayStart(ws.session()).run();
        QCOMPARE(machine.firstLine(MachineFolder::InvoiceSwitch), QString("1"));
        QCOMPARE(machine.firstLine(MachineFolder::LocalSale), QString("350"));
    }

    void snapshotIsWrittenAndRestored() {
        TestWorkstation ws;
        openShop(ws);
        // The three items differ in price, and B2 also has a stax, so the field-by-field
        // comparison below covers lines with different money and tax values.
        addItem(ws.db(), {.code = "A1", .name = "ASPIRIN", .stp = 10});
        addItem(ws.db(), {.code = "B2", .name = "BANDAGE", .stp = 4, .stax = 0.5});
        addItem(ws.db(), {.code = "C3", .name = "COTTON", .stp = 7});
        // The balance 123.456 is expected back as "123.46", rounded to two places.
        addCustomer(ws.db(), 7, "AHMAD", 123.456, "CANAL ROAD");
        // Another counter's snapshot is not touched.
        ws.db().run("insert into LastInv (sn, code, compN) values (0, 'Z9', '[ OTHER ]')");

        // available() is false even though an "[ OTHER ]" row exists, so it only looks at rows
        // under this workstation's tag.
        const UnsavedSnapshot snapshot(ws.session());
        QVERIFY(!snapshot.available());
        InvoiceSheet typed(ws.session());
        type(typed, SheetBox::Account, "7");
        typed.enterAccount();
        typeLine(typed, "A1", 3);
        typeLine(typed, "B2", 2, "10");
        // take returns true and marks the sheet current; snapshotWaits shows that a current sheet
        // is not taken again.
        QVERIFY(snapshot.take(typed));
        QVERIFY(typed.snapshotCurrent());
        QVERIFY(snapshot.available());
        // One row per typed line: two lines give two rows.
        QCOMPARE(snapshotRows(ws, ws.session().workstationTag()), 2);
        QCOMPARE(snapshotRows(ws, "[ OTHER ]"), 1);

        // Taken again after one more line: the rows are rewritten, not added to.
        typeLine(typed, "C3", 1);
        // Typing a new line clears snapshotCurrent, which is what lets the second take run.
        QVERIFY(!typed.snapshotCurrent());
        QVERIFY(snapshot.take(typed));
        QCOMPARE(snapshotRows(ws, ws.session().workstationTag()), 3);

        // Restoring into a fresh sheet looks the customer up again by account, so a customer
        // deleted since the take falls back to the counter sale (next slot).
        InvoiceSheet restored(ws.session());
        QVERIFY(snapshot.restore(restored));
        QCOMPARE(restored.lineCount(), 3);
        // Every stored field of each line must come back equal, in the same order.
        for (int i = 0; i < 3; ++i) {
            const SheetLine& want = typed.line(i);
            const SheetLine& got = restored.line(i);
            QCOMPARE(got.code, want.code);
            QCOMPARE(got.name, want.name);
            QCOMPARE(got.quantity, want.quantity);
            QCOMPARE(got.price, want.price);
            QCOMPARE(got.net, want.net);
            QCOMPARE(got.discount, want.discount);
            QCOMPARE(got.profit, want.profit);
            QCOMPARE(got.tax, want.tax);
            QCOMPARE(got.unitCost, want.unitCost);
        }
        QCOMPARE(restored.text(SheetBox::Account), QString("7"));
        QCOMPARE(restored.text(SheetBox::CustomerName), QString("AHMAD"));
        QCOMPARE(restored.address(), QString("CANAL ROAD"));
        QCOMPARE(restored.previousBalanceCaption(), QString("Prev Balance :"));
        QCOMPARE(restored.previousBalanceText(), QString("123.46"));
        // Net amount and running profit must match the typed sheet's, not merely the line values.
        QCOMPARE(restored.figures().netAmountText(), typed.figures().netAmountText());
        QCOMPARE(restored.runningProfit(), typed.runningProfit());
    }

    // After customer 7 is deleted, restore falls back to account "1", "Counter Sale" and "XYZ",
    // while the typed line still comes back.
    void snapshotOfAGoneCustomerIsACounterSale() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), {.code = "A1", .name = "ASPIRIN"});
        addCustomer(ws.db(), 7, "AHMAD", 50);
        InvoiceSheet typed(ws.session());
        type(typed, SheetBox::Account, "7");
        typed.enterAccount();
        typeLine(typed, "A1", 2);
        const UnsavedSnapshot snapshot(ws.session());
        QVERIFY(snapshot.take(typed));
        ws.db().run("delete from customer where accno=7");

        InvoiceSheet restored(ws.session());
        QVERIFY(snapshot.restore(restored));
        QCOMPARE(restored.text(SheetBox::Account), QString("1"));
        QCOMPARE(restored.text(SheetBox::CustomerName), QString("Counter Sale"));
        QCOMPARE(restored.address(), QString("XYZ"));
        QCOMPARE(restored.lineCount(), 1);
    }

    // The three states in which take must do nothing: the snapshot is already current, the sheet
    // is amending a loaded invoice, or it is saved.
    void snapshotWaits_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("already current") << 0;
        QTest::newRow("amending a loaded invoice") << 1;
        QTest::newRow("saved") << 2;
    }

    void snapshotWaits() {
        QFETCH(int, state);
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), {.code = "A1", .name = "ASPIRIN"});
        InvoiceSheet sheet(ws.session());
        typeLine(sheet, "A1", 2);
        // The state is set after the line is typed, because typing a line clears snapshotCurrent.
        if (state == 0)
            sheet.setSnapshotCurrent(true);
        else if (state == 1)
            sheet.loadedInvoice().active = true;
        else
            sheet.markSaved();
        const UnsavedSnapshot snapshot(ws.session());
        // take refuses and writes no row, so available stays false.
        QVERIFY(!snapshot.take(sheet));
        QVERIFY(!snapshot.available());
    }

    // When the target sheet already has lines, restore asks first; a No answer returns false and
    // leaves the sheet untouched.
    void restoreKeepsAnUnsavedSheetWhenAskedTo() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), {.code = "A1", .name = "ASPIRIN"});
        addItem(ws.db(), {.code = "B2", .name = "BANDAGE"});
        InvoiceSheet first(ws.session());
        typeLine(first, "A1", 2);
        const UnsavedSnapshot snapshot(ws.session());
        QVERIFY(snapshot.take(first));

        InvoiceSheet busy(ws.session());
        typeLine(busy, "B2", 1);
        // The queued No is the answer to the prompt that restore raises.
        ws.prompter().queueAnswer(Prompter::Answer::No);
        QVERIFY(!snapshot.restore(busy));
        QCOMPARE(busy.lineCount(), 1);
        QCOMPARE(busy.line(0).code, QString("B2"));
    }

    // At exactly LongInvoiceLines lines the interval is 10000, and one line more gives 20000, so
    // the switch happens between those two counts.
    void longInvoicesAreSnapshotLessOften() {
        TestWorkstation ws;
        openShop(ws);
        InvoiceSheet sheet(ws.session());
        SheetLine line;
        line.code = "A1";
        // The lines carry only a code, since the line count is what is under test.
        QList<SheetLine> lines(UnsavedSnapshot::LongInvoiceLines, line);
        sheet.restoreLines(lines);
        QCOMPARE(UnsavedSnapshot::intervalFor(sheet), 10000);
        lines << line;
        sheet.restoreLines(lines);
        QCOMPARE(UnsavedSnapshot::intervalFor(sheet), 20000);
    }
};

// QTEST_MAIN runs every private slot in turn, each _data slot supplying the rows for the slot of
// the same name.
QTEST_MAIN(SheetOpeningTest)
#include "tst_sheetopening.moc"
