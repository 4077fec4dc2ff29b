// The expenditure tab: the views of the expenses with their totals and profit panels, the
// lists, the entry and correction of an expense with its cash posting, and `rptExpEN`.
#include "ExpenseShop.h"
#include "RefusedWrites.h"
#include "TestWorkstation.h"

#include "accounts/ExpenseReports.h"
#include "accounts/Expenses.h"
#include "data/SettingsStore.h"
#include "printing/ReportRenderer.h"

#include <QTest>

using namespace ExpenseShop;

namespace {

// Builds an entry for head 20 "Tea" dated 2026-03-14, one day before the clock. This keeps the
// stored expense date apart from the clock date that the cash posting carries.
Expenses::Entry entry(const QString& serial, const QString& amount,
                      const QString& details = "sugar") {
    return {serial, "20", "Tea", QDate(2026, 3, 14), details, amount};
}

// Collects column 0 of each row, the serial, in the order the report returns the rows.
QStringList serialsOf(const ReportResult& rows) {
    QStringList serials;
    for (long long row = 0; row < rows.rowCount(); ++row)
        serials << rows.text(row, 0);
    return serials;
}

} // namespace

class ExpensesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a view with the serials it should list, in order, and the grid's total line.
    // The figures rest on the expenses that open() puts in the shop.
    void views_data() {
        QTest::addColumn<ExpenseView>("view");
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<QString>("total");
        QTest::newRow("a day") << ExpenseView::onDate(Today) << QStringList{"2", "5"}
                               << "Total : 190.50";
        QTest::newRow("a day without expenses")
            << ExpenseView::onDate({2026, 3, 2}) << QStringList{} << "Total : 0.00";
        QTest::newRow("all") << ExpenseView::all() << QStringList{"1", "2", "3", "4", "5", "6"}
                             << "Total : 7270.50";
        // "This month" keeps only March of the clock's year, so serial 3 from March 2025 stays
        // out.
        QTest::newRow("this month, of this year only")
            << ExpenseView::ofHeadEntry("This month", Today) << QStringList{"1", "2", "5"}
            << "Total : 5190.50";
        QTest::newRow("a head") << ExpenseView::ofHeadEntry("20    Tea", Today)
                                << QStringList{"2", "3"} << "Total : 230.50";
        QTest::newRow("a head of more than three digits")
            << ExpenseView::ofHeadEntry("1000    Fuel", Today) << QStringList{} << "Total : 0.00";
        QTest::newRow("a month of another year: that year's month only")
            << *ExpenseView::ofMonthEntry("March ,  2025") << QStringList{"3"} << "Total : 80.00";
        QTest::newRow("a month") << *ExpenseView::ofMonthEntry("February , 2026")
                                 << QStringList{"4"} << "Total : 1200.00";
        // The year runs to its last day, so serial 6 is counted in 2025 and the total is 880.00.
        QTest::newRow("a year, to its last day")
            << ExpenseView::year(2025) << QStringList{"3", "6"} << "Total : 880.00";
    }
    void views() {
        QFETCH(ExpenseView, view);
        QFETCH(QStringList, serials);
        QFETCH(QString, total);
        TestWorkstation ws;
        open(ws);
        Expenses expenses(ws.session());
        QVERIFY(expenses.open());
        // Marks the session idle first, so the check after choose() shows that choosing a view
        // resets the idle count.
        ws.session().tickIdle();
        expenses.choose(view);
        QCOMPARE(ws.session().idleCount(), 0); // a change of the view is the user at work
        const ReportDescription grid = expenses.grid();
        // Reads the grid that the view produced, using the grid's own default parameters.
        const ReportResult rows = grid.read(ws.db(), grid.defaults);
        QCOMPARE(serialsOf(rows), serials);
        QCOMPARE(ExpenseReports::totalLine(rows), total);
        QCOMPARE(ws.prompter().count(), 0);
    }

    // Checks the grid's column order and formats: serial, code, head name, a date written "15 -
    // Mar - 2026", details, and the amount with two decimals.
    void aRowAsTheGridShowsIt() {
        TestWorkstation ws;
        open(ws);
        const ReportDescription grid = ExpenseReports::grid(ExpenseView::onDate(Today));
        const ReportResult rows = grid.read(ws.db(), grid.defaults);
        QStringList first;
        for (int column = 0; column < rows.columns.size(); ++column)
            first << rows.text(0, column);
        QCOMPARE(first, (QStringList{"2", "20", "Tea", "15 - Mar - 2026", "guests", "150.50"}));
    }

    // Parses the text of the list entries. A month entry that doesn't parse gives an empty
    // optional rather than a view.
    void entriesOfTheLists() {
        QCOMPARE(ExpenseView::ofHeadEntry("All", Today), ExpenseView::all());
        QCOMPARE(ExpenseView::ofHeadEntry("This month", Today).from, QDate(2026, 3, 1));
        QCOMPARE(ExpenseView::ofHeadEntry("This month", Today).to, QDate(2026, 3, 31));
        QCOMPARE(ExpenseView::ofHeadEntry("0", Today), ExpenseView::head(0));
        QCOMPARE(*ExpenseView::ofMonthEntry("December ,  2025"), ExpenseView::month(2025, 12));
        // Both a misspelt month and a month without its year are refused.
        QVERIFY(!ExpenseView::ofMonthEntry("Smarch ,  2025"));
        QVERIFY(!ExpenseView::ofMonthEntry("March"));
    }

    void theLists() {
        TestWorkstation ws;
        open(ws);
        // An expense with no code adds no head to the list, but its serial still counts, so the
        // next serial becomes 8.
        ws.db().run("insert into exp (SNo, Code, Amount) values (7, null, 5)");
        Expenses expenses(ws.session());
        QVERIFY(expenses.open());
        // The head list begins with "All" and "This month", then each code with its name, in code
        // order.
        QCOMPARE(expenses.heads(), (QStringList{"All", "This month", "10    Rent", "20    Tea",
                                                "30    Bills", "40    Misc"}));
        QCOMPARE(expenses.headsText(), QString("All"));
        QCOMPARE(expenses.printedView(), ExpenseView::all());
        // Months run oldest first, each written as the month name, " ,  " and the year.
        QCOMPARE(expenses.months(), (QStringList{"March ,  2025", "December ,  2025",
                                                 "February ,  2026", "March ,  2026"}));
        QCOMPARE(expenses.years(), (QStringList{"2025", "2026"}));
        QCOMPARE(expenses.nextSerial(), 8);
        // At opening the grid shows today's expenses and the profit panel is hidden.
        QCOMPARE(expenses.shownView(), ExpenseView::onDate(Today));
        QVERIFY(!expenses.panel().shown);

        TestWorkstation empty;
        empty.createShop();
        // With no heads at all, the head box shows "0" and the printed view is head 0.
        empty.db().run("insert into exp (SNo, Code, Amount) values (1, 5, null)");
        Expenses none(empty.session());
        QVERIFY(none.open());
        QCOMPARE(none.heads(), (QStringList{"All", "This month"}));
        QCOMPARE(none.headsText(), QString("0"));
        QCOMPARE(none.printedView(), ExpenseView::head(0));
        QCOMPARE(none.nextSerial(), 1); // the expense without an amount went at opening
        QVERIFY(none.months().isEmpty());
    }

    // Each view's panel after the one before it: the views of the head list, a month and a
    // year show their own figures, a head keeps the income shown, a day only hides the panel.
    void profitPanels_data() {
        QTest::addColumn<QList<ExpenseView>>("views");
        QTest::addColumn<bool>("shown");
        // caption, heading, income, expenses, net profit
        QTest::addColumn<QStringList>("panel");
        // Since the start: 23600 - 7270.50 = 16329.50, shown whole as 16330; the expenses show as
        // 7271.
        QTest::newRow("all") << QList{ExpenseView::all()} << true
                             << QStringList{"This code", "Total Since Start", "23600", "7271",
                                            "16330"};
        // This month: 9000 - 5190.50 = 3809.50, shown as 3810; the expenses show as 5191.
        QTest::newRow("this month, its month's profit")
            << QList{ExpenseView::thisMonth(Today)} << true
            << QStringList{"This code", "This month", "9000", "5191", "3810"};
        QTest::newRow("a month, its income rounded first")
            << QList{ExpenseView::month(2026, 2)} << true
            << QStringList{"This Month", "February ,  2026", "7500", "1200", "6300"};
        QTest::newRow("a month of another year")
            << QList{ExpenseView::month(2025, 3)} << true
            << QStringList{"This Month", "March ,  2025", "4100", "80", "4020"};
        QTest::newRow("a month without figures")
            << QList{ExpenseView::month(2026, 1)} << true
            << QStringList{"This Month", "January ,  2026", "0", "0", "0"};
        // The year: an income of 16500 less 6390.50 (all expenses less 2025's 880) gives 10109.50,
        // shown as 10110.
        QTest::newRow("a year") << QList{ExpenseView::year(2026)} << true
                                << QStringList{"This Year", "Year :  2026", "16500", "6391",
                                               "10110"};
        // Head 20 after this month keeps the income of 9000, takes head 20's 230.50 as expenses
        // and nets 8769.50, shown as 8770, with the panel hidden.
        QTest::newRow("a head keeps the income shown")
            << QList{ExpenseView::thisMonth(Today), ExpenseView::head(20)} << false
            << QStringList{"This Code", "This month", "9000", "231", "8770"};
        // Year 2025's figures (7100 - 880 = 6220) stay after the day view; only the shown flag
        // turns false.
        QTest::newRow("a day hides the panel")
            << QList{ExpenseView::year(2025), ExpenseView::onDate(Today)} << false
            << QStringList{"This Year", "Year :  2025", "7100", "880", "6220"};
    }
    void profitPanels() {
        QFETCH(QList<ExpenseView>, views);
        QFETCH(bool, shown);
        QFETCH(QStringList, panel);
        TestWorkstation ws;
        open(ws);
        Expenses expenses(ws.session());
        QVERIFY(expenses.open());
        // Views are chosen in order, so the panel checked below is the one the last view leaves
        // after those before it.
        for (const ExpenseView& view : views)
            expenses.choose(view);
        const ProfitPanel& got = expenses.panel();
        QCOMPARE(got.shown, shown);
        QCOMPARE((QStringList{got.caption, got.heading, got.incomeText(), got.expensesText(),
                              got.netText()}),
                 panel);
    }

    void theCurrentMonthsPanel_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("monthRows");
        QTest::addColumn<QStringList>("panel");
        // With one year report row for March, the panel shows 9000.00 - 5190.50 = 3809.50, to two
        // decimals.
        QTest::newRow("one year report row: its profit")
            << Today << 1
            << QStringList{"THIS MONTH", "March  2026", "9000.00", "5190.50", "3809.50"};
        // No row for April: the income is 0.00, and the single 75.25 expense added below gives a
        // net of -75.25.
        QTest::newRow("no row: the expenses as a loss")
            << QDate(2026, 4, 2) << 0
            << QStringList{"THIS MONTH", "April  2026", "0.00", "75.25", "-75.25"};
        // A second March row makes the income 0.00; the two rows are not added together.
        QTest::newRow("two rows of one month: no income")
            << Today << 2
            << QStringList{"THIS MONTH", "March  2026", "0.00", "5190.50", "-5190.50"};
    }
    void theCurrentMonthsPanel() {
        QFETCH(QDate, today);
        QFETCH(int, monthRows);
        QFETCH(QStringList, panel);
        TestWorkstation ws;
        open(ws);
        // The clock is set before open(), because the panel at opening describes the clock's
        // month.
        ws.clock().set(QDateTime(today, {9, 0}));
        // An April expense. In the March cases it falls outside the month and leaves 5190.50
        // unchanged.
        addExpense(ws.db(), 7, 40, "Misc", "glue", "2026-04-01", 75.25);
        if (monthRows == 2)
            addMonth(ws.db(), 2026, 3, 100);
        Expenses expenses(ws.session());
        QVERIFY(expenses.open());
        const ProfitPanel& got = expenses.panel();
        QCOMPARE((QStringList{got.caption, got.heading, got.incomeText(), got.expensesText(),
                              got.netText()}),
                 panel);
    }

    void aNewExpense() {
        TestWorkstation ws;
        open(ws);
        Expenses expenses(ws.session());
        QVERIFY(expenses.open());
        QCOMPARE(expenses.headName("20"), QString("Tea"));
        // A code with no head gives an empty name.
        QCOMPARE(expenses.headName("99"), QString());
        // A year view is chosen first, to show that a save brings the grid back to today.
        expenses.choose(ExpenseView::year(2025));
        const Expenses::Saved saved = expenses.save(entry("7", "60", "Ali's sugar"));
        QVERIFY(saved.done);
        QCOMPARE(saved.serial, 7);
        QCOMPARE(ExpenseShop::expenses(ws.db()).last(),
                 QString("7 20 Tea Ali's sugar 2026-03-14 60.00"));
        // Cash posting: location 6, a caption with the serial, 0.00 in and 60.00 out. It is dated
        // by the clock (the 15th), not by the expense (the 14th). The apostrophe in the details is
        // stored as typed.
        QCOMPARE(cash(ws.db()), QStringList{"6 Expence No : 7 0.00 60.00 2026-03-15"});
        QCOMPARE(expenses.nextSerial(), 8);
        QCOMPARE(expenses.shownView(), ExpenseView::onDate(Today));
        QCOMPARE(expenses.panel().heading, QString("March  2026"));
        // The panel is refreshed after the save: March's 5190.50 plus the 60 just saved.
        QCOMPARE(expenses.panel().expensesText(), QString("5250.50"));
        QCOMPARE(ws.prompter().count(), 0);
    }

    // A loaded expense is corrected in place; cash in hand takes the change of amount to the
    // paisa, and nothing when there is none.
    void aCorrection_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("posted");
        QTest::newRow("100 to 100 posts nothing") << "100" << QStringList{};
        // 100.4 - 100 posts 0.40, so a change below one rupee is still posted.
        QTest::newRow("a change below a rupee")
            << "100.4" << QStringList{"6 Changes in Expence No : 7 0.00 0.40 2026-03-15"};
        QTest::newRow("half a rupee")
            << "100.5" << QStringList{"6 Changes in Expence No : 7 0.00 0.50 2026-03-15"};
        QTest::newRow("raised") << "150"
                                << QStringList{"6 Changes in Expence No : 7 0.00 50.00 "
                                               "2026-03-15"};
        // 60.5 - 100 is posted as -39.50 in the out column; a lowered amount is never posted as
        // money in.
        QTest::newRow("lowered") << "60.5"
                                 << QStringList{"6 Changes in Expence No : 7 0.00 "
                                                "-39.50 2026-03-15"};
    }
    void aCorrection() {
        QFETCH(QString, amount);
        QFETCH(QStringList, posted);
        TestWorkstation ws;
        open(ws);
        // Serial 7 under head 30 "Bills" with an amount of 100: the expense to be corrected.
        addExpense(ws.db(), 7, 30, "Bills", "gas", "2026-03-10", 100);
        Expenses expenses(ws.session());
        QVERIFY(expenses.open());
        const std::optional<Expenses::Entry> loaded = expenses.load("7");
        QVERIFY(loaded);
        QVERIFY(*loaded == (Expenses::Entry{"7", "30", "Bills", {2026, 3, 10}, "gas", "100"}));
        Expenses::Entry changed = entry("7", amount, "gas bill");
        // The head name typed is not stored: the stored row keeps "Bills", while the code,
        // details, date and amount take the new values.
        changed.expression = "Tea (not stored)";
        const Expenses::Saved saved = expenses.save(changed);
        QVERIFY(saved.done);
        QCOMPARE(saved.serial, 7);
        // The expense is corrected in place, so there are still seven.
        QCOMPARE(ExpenseShop::expenses(ws.db()).size(), 7);
        QCOMPARE(ExpenseShop::expenses(ws.db()).last(),
                 QString("7 20 Bills gas bill 2026-03-14 %1").arg(amount.toDouble(), 0, 'f', 2));
        QCOMPARE(cash(ws.db()), posted);
        // The correction is spent: saving the same serial again is a new expense.
        QCOMPARE(expenses.save(changed).serial, 8);
    }

    // An empty or blank box makes save() do nothing and say nothing. A box that is not a number
    // gives one message. In both cases nothing is written.
    void anEmptyBoxDoesNothingAndABadNumberIsSaid_data() {
        QTest::addColumn<Expenses::Entry>("typed");
        QTest::addColumn<bool>("said");
        QTest::newRow("no code") << Expenses::Entry{"7", "", "Tea", Today, "x", "5"} << false;
        // A head of only a space counts as empty.
        QTest::newRow("no head") << Expenses::Entry{"7", "20", " ", Today, "x", "5"} << false;
        QTest::newRow("no details") << Expenses::Entry{"7", "20", "Tea", Today, "", "5"} << false;
        QTest::newRow("no amount") << Expenses::Entry{"7", "20", "Tea", Today, "x", ""} << false;
        QTest::newRow("an amount not a number")
            << Expenses::Entry{"7", "20", "Tea", Today, "x", "5,5"} << true;
        QTest::newRow("a code not a number")
            << Expenses::Entry{"7", "2x", "Tea", Today, "x", "5"} << true;
    }
    void anEmptyBoxDoesNothingAndABadNumberIsSaid() {
        QFETCH(Expenses::Entry, typed);
        QFETCH(bool, said);
        TestWorkstation ws;
        open(ws);
        // Snapshot taken before the save, to show that a refused save leaves the expenses
        // untouched.
        const QStringList before = ExpenseShop::expenses(ws.db());
        Expenses expenses(ws.session());
        QVERIFY(expenses.open());
        QVERIFY(!expenses.save(typed).done);
        QCOMPARE(ExpenseShop::expenses(ws.db()), before);
        QVERIFY(cash(ws.db()).isEmpty());
        QCOMPARE(ws.prompter().count(), said ? 1 : 0);
    }

    // Two counters propose the same serial: the second save takes the next one under the
    // write lock and leaves the first counter's expense alone; a serial typed but never
    // loaded is no correction either.
    void serialsAreTakenUnderTheLock() {
        TestWorkstation first;
        open(first);
        // A second workstation with its own name and clock, joined to the first one's shop data.
        TestWorkstation second("COUNTER-2");
        second.clock().set(QDateTime(Today, {10, 0}));
        second.joinShopOf(first);
        Expenses one(first.session());
        Expenses other(second.session());
        QVERIFY(one.open());
        QVERIFY(other.open());
        // Both propose the same serial, because neither has saved yet.
        QCOMPARE(other.nextSerial(), one.nextSerial());
        QCOMPARE(one.save(entry("7", "10", "first")).serial, 7);
        QCOMPARE(other.save(entry("7", "20", "second")).serial, 8);
        // Serial 2 was typed but never loaded, so it is saved as a new expense under the next
        // serial, 9.
        QCOMPARE(other.save(entry("2", "30", "typed")).serial, 9);
        const QStringList rows = ExpenseShop::expenses(first.db());
        QCOMPARE(rows.mid(6),
                 (QStringList{"7 20 Tea first 2026-03-14 10.00", "8 20 Tea second 2026-03-14 20.00",
                              "9 20 Tea typed 2026-03-14 30.00"}));
        // The existing expense 2 is unchanged by the serial typed over it.
        QCOMPARE(rows.at(1), QString("2 20 Tea guests 2026-03-15 150.50"));
        QCOMPARE(cash(first.db()).size(), 3);
    }

    // Wherever a save breaks, the expense and cash in hand are as they were and one message
    // names the data file and the cause; past its last statement the save goes through.
    void aSaveThatFailsWritesNothing_data() {
        QTest::addColumn<bool>("correction");
        QTest::newRow("new") << false;
        QTest::newRow("correction") << true;
    }
    void aSaveThatFailsWritesNothing() {
        QFETCH(bool, correction);
        int refused = 0;
        // Fails the n-th statement of the save, counting up until a save runs without reaching the
        // fault.
        for (int statement = 1; statement < 100; ++statement) {
            TestWorkstation ws;
            open(ws);
            Expenses expenses(ws.session());
            QVERIFY(expenses.open());
            const QStringList before = ExpenseShop::expenses(ws.db()) + cash(ws.db());
            // For a correction, expense 2 is loaded first so that the save updates it.
            if (correction)
                QVERIFY(expenses.load("2"));
            // Clears the prompts left from opening, so the count below belongs to the save alone.
            ws.prompter().clear();
            ws.session().failStatementAfter(statement);
            const Expenses::Saved saved = expenses.save(entry(correction ? "2" : "7", "175"));
            const bool reached = ws.session().injectedFaultReached();
            // The fault is turned off before the checks read the database, so those reads don't
            // fail.
            ws.session().failStatementAfter(0);
            // The fault lay past the save's last statement: the save must succeed with no message,
            // after at least four statements were refused.
            if (!reached) {
                QVERIFY(saved.done);
                QVERIFY(refused >= 4);
                QCOMPARE(ws.prompter().count(), 0);
                return;
            }
            const QString where = QString("statement %1").arg(statement);
            // The data changed even though a statement failed, so that failure came after the
            // commit, and the save must count as done.
            if (ExpenseShop::expenses(ws.db()) + cash(ws.db()) != before) {
                QVERIFY2(saved.done, qPrintable(where)); // a read after the commit failed
                continue;
            }
            ++refused;
            QVERIFY2(!saved.done, qPrintable(where));
            QCOMPARE(ws.prompter().count(), 1);
            QVERIFY2(ws.prompter().last().text.startsWith("The expense was not saved: "),
                     qPrintable(ws.prompter().last().text));
            QVERIFY2(ws.prompter().last().text.contains(ws.dataFile()),
                     qPrintable(ws.prompter().last().text));
        }
        // Reached only if every one of the 99 injected faults stopped the save.
        QFAIL("the save never got through");
    }

    void aRefusingFileIsSaid() {
        TestWorkstation ws;
        open(ws);
        Expenses expenses(ws.session());
        QVERIFY(expenses.open());
        // Makes inserts into CashinHand fail with "disk is full". The expense count stays at 6, so
        // the expense's own insert is undone along with the cash posting.
        refuseWrites(ws.db(), "no_cash", "insert", "CashinHand", "disk is full");
        QVERIFY(!expenses.save(entry("7", "60")).done);
        QCOMPARE(ExpenseShop::expenses(ws.db()).size(), 6);
        QCOMPARE(ws.prompter().count(), 1);
        QVERIFY(ws.prompter().last().text.contains("disk is full"));
    }

    // "REPORT" prints the last choice of the head list; a month chosen later changes the grid,
    // not the printout.
    void theReport() {
        TestWorkstation ws;
        open(ws);
        Expenses expenses(ws.session());
        QVERIFY(expenses.open());
        // The head is chosen through its list text, as the page passes it.
        expenses.choose(ExpenseView::ofHeadEntry("20    Tea", Today));
        expenses.choose(ExpenseView::month(2026, 2));
        QCOMPARE(expenses.printedView(), ExpenseView::head(20));
        const ReportDescription report = expenses.report();
        const ReportResult rows = report.read(ws.db(), report.defaults);
        // The document takes the clock, which gives the reporting date checked below.
        const ReportDocument document = report.document(ws.db(), report.defaults, rows, ws.clock());
        QCOMPARE(document.name, QString("rptExpEN"));
        QCOMPARE(document.text("LbTitle"), QString("EXPENSE DETAILS REPORT"));
        QCOMPARE(document.text("LbComp"), SettingsStore(ws.db()).text(1));
        QCOMPARE(document.text("LbDate"), "Reporting Date :    " + ReportRenderer::longDate(Today));
        QStringList headings;
        // Column headings are labels Head1 to Head6.
        for (int column = 1; column <= 6; ++column)
            headings << document.text(QString("Head%1").arg(column));
        QCOMPARE(headings, (QStringList{"SNO", "CODE", "DATE", "NAME", "DETAILS", "AMOUNT"}));
        QCOMPARE(document.rowCount(), 2);
        // The report's columns differ from the grid's: the date comes before the head name.
        QCOMPARE(document.row(0),
                 (QStringList{"2", "20", "15 - Mar - 2026", "Tea", "guests", "150.50"}));
        QCOMPARE(document.row(1),
                 (QStringList{"3", "20", "15 - Mar - 2025", "Tea", "staff", "80.00"}));
        QCOMPARE(document.text("LbTotal"), QString("Total : "));
        // The total sits in the amount column: 150.50 + 80.00 = 230.50, while LbTotal holds only
        // the caption.
        QCOMPARE(document.text("Total6"), QString("230.50"));
    }
};

QTEST_GUILESS_MAIN(ExpensesTest)
#include "tst_expenses.moc"
