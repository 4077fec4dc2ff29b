// The raw text styles of an invoice, line by line, on one small invoice: a long name without
// discount or tax, and a line with both.
#include "PrintedLine.h"

#include "invoicing/InvoicePrintData.h"
#include "invoicing/InvoicePrintout.h"
#include "invoicing/InvoiceStylePage.h"
#include "printing/PageText.h"
#include "printing/PageTextRenderer.h"
#include "printing/PrinterControl.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr char On = PrinterControl::CondensedOn;
constexpr char Off = PrinterControl::CondensedOff;
constexpr char Wide = PrinterControl::DoubleWidth;
const QString LongName = "PANADOL EXTRA STRENGTH TABLETS 500MG BOX"; // 40 characters

InvoicePrintData fixture() {
    InvoicePrintData data;
    InvoicePrintData::Row panadol;
    panadol.code = "P100";
    panadol.name = LongName;
    panadol.batch = "B-17";
    panadol.quantity = 2;
    panadol.price = "12.00";
    panadol.gross = "24.00";
    panadol.net = "24.00";
    InvoicePrintData::Row brufen;
    brufen.code = "B200";
    brufen.name = "BRUFEN SYRUP";
    brufen.quantity = 2;
    brufen.price = "50.00";
    brufen.gross = "100.00";
    brufen.discount = "5.00";
    brufen.discountValue = "5.00";
    brufen.discountSign = "%";
    brufen.tax = "2.00";
    brufen.taxValue = "4.00";
    brufen.net = "99.00";
    data.rows = {panadol, brufen};
    data.headings = true;
    data.company = "CITY PHARMACY";
    data.shopAddress = "Shop Address";
    data.telephone = "Tel 1234";
    data.invoiceNumber = 12;
    data.account = 7;
    data.customerName = "AKRAM TRADERS";
    data.address = "MAIN ROAD";
    data.city = "LAHORE";
    data.date = QDate(2024, 5, 9);
    data.time = QTime(10, 0);
    data.gross = 124;
    data.overallDiscount = 4;
    data.previousBalance = 200;
    data.received = 50;
    data.previousRef = true;
    data.endingHeight = 2;
    data.reverseFeed = 1;
    data.grossSum = 124;
    data.discountSum = 5;
    data.taxSum = 4;
    return data;
}

QList<PrintedLine> headings(int company = 1, int address = 1, int telephone = 1) {
    return {PrintedLine().code(Wide).at(company, "CITY PHARMACY"),
            PrintedLine().at(address, "Shop Address"), PrintedLine().at(telephone, "Tel 1234"),
            PrintedLine()};
}

QList<PrintedLine> customerBlock() {
    return {PrintedLine().at(1, "Account No    : 7").at(55, "Date : 09-05-2024"),
            PrintedLine("CUSTOMER NAME : AKRAM TRADERS"),
            PrintedLine().at(1, "Address       : MAIN ROAD").at(55, "Time : 10:00:00"),
            PrintedLine().at(1, "City          : LAHORE").at(55, "Invoice No: 12")};
}

// `discounted`: with the fixture's over-all discount of 4, else none.
QList<PrintedLine> styleZero(bool discounted) {
    const QString dashes = repeated(135, '-');
    const QString indent = spaces(35);
    QList<PrintedLine> lines = {
        PrintedLine().code(Off).then(spaces(40)).code(On).code(Wide).then("INVOICE").code(On)};
    lines << headings();
    lines << PrintedLine().code(On).code(Wide).then("Customer :AKRAM TRADERS").code(Off)
          << PrintedLine().at(1, "Address  : MAIN ROAD").at(57, "Date       :09-05-2024")
          << PrintedLine().at(1, "City     : LAHORE").at(57, "Time       :10:00:00")
          << PrintedLine("Invoice No :12") << PrintedLine(dashes)
          << PrintedLine()
                 .at(1, "S#")
                 .at(8, "CODE")
                 .at(18, " QTY")
                 .at(31, "PRODUCT NAME")
                 .at(65, "Batch ")
                 .at(77, "TRADE")
                 .at(89, "GROSS")
                 .at(99, "DISC")
                 .at(111, "S.TAX")
                 .at(125, "NET AMOUNT")
          << PrintedLine(dashes)
          << PrintedLine()
                 .at(1, "0")
                 .at(8, "P100")
                 .endsAt(18, "2")
                 .at(31, "PANADOL EXTRA STRENGTH TABLETS")
                 .at(65, "B-17")
                 .endsAt(81, "12.00")
                 .endsAt(92, "24.00")
                 .endsAt(133, "24.00")
          << PrintedLine()
                 .at(1, "1")
                 .at(8, "B200")
                 .endsAt(18, "2")
                 .at(31, "BRUFEN SYRUP")
                 .endsAt(81, "50.00")
                 .endsAt(92, "100.00")
                 .endsAt(101, "5.00")
                 .then("%")
                 .endsAt(114, "2.00")
                 .endsAt(133, "99.00")
          << PrintedLine(dashes)
          // The discount sum ends at 101, over the spaces before the rounded gross sum.
          << PrintedLine("Invoice Total : 2" + spaces(80) + "5.00" + "124.00")
                 .at(111, "4.00")
                 .endsAt(133, "124.00")
          << PrintedLine(dashes)
          << PrintedLine(indent).code(On).then("Invoice Total : " + spaces(7) + "124.00");
    if (discounted)
        lines << PrintedLine(indent + "Spl. Discount :" + spaces(10) + "4.00")
              << PrintedLine(indent + "Net Amount    : " + spaces(7) + "120.00");
    lines << PrintedLine(indent + "Prev Balance  : " + spaces(7) + "200.00")
          << PrintedLine(indent + "Received Cash : " + spaces(8) + "50.00")
          << PrintedLine(indent + repeated(37, '='))
          << PrintedLine(indent + "Net Balance   : " + (discounted ? "270.00" : "274.00"))
          << PrintedLine() << PrintedLine();
    return lines;
}

QList<PrintedLine> styleOne() {
    const QString dashes = repeated(66, '-');
    QList<PrintedLine> lines = {PrintedLine().code(On).code(PrinterControl::reverseFeed())};
    lines << headings(16, 8, 13);
    lines << PrintedLine(spaces(20)).code(On).code(Wide).then("INVOICE")
          << PrintedLine("Customer : AKRAM TRADERS")
          << PrintedLine().at(1, "Address  : MAIN ROAD").at(46, "Date       :09-05-2024")
          << PrintedLine().at(1, "City     : LAHORE").at(46, "Time       :10:00:00")
          << PrintedLine("Invoice No :12") << PrintedLine(dashes)
          << PrintedLine()
                 .at(1, "ITEM NAME")
                 .at(25, "QTY")
                 .at(34, "TRADE")
                 .at(44, "STAX")
                 .at(50, "DISC")
                 .at(58, "NET AMOUNT")
          << PrintedLine(dashes)
          << PrintedLine()
                 .at(1, "PANADOL EXTRA STRENG")
                 .endsAt(25, "2")
                 .endsAt(38, "12.00")
                 .endsAt(65, "24.00")
          << PrintedLine()
                 .at(1, "BRUFEN SYRUP")
                 .endsAt(25, "2")
                 .endsAt(38, "50.00")
                 .endsAt(47, "2.00")
                 .endsAt(53, "5.00")
                 .endsAt(65, "99.00")
          << PrintedLine(dashes)
          << PrintedLine()
                 .at(1, "Totals :2")
                 .endsAt(38, "124.00")
                 .endsAt(53, "5.00")
                 .endsAt(65, "124.00")
          << PrintedLine().at(1, "Spl. Discount :").endsAt(66, "4.00") << PrintedLine(dashes)
          << PrintedLine().code(On).code(Wide).at(1, "Invoice Total : ").endsAt(32, "120.00")
          << PrintedLine().at(1, "Prev Balance  : ").endsAt(32, "200.00")
          << PrintedLine(repeated(65, '=')) << PrintedLine("Net Balance   : 270.00")
          << PrintedLine() << PrintedLine();
    return lines;
}

QList<PrintedLine> styleTwo(bool discounted) {
    const QString dashes = repeated(78, '-');
    const QString indent = spaces(75);
    QList<PrintedLine> lines = headings();
    lines << PrintedLine(spaces(29)).code(On).code(Wide).then("INVOICE").code(Off);
    lines << customerBlock();
    lines << PrintedLine(dashes)
          << PrintedLine(
                 "QTY           Item Name                     Sale.TP    Disc   STax  Net Amount")
          << PrintedLine(dashes)
          << PrintedLine("2" + repeated(13, '-') + "PANADOL EXTRA STRENGTH T" + repeated(8, '-') +
                         "12.00")
                 .endsAt(78, "24.00")
          << PrintedLine("2" + repeated(13, '-') + "BRUFEN SYRUP" + repeated(20, '-') + "50.00")
                 .endsAt(59, "5.00")
                 .endsAt(66, "2.00")
                 .endsAt(78, "99.00")
          << PrintedLine(repeated(78, '='))
          << PrintedLine()
                 .at(1, "INVOICE TOTAL Items : 2")
                 .endsAt(56, "4.00")
                 .then(spaces(6) + "5.00" + spaces(5) + "124.00")
          << PrintedLine(dashes).code(On)
          << PrintedLine(indent).code(Wide).then("Invoice Total : " + spaces(7) + "124.00");
    if (discounted)
        lines << PrintedLine(indent + "Spl. Discount :" + spaces(10) + "4.00")
              << PrintedLine(indent + "Net Amount    : " + spaces(7) + "120.00");
    lines << PrintedLine(indent + "Prev Balance  : " + spaces(9) + "200.00")
          << PrintedLine(indent + "Received Cash : " + spaces(10) + "50.00")
          << PrintedLine(indent + repeated(62, '='))
          << PrintedLine(indent + "Net Balance   : " + (discounted ? "270.00" : "274.00"))
          << PrintedLine() << PrintedLine();
    return lines;
}

QList<PrintedLine> styleThree(bool discounted) {
    const QString indent = spaces(63);
    auto rule = [] { return PrintedLine().at(9, repeated(115, '-')); };
    QList<PrintedLine> lines = {
        PrintedLine().code(Off).then(spaces(35)).code(On).code(Wide).then("INVOICE").code(On)};
    lines << headings(5, 6, 6);
    lines
        << PrintedLine().code(On).code(Wide).at(5, "CUSTOMER :AKRAM TRADERS")
        << PrintedLine().at(9, "Address  : MAIN ROAD").at(96, "Date       :09-05-2024")
        << PrintedLine().at(9, "City     : LAHORE").at(96, "Time       :10:00:00")
        << PrintedLine("Invoice No :12") << rule()
        << PrintedLine()
               .at(9, "|")
               .at(12, "QTY")
               .at(23, "|")
               .at(25, "PRODUCT NAME")
               .at(57, "BATCH")
               .at(64, "|")
               .at(70, "TRADE")
               .at(77, "|")
               .at(82, "--DISCOUNT--")
               .at(96, "|")
               .at(102, "S.TAX")
               .at(112, "NET AMOUNT")
               .then(" |")
        << rule()
        << PrintedLine()
               .at(9, "|")
               .endsAt(14, "2")
               .at(23, "|")
               .at(25, "PANADOL EXTRA STRENGTH TABLETS")
               .at(57, "B-17")
               .at(64, "|")
               .endsAt(74, "12.00")
               .at(77, "|")
               .at(96, "|")
               .endsAt(121, "24.00")
               .then(" |")
        << PrintedLine()
               .at(9, "|")
               .endsAt(14, "2")
               .at(23, "|")
               .at(25, "BRUFEN SYRUP")
               .at(64, "|")
               .endsAt(74, "50.00")
               .at(77, "|")
               .endsAt(83, "5.00")
               .then("%")
               .endsAt(94, "5.00")
               .at(96, "|")
               .endsAt(105, "2.00")
               .endsAt(121, "99.00")
               .then(" |")
        << rule()
        << PrintedLine()
               .at(9, "|Invoice Total:2")
               .at(64, "|")
               .endsAt(94, "5.00")
               .at(96, "|")
               .at(102, "4.00")
               .endsAt(121, "124.00")
               .then(" |")
        << rule()
        << PrintedLine(indent).code(Wide).then("Invoice Total : " + spaces(7) + "124.00").code(On);
    if (discounted)
        lines << PrintedLine(indent + "Spl. Discount :" + spaces(10) + "4.00")
              << PrintedLine(indent + "Net Amount    : " + spaces(7) + "120.00");
    lines << PrintedLine(indent + "Prev Balance  : " + spaces(7) + "200.00")
          << PrintedLine(indent + "Received Cash : " + spaces(8) + "50.00")
          << PrintedLine(indent + repeated(58, '='))
          << PrintedLine(indent + "Net Balance   : " + (discounted ? "270.00" : "274.00"))
          << PrintedLine() << PrintedLine();
    return lines;
}

QList<PrintedLine> styleFour(bool discounted) {
    const QString dashes = repeated(78, '-');
    QList<PrintedLine> lines = {
        PrintedLine().code(Off).then(spaces(30)).code(Off).code(Wide).then("INVOICE")};
    lines << headings();
    lines << customerBlock();
    lines << PrintedLine(dashes)
          << PrintedLine(
                 "QTY        ITEM NAME                    T.PRICE    STAX      DISC      AMOUNT")
          << PrintedLine(dashes)
          << PrintedLine("2" + spaces(8) + "| " + "PANADOL EXTRA STRENG")
                 .at(34, "B-17")
                 .at(40, "|" + spaces(3) + "12.00 |" + spaces(6) + " |" + spaces(8) + " |" +
                             spaces(5) + "24.00")
          << PrintedLine("2" + spaces(8) + "| " + "BRUFEN SYRUP")
                 .at(40, "|" + spaces(3) + "50.00 |" + spaces(2) + "2.00 |" + spaces(4) + "5.00 |" +
                             spaces(5) + "99.00")
          << PrintedLine(repeated(78, '='))
          << PrintedLine()
                 .at(1, "INVOICE TOTAL Items : 2")
                 .endsAt(53, "4.00")
                 .then(spaces(6) + "5.00" + spaces(8) + "124.00")
          << PrintedLine(repeated(80, '-')).code(On)
          << PrintedLine().at(1, "Invoice Total : ").endsAt(77, "124.00").code(On);
    if (discounted)
        lines << PrintedLine().at(1, "Spl. Discount :").endsAt(77, "4.00")
              << PrintedLine().at(1, "Net Amount    : ").endsAt(77, "120.00");
    lines << PrintedLine().at(1, "Prev Balance  : ").endsAt(77, "200.00")
          << PrintedLine().at(1, "Received Cash : ").endsAt(77, "50.00")
          << PrintedLine(repeated(78, '='))
          << PrintedLine().at(1, "Net Balance   : ").endsAt(77, discounted ? "270.00" : "274.00")
          << PrintedLine() << PrintedLine();
    return lines;
}

QStringList linesOf(const QByteArray& bytes) {
    QStringList lines = QString::fromLatin1(bytes).split("\r\n");
    return lines;
}

// Whether the previous-reference block was printed.
bool hasBalanceBlock(const QByteArray& bytes) {
    return bytes.contains("Prev Balance");
}

} // namespace

class InvoiceTextStylesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachStyleLineByLine_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("discount"); // over-all
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("0 small font") << 0 << 0.0 << printout(styleZero(false));
        QTest::newRow("0 with discount") << 0 << 4.0 << printout(styleZero(true));
        QTest::newRow("1 half paper") << 1 << 4.0 << printout(styleOne());
        QTest::newRow("2 dash leaders") << 2 << 0.0 << printout(styleTwo(false));
        QTest::newRow("2 with discount") << 2 << 4.0 << printout(styleTwo(true));
        QTest::newRow("3 boxed") << 3 << 0.0 << printout(styleThree(false));
        QTest::newRow("3 with discount") << 3 << 4.0 << printout(styleThree(true));
        QTest::newRow("4 cells") << 4 << 0.0 << printout(styleFour(false));
        QTest::newRow("4 with discount") << 4 << 4.0 << printout(styleFour(true));
    }
    void eachStyleLineByLine() {
        QFETCH(int, style);
        QFETCH(double, discount);
        QFETCH(QByteArray, expected);
        InvoicePrintData data = fixture();
        data.overallDiscount = discount;
        const QByteArray printed = InvoicePrintout::textOf(style, data);
        QCOMPARE(linesOf(printed), linesOf(expected));
    }

    // Styles 5 and 6 print otherwise; no raw text comes from them.
    void reportAndPageStylesWriteNoText() {
        QVERIFY(InvoicePrintout::textOf(5, fixture()).isEmpty());
        QVERIFY(InvoicePrintout::textOf(6, fixture()).isEmpty());
    }

    void nameWidthsOfTheStyles() {
        const QList<int> widths = {30, 20, 24, 30, 20};
        for (int style = 0; style < widths.size(); ++style)
            QCOMPARE(InvoicePrintout::nameWidth(style), widths[style]);
        QCOMPARE(InvoicePrintout::nameWidth(6), 30);
    }

    // When each style prints the previous balance, received amount and net balance.
    void balanceBlockConditions_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("previousRef");
        QTest::addColumn<long long>("account");
        QTest::addColumn<double>("previous");
        QTest::addColumn<double>("received");
        QTest::addColumn<bool>("printed");
        QTest::newRow("0 always with the switch") << 0 << true << 1LL << 0.0 << 0.0 << true;
        QTest::newRow("0 switch off") << 0 << false << 7LL << 200.0 << 0.0 << false;
        QTest::newRow("1 account above 3") << 1 << true << 4LL << 0.0 << 0.0 << true;
        QTest::newRow("1 counter sale") << 1 << true << 3LL << 200.0 << 50.0 << false;
        QTest::newRow("1 switch off") << 1 << false << 7LL << 200.0 << 0.0 << false;
        for (int style : {2, 3, 4}) {
            const QByteArray name = QByteArray::number(style);
            QTest::newRow(name + " nothing owed nor received")
                << style << true << 7LL << 0.0 << 0.0 << false;
            QTest::newRow(name + " counter sale with cash received")
                << style << true << 1LL << 0.0 << 10.0 << true;
            QTest::newRow(name + " owed negative") << style << true << 7LL << -5.0 << 0.0 << true;
            QTest::newRow(name + " switch off") << style << false << 7LL << 200.0 << 50.0 << false;
        }
    }
    void balanceBlockConditions() {
        QFETCH(int, style);
        QFETCH(bool, previousRef);
        QFETCH(long long, account);
        QFETCH(double, previous);
        QFETCH(double, received);
        QFETCH(bool, printed);
        InvoicePrintData data = fixture();
        data.previousRef = previousRef;
        data.account = account;
        data.previousBalance = previous;
        data.received = received;
        QCOMPARE(hasBalanceBlock(InvoicePrintout::textOf(style, data)), printed);
    }

    // The over-all discount prints in every text style when above 0, and only then; the
    // billed net is rounded like the invoice total.
    void specialDiscountAboveZero_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("discount");
        QTest::addColumn<bool>("printed");
        for (int style = 0; style <= 4; ++style) {
            const QByteArray name = QByteArray::number(style);
            QTest::newRow(name + " without") << style << 0.0 << false;
            QTest::newRow(name + " under a rupee") << style << 0.4 << true;
        }
    }
    void specialDiscountAboveZero() {
        QFETCH(int, style);
        QFETCH(double, discount);
        QFETCH(bool, printed);
        InvoicePrintData data = fixture();
        data.overallDiscount = discount;
        const QByteArray text = InvoicePrintout::textOf(style, data);
        QCOMPARE(text.contains("Spl. Discount :"), printed);
        QCOMPARE(text.contains("0.40"), printed);
        if (style != 1)
            QCOMPARE(text.contains("Net Amount    : "), printed);
    }

    // "In Amount" prints the discount value where styles 2 and 4 show the discount.
    void discountInAmount() {
        InvoicePrintData data = fixture();
        data.discountInPercent = false;
        data.rows[1].discountValue = "7.50";
        const QStringList two = linesOf(InvoicePrintout::textOf(2, data));
        QCOMPARE(two.at(13).mid(55, 4), QString("7.50"));
        const QStringList four = linesOf(InvoicePrintout::textOf(4, data));
        QVERIFY(four.at(13).contains("|" + spaces(4) + "7.50 |"));
    }

    void noEndingHeightFeedsNothing_data() {
        QTest::addColumn<int>("style");
        for (int style = 0; style <= 4; ++style)
            QTest::newRow(QByteArray::number(style)) << style;
    }
    void noEndingHeightFeedsNothing() {
        QFETCH(int, style);
        InvoicePrintData data = fixture();
        data.endingHeight = 0;
        const QByteArray text = InvoicePrintout::textOf(style, data);
        QVERIFY(!text.endsWith("\r\n\r\n"));
        data.endingHeight = 3;
        QCOMPARE(InvoicePrintout::textOf(style, data), text + "\r\n\r\n\r\n");
    }

    void headingsOnlyWhenSwitchedOn() {
        InvoicePrintData data = fixture();
        data.headings = false;
        for (int style = 0; style <= 4; ++style)
            QVERIFY(!InvoicePrintout::textOf(style, data).contains("CITY PHARMACY"));
    }

    void pageStyleLinesFontsAndSize_data() {
        QTest::addColumn<bool>("discounted");
        QTest::newRow("without discount") << false;
        QTest::newRow("with discount") << true;
    }
    void pageStyleLinesFontsAndSize() {
        QFETCH(bool, discounted);
        InvoicePrintData data = fixture();
        data.overallDiscount = discounted ? 4 : 0;
        const PageText page = InvoiceStylePage::write(data);
        QCOMPARE(page.widthTwips, 12000);
        // 26 + last line index 1 + 2 ending lines, and 5 for the headings.
        QCOMPARE(page.heightTwips, 200 * (26 + 1 + 2) + 200 * 5);
        const QString draft = InvoiceStylePage::DraftFont;
        const QString roman = InvoiceStylePage::HeadingFont;
        const QString dashes = repeated(66, '-');
        QList<PageText::Line> expected = {
            {"...", draft, 10},
            {"CITY PHARMACY", roman, 14},
            {"Shop Address", roman, 14},
            {"Tel 1234", roman, 14},
            {"", roman, 14},
            {PrintedLine().at(10, "I N V O I C E").text(), draft, 10},
            {"", draft, 10},
            {"Customer : AKRAM TRADERS", draft, 10},
            {PrintedLine().at(1, "Address  : MAIN ROAD").at(46, "Date       :09-05-2024").text(),
             draft, 10},
            {PrintedLine().at(1, "City     : LAHORE").at(46, "Time       :10:00:00").text(), draft,
             10},
            {"Invoice No :12", draft, 10},
            {dashes, draft, 10},
            {PrintedLine()
                 .at(1, "S#")
                 .at(5, "ITEM NAME")
                 .at(35, "QTY")
                 .at(43, "TRADE")
                 .at(51, "DISC")
                 .at(58, "NET AMOUNT")
                 .text(),
             draft, 10},
            {dashes, draft, 10},
            {PrintedLine()
                 .at(1, "0")
                 .at(5, "PANADOL EXTRA STRENGTH TABLETS")
                 .endsAt(36, "2")
                 .endsAt(47, "12.00")
                 .endsAt(66, "24.00")
                 .text(),
             draft, 10},
            {PrintedLine()
                 .at(1, "1")
                 .at(5, "BRUFEN SYRUP")
                 .endsAt(36, "2")
                 .endsAt(47, "50.00")
                 .endsAt(55, "5.00")
                 .endsAt(66, "99.00")
                 .text(),
             draft, 10},
            {dashes, draft, 10},
            {PrintedLine().at(1, "Totals :").endsAt(55, "5.00").endsAt(66, "124.00").text(), draft,
             10},
            {dashes, draft, 10},
            {PrintedLine().at(1, "Invoice Total : ").endsAt(32, "124.00").text(), draft, 10},
        };
        if (discounted)
            expected
                << PageText::Line{PrintedLine().at(1, "Spl. Discount :").endsAt(32, "4.00").text(),
                                  draft, 10}
                << PageText::Line{
                       PrintedLine().at(1, "Net Amount    : ").endsAt(32, "120.00").text(), draft,
                       10};
        expected
            << PageText::Line{PrintedLine().at(1, "Prev Balance  : ").endsAt(32, "200.00").text(),
                              draft, 10}
            << PageText::Line{PrintedLine().at(1, "Received Cash : ").endsAt(32, "50.00").text(),
                              draft, 10}
            << PageText::Line{repeated(65, '='), draft, 10}
            << PageText::Line{discounted ? "Net Balance   : 270.00" : "Net Balance   : 274.00",
                              draft, 10}
            << PageText::Line{"", draft, 10} << PageText::Line{"", draft, 10};
        QCOMPARE(page.lines.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(page.lines[i].text, expected[i].text);
            QCOMPARE(page.lines[i].font, expected[i].font);
            QCOMPARE(page.lines[i].pointSize, expected[i].pointSize);
        }
    }

    void pageStyleWarrantyAndBlockConditions() {
        InvoicePrintData data = fixture();
        data.headings = false;
        data.warranty = true;
        data.account = 3;
        const PageText page = InvoiceStylePage::write(data);
        QCOMPARE(page.heightTwips, 200 * (26 + 1 + 2) + 200 * 14);
        QCOMPARE(page.lines.first().text, PrintedLine().at(10, "I N V O I C E").text());
        for (const PageText::Line& line : page.lines)
            QVERIFY(!line.text.startsWith("Prev Balance"));
    }

    // The page goes through QPainter at the page size in twips; a PDF shows what was drawn.
    void pageStyleRendersAtItsSize() {
        QTemporaryDir dir;
        const QString path = dir.filePath("invoice.pdf");
        {
            QPdfWriter writer(path);
            QVERIFY(PageTextRenderer::render(InvoiceStylePage::write(fixture()), writer));
        }
        QProcess info;
        info.start("pdfinfo", {path});
        if (!info.waitForFinished() || info.exitCode() != 0)
            QSKIP("pdfinfo is not installed");
        QVERIFY(QString::fromLatin1(info.readAllStandardOutput()).contains("600 x 340 pts"));
        QProcess text;
        text.start("pdftotext", {"-layout", path, "-"});
        QVERIFY(text.waitForFinished());
        const QString shown = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(shown.contains("I N V O I C E"), qPrintable(shown));
        QVERIFY(shown.contains("BRUFEN SYRUP"));
        QVERIFY(shown.contains("CITY PHARMACY"));
    }
};

QTEST_MAIN(InvoiceTextStylesTest)
#include "tst_invoicetextstyles.moc"
