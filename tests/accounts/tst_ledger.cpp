// The ledger's logic: the code look-ups, every inner tab's rows and total line over a period,
// the net-position panels, and the party's account statement as it prints.
#include "LedgerShop.h"
#include "ShownRows.h"
#include "TestWorkstation.h"

#include "accounts/Ledger.h"
#include "base/Rounding.h"
#include "invoicing/InvoiceDraft.h"
#include "invoicing/InvoiceNumbers.h"
#include "invoicing/InvoicePosting.h"
#include "invoicing/PaymentChoice.h"
#include "layouts/AccountDetailLayout.h"

#include <span>

#include <QTest>

namespace {

using Book = Ledger::Book;
using Page = Ledger::Page;

// Joins each figure's caption and text with one space, in panel order. A whole panel can then be
// compared as one list, e.g. caption "TOTAL SALE          :" and text "35010" give "TOTAL SALE
// : 35010".
QStringList figureTexts(const LedgerNetPosition& position) {
    QStringList texts;
    for (const LedgerNetPosition::Figure& figure : position.figures)
        texts << figure.caption + " " + figure.text;
    return texts;
}

// Tries Item, Customer and Party in that order and returns the first book whose pages list the
// page. If none does, it falls back to Item. This lets one data table in pageRows drive the pages
// of all three books.
Book bookOf(Page page) {
    for (Book book : {Book::Item, Book::Customer, Book::Party})
        if (Ledger::pages(book).contains(page))
            return book;
    return Book::Item;
}

// A ledger on the shop's workstation with `typed` looked up in `book` and found alone.
void choose(Ledger& ledger, Book book, const QString& typed) {
    // Sets the book first, since a look-up searches only the current book. It then requires a
    // single hit. On Several or Nothing, QCOMPARE records the failure and returns from this helper
    // only, so the calling test goes on with no code chosen.
    ledger.setBook(book);
    QCOMPARE(ledger.lookUp(typed), Ledger::Found::One);
}

} // namespace

// Each X_data/X pair is a QtTest data-driven test: the _data slot declares columns and adds named
// rows, and QtTest runs X once per row, reading the values back with QFETCH in the same names and
// types.
class LedgerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnTheMonthToToday_data();
    void opensOnTheMonthToToday();
    void lookUp_data();
    void lookUp();
    void pickListShowsEightAndFollowsTheCursor();
    void switchingBooksClearsTheCode();
    void pageRows_data();
    void pageRows();
    void failedReads();
    void aSavedInvoiceReadsAsItWasBilled();
    void netPosition_data();
    void netPosition();
    void netPositionBeforeACodeIsZero();
    void partyDetail_data();
    void partyDetail();
    void accountDetailLayouts();
};

// Covers the middle of a month, the first of a month (where the period is a single day, from ==
// to) and the last day of a year.
void LedgerTest::opensOnTheMonthToToday_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("from");
    QTest::newRow("15 March") << QDate(2026, 3, 15) << QDate(2026, 3, 1);
    QTest::newRow("first of January") << QDate(2027, 1, 1) << QDate(2027, 1, 1);
    QTest::newRow("31 December") << QDate(2026, 12, 31) << QDate(2026, 12, 1);
}

void LedgerTest::opensOnTheMonthToToday() {
    QFETCH(QDate, today);
    QFETCH(QDate, from);
    TestWorkstation ws;
    // The clock is set before the shop and the Ledger are created, because the test expects the
    // ledger to take its period from the clock when it is constructed.
    ws.clock().set(QDateTime(today, QTime(23, 59)));
    ws.createShop();
    const Ledger ledger(ws.session());
    // The period opens on the first of today's month and ends on today, e.g. 15 March 2026 gives 1
    // March 2026 to 15 March 2026.
    QCOMPARE(ledger.period().from, from);
    QCOMPARE(ledger.period().to, today);
}

void LedgerTest::lookUp_data() {
    QTest::addColumn<int>("book");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("picks");

    // The columns are plain ints, so Found and Book values are cast to int here and back with
    // static_cast in the test.
    const int one = int(Ledger::Found::One);
    const int several = int(Ledger::Found::Several);
    const int nothing = int(Ledger::Found::Nothing);
    QTest::newRow("item by code") << int(Book::Item) << "B1" << one << "B1"
                                  << "BRUFEN" << QStringList{};
    // A lower-case fragment that matches a single name is taken at once, as if its code had been
    // typed, so name look-up ignores case.
    QTest::newRow("item by one name") << int(Book::Item) << "bru" << one << "B1"
                                      << "BRUFEN" << QStringList{};
    // On several hits, code and name stay empty. Each pick row is the entry's texts joined by
    // spaces. In every multi-hit row here the rows come in name order, not code order: "6 AHMAD"
    // before "5 AHMED", "4 CITY DRUGS" before "3 CITY PHARMA".
    QTest::newRow("items by a name's start")
        << int(Book::Item) << "ASP" << several << ""
        << "" << QStringList{"A1 ASPIRIN 10.00 40", "A2 ASPIRIN PLUS 12.50 5"};
    QTest::newRow("customer by number") << int(Book::Customer) << "7" << one << "7"
                                        << "BILAL" << QStringList{};
    QTest::newRow("customers by a name's start")
        << int(Book::Customer) << "AH" << several << ""
        << "" << QStringList{"6 AHMAD CANAL ROAD 0.00", "5 AHMED MAIN ROAD 150.00"};
    QTest::newRow("party by number") << int(Book::Party) << "3" << one << "3"
                                     << "CITY PHARMA" << QStringList{};
    QTest::newRow("parties by a name's start")
        << int(Book::Party) << "city" << several << ""
        << "" << QStringList{"4 CITY DRUGS 0.00", "3 CITY PHARMA 500.00"};
    QTest::newRow("nothing") << int(Book::Item) << "ZZ" << nothing << ""
                             << "" << QStringList{};
    // The typed % is matched as that literal character, not as a wildcard, so it finds no
    // customer.
    QTest::newRow("a typed % is that character") << int(Book::Customer) << "%" << nothing << ""
                                                 << "" << QStringList{};
    // Customer numbers are matched as numbers within the customer book, so an item code typed
    // there finds nothing.
    QTest::newRow("an item code is not a customer number")
        << int(Book::Customer) << "A1" << nothing << ""
        << "" << QStringList{};
    QTest::newRow("blank") << int(Book::Party) << "   " << nothing << ""
                           << "" << QStringList{};
}

void LedgerTest::lookUp() {
    QFETCH(int, book);
    QFETCH(QString, typed);
    QFETCH(int, found);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QStringList, picks);
    TestWorkstation ws;
    LedgerShop::open(ws);
    Ledger ledger(ws.session());
    ledger.setBook(static_cast<Book>(book));

    QCOMPARE(int(ledger.lookUp(typed)), found);
    QCOMPARE(ledger.codeText(), code);
    QCOMPARE(ledger.name(), name);
    // Find is enabled only after a single hit; several hits or none leave it disabled.
    QCOMPARE(ledger.findEnabled(), found == int(Ledger::Found::One));
    QStringList shown;
    for (const LedgerEntry& entry : ledger.pickList().all())
        shown << entry.texts.join(' ');
    QCOMPARE(shown, picks);
    // When the list is open, one pickDown moves the cursor from row 0 to row 1, and takePick
    // accepts that row. The list closes, Find is enabled, and the code is the first word of the
    // second pick, e.g. "5" from "5 AHMED MAIN ROAD 150.00".
    if (ledger.pickList().isOpen()) {
        ledger.pickDown();
        ledger.takePick();
        QVERIFY(!ledger.pickList().isOpen());
        QVERIFY(ledger.findEnabled());
        QCOMPARE(ledger.codeText(), picks[1].section(' ', 0, 0));
    }
}

void LedgerTest::pickListShowsEightAndFollowsTheCursor() {
    TestWorkstation ws;
    LedgerShop::open(ws);
    // Adds customers 101 to 120 named "KHAN 01" to "KHAN 20". The zero padding makes name order
    // match number order, so the cursor position maps straight to an account number.
    for (int i = 1; i <= 20; ++i)
        ws.db().run("insert into customer (accno, Name) values (?, ?)",
                    {100 + i, QString("KHAN %1").arg(i, 2, 10, QChar('0'))});
    Ledger ledger(ws.session());
    ledger.setBook(Book::Customer);

    QCOMPARE(ledger.lookUp("khan"), Ledger::Found::Several);
    QVERIFY(!ledger.findEnabled());
    QCOMPARE(ledger.pickList().count(), 20);
    QCOMPARE(ledger.pickList().visibleCount(), 8);
    // Seven moves bring the cursor to row 7, the last of the eight visible rows (0–7), so the
    // window does not scroll.
    for (int i = 0; i < 7; ++i)
        ledger.pickDown();
    QCOMPARE(ledger.pickList().top(), 0);
    // The eighth move puts the cursor on row 8, and the window scrolls by one (top 1, showing rows
    // 1–8) so the cursor stays on its bottom row.
    ledger.pickDown();
    QCOMPARE(ledger.pickList().cursor(), 8);
    QCOMPARE(ledger.pickList().top(), 1);
    ledger.takePick();
    // Cursor 8 is the ninth entry, "KHAN 09", whose account number is 100 + 9 = 109.
    QCOMPARE(ledger.codeText(), "109");
    QCOMPARE(ledger.name(), "KHAN 09");

    // Esc: the list closes and nothing is accepted.
    QCOMPARE(ledger.lookUp("khan"), Ledger::Found::Several);
    // The new look-up with several hits has already disabled Find. Closing the list accepts
    // nothing, so Find stays disabled even though a pick was taken before.
    ledger.closePick();
    QVERIFY(!ledger.pickList().isOpen());
    QVERIFY(!ledger.findEnabled());
}

void LedgerTest::switchingBooksClearsTheCode() {
    TestWorkstation ws;
    LedgerShop::open(ws);
    Ledger ledger(ws.session());
    choose(ledger, Book::Item, "A1");
    // Changing the book drops the chosen code and disables Find. With no code, a customer page
    // read returns no result.
    ledger.setBook(Book::Customer);
    QVERIFY(!ledger.findEnabled());
    QCOMPARE(ledger.codeText(), QString());
    QVERIFY(!ledger.read(Page::CustomerSale));
    QCOMPARE(ledger.lookUp("AH"), Ledger::Found::Several);
    // Changing the book also closes a pick list left open by the previous look-up.
    ledger.setBook(Book::Party);
    QVERIFY(!ledger.pickList().isOpen());
}

void LedgerTest::pageRows_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");

    // Both ends of the period are inclusive, as the item sale rows on 1 and 15 March show.
    const QDate first(2026, 3, 1);
    const QDate last(2026, 3, 15);
    // Rows on both ends of the period count; the day before and the day after do not; return
    // invoices are no sale. The quantities pass a 16-bit total's range, and every row counts.
    QTest::newRow("item sale") << int(Page::ItemSale) << "A1" << first << last
                               << QStringList{"01-03-2026 | 2 | AHMED | 30000",
                                              "10-03-2026 | 5 | BILAL | 1",
                                              "15-03-2026 | 3 | AHMED | 5000"}
                               << "Total :         35001";
    // Moving the end to the 16th adds one row of 7, so the total goes from 35001 to 35008. The
    // 35001 itself is 30000 + 1 + 5000, the sum of the last column.
    QTest::newRow("item sale, one more day")
        << int(Page::ItemSale) << "A1" << first << last.addDays(1)
        << QStringList{"01-03-2026 | 2 | AHMED | 30000", "10-03-2026 | 5 | BILAL | 1",
                       "15-03-2026 | 3 | AHMED | 5000", "16-03-2026 | 4 | AHMED | 7"}
        << "Total :         35008";
    QTest::newRow("item sale in February")
        << int(Page::ItemSale) << "A1" << QDate(2026, 2, 1) << QDate(2026, 2, 28)
        << QStringList{"27-02-2026 | 1 | AHMED | 2"} << "Total :         2";
    // A page with no rows still gives a total line, reading 0.
    QTest::newRow("item without sales")
        << int(Page::ItemSale) << "A2" << first << last << QStringList{} << "Total :         0";
    // The total adds the last column, 11 + 6 = 17. In each row that column equals the two before
    // it added, 10 + 1 and 6 + 0.
    QTest::newRow("item purchase") << int(Page::ItemPurchase) << "A1" << first << last
                                   << QStringList{"02-03-2026 | 2 | CITY PHARMA | 10 | 1 | 11",
                                                  "12-03-2026 | 4 | CITY DRUGS | 6 | 0 | 6"}
                                   << "Total :         17";
    // The total is the quantity 3, not the amount 30.00.
    QTest::newRow("item return") << int(Page::ItemReturn) << "A1" << first << last
                                 << QStringList{"05-03-2026 | 5 | AHMED | 3 | 30.00"}
                                 << "Total :         3";
    // One row per invoice, each less its own discount.
    QTest::newRow("customer sale")
        << int(Page::CustomerSale) << "5" << first << last
        << QStringList{"01-03-2026 | 2 | 308.00 | 30029.00", "15-03-2026 | 3 | 50.00 | 4990.00"}
        << "Total :         35019.00";
    // The total adds quantities, not amounts.
    QTest::newRow("customer return")
        << int(Page::CustomerReturn) << "5" << first << last
        << QStringList{"05-03-2026 | ASPIRIN | 3 | 30.00", "15-03-2026 | BRUFEN | 2 | 45.50"}
        << "Total :         5";
    // The loan page's total is its amounts, with two decimals.
    QTest::newRow("customer loan")
        << int(Page::CustomerLoan) << "5" << first << last
        << QStringList{"03-03-2026 | 5 | AHMED | 250.00"} << "Total :         250.00";
    // Two cash rows total 200.50 + 1000.00 = 1200.50.
    QTest::newRow("customer cash paid")
        << int(Page::CustomerCashPaid) << "5" << first << last
        << QStringList{"08-03-2026 | 0 | AHMED | 200.50", "15-03-2026 | 3 | AHMED | 1000.00"}
        << "Total :         1200.50";
    // Customer 7 has a single row in the same period, so rows are kept to the chosen account.
    QTest::newRow("another customer's sale")
        << int(Page::CustomerSale) << "7" << first << last
        << QStringList{"10-03-2026 | 5 | 1.00 | 10.00"} << "Total :         10.00";
    // Party pages list one row per item line, so invoice 2 gives two rows. Their total line is an
    // empty string.
    QTest::newRow("party purchase")
        << int(Page::PartyPurchase) << "3" << first << last
        << QStringList{"02-03-2026 | 2 | A1 | ASPIRIN | 10 | 1 | 100.00",
                       "02-03-2026 | 2 | B1 | BRUFEN | 5 | 0 | 100.00"}
        << "";
    QTest::newRow("party cash paid") << int(Page::PartyCashPaid) << "3" << first << last
                                     << QStringList{"04-03-2026 | 2 | CITY PHARMA | 150.00"} << "";
    QTest::newRow("party loan received")
        << int(Page::PartyLoanReceived) << "3" << first << last
        << QStringList{"09-03-2026 | 3 | CITY PHARMA | 60.25"} << "";
}

void LedgerTest::pageRows() {
    QFETCH(int, page);
    QFETCH(QString, typed);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    TestWorkstation ws;
    LedgerShop::open(ws);
    Ledger ledger(ws.session());
    // bookOf finds the book that owns the page, and choose looks the code up there before the
    // period is set.
    choose(ledger, bookOf(static_cast<Page>(page)), typed);
    // setPeriod succeeds once a code is chosen; netPositionBeforeACodeIsZero shows it refusing
    // without one.
    QVERIFY(ledger.setPeriod(from, to));

    const std::optional<ReportResult> read = ledger.read(static_cast<Page>(page));
    QVERIFY(read);
    QCOMPARE(shownRows(*read), rows);
    // totalLine is static: it builds the line from the page and the result alone.
    QCOMPARE(Ledger::totalLine(static_cast<Page>(page), *read), total);
    // A successful read raises no prompt.
    QCOMPARE(ws.prompter().count(), 0);
}

void LedgerTest::failedReads() {
    TestWorkstation ws;
    LedgerShop::open(ws);
    // Dropping these two tables makes the reads that use them fail. The item sale read still
    // succeeds, so it needs neither table.
    ws.db().run("drop table Cash");
    ws.db().run("drop table StCard");
    Ledger ledger(ws.session());

    // The item and party ledgers go on without a word; the customer's says so.
    choose(ledger, Book::Item, "A1");
    // A failed read returns an empty optional rather than an empty result.
    QVERIFY(!ledger.read(Page::ItemPurchase));
    QVERIFY(ledger.read(Page::ItemSale));
    QVERIFY(!ledger.netPosition());
    choose(ledger, Book::Party, "3");
    QVERIFY(!ledger.read(Page::PartyPurchase));
    QVERIFY(!ledger.netPosition());
    // The item and party failures, reads and net positions alike, are silent.
    QCOMPARE(ws.prompter().count(), 0);

    choose(ledger, Book::Customer, "5");
    // The customer read's failure raises exactly one prompt, with this text and the title "Wait".
    QVERIFY(!ledger.read(Page::CustomerCashPaid));
    QCOMPARE(ws.prompter().count(), 1);
    QCOMPARE(ws.prompter().last().text, "Your Sale - Return gives 0");
    QCOMPARE(ws.prompter().last().title, "Wait");
    // The customer's net-position failure raises a second prompt, taking the count to 2.
    QVERIFY(!ledger.netPosition());
    QCOMPARE(ws.prompter().count(), 2);

    // A look-up the file refuses says why, naming the file.
    ws.db().run("drop table topay");
    ledger.setBook(Book::Party);
    QCOMPARE(ledger.lookUp("3"), Ledger::Found::Nothing);
    QVERIFY(!ledger.findEnabled());
    QCOMPARE(ws.prompter().count(), 3);
    QVERIFY2(ws.prompter().last().text.startsWith("\"3\" could not be looked up: "),
             qPrintable(ws.prompter().last().text));
    QVERIFY(ws.prompter().last().text.contains(ws.db().where()));
    QCOMPARE(ws.prompter().last().title, "Ledger");
}

// The ledger works an invoice's total out from its stored lines: it agrees with what the
// invoice posting billed, line discounts, tax and the over-all discount included.
void LedgerTest::aSavedInvoiceReadsAsItWasBilled() {
    TestWorkstation ws;
    LedgerShop::open(ws);
    InvoiceDraft draft;
    // A number reserved through InvoiceNumbers, so the saved invoice has a number of its own.
    draft.number = InvoiceNumbers(ws.session()).reserve();
    draft.date = LedgerShop::Today;
    draft.account = 6;
    draft.customerName = "AHMAD";
    // An over-all discount of 7.25 rupees, taken off the whole invoice on top of the line
    // discounts.
    draft.discount.mode = OverallDiscount::Mode::Rupees;
    draft.discount.amountText = "7.25";
    // Each tuple is code, quantity, price, line discount and tax, in that order.
    const QList<std::tuple<QString, int, double, double, double>> lines = {
        {"A1", 3, 10.0, 5.0, 0.75}, {"B1", 7, 20.0, 12.5, 1.2}};
    for (const auto& [code, quantity, price, discount, tax] : lines) {
        SheetLine line;
        line.code = code;
        line.name = code;
        line.quantity = quantity;
        line.price = price;
        line.discount = discount;
        line.tax = tax;
        // Net and profit are filled with SheetLine's own formulas, as a sheet would fill them, so
        // the saved lines match what billing computes.
        line.net = SheetLine::netOf(price, quantity, discount, tax);
        line.unitCost = 5;
        line.profit = SheetLine::profitOf(line.net, quantity, tax, line.unitCost);
        draft.lines << line;
    }
    // The totals are computed over the lines and the over-all discount before saving. netAmount
    // here is the figure the ledger must reproduce from the stored lines.
    draft.figures = InvoiceTotals::compute(
        std::span<SheetLine>(draft.lines.data(), size_t(draft.lines.size())), draft.discount);
    // Saved on credit. If saving fails, the failure text is printed with the failed check.
    const InvoiceSaved saved = InvoicePosting(ws.session()).save(draft, PaymentChoice::onCredit());
    QVERIFY2(saved.saved, qPrintable(saved.failure));

    Ledger ledger(ws.session());
    choose(ledger, Book::Customer, "6");
    const std::optional<ReportResult> read = ledger.read(Page::CustomerSale);
    QVERIFY(read);
    QCOMPARE(read->rowCount(), 1);
    // The single sale row's column 3 must equal the billed net amount, rounded and formatted to
    // two decimals.
    QCOMPARE(read->text(0, 3), Rounding::formatted(draft.figures.netAmount, 2));
    // The panel figure is looked up by its full caption, padding spaces included.
    QCOMPARE(ledger.netPosition()->text("TOTAL SALE          :"),
             Rounding::formatted(draft.figures.netAmount, 2));
}

void LedgerTest::netPosition_data() {
    QTest::addColumn<int>("book");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("figures");

    const QDate first(2026, 3, 1);
    const QDate last(2026, 3, 15);
    // The sale figure covers every date: 35001 in the period + 7 on 16 March + 2 on 27 February =
    // 35010.
    const QStringList item = {"TOTAL PERCHASE : 43",     "TOTAL SALE          : 35010",
                              "TOTAL RETURN     : 1",    "PERCHASE RETURN  : 3",
                              "NET POSITION       : 40", "OPENING STOCK   : 10"};
    // The item's whole history, whatever the period.
    QTest::newRow("item") << int(Book::Item) << "A1" << first << last << "ASPIRIN" << item;
    QTest::newRow("item, another period")
        << int(Book::Item) << "A1" << QDate(2025, 1, 1) << QDate(2025, 1, 31) << "ASPIRIN" << item;
    // Two invoices with the same discount of 10: each comes off its own invoice.
    QTest::newRow("customer") << int(Book::Customer) << "5" << first << last << "AHMED"
                              << QStringList{"SUM UP LOAN        : 350.00",
                                             "TOTAL SALE          : 35019.00",
                                             "TOTAL RETURN     : 75.50",
                                             "CASH PAID             : 1200.50",
                                             "NET POSITION       : 34213.00",
                                             " OPENING BAL :  120.00"};
    // A period ending before the customer's first rows gives 0.00 for every figure, the opening
    // balance included.
    QTest::newRow("customer before his first day row")
        << int(Book::Customer) << "5" << QDate(2026, 2, 1) << QDate(2026, 2, 26) << "AHMED"
        << QStringList{"SUM UP LOAN        : 0.00", "TOTAL SALE          : 0.00",
                       "TOTAL RETURN     : 0.00",   "CASH PAID             : 0.00",
                       "NET POSITION       : 0.00", " OPENING BAL :  0.00"};
    // The figures add up as 200.00 − 150.00 + 60.25 + 200.00 = 310.25.
    QTest::newRow("party") << int(Book::Party) << "3" << first << last << "CITY PHARMA"
                           << QStringList{"PERCHASE            : 200.00",
                                          "CASH PAID             : 150.00",
                                          "LOAN RECEIVED    : 60.25", "NET POSITION       : 310.25",
                                          "OPENING AMOUNT: 200.00"};
    QTest::newRow("party, day row before the period's end")
        << int(Book::Party) << "3" << first << QDate(2026, 3, 11) << "CITY PHARMA"
        << QStringList{"PERCHASE            : 200.00", "CASH PAID             : 150.00",
                       "LOAN RECEIVED    : 60.25", "NET POSITION       : 200.00",
                       "OPENING AMOUNT: 0.00"};
}

void LedgerTest::netPosition() {
    QFETCH(int, book);
    QFETCH(QString, typed);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, name);
    QFETCH(QStringList, figures);
    TestWorkstation ws;
    LedgerShop::open(ws);
    Ledger ledger(ws.session());
    choose(ledger, static_cast<Book>(book), typed);
    // setPeriod's result is not checked here; choose has already required a code.
    ledger.setPeriod(from, to);

    const std::optional<LedgerNetPosition> position = ledger.netPosition();
    QVERIFY(position);
    QCOMPARE(position->name, name);
    QCOMPARE(figureTexts(*position), figures);
}

void LedgerTest::netPositionBeforeACodeIsZero() {
    TestWorkstation ws;
    LedgerShop::open(ws);
    Ledger ledger(ws.session());
    const QList<QPair<Book, QString>> books = {
        {Book::Item, "Item Name"}, {Book::Customer, "Customer Name"}, {Book::Party, "Party Name"}};
    for (const auto& [book, caption] : books) {
        ledger.setBook(book);
        // Without a code, the panel still comes back, with the book's name caption, an empty name
        // and every figure "0".
        const std::optional<LedgerNetPosition> position = ledger.netPosition();
        QVERIFY(position);
        QCOMPARE(position->nameCaption, caption);
        QCOMPARE(position->name, QString());
        for (const LedgerNetPosition::Figure& figure : position->figures)
            QCOMPARE(figure.text, "0");
        // Without a code, setPeriod refuses the period and returns false.
        QVERIFY(!ledger.setPeriod(QDate(2026, 1, 1), QDate(2026, 1, 31)));
    }
}

// Party 3's entries run as balances: 200.00 on 20 February, 200 − 80 = 120 on the 21st, 120 + 200
// = 320 on 2 March, 320 − 150 = 170 on the 4th, and 170 + 40 = 210 on the 20th. The opening is the
// balance before the first day.
void LedgerTest::partyDetail_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("closing");

    // No entry is dated 28 February: the opening is the balance after the 21st's.
    QTest::newRow("March") << QDate(2026, 3, 1) << "OPENING DEBIT : 120.00"
                           << QStringList{"02 - March - 2026|Card No : 2|200.00|0.00|320.00|0.00",
                                          "04 - March - 2026|Cash Paid|0.00|150.00|170.00|0.00",
                                          "20 - March - 2026|Card No : 3|40.00|0.00|210.00|0.00"}
                           << "Closing Balance  :  210.00";
    // From the 21st, the opening is the balance after the 20th's entry, 200.00, and the 21st's own
    // entry is listed.
    QTest::newRow("from the 21st")
        << QDate(2026, 2, 21) << "OPENING DEBIT : 200.00"
        << QStringList{"21 - February - 2026|Cash Paid|0.00|80.00|120.00|0.00",
                       "02 - March - 2026|Card No : 2|200.00|0.00|320.00|0.00",
                       "04 - March - 2026|Cash Paid|0.00|150.00|170.00|0.00",
                       "20 - March - 2026|Card No : 3|40.00|0.00|210.00|0.00"}
        << "Closing Balance  :  210.00";
    QTest::newRow("before the first entry")
        << QDate(2026, 1, 1) << "OPENING DEBIT :  0.00"
        << QStringList{"20 - February - 2026|Card No : 1|200.00|0.00|200.00|0.00",
                       "21 - February - 2026|Cash Paid|0.00|80.00|120.00|0.00",
                       "02 - March - 2026|Card No : 2|200.00|0.00|320.00|0.00",
                       "04 - March - 2026|Cash Paid|0.00|150.00|170.00|0.00",
                       "20 - March - 2026|Card No : 3|40.00|0.00|210.00|0.00"}
        << "Closing Balance  :  210.00";
    // A first day after every entry lists no rows, and both opening and closing are the final
    // 210.00.
    QTest::newRow("after the last entry") << QDate(2026, 4, 1) << "OPENING DEBIT : 210.00"
                                          << QStringList{} << "Closing Balance  :  210.00";
}

void LedgerTest::partyDetail() {
    QFETCH(QDate, from);
    QFETCH(QString, opening);
    QFETCH(QStringList, rows);
    QFETCH(QString, closing);
    TestWorkstation ws;
    LedgerShop::open(ws);
    Ledger ledger(ws.session());
    choose(ledger, Book::Party, "3");
    // The end date is fixed at 15 March, and the 20 March entry still prints.
    ledger.setPeriod(from, QDate(2026, 3, 15));

    // The description is static. It reads with the ledger's parameters and then builds the
    // document from the database, the same parameters, the read result and the clock.
    const ReportDescription description = Ledger::partyDetail();
    const ReportParameters parameters = ledger.parameters();
    const ReportResult read = description.read(ws.db(), parameters);
    const ReportDocument document = description.document(ws.db(), parameters, read, ws.clock());

    QCOMPARE(document.name, "PartyDetail");
    QCOMPARE(document.text("LbTitle"), "PARTY ACCOUNT DETAILS");
    QCOMPARE(document.text("LbComp"), "CITY MEDICAL STORE");
    QCOMPARE(document.text("LbAdd"), "12 MALL ROAD");
    QCOMPARE(document.text("LbTel"), "042-111");
    QCOMPARE(document.text("LbName"), "Party Name : CITY PHARMA");
    QCOMPARE(document.text("LbPeriod"),
             "From Date : " + from.toString("dd - MMM - yyyy") + "       To  : 15 - Mar - 2026");
    QCOMPARE(document.text("LbOpening"), opening);
    QStringList printed;
    for (int row = 0; row < document.rowCount(); ++row)
        printed << document.row(row).join('|');
    // Entries from the first day on, past "To :" as well.
    QCOMPARE(printed, rows);
    QCOMPARE(document.text("LbClosing"), closing);
    QStringList headings;
    // The six column headings are named Head1 to Head6.
    for (int i = 1; i <= 6; ++i)
        headings << document.text(QString("Head%1").arg(i));
    QCOMPARE(headings, QStringList({"Date", "Detail", "Card Total", "Credit", "Balance", "Debit"}));
}

// The layouts are static and checked without a database.
void LedgerTest::accountDetailLayouts() {
    const ReportLayout customer = AccountDetailLayout::accDetail();
    QCOMPARE(customer.name(), "AccDetail");
    QCOMPARE(customer.caption(ReportSectionId::ReportHeader, "LbTitle"),
             "CUSTOMER ACCOUNT DETAILS");
    QCOMPARE(customer.caption(ReportSectionId::ReportHeader, "LbOpening"), "Opening Bal =  0.00");
    QCOMPARE(customer.caption(ReportSectionId::ReportFooter, "LbClosing"),
             "Closing Balance = 0.00");
    // Column index 2 of the customer detail is headed "Invoice Total".
    QCOMPARE(AccountDetailLayout::accDetailColumns().at(2).heading, "Invoice Total");
    // The heading lines go to the report heading's second, third and fourth controls.
    const QList<ReportControl>& heading =
        AccountDetailLayout::partyDetail().section(ReportSectionId::ReportHeader).controls;
    QCOMPARE(heading.at(1).name, "LbComp");
    QCOMPARE(heading.at(2).name, "LbAdd");
    QCOMPARE(heading.at(3).name, "LbTel");
}

// A GUI-less main: the ledger logic needs no widgets.
QTEST_GUILESS_MAIN(LedgerTest)
#include "tst_ledger.moc"
