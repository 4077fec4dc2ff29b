// The daily invoicing record: the buyers of a day and its total, the open balances of those who
// did not buy, a customer's day with his balance before it, and the four printouts, the
// dot-matrix ones byte for byte.
#include "ForwardingPort.h"
#include "PrintedLine.h"
#include "RecordingPrinterPort.h"
#include "RecordingReportOutput.h"
#include "SaleDayShop.h"

#include "base/Session.h"
#include "data/SettingsStore.h"
#include "layouts/InvoiceRecordLayouts.h"
#include "printing/PrinterControl.h"
#include "printing/ReportRenderer.h"
#include "reports/CustomerDay.h"
#include "reports/InvoiceRecord.h"
#include "reports/InvoiceRecordPrinting.h"
#include "reports/InvoiceRecordReports.h"

#include <QTest>

using namespace SaleDayShop;
using Printer = InvoiceRecordPrinting::Printer;

namespace {

using Rows = QList<QStringList>;

// Control bytes that the expected printouts mix with their text; PrintedLine::code puts each one
// at the point in the byte stream where the printer must receive it.
constexpr char On = PrinterControl::CondensedOn;
constexpr char Off = PrinterControl::CondensedOff;
constexpr char Wide = PrinterControl::DoubleWidth;
// Forty dashes make the table rules. The endsAt(40, ...) numbers below right-align on the same
// last column.
const QString Dashes = repeated(40, '-');

// Setting 7 decides whether the dot-matrix printouts start with the shop's heading lines.
// dotMatrixPrintoutsByteForByte writes it once per data row, before printing.
void printHeadings(TestWorkstation& ws, bool print) {
    SettingsStore(ws.db()).write(7, print ? 1 : 0);
}

// The shop's heading lines and the title, as both dot-matrix printouts begin.
QList<PrintedLine> sumUpHeading(bool headings) {
    // With headings off, the printout starts directly with the title line and the condensed-on
    // line after it.
    QList<PrintedLine> lines;
    if (headings)
        lines << PrintedLine().code(On).then(".")
              << PrintedLine().then(spaces(10)).code(Wide).then("CITY PHARMACY") << PrintedLine()
              << PrintedLine().then(spaces(7)).code(On).then("Shop Address")
              << PrintedLine().then(spaces(12)).code(On).then("Tel 1234") << PrintedLine();
    lines << PrintedLine().then(spaces(16)).code(On).code(Wide).then("SUM UP INVOICE")
          << PrintedLine().code(On);
    return lines;
}

// Customer 7's 10 March: the line back whole is left out, the 20-character name cut to 14;
// the bill 448 + 26.50 rounds to 474 (half to even), the balance before the day is 700.
QByteArray partPaidDay(bool headings) {
    QList<PrintedLine> lines = sumUpHeading(headings);
    // The three item lines end in their net column: 4 × 60 plus the 4.00 of Stax is 244, and 3 ×
    // 85 less 20 percent is 204. "Totals : 3" counts those lines. Net Amount 1168.50 is the 474
    // bill, less the 5.50 special discount, plus the 700 previous balance. "Previuos" and the
    // trailing control sequence must stay byte for byte as they are.
    lines << PrintedLine("Customer : ( 7 ) AKRAM TRADERS")
          << PrintedLine().at(1, "Address  : MAIN ROAD").at(46, "Date       :10-03-2026")
          << PrintedLine().at(1, "City     : LAHORE").at(46, "Time       :10:30:00").code(Off)
          << PrintedLine(Dashes)
          << PrintedLine()
                 .at(1, "ITEM NAME")
                 .at(16, "QTY")
                 .at(21, "TRADE")
                 .at(29, "DISC")
                 .at(36, "NET")
          << PrintedLine(Dashes)
          << PrintedLine()
                 .at(1, "PANADOL EXTRA ")
                 .endsAt(17, "4")
                 .endsAt(25, "60.00")
                 .endsAt(32, "0.00")
                 .endsAt(40, "244.00")
          << PrintedLine()
                 .at(1, "ORS")
                 .endsAt(17, "3")
                 .endsAt(25, "85.00")
                 .endsAt(32, "20.00")
                 .endsAt(40, "204.00")
          << PrintedLine()
                 .at(1, "VITAMIN C")
                 .endsAt(17, "1")
                 .endsAt(25, "26.50")
                 .endsAt(32, "0.00")
                 .endsAt(40, "26.50")
          << PrintedLine(Dashes) << PrintedLine().at(1, "Totals : 3").endsAt(40, "474.00")
          << PrintedLine().at(1, "Stax: ").endsAt(40, "4.00")
          << PrintedLine().code(On).code(Wide).then("Today Bill  :").endsAt(34, "474.00")
          << PrintedLine().code(On).code(Wide).then("Special Disc:").endsAt(34, "5.50")
          << PrintedLine().code(On).code(Wide).then("Previuos Bal:").endsAt(34, "700.00").code(On)
          << PrintedLine(repeated(66, '-'))
          << PrintedLine().code(On).code(Wide).then("Net Amount:").endsAt(34, "1168.50").code(On)
          << PrintedLine() << PrintedLine() << PrintedLine() << PrintedLine()
          << PrintedLine().code(QByteArray("\x1b"
                                           "A\n"));
    // printout joins the lines into the bytes that RecordingPrinterPort::last is compared with.
    return printout(lines);
}

// Today's open balances: 9 owes 5.01, 10 owes 300; 7 and 12 bought, 8 owes exactly 5.
QByteArray openBalancesToday(bool headings) {
    QList<PrintedLine> lines = sumUpHeading(headings);
    // The name starts at column 8 and is cut before column 25, so it reads "ZAHID MEDICAL STO".
    // The address is cut before column 36. The total is 5.01 + 300 = 305.01. Customer 8 is absent
    // although he did not buy, so a balance of exactly 5 is left off while 5.01 is listed.
    lines << PrintedLine(Dashes)
          << PrintedLine().at(1, "ACC No").at(8, "Name").at(25, "Address").at(36, "Balance")
          << PrintedLine(Dashes)
          << PrintedLine()
                 .at(1, "9")
                 .at(8, "ZAHID MEDICAL STO")
                 .at(25, "UNIVERSITY ")
                 .endsAt(40, "5.01")
          << PrintedLine().at(1, "10").at(8, "BILAL").at(25, "GT ROAD").endsAt(40, "300.00")
          << PrintedLine(Dashes) << PrintedLine().at(1, "Totals : 2").endsAt(40, "305.01")
          << PrintedLine() << PrintedLine() << PrintedLine();
    return printout(lines);
}

// Bundles the printing under test with the two recorders that catch its output: dot-matrix bytes
// in port and thermal reports in output.
struct Printing {
    RecordingPrinterPort port;
    RecordingReportOutput output;
    // Declared after port and output so that both are built before printing is constructed from
    // them.
    InvoiceRecordPrinting printing;

    // The factory wraps the one recording port in a fresh ForwardingPort on each call, so every
    // printout piles up in port and printouts().size() counts them across calls.
    explicit Printing(Session& session)
        : printing(
              session, [this] { return std::make_unique<ForwardingPort>(port); }, output) {}
};

} // namespace

// Each slot opens the sale-day shop in its own TestWorkstation, so no data, settings or prompts
// carry over between tests.
class InvoiceRecordTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buyersOfADayAndTheirTotal_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<Rows>("buyers");
        QTest::addColumn<QString>("total");
        // Today's total is 568 + 10 = 578.
        QTest::newRow("today") << Today
                               << Rows{{"1", "7", "AKRAM TRADERS", "LAHORE", "568.00"},
                                       {"2", "12", "SALEEM", "KARACHI", "10.00"}}
                               << "578.00";
        // The return invoice of the day (200.00) is neither in the list nor in its total.
        QTest::newRow("with a return invoice")
            << PartPaidDay
            << Rows{{"1", "7", "AKRAM TRADERS", "LAHORE", "474.50"},
                    {"2", "10", "BILAL", "KARACHI", "10.00"}}
            << "484.50";
        // A day with only a return invoice has no buyers, and dayTotal still formats zero as
        // "0.00".
        QTest::newRow("returns only") << ReturnOnlyDay << Rows{} << "0.00";
    }
    // Checks one date: the list headings, the rows, the total, and that anyBuyer agrees with
    // whether the list has rows.
    void buyersOfADayAndTheirTotal() {
        QFETCH(QDate, date);
        QFETCH(Rows, buyers);
        QFETCH(QString, total);
        TestWorkstation ws;
        openShop(ws);
        const InvoiceRecord record(ws.session());
        // Customer 7's net here is 474.50, unrounded, while the dot-matrix "Today Bill" shows 474.
        const GridContent list = record.buyers(date);
        QCOMPARE(list.headings, (QStringList{"S.NO", "Accno", "Name", "City", "Net"}));
        QCOMPARE(list.rows, buyers);
        QCOMPARE(record.dayTotal(date), total);
        QCOMPARE(record.anyBuyer(date), !buyers.isEmpty());
    }

    void openBalancesLeaveOutTheDaysBuyers() {
        TestWorkstation ws;
        openShop(ws);
        const InvoiceRecord record(ws.session());
        const std::optional<GridContent> today = record.openBalanceList(Today);
        QVERIFY(today);
        QCOMPARE(today->headings, (QStringList{"S.NO", "accno", "Name", "Address", "Balance"}));
        // The grid shows 300 without decimals, while the dot-matrix printout of the same balance
        // reads 300.00.
        QCOMPARE(today->rows,
                 (Rows{{"1", "9", "ZAHID MEDICAL STORE LTD", "UNIVERSITY ROAD", "5.01"},
                       {"2", "10", "BILAL", "GT ROAD", "300"}}));
        // Customer 12 did not buy on the 10th: he owes 80.
        const std::optional<QList<OpenBalance>> tenth = record.openBalances(PartPaidDay);
        QVERIFY(tenth);
        QList<long long> accounts;
        for (const OpenBalance& customer : *tenth)
            accounts << customer.account;
        // On the 10th customers 7 and 10 bought, so 9 and 12 remain. 8 is still absent with his
        // balance of 5.
        QCOMPARE(accounts, (QList<long long>{9, 12}));

        // A day without a sale invoice gives no list at all.
        QVERIFY(!record.openBalanceList(NoSaleDay));
        // A return invoice alone does not count as a sale invoice, so this day also gives no list.
        QVERIFY(!record.openBalances(ReturnOnlyDay));
    }

    void customersDayWithTheBalanceBeforeIt() {
        TestWorkstation ws;
        openShop(ws);
        const std::optional<CustomerDay> day = CustomerDay::read(ws.db(), 7, PartPaidDay);
        QVERIFY(day);
        // Three lines, because the line returned whole does not count.
        QCOMPARE(day->lines.size(), 3);
        // The stored name is whole here; only the dot-matrix paper cuts it to 14 characters.
        QCOMPARE(day->lines[0].item, QString("PANADOL EXTRA STRONG"));
        QCOMPARE(day->lines[0].quantity, 4.0);
        QCOMPARE(day->balance, 1400.0);
        // Not today's 1400 less the day's bill: a bill part-paid that day and a later one
        // are both after it.
        QCOMPARE(day->previousBalance, 700.0);
        QCOMPARE(day->todaysBill(), 474.0);
        QCOMPARE(day->taxTotal(), 4.0);
        // The return invoice's discount of 9 is none of the day's bill.
        QCOMPARE(day->specialDiscount, 5.5);
        // 474 − 5.5 + 700 = 1168.5.
        QCOMPARE(day->netAmount(), 1168.5);

        // The balance before a date counts only what came before it: nothing before the 1st, 1000
        // before the 2nd, and 1400, the present balance, before today.
        QCOMPARE(CustomerDay::balanceBefore(ws.db(), 7, QDate(2026, 3, 1)), 0.0);
        QCOMPARE(CustomerDay::balanceBefore(ws.db(), 7, QDate(2026, 3, 2)), 1000.0);
        QCOMPARE(CustomerDay::balanceBefore(ws.db(), 7, Today), 1400.0);
        // Nothing left that day: only a line back whole, or a return invoice.
        QVERIFY(!CustomerDay::read(ws.db(), 10, ReturnOnlyDay));
        // Customer 9 bought nothing today, so there is no day to read for him.
        QVERIFY(!CustomerDay::read(ws.db(), 9, Today));
    }

    void dotMatrixPrintoutsByteForByte_data() {
        QTest::addColumn<bool>("headings");
        QTest::newRow("with the shop's headings") << true;
        QTest::newRow("without") << false;
    }
    void dotMatrixPrintoutsByteForByte() {
        QFETCH(bool, headings);
        TestWorkstation ws;
        openShop(ws);
        printHeadings(ws, headings);
        Printing shop(ws.session());

        // The customer's day comes first, so it is printout 1, and the open balances become
        // printout 2 on the same port.
        QVERIFY(shop.printing.printCustomerDay(7, PartPaidDay, Printer::DotMatrix));
        QCOMPARE(shop.port.printouts().size(), 1);
        QCOMPARE(shop.port.last(), partPaidDay(headings));

        QVERIFY(shop.printing.printOpenBalances(Today, Printer::DotMatrix));
        QCOMPARE(shop.port.printouts().size(), 2);
        QCOMPARE(shop.port.last(), openBalancesToday(headings));
        // A successful dot-matrix run asks nothing of the user and leaves the thermal output
        // untouched.
        QCOMPARE(ws.prompter().count(), 0);
        QVERIFY(shop.output.calls().isEmpty());
        // The names are cut on the paper only.
        QCOMPARE(ws.db().value("select itemname from invoice where invno=20 and Nbr=1").toString(),
                 QString("PANADOL EXTRA STRONG"));
    }

    // Thermal printouts are handed to the report output with the Print action; the dot-matrix port
    // gets nothing.
    void thermalPrintoutsGoStraightToThePrinter() {
        TestWorkstation ws;
        openShop(ws);
        Printing shop(ws.session());

        QVERIFY(shop.printing.printCustomerDay(7, PartPaidDay, Printer::Thermal));
        QCOMPARE(shop.output.calls().size(), 1);
        QCOMPARE(shop.output.lastAction(), RecordingReportOutput::Action::Print);
        const ReportDocument day = shop.output.last();
        QCOMPARE(day.name, QString("rptF8Therm"));
        QCOMPARE(day.text("LbTitle"), QString("SUM UP INVOICES"));
        QCOMPARE(day.text("LbComp"), QString("CITY PHARMACY"));
        QCOMPARE(day.text("LbTel"), QString("Tel 1234"));
        QCOMPARE(day.text("Label20"), QString("7-AKRAM TRADERS"));
        QCOMPARE(day.text("Label1"), QString("MAIN ROAD"));
        QCOMPARE(day.text("Label3"), QString("10-Mar-2026"));
        QCOMPARE(day.rowCount(), 3);
        QCOMPARE(day.row(0),
                 (QStringList{"PANADOL EXTRA STRONG", "4", "60.00", "0.00", "244.00", "4.00"}));
        QCOMPARE(day.row(2), (QStringList{"VITAMIN C", "1", "26.50", "0.00", "26.50", "0.00"}));
        // TotNet carries the unrounded 474.50, whereas the dot-matrix "Today Bill" is 474.00.
        // Label14 is the balance before the day, and Label15 is the present 1400.
        QCOMPARE(day.text("TotNet"), QString("474.50"));
        QCOMPARE(day.text("TotStx"), QString("4.00"));
        QCOMPARE(day.text("Label14"), QString("700.00"));
        QCOMPARE(day.text("Label15"), QString("1400.00"));

        QVERIFY(shop.printing.printOpenBalances(Today, Printer::Thermal));
        const ReportDocument balances = shop.output.last();
        QCOMPARE(balances.name, QString("rptF8Therm2"));
        QCOMPARE(shop.output.lastAction(), RecordingReportOutput::Action::Print);
        QCOMPARE(balances.text("LbTitle"), QString("CUSTOMER BALANCES"));
        QCOMPARE(balances.text("LbDate"), ReportRenderer::longDate(Today));
        QCOMPARE(balances.rowCount(), 2);
        QCOMPARE(balances.row(0),
                 (QStringList{"ZAHID MEDICAL STORE LTD", "UNIVERSITY ROAD", "5.01"}));
        QCOMPARE(balances.text("TotNet"), QString("305.01"));
        QVERIFY(shop.port.printouts().isEmpty());
    }

    void layoutsFitTheirStatements() {
        TestWorkstation ws;
        openShop(ws);
        const Database db = ws.db();
        const std::optional<CustomerDay> day = CustomerDay::read(db, 7, PartPaidDay);
        QVERIFY(day);
        // An empty list means every control in each layout gets a value from its statement.
        QCOMPARE(InvoiceRecordReports::customerDay(db, *day).unboundControls(), QStringList());
        QCOMPARE(InvoiceRecordReports::openBalances(db, Today).unboundControls(), QStringList());
        // The heading routine by position finds the three heading labels.
        for (const ReportLayout& layout :
             {InvoiceRecordLayouts::rptF8Therm(), InvoiceRecordLayouts::rptF8Therm2()}) {
            // The heading is looked up by index, so moving a control in the report header of
            // either layout would put the wrong label at 1 or 3.
            const QList<ReportControl>& heading =
                layout.section(ReportSectionId::ReportHeader).controls;
            QCOMPARE(heading[1].name, QString("LbComp"));
            QCOMPARE(heading[3].name, QString("LbTel"));
        }
    }

    void nothingToPrint_data() {
        QTest::addColumn<bool>("customerDay");
        // The printer is passed as an int and turned back into a Printer with Printer(printer)
        // when it is used.
        QTest::addColumn<int>("printer");
        QTest::addColumn<QStringList>("said");
        const QStringList noRecord{"Record does not exist", "NO RECORD EXIST"};
        // Customer 10's empty day gives the same two messages on either printer.
        QTest::newRow("no line, dot matrix") << true << int(Printer::DotMatrix) << noRecord;
        QTest::newRow("no line, thermal") << true << int(Printer::Thermal) << noRecord;
        // Open balances for a day without a sale fail without a prompt.
        QTest::newRow("no buyer, dot matrix") << false << int(Printer::DotMatrix) << QStringList{};
        QTest::newRow("no buyer, thermal") << false << int(Printer::Thermal) << QStringList{};
    }
    void nothingToPrint() {
        QFETCH(bool, customerDay);
        QFETCH(int, printer);
        QFETCH(QStringList, said);
        TestWorkstation ws;
        openShop(ws);
        Printing shop(ws.session());
        // Customer 10's only line on the 11th is a return.
        const bool printed =
            customerDay ? shop.printing.printCustomerDay(10, ReturnOnlyDay, Printer(printer))
                        : shop.printing.printOpenBalances(ReturnOnlyDay, Printer(printer));
        // Whatever was said, a failed print leaves both the port and the report output without a
        // call.
        QVERIFY(!printed);
        QStringList texts;
        for (int i = 0; i < ws.prompter().count(); ++i)
            texts << ws.prompter().calls()[i].text;
        QCOMPARE(texts, said);
        if (!said.isEmpty())
            QCOMPARE(ws.prompter().calls()[0].title, QString("No Record"));
        QVERIFY(shop.port.printouts().isEmpty());
        QVERIFY(shop.output.calls().isEmpty());
    }

    void printerThatRefusesIsSaid() {
        TestWorkstation ws;
        openShop(ws);
        Printing shop(ws.session());
        // A port that fails on printing; printing must report the failure and return false.
        shop.port.failWith("The printer is off.");
        // Customer 7 does have lines today, so only the refusing port makes this print fail.
        QVERIFY(!shop.printing.printCustomerDay(7, Today, Printer::DotMatrix));
        QCOMPARE(ws.prompter().count(), 1);
        // The port's own message comes after the fixed sentence.
        QCOMPARE(ws.prompter().last().text,
                 QString("The printout could not be printed. The printer is off."));
        // Turning off printerWorks makes the thermal print fail too, which adds a second prompt
        // with the window's title.
        shop.output.printerWorks = false;
        QVERIFY(!shop.printing.printOpenBalances(Today, Printer::Thermal));
        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(ws.prompter().last().title, QString("Invoice Record Print"));
    }
};

QTEST_MAIN(InvoiceRecordTest)
#include "tst_invoicerecord.moc"
