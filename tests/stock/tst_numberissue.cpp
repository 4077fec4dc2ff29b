// The number issue without a screen: the next free number of a doctor's day, looking a number
// up, issuing, changing and freeing one (under the write lock, so two counters never issue one
// number twice), the refusals, the list of a day or a period with its sum and its printout,
// and the doctors' list with the deletion of a doctor's numbers.
#include "NumberIssueShop.h"
#include "PrintedLine.h"
#include "RecordingPagePrinter.h"
#include "RefusedWrites.h"

#include "stock/DoctorList.h"
#include "stock/NumberIssue.h"
#include "stock/NumberIssuePrintout.h"

#include <QTest>

using NumberIssueShop::Today;

// Registers the entry and period types with Qt's meta-type system, so QTest::addColumn and QFETCH
// can carry them as columns in refusals_data and lists_data.
Q_DECLARE_METATYPE(NumberIssueEntry)
Q_DECLARE_METATYPE(NumberIssuePeriod)

namespace {

using Rows = QList<QStringList>;

// Builds an entry for doctor 1 on Today, with an empty amount and issued set by default. The data
// functions use it because they have no shop to call entry on.
NumberIssueEntry issueEntry(const QString& number, const QString& details,
                            const QString& amount = QString(), bool issued = true) {
    NumberIssueEntry made;
    // The doctor is an optional that the "no doctor" row resets, so setting it to 1 here gives the
    // normal case.
    made.doctor = 1;
    made.date = Today;
    made.number = number;
    made.details = details;
    made.amount = amount;
    // An issue flag of false is the "Empty" status, which frees a number.
    made.issue = issued;
    return made;
}

// A printed number: the date, the number at 15, the name at 22, the amount ending at 58.
QString numberLine(const QString& number, const QString& name, const QString& amount) {
    // Example: numberLine("4", "DANISH", "150.50") starts with the fixed date, puts "4" at column
    // 15 and "DANISH" at 22, and places "150.50" so it ends at column 58. Because the date is
    // fixed, it only matches rows dated Today.
    return PrintedLine("10-05-2024").at(15, number).at(22, name).endsAt(58, amount).text();
}

// Members are built in declaration order, so ws exists before issue and doctors take its session.
// The constructor body opens the shop data only after both are built.
struct IssueShop {
    TestWorkstation ws;
    NumberIssue issue{ws.session()};
    DoctorList doctors{ws.session()};

    IssueShop() { NumberIssueShop::open(ws); }

    // Forwards to issueEntry so test bodies can write shop.entry(...). It reads no shop state.
    NumberIssueEntry entry(const QString& number, const QString& details,
                           const QString& amount = QString(), bool issued = true) const {
        return issueEntry(number, details, amount, issued);
    }

    // Reads DNumber directly rather than through NumberIssue, so tests check what was actually
    // written. Rows come as date, number, issue flag, name and amount, ordered by date then
    // number, so two reads compare equal when nothing changed. QString::number on the amount drops
    // trailing zeros: 0 reads "0" and 150.5 reads "150.5".
    Rows stored(long long doctor = 1) const {
        Rows rows;
        for (const QVariantList& row :
             ws.db().rows("select dat, Nbr, Issue, Name, Amount from DNumber where DSNo=? "
                          "order by dat, Nbr",
                          {doctor}))
            rows.append({row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(),
                         QString::number(row[4].toDouble())});
        return rows;
    }
};

} // namespace

// Each slot builds its own IssueShop, so no test sees another test's writes.
class NumberIssueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the numbers stored for doctor 1 on 2024-05-10 and the number nextFree must
    // return.
    void nextFreeNumber_data() {
        QTest::addColumn<QList<int>>("issued");
        QTest::addColumn<long long>("next");
        QTest::newRow("none") << QList<int>{} << 1LL;
        QTest::newRow("a gap") << QList<int>{1, 2, 4} << 3LL;
        QTest::newRow("one missing first") << QList<int>{2, 3} << 1LL;
        QTest::newRow("a run") << QList<int>{1, 2, 3} << 4LL;
        // 0 does not count as taken, and the repeated 1 counts once. With 0, 1, 1, 2 the walk from
        // 1 finds 1 and 2 taken and returns 3.
        QTest::newRow("zero and a twin") << QList<int>{0, 1, 1, 2} << 3LL;
    }

    // The first number missing from 1, 2, 3 ... among the doctor's numbers of that day only.
    void nextFreeNumber() {
        QFETCH(QList<int>, issued);
        QFETCH(long long, next);
        IssueShop shop;
        // Only this doctor's day is emptied; other doctors' and days' rows stay, which checks that
        // nextFree looks at doctor 1 on this day alone.
        shop.ws.db().run("delete from DNumber where DSNo=1 and dat='2024-05-10'");
        for (int number : issued)
            shop.ws.db().run("insert into DNumber (Nbr, DSNo, dat, Issue, Name, Amount) values "
                             "(?, 1, '2024-05-10', 1, 'X', 0)",
                             {number});
        // value_or(-1) turns an empty optional into -1, which no row expects, so a missing result
        // fails the compare.
        QCOMPARE(shop.issue.nextFree(1, Today).value_or(-1), next);
    }

    // With 1, 2 and 4 issued the next is 3; after 3 it is 5; 2 saved "Empty" is free again.
    void issuingAndFreeing() {
        IssueShop shop;
        // The opened shop holds 1, 2 and 4 for doctor 1 today, so 3 is the first gap.
        QCOMPARE(shop.issue.nextFree(1, Today).value_or(-1), 3LL);
        // The details are stored trimmed and in capitals, and the empty amount is stored as 0.
        NumberIssue::Saved saved = shop.issue.save(shop.entry("3", "  chaudhry ali "));
        QVERIFY(saved.done);
        // With 3 taken the day holds 1 to 4, so 5 comes next. A successful save prompts nothing.
        QCOMPARE(saved.nextNumber.value_or(-1), 5LL);
        QCOMPARE(shop.ws.prompter().count(), 0);
        QVERIFY(shop.stored().contains(QStringList({"2024-05-10", "3", "1", "CHAUDHRY ALI", "0"})));

        // shown is set as when the number was brought up by Enter, and the empty details and
        // amount with issued false are the "Empty" status.
        NumberIssueEntry freeing = shop.entry("2", "", "", false);
        freeing.shown = true;
        saved = shop.issue.save(freeing);
        QVERIFY(saved.done);
        // With 2 freed, the lowest gap is 2 again, ahead of 5.
        QCOMPARE(saved.nextNumber.value_or(-1), 2LL);
        QVERIFY(!shop.issue.lookUp(1, Today, "2"));
        // The other doctors' and days' numbers stay.
        QCOMPARE(shop.stored(2).size(), 1);
        // Doctor 1 had 5 rows, issuing 3 made 6, and freeing 2 brings it back to 5, so freeing
        // deletes the row rather than keeping it unissued.
        QCOMPARE(shop.stored().size(), 5);
    }

    // A number shown by Enter is changed in place: its name in capitals, its amount.
    void aShownNumberIsChanged() {
        IssueShop shop;
        // The shop holds 4 as DANISH, issued, for 150.5.
        const std::optional<NumberIssueRow> found = shop.issue.lookUp(1, Today, "4");
        QVERIFY(found);
        QCOMPARE(found->name, QString("DANISH"));
        QVERIFY(found->issued);
        QCOMPARE(found->amount, 150.5);
        NumberIssueEntry change = shop.entry("4", "danish khan", "300");
        change.shown = true;
        QVERIFY(shop.issue.save(change).done);
        QCOMPARE(shop.issue.lookUp(1, Today, "4")->name, QString("DANISH KHAN"));
        QCOMPARE(shop.issue.lookUp(1, Today, "4")->amount, 300.0);
        // The count stays at 5, so the change updated the row of 4 instead of adding a second one.
        QCOMPARE(shop.stored().size(), 5);
    }

    // Two counters offered the same free number: the second is told and given the next.
    void twoCountersNeverIssueOneNumber() {
        IssueShop shop;
        // A second workstation with its own name and prompter, set to the same time and joined to
        // the first shop's data, acts as another counter.
        TestWorkstation other("COUNTER-2");
        other.clock().set(shop.ws.clock().now());
        other.joinShopOf(shop.ws);
        NumberIssue second(other.session());
        // Both counters are offered 3 before either one saves.
        QCOMPARE(second.nextFree(1, Today).value_or(-1), 3LL);
        QVERIFY(shop.issue.save(shop.entry("3", "first patient")).done);

        // When the second counter saves, 3 is already taken. Its save is refused, it is told the
        // holder's name, and it is offered 5, because 1 to 4 are then taken.
        const NumberIssue::Saved refused = second.save(shop.entry("3", "second patient", "20"));
        QVERIFY(!refused.done);
        QCOMPARE(refused.nextNumber.value_or(-1), 5LL);
        QCOMPARE(other.prompter().last().title, QString("Issue ?"));
        QVERIFY(other.prompter().last().text.startsWith(
            "Number 3 is already issued (to FIRST PATIENT). The next free number, 5,"));
        // The refusal left the first patient's row as it was.
        QCOMPARE(shop.issue.lookUp(1, Today, "3")->name, QString("FIRST PATIENT"));
        QVERIFY(second.save(shop.entry("5", "second patient", "20")).done);
        QCOMPARE(shop.issue.lookUp(1, Today, "5")->name, QString("SECOND PATIENT"));
    }

    // Each row gives the entry, whether old-data mode is on, the expected message and title, the
    // box that should get focus, and whether the number box is unlocked.
    void refusals_data() {
        QTest::addColumn<NumberIssueEntry>("entry");
        QTest::addColumn<bool>("oldData");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("focus"); // -1 none
        QTest::addColumn<bool>("unlock");
        // The Box values are stored as ints so that -1 can stand for no focus.
        const int number = static_cast<int>(NumberIssue::Box::Number);
        const int detailsBox = static_cast<int>(NumberIssue::Box::Details);
        const int amountBox = static_cast<int>(NumberIssue::Box::Amount);
        QTest::newRow("old data") << issueEntry("3", "ALI") << true << "Not valid for closed data"
                                  << "Sorry" << -1 << false;
        // A blank number is the only row that unlocks the number box.
        QTest::newRow("no number") << issueEntry(" ", "ALI") << false << "Fill the box please"
                                   << "Null Value" << number << true;
        QTest::newRow("issue without details")
            << issueEntry("3", "  ") << false << "Fill the box please"
            << "Null Value" << detailsBox << false;
        NumberIssueEntry noDoctor = issueEntry("3", "ALI");
        noDoctor.doctor.reset();
        QTest::newRow("no doctor")
            << noDoctor << false << "Doctor does not exist. Enter the Doctor's Name, please"
            << "Doctor ?" << -1 << false;
        QTest::newRow("empty on a free number")
            << issueEntry("3", "ALI", "", false) << false << "Issue the number Please"
            << "Issue ?" << -1 << false;
        // Nothing to free: the number is not issued for an empty status either.
        QTest::newRow("empty on a free number, no details")
            << issueEntry("3", "", "", false) << false << "Issue the number Please"
            << "Issue ?" << -1 << false;
        QTest::newRow("a pasted amount") << issueEntry("3", "ALI", "12x") << false
                                         << "The Amount must be an amount from 0 to "
                                            "99999999.99, with at most 2 decimals. \"12x\" is not."
                                         << "Check the Number" << amountBox << false;
        // Fourteen digits exceed the 999999 limit, and the message quotes the text as typed.
        QTest::newRow("a number too long")
            << issueEntry("12345678901234", "ALI") << false
            << "The Number must be a whole number from 0 to 999999. \"12345678901234\" is not."
            << "Check the Number" << number << false;
    }

    // Each refusal is said once and writes nothing; the cursor goes to the box to correct (the
    // number, the details or the amount), or stays where it is when no box can mend it (old
    // data, no doctor, emptying a free number), and an empty number unlocks the number box.
    void refusals() {
        QFETCH(NumberIssueEntry, entry);
        QFETCH(bool, oldData);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, focus);
        QFETCH(bool, unlock);
        IssueShop shop;
        // Old-data mode is set per row, before the save.
        shop.ws.session().setOldDataMode(oldData);
        // Rows read before the save are compared after it, so a refusal that wrote anything fails
        // even though done is false.
        const Rows before = shop.stored();
        const NumberIssue::Saved saved = shop.issue.save(entry);
        QVERIFY(!saved.done);
        // A count of 1 proves the refusal is said exactly once.
        QCOMPARE(shop.ws.prompter().count(), 1);
        QCOMPARE(shop.ws.prompter().last().text, text);
        QCOMPARE(shop.ws.prompter().last().title, title);
        QCOMPARE(saved.focus ? static_cast<int>(*saved.focus) : -1, focus);
        QCOMPARE(saved.unlockNumber, unlock);
        QCOMPARE(shop.stored(), before);
    }

    // A refused write is said with its cause and leaves the day as it was.
    void aFailedSaveIsSaid() {
        IssueShop shop;
        // refuseWrites makes inserts into DNumber fail with "disk full", and that cause must
        // appear after the message's fixed opening.
        refuseWrites(shop.ws.db(), "dnumber_full", "insert", "DNumber", "disk full");
        QVERIFY(!shop.issue.save(shop.entry("3", "ALI")).done);
        QCOMPARE(shop.ws.prompter().last().title, QString("Not Valid"));
        QVERIFY(shop.ws.prompter().last().text.startsWith(
            "Either Record is associated to another Doctor or it is invalid"));
        QVERIFY(shop.ws.prompter().last().text.contains("disk full"));
        // The next free number is still 3, so the failed insert left no row behind.
        QCOMPARE(shop.issue.nextFree(1, Today).value_or(-1), 3LL);
    }

    // Each row gives a doctor, a period, the expected rows as date, number, name and amount, and
    // the sum text.
    void lists_data() {
        QTest::addColumn<long long>("doctor");
        QTest::addColumn<NumberIssuePeriod>("period");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("sum");
        // 150 + 200 + 150.5 = 500.5, which sumText shows with two decimals as "500.50".
        QTest::newRow("the day") << 1LL << NumberIssuePeriod::day(Today)
                                 << Rows{{"10-05-2024", "1", "ASLAM", "150"},
                                         {"10-05-2024", "2", "BILAL", "200"},
                                         {"10-05-2024", "4", "DANISH", "150.5"}}
                                 << "500.50";
        // A stored date with a time still belongs to its day.
        QTest::newRow("a period") << 1LL
                                  << NumberIssuePeriod::between(Today.addDays(-1), Today.addDays(1))
                                  << Rows{{"09-05-2024", "1", "ZAFAR", "100"},
                                          {"10-05-2024", "1", "ASLAM", "150"},
                                          {"10-05-2024", "2", "BILAL", "200"},
                                          {"10-05-2024", "4", "DANISH", "150.5"},
                                          {"11-05-2024", "3", "NEXT DAY", "50"}}
                                  << "650.50";
        QTest::newRow("doctor 100 apart from 10")
            << 100LL << NumberIssuePeriod::day(Today)
            << Rows{{"10-05-2024", "1", "HUNDRED ONE", "10"}} << "10.00";
        // An empty day still gives a listing, with no rows and a sum of "0.00".
        QTest::newRow("an empty day")
            << 2LL << NumberIssuePeriod::day(Today.addDays(3)) << Rows{} << "0.00";
    }

    void lists() {
        QFETCH(long long, doctor);
        QFETCH(NumberIssuePeriod, period);
        QFETCH(Rows, rows);
        QFETCH(QString, sum);
        IssueShop shop;
        // The optional must be set even when the period has no rows.
        const std::optional<NumberIssue::Listed> listed = shop.issue.list(doctor, period);
        QVERIFY(listed);
        Rows shown;
        for (const NumberIssueRow& row : listed->rows) {
            QVERIFY(row.issued);
            // The amount goes through QString::number, so 150.5 reads "150.5" here while the sum
            // text keeps two decimals.
            shown.append({row.date.toString("dd-MM-yyyy"), QString::number(row.number), row.name,
                          QString::number(row.amount)});
        }
        QCOMPARE(shown, rows);
        QCOMPARE(NumberIssue::sumText(listed->sum), sum);
    }

    // The page printout of a day and of a period: one page, as high as its rows need.
    void thePrintout() {
        IssueShop shop;
        RecordingPagePrinter printer;
        // Pages go to the recording printer, whose pages list the test reads back.
        shop.issue.setPagePrinter(&printer);
        // The doctor text is printed in capitals after "DOCTOR NAME : ".
        QVERIFY(shop.issue.print(1, "1  Dr. Ahmed", NumberIssuePeriod::day(Today)));
        QCOMPARE(printer.pages.size(), 1);
        const PageText& page = printer.pages[0];
        // The page height is 240 twips per row plus 4800. Three rows give 720 + 4800 = 5520; the
        // period's five rows give 1200 + 4800 = 6000.
        QCOMPARE(page.heightTwips, 3 * 240 + 4800);
        QCOMPARE(page.lineTwips, 240);
        QStringList lines;
        for (const PageText::Line& line : page.lines) {
            QCOMPARE(line.pointSize, 10);
            lines << line.text;
        }
        const QString rule(42, '=');
        QCOMPARE(
            lines,
            QStringList({"DOCTOR NAME : 1  DR. AHMED", "", "NUMBERS LIST",
                         "DATED :  10 - 05 - 2024 ", rule,
                         "Date                 Num    Name                              "
                         "         Amount",
                         rule, numberLine("1", "ASLAM", "150.00"),
                         numberLine("2", "BILAL", "200.00"), numberLine("4", "DANISH", "150.50"),
                         rule, PrintedLine("TOTAL :").endsAt(58, "500.50").text()}));

        QVERIFY(shop.issue.print(1, "1  Dr. Ahmed",
                                 NumberIssuePeriod::between(Today.addDays(-1), Today.addDays(1))));
        QCOMPARE(printer.pages[1].lines[3].text,
                 QString("FROM DATED :  09 - 05 - 2024 TO   :  11 - 05 - 2024 "));
        QCOMPARE(printer.pages[1].heightTwips, 5 * 240 + 4800);

        // Setting failure makes the printer fail. print then returns false and the prompter shows
        // the cause after a fixed prefix.
        printer.failure = "The printer is off.";
        QVERIFY(!shop.issue.print(1, "1  Dr. Ahmed", NumberIssuePeriod::day(Today)));
        QCOMPARE(shop.ws.prompter().last().text,
                 QString("The numbers list was not printed: The printer is off."));
    }

    // A name too long for its column is cut short of the amount.
    void aLongNameKeepsToItsColumn() {
        // The row has number 12, is issued, and has a name longer than its column. The page is
        // built directly, without a shop.
        const NumberIssueRow row{Today, 12, true, "MUHAMMAD ABDULLAH KHAN NIAZI", 12345.5};
        const PageText page =
            NumberIssuePrintout::page("1  X", NumberIssuePeriod::day(Today), {row}, 12345.5);
        // lines[7] is the first number line, after the four heading lines, a rule, the column
        // heading and a rule. The name is cut to 24 characters, so it ends at column 46, clear of
        // the amount ending at 58.
        QCOMPARE(page.lines[7].text, numberLine("12", "MUHAMMAD ABDULLAH KHAN N", "12345.50"));
    }

    // New doctors take the next number; names are changed in place; a blank name is refused.
    void keepingTheDoctors() {
        IssueShop shop;
        // The highest doctor is 100, so the new one gets 101. The name is trimmed and listed in
        // capitals.
        QCOMPARE(shop.doctors.add("  Dr. Saima ").value_or(-1), 101LL);
        QVERIFY(shop.doctors.rename(2, "Dr. Bano Qureshi"));
        // A name that is blank after trimming is refused with a prompt, and renaming to "" is
        // refused too.
        QVERIFY(!shop.doctors.add("  "));
        QCOMPARE(shop.ws.prompter().last().text, QString("Enter the Doctor's Name, please"));
        QVERIFY(!shop.doctors.rename(2, ""));
        const std::optional<QList<DoctorEntry>> doctors = shop.doctors.doctors();
        QVERIFY(doctors);
        QStringList entries;
        for (const DoctorEntry& doctor : *doctors)
            entries << doctor.entry();
        // entry() gives the number, two spaces and the name in capitals, and the list runs in
        // number order, with 100 after 2.
        QCOMPARE(entries, QStringList({"1  DR. AHMED", "2  DR. BANO QURESHI", "100  DR. HUNDRED",
                                       "101  DR. SAIMA"}));
        QCOMPARE(doctors->at(2).number, 100LL);
    }

    // A doctor with numbers is deleted only after the question (No the default), with every
    // number of every day; one without numbers at once.
    void deletingADoctor() {
        IssueShop shop;
        ScriptedPrompter& prompter = shop.ws.prompter();
        // The queued No answers the question, so remove returns false and nothing is deleted.
        prompter.queueAnswer(Prompter::Answer::No);
        QVERIFY(!shop.doctors.remove(1));
        QCOMPARE(prompter.last().buttons, Prompter::Buttons::YesNo);
        QCOMPARE(prompter.last().preselected, Prompter::Answer::No);
        // The question counts the doctor's rows across all days, which here is 5.
        QVERIFY(prompter.last().text.startsWith("1  DR. AHMED has 5 numbers issued."));
        QCOMPARE(shop.stored().size(), 5);

        prompter.queueAnswer(Prompter::Answer::Yes);
        QVERIFY(shop.doctors.remove(1));
        QCOMPARE(prompter.last().text, QString("All related records deleted"));
        QCOMPARE(prompter.last().title, QString("Deleted"));
        // Yes removes all five rows of doctor 1 from every day and leaves doctor 100's row, and
        // the list drops from 3 doctors to 2.
        QCOMPARE(shop.stored().size(), 0);
        QCOMPARE(shop.stored(100).size(), 1);
        QCOMPARE(shop.doctors.doctors()->size(), 2);

        // Doctor 7 is inserted directly and has no numbers, so remove asks nothing. Clearing first
        // makes the "Deleted" notice the only prompt.
        shop.ws.db().run("insert into Doctor (DSNo, Name) values (7, 'Dr. New')");
        prompter.clear();
        QVERIFY(shop.doctors.remove(7));
        QCOMPARE(prompter.count(), 1);
        QCOMPARE(prompter.last().title, QString("Deleted"));
    }

    // In old-data mode the doctors cannot be edited: add and remove are refused with "Sorry", and
    // the 3 doctors and 5 rows stay.
    void oldDataKeepsTheDoctors() {
        IssueShop shop;
        shop.ws.session().setOldDataMode(true);
        QVERIFY(!shop.doctors.editable());
        QVERIFY(!shop.doctors.add("Dr. Saima"));
        QVERIFY(!shop.doctors.remove(1));
        QCOMPARE(shop.ws.prompter().last().title, QString("Sorry"));
        QCOMPARE(shop.doctors.doctors()->size(), 3);
        QCOMPARE(shop.stored().size(), 5);
    }
};

// The tests open no widget, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(NumberIssueTest)
#include "tst_numberissue.moc"
