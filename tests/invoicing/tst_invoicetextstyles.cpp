// The raw text styles of an invoice, line by line, on one small invoice: a long name without
// discount or tax, and a line with both.
#include "GoldenText.h"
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

// Short names for PrinterControl's condensed-on, condensed-off and double-width characters.
constexpr char On = PrinterControl::CondensedOn;
constexpr char Off = PrinterControl::CondensedOff;
constexpr char Wide = PrinterControl::DoubleWidth;
// It is longer than every name width checked below, so each style cuts it; the page style keeps
// its first 30 characters, "PANADOL EXTRA STRENGTH TABLETS".
const QString LongName = "PANADOL EXTRA STRENGTH TABLETS 500MG BOX"; // 40 characters

// The small invoice that most tests print, each test copying it and changing only the fields it
// covers. Line amounts are ready-made strings that agree with the sums: 24.00 + 100.00 gives
// grossSum 124, and BRUFEN's net is 100.00 − 5.00 + 4.00 = 99.00.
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

// Latin-1 keeps one character per byte, so a column in a line is the same as a byte offset in the
// printout; lines are split on the CRLF that ends each printed line.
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
    // One row per text style, with and without an over-all discount of 4, each compared against
    // its own kept printout.
    void eachStyleLineByLine_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("discount"); // over-all
        QTest::addColumn<QString>("kept");    // the printout, in golden/
        QTest::newRow("0 small font") << 0 << 0.0 << "style0.txt";
        QTest::newRow("0 with discount") << 0 << 4.0 << "style0-discount.txt";
        QTest::newRow("1 half paper") << 1 << 4.0 << "style1-discount.txt";
        QTest::newRow("2 dash leaders") << 2 << 0.0 << "style2.txt";
        QTest::newRow("2 with discount") << 2 << 4.0 << "style2-discount.txt";
        QTest::newRow("3 boxed") << 3 << 0.0 << "style3.txt";
        QTest::newRow("3 with discount") << 3 << 4.0 << "style3-discount.txt";
        QTest::newRow("4 cells") << 4 << 0.0 << "style4.txt";
        QTest::newRow("4 with discount") << 4 << 4.0 << "style4-discount.txt";
    }
    void eachStyleLineByLine() {
        QFETCH(int, style);
        QFETCH(double, discount);
        QFETCH(QString, kept);
        InvoicePrintData data = fixture();
        data.overallDiscount = discount;
        const QByteArray printed = InvoicePrintout::textOf(style, data);
        const QString path = QString(SHOPDESK_SOURCE_DIR) + "/tests/invoicing/golden/" + kept;
        // Comparing lists of lines lets a failure report the first line index that differs, not
        // just that the texts differ.
        QCOMPARE(GoldenText::linesOf(printed), GoldenText::kept(printed, path));
    }

    // Styles 5 and 6 print otherwise; no raw text comes from them.
    void reportAndPageStylesWriteNoText() {
        QVERIFY(InvoicePrintout::textOf(5, fixture()).isEmpty());
        QVERIFY(InvoicePrintout::textOf(6, fixture()).isEmpty());
    }

    // Name widths for styles 0 to 4; style 6 uses 30, the width at which the page style cuts the
    // long name.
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
    // Each row changes only these four fields of the fixture.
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
        // 0.4 is under one rupee yet above zero, so it must print, which tells "above zero" apart
        // from "at least one".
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
        // With discountInPercent off, the printed discount column carries the row's discountValue,
        // 7.50, rather than its 5.00 discount.
        InvoicePrintData data = fixture();
        data.discountInPercent = false;
        data.rows[1].discountValue = "7.50";
        const QStringList two = linesOf(InvoicePrintout::textOf(2, data));
        // Line index 13 holds BRUFEN's row, the only row given 7.50; in style 2 the value sits in
        // columns 55 to 58.
        QCOMPARE(two.at(13).mid(55, 4), QString("7.50"));
        const QStringList four = linesOf(InvoicePrintout::textOf(4, data));
        QVERIFY(four.at(13).contains("|" + spaces(4) + "7.50 |"));
    }

    // An endingHeight of 0 leaves no blank lines at the end, while 3 appends exactly three CRLF,
    // so each unit is one line feed and nothing else in the text changes.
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

    // With headings off, the company name appears in none of the text styles.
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
        // At 20 twips to a point, 12000 twips is 600 points; the height works out to 200 × 29 +
        // 200 × 5 = 6800 twips.
        QCOMPARE(page.widthTwips, 12000);
        // 26 + last line index 1 + 2 ending lines, and 5 for the headings.
        QCOMPARE(page.heightTwips, 200 * (26 + 1 + 2) + 200 * 5);
        // The body lines use the draft font at 10 points; only the four heading lines use the
        // heading font at 14.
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
        // The over-all discount adds two lines: 4.00 off the 124.00 total leaves a net of 120.00.
        if (discounted)
            expected
                << PageText::Line{PrintedLine().at(1, "Spl. Discount :").endsAt(32, "4.00").text(),
                                  draft, 10}
                << PageText::Line{
                       PrintedLine().at(1, "Net Amount    : ").endsAt(32, "120.00").text(), draft,
                       10};
        // The net balance is the net plus the previous balance less the cash received: 124 + 200 −
        // 50 = 274 without the discount and 120 + 200 − 50 = 270 with it.
        expected
            << PageText::Line{PrintedLine().at(1, "Prev Balance  : ").endsAt(32, "200.00").text(),
                              draft, 10}
            << PageText::Line{PrintedLine().at(1, "Received Cash : ").endsAt(32, "50.00").text(),
                              draft, 10}
            << PageText::Line{repeated(65, '='), draft, 10}
            << PageText::Line{discounted ? "Net Balance   : 270.00" : "Net Balance   : 274.00",
                              draft, 10}
            << PageText::Line{"", draft, 10} << PageText::Line{"", draft, 10};
        // The sizes are compared first, so the loop below never indexes past either list.
        QCOMPARE(page.lines.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(page.lines[i].text, expected[i].text);
            QCOMPARE(page.lines[i].font, expected[i].font);
            QCOMPARE(page.lines[i].pointSize, expected[i].pointSize);
        }
    }

    // With headings off, warranty on and account 3, the height adds 14 lines instead of 5: 200 ×
    // 43 = 8600 twips. The title becomes the first line, and no line starts with the previous
    // balance.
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
        // pdfinfo reports the page size; if it cannot be run, the test is skipped, not failed.
        info.start("pdfinfo", {path});
        if (!info.waitForFinished() || info.exitCode() != 0)
            QSKIP("pdfinfo is not installed");
        // 12000 by 6800 twips, at 20 twips to a point, gives the 600 by 340 points checked here.
        QVERIFY(QString::fromLatin1(info.readAllStandardOutput()).contains("600 x 340 pts"));
        QProcess text;
        // -layout keeps the columns in place, and "-" sends the text to standard output.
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
