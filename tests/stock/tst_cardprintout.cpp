// Stock card printing: the report or the direct styles chosen by the switches, the bytes of
// the port styles, the pages of the page styles, and what a failed printout says.
#include "ForwardingPort.h"
#include "RecordingPagePrinter.h"
#include "RecordingPrinterPort.h"
#include "RecordingReportOutput.h"
#include "StockCardViewShop.h"

#include "data/OptionSwitches.h"
#include "printing/PageText.h"
#include "stock/CardPageStyles.h"
#include "stock/CardPrintData.h"
#include "stock/CardPrintout.h"
#include "stock/CardTextStyles.h"

#include <QTest>

namespace {

// Choices for the option switches: DirectPrinting and ReportView for InvoicePrinting,
// DoNotPrintHeadings for InvoiceHeadings.
constexpr int DirectPrinting = 0;
constexpr int ReportView = 1;
constexpr int DoNotPrintHeadings = 1;

// Card 4 of two lines: one with a bonus, a discount and tax, one with none of them.
void fillPrintShop(TestWorkstation& ws) {
    openStockShop(ws);
    const Database db = ws.db();
    StoredCardLine line;
    line.number = 4;
    line.quantity = 10;
    line.bonus = 2;
    line.discount = 5;
    line.tax = 1.5;
    // Totals are stored as given. The printouts add them, so card 4's total is 968 + 150 = 1118.
    line.total = 968;
    storeCardLine(db, line);
    // The line keeps number 4, its date and party 5 (ALI TRADERS), so both lines fall on the same
    // card.
    line.code = "A1";
    line.name = "Amoxil 250";
    line.quantity = 3;
    line.bonus = 0;
    line.price = 50;
    line.discount = 0;
    line.tax = 0;
    line.total = 150;
    storeCardLine(db, line);
    // storeCardLine always writes batch B1, so the second line's batch is changed afterwards;
    // style 4 prints it as B7.
    db.run("update StCard set Batch='B7' where Itemcode='A1'");
    OptionSwitches switches(ws.session());
    switches.choose(OptionSwitches::InvoicePrinting, DirectPrinting);
    switches.choose(OptionSwitches::InvoiceHeadings, DoNotPrintHeadings);
    // No ending lines by default; style1PrintsHalfPaper sets 1 and expects the ending line at the
    // end.
    ws.session().kept().endingHeight = 0;
}

// ws is declared before printout and members are built in declaration order, so the session exists
// when printout is constructed. Each port the printout asks for forwards to the one recording
// port, so every direct printout lands in port.
struct PrintBench {
    TestWorkstation ws;
    RecordingPrinterPort port;
    RecordingPagePrinter pages;
    RecordingReportOutput reports;
    CardPrintout printout;

    // The shop is filled only after printout is built; the page and report recorders are set last.
    PrintBench()
        : printout(ws.session(), [this] { return std::make_unique<ForwardingPort>(port); }) {
        fillPrintShop(ws);
        printout.setPages(&pages);
        printout.setReports(&reports);
    }
};

} // namespace

class CardPrintoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void style4PrintsItsCells();
    void style1PrintsHalfPaper();
    void portStylesKeepTheirColumns_data();
    void portStylesKeepTheirColumns();
    void theQuestionComesFirst();
    void printInvRowsAreThisWorkstations();
    void theReportShowsThePurchaseCard();
    void pageStylesGoToThePagePrinter_data();
    void pageStylesGoToThePagePrinter();
    void style6KeepsItsLineHeightToItself();
    void aFailedPrintoutIsSaid();
};

// The question comes before the printout, and its count is card 4's two stored lines.
void CardPrintoutTest::style4PrintsItsCells() {
    PrintBench bench;
    bench.ws.session().kept().printStyle = 4;
    bench.printout.print(4);
    QCOMPARE(bench.ws.prompter().calls().first().text,
             QString("Do you want to print these 2 records?"));
    QCOMPARE(bench.ws.prompter().calls().first().title, QString("Print Ready"));
    const QByteArray expected =
        "\x12\r\n"
        "                    \x12\x0eSTOCK RECEIVED\r\n"
        "\r\n"
        "Stock Purchase Details                                   Card No : 4\r\n"
        "Party Name : ALI TRADERS                                 March 10, 2026\r\n"
        "------------------------------------------------------------------------------\r\n"
        "QTY  BON   ITEM NAME            BATCH   T.PRICE    STAX      DISC      AMOUNT\r\n"
        "------------------------------------------------------------------------------\r\n"
        "10   2   | PANADOL 500           B1    |  100.00 |  1.50 |    5.00 |    968.00\r\n"
        "3        | AMOXIL 250            B7    |   50.00 |       |         |    150.00\r\n"
        "==============================================================================\r\n"
        "PURCHASE TOTAL Items : 2                         18.00     50.00       1118.00\r\n"
        "--------------------------------------------------------------------------------"
        "\x0f\r\n"
        "                                                                           \x0e"
        "Card  Total :      1118.00\x0f\r\n";
    // port.last() holds the bytes of the latest printout. The tax total 18.00 matches the first
    // row's taxValue checked in printInvRowsAreThisWorkstations.
    QCOMPARE(bench.port.last(), expected);
}

// Half paper has no bonus column, so PANADOL's quantity shows as 12: the quantity 10 plus the
// bonus 2.
void CardPrintoutTest::style1PrintsHalfPaper() {
    PrintBench bench;
    bench.ws.session().kept().printStyle = 1;
    bench.ws.session().kept().endingHeight = 1;
    bench.printout.print(4);
    const QByteArray expected =
        "\x0f\r\n"
        "          \x12\x0eSTOCK RECEIVED\x0f\r\n"
        "\r\n"
        "Stock Purchase Details                       Card No : 4\r\n"
        "Party Name : ALI TRADERS                     March 10, 2026\r\n"
        "------------------------------------------------------------------\r\n"
        "S#  ITEM NAME                      QTY    TRADE   DISC   NET AMOUNT\r\n"
        "------------------------------------------------------------------\r\n"
        "1   PANADOL 500                  12      100.00    5.00     968.00\r\n"
        "2   AMOXIL 250                     3      50.00             150.00\r\n"
        "------------------------------------------------------------------\r\n"
        "Totals :                                          50.00    1118.00\r\n"
        "------------------------------------------------------------------\r\n"
        "PURCHASE Total :                                           1118.00\r\n"
        "\r\n"
        "\r\n"
        "\r\n"; // the ending line
    QCOMPARE(bench.port.last(), expected);
}

// The first line of each port style: where its number, bonus, discount sign and net fall.
void CardPrintoutTest::portStylesKeepTheirColumns_data() {
    // column is the 1-based position where the marker starts on the PANADOL line once control
    // codes are removed.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("column");
    QTest::newRow("0: bonus at 26") << 0 << " 2 " << 25;
    QTest::newRow("0: percent after the discount") << 0 << "5.00%" << 98;
    QTest::newRow("0: net ending at 133") << 0 << "968.00" << 128;
    QTest::newRow("3: net after its bar") << 3 << " |968.00" << 116;
    QTest::newRow("3: discount value ending at 94") << 3 << "50.00" << 90;
    QTest::newRow("5: net at the end") << 5 << "    968.00" << 71;
}

void CardPrintoutTest::portStylesKeepTheirColumns() {
    QFETCH(int, style);
    QFETCH(QString, marker);
    QFETCH(int, column);
    PrintBench bench;
    bench.ws.session().kept().printStyle = style;
    bench.printout.print(4);
    // Splitting on '\n' leaves '\r' at each line end; it is removed with the control codes below.
    const QList<QByteArray> lines = bench.port.last().split('\n');
    QByteArray first;
    for (const QByteArray& line : lines)
        if (line.contains("PANADOL"))
            first = line;
    // On failure the message shows the whole printout.
    QVERIFY2(!first.isEmpty(), bench.port.last().constData());
    // Control codes take no column.
    QString printed = QString::fromLatin1(first);
    printed.remove(QChar(15)).remove(QChar(14)).remove(QChar(18)).remove('\r');
    // indexOf plus one gives the 1-based column. A missing marker gives 0, which no row expects.
    QCOMPARE(printed.indexOf(marker) + 1, column);
}

// Answering No must leave this workstation's kept PrintInv row in place, so the rows are rewritten
// only after the question.
void CardPrintoutTest::theQuestionComesFirst() {
    PrintBench bench;
    // compN holds the workstation tag, which is how rows are told apart per workstation.
    bench.ws.db().run("insert into PrintInv (compN, sno, itemname) values (?, 0, 'KEPT')",
                      {bench.ws.session().workstationTag()});
    bench.ws.prompter().queueAnswer(Prompter::Answer::No);
    bench.printout.print(4);
    QVERIFY(bench.port.printouts().isEmpty());
    QCOMPARE(valueOf(bench.ws, "select itemname from PrintInv").toString(), QString("KEPT"));
    // A card without lines asks nothing and prints nothing.
    bench.printout.print(99);
    QCOMPARE(bench.ws.prompter().calls().size(), 1);
    QVERIFY(bench.port.printouts().isEmpty());
}

// A second workstation sharing the shop prints the same card into the bench's port.
void CardPrintoutTest::printInvRowsAreThisWorkstations() {
    PrintBench bench;
    TestWorkstation other("COUNTER-2");
    other.joinShopOf(bench.ws);
    CardPrintout otherPrintout(other.session(),
                               [&bench] { return std::make_unique<ForwardingPort>(bench.port); });
    otherPrintout.print(4);
    const long long theirs = valueOf(bench.ws, "select count(*) from PrintInv where compN=?",
                                     {other.session().workstationTag()})
                                 .toLongLong();
    // One PrintInv row per card line: two for card 4.
    QCOMPARE(theirs, 2LL);
    bench.printout.print(4);
    QCOMPARE(valueOf(bench.ws, "select count(*) from PrintInv where compN=?",
                     {other.session().workstationTag()})
                 .toLongLong(),
             2LL);
    // After the bench prints, the other workstation still has its 2 rows, so the total is 4, two
    // for each workstation.
    QCOMPARE(valueOf(bench.ws, "select count(*) from PrintInv").toLongLong(), 4LL);
    // The view prints no batch and its party line.
    const CardPrintData data =
        *CardPrintData::gather(bench.ws.session(), 4, CardPrintData::Origin::View);
    QCOMPARE(data.rows.first().batch, QString());
    QCOMPARE(data.partyText, QString("Code : 5   Name : ALI TRADERS"));
    // The AMOXIL line has no bonus, so its bonus sign is empty.
    QCOMPARE(data.rows.last().bonusSign, QString());
    QCOMPARE(data.rows.first().taxValue, QString("18.00"));
}

// With ReportView chosen, the card goes to the report output as a document and never to the port.
void CardPrintoutTest::theReportShowsThePurchaseCard() {
    PrintBench bench;
    OptionSwitches(bench.ws.session()).choose(OptionSwitches::InvoicePrinting, ReportView);
    bench.printout.print(4);
    QCOMPARE(bench.reports.calls().size(), 1);
    const ReportDocument& card = bench.reports.calls().first().document;
    QCOMPARE(card.text("Label6"), QString("Purchase Card"));
    QCOMPARE(card.text("Label21"), QString("4"));
    QCOMPARE(card.text("Label22"), QString("10-Mar-2026"));
    QCOMPARE(card.text("Label14"), QString("1118.00"));
    QVERIFY(!card.has("Label15"));
    // Row 1 is the second stored line, AMOXIL 250 (code A1).
    QCOMPARE(card.row(1).first(), QString("A1"));
    // A card not saved shows empty.
    bench.printout.print(50);
    QCOMPARE(bench.reports.calls().size(), 2);
    QCOMPARE(bench.reports.calls().last().document.text("Label6"), QString("Purchase Card"));
    QVERIFY(bench.reports.calls().last().document.row(0).isEmpty());
    QVERIFY(bench.port.printouts().isEmpty());
}

void CardPrintoutTest::pageStylesGoToThePagePrinter_data() {
    // Each row gives a style, whether the view prints it, the font of the page's first line and
    // the start of the PANADOL line. Views 3 to 5 use the kept font Arial, while the other rows
    // use their own font regardless of it.
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("view");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("entry 2") << 2 << false << "Draft 10cpi"
                             << "10-----2----- PANADOL 500--------------------100.00    5.00   1.50"
                                "      968.00";
    QTest::newRow("view 0") << 0 << true << "Times New Roman"
                            << "1    |";
    QTest::newRow("view 1") << 1 << true << "Courier"
                            << "10.....2....PANADOL 500........................120.00";
    QTest::newRow("view 3") << 3 << true << "Arial"
                            << "1    |  10    |  +2  | PANADOL 500";
    QTest::newRow("view 4") << 4 << true << "Arial"
                            << "10    +2    PANADOL 500....";
    QTest::newRow("view 5")
        << 5 << true << "Arial"
        << "1      |  10  |  +2  |  PANADOL 500            |  100.00  |  5.00  |    968.00";
}

void CardPrintoutTest::pageStylesGoToThePagePrinter() {
    QFETCH(int, style);
    QFETCH(bool, view);
    QFETCH(QString, font);
    QFETCH(QString, firstLine);
    PrintBench bench;
    bench.ws.session().kept().printStyle = style;
    bench.ws.session().kept().lineHeightTwips = 240;
    bench.ws.session().kept().printerFontName = "Arial";
    bench.ws.session().kept().printerFontSize = 12;
    // The origin decides both the heading texts and the layout of the lines.
    bench.printout.print(4, view ? CardPrintData::Origin::View : CardPrintData::Origin::EntryForm);
    // Page styles never reach the port, and one card fits on one page.
    QVERIFY(bench.port.printouts().isEmpty());
    QCOMPARE(bench.pages.pages.size(), 1);
    const PageText& page = bench.pages.pages.first();
    QCOMPARE(page.lines.first().font, font);
    // The page takes the kept line height of 240.
    QCOMPARE(page.lineTwips, 240);
    QString found;
    for (const PageText::Line& line : page.lines)
        if (line.text.contains("PANADOL"))
            found = line.text;
    QVERIFY2(found.startsWith(firstLine), qPrintable(found));
    QVERIFY(page.lines.at(0).text.contains("S T O C K   R E C E I V E D"));
    QCOMPARE(page.lines.at(1).text.trimmed(),
             QString(view ? "<Add Stock View>" : "<Stock Addition>"));
    QCOMPARE(page.lines.at(3).text.startsWith("Stock Perchase Details"), view);
    QCOMPARE(page.lines.at(4).text.contains("DATE :March 10, 2026"), view);
}

// Style 6 prints at 200 twips whatever height is kept, and it leaves the kept 300 unchanged for
// later printouts.
void CardPrintoutTest::style6KeepsItsLineHeightToItself() {
    PrintBench bench;
    bench.ws.session().kept().printStyle = 6;
    bench.ws.session().kept().lineHeightTwips = 300;
    bench.printout.print(4);
    QCOMPARE(bench.pages.pages.last().lineTwips, 200);
    // Page height is the line height times the line count: 15 lines for style 6, and 20 for style
    // 2 below.
    QCOMPARE(bench.pages.pages.last().heightTwips, 200 * (2 + 0 + 13));
    QCOMPARE(bench.ws.session().kept().lineHeightTwips, 300);
    bench.ws.session().kept().printStyle = 2;
    bench.printout.print(4);
    QCOMPARE(bench.pages.pages.last().lineTwips, 300);
    QCOMPARE(bench.pages.pages.last().heightTwips, 300 * (2 + 0 + 18));
}

// A port failure and a page printer failure are each reported through the prompter, with the
// failure's own text.
void CardPrintoutTest::aFailedPrintoutIsSaid() {
    PrintBench bench;
    bench.port.failWith("The printer is off.");
    bench.printout.print(4);
    // Two calls: the print question, then the failure notice.
    QCOMPARE(bench.ws.prompter().calls().size(), 2);
    QCOMPARE(bench.ws.prompter().calls().last().title, CardPrintout::notPrintedTitle());
    QVERIFY(bench.ws.prompter().calls().last().text.contains("The printer is off."));
    // Style 2 is a page style, so this failure comes from the page printer instead of the port.
    bench.ws.session().kept().printStyle = 2;
    bench.pages.failure = "No paper.";
    bench.printout.print(4);
    QVERIFY(bench.ws.prompter().calls().last().text.contains("No paper."));
}

QTEST_MAIN(CardPrintoutTest)
#include "tst_cardprintout.moc"
