// Printing the invoice on a sheet: the path the switches choose, the work table, and the
// text printout of a saved invoice byte for byte.
#include "SaveShop.h"

#include "BooksFindings.h"
#include "RecordingPrinterPort.h"
#include "base/PasswordHash.h"
#include "base/Rounding.h"
#include "invoicing/InvoicePosting.h"
#include "invoicing/InvoicePrintData.h"
#include "invoicing/InvoicePrintout.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/InvoiceView.h"
#include "invoicing/OverallDiscount.h"
#include "printing/PagePrinter.h"
#include "printing/PageText.h"

#include <QTest>

namespace {

// Builds a run of blanks for the padded columns of the expected printout.
QByteArray spaces(int count) {
    return QByteArray(count, ' ');
}

// One recorded call to the report printer, so tests can check the layout and request after
// printing has finished.
struct ReportCall {
    InvoiceReportLayout layout;
    InvoiceReportRequest request;
};

// Records every report call and answers with printerWorks. Setting that to false makes each report
// refuse.
class RecordingReports final : public InvoiceReportPrinter {
public:
    bool print(InvoiceReportLayout layout, const InvoiceReportRequest& request) override {
        calls.append({layout, request});
        return printerWorks;
    }
    QList<ReportCall> calls;
    bool printerWorks = true;
};

// When failure is non-empty, print refuses without recording the page, and error() returns that
// text. unreachablePrinterSaidOnce expects it inside the prompt.
class RecordingPages final : public PagePrinter {
public:
    bool print(const PageText& page) override {
        if (!failure.isEmpty())
            return false;
        pages.append(page);
        return true;
    }
    QString error() const override { return failure; }
    QList<PageText> pages;
    QString failure;
};

// A saved invoice of account 7 (or a counter sale), two lines, ready to print.
struct PrintShop {
    TestWorkstation ws;
    RecordingPrinterPort port;
    RecordingReports reports;
    RecordingPages pages;
    // saving is declared before sheet, so sheet is destroyed first, while the saving flow it
    // points at still exists.
    std::unique_ptr<InvoiceSaveFlow> saving;
    std::unique_ptr<InvoiceSheet> sheet;

    // An account above 3 is chosen as an account sale; anything else becomes a counter sale, so
    // PrintShop(1) is a counter sale. With save false the invoice is left unsaved.
    explicit PrintShop(long long account = 7, bool save = true) {
        openSaveShop(ws);
        addItem(ws.db(), item("L400", "PANADOL EXTRA STRENGTH TABLETS 500MG BOX"));
        saving = std::make_unique<InvoiceSaveFlow>(ws.session(), forwarding());
        sheet = std::make_unique<InvoiceSheet>(ws.session());
        sheet->setSaving(saving.get());
        if (account > 3)
            chooseAccount(*sheet, account);
        else
            chooseCounterSale(*sheet);
        typeLine(*sheet, "L400", 1);
        typeLine(*sheet, "B200", 2);
        // The No is queued for the on-credit question asked during the save. The prompter is then
        // cleared so tests count only their own prompts.
        ws.prompter().queueAnswer(Prompter::Answer::No); // not on credit
        if (save)
            saving->save(*sheet, false);
        ws.prompter().clear();
    }
    // Each call to the factory makes a new ForwardingPort onto the one shared port, so every
    // printout lands in port.printouts().
    InvoiceSaveFlow::PortFactory forwarding() {
        return [this] { return std::make_unique<ForwardingPort>(port); };
    }
    // Printing uses a flow of its own. With withPort false the factory yields a null port, the "no
    // port" case. With withReports false no report printer is set. The page printer is always set.
    void print(bool withReports = true, bool withPort = true) {
        InvoicePrintout::PortFactory ports =
            withPort ? forwarding() : [] { return std::unique_ptr<PrinterPort>(); };
        InvoiceSaveFlow flow(ws.session(), ports);
        flow.setReportPrinter(withReports ? &reports : nullptr);
        flow.setPagePrinter(&pages);
        flow.print(*sheet);
    }
    // The print location is a line in the machine folder. remotePrinterQueuesOnly writes "1" there
    // to make this workstation print remotely.
    void setPrintLocation(const QString& value) {
        MachineFolder(ws.session().folders().machine())
            .writeLine(MachineFolder::PrintLocation, value);
    }
};

} // namespace

class InvoicePrintoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // F4 on a counter sale: saved, then printed with headings, the balance block and two
    // ending lines. One line with a batch and neither discount nor tax, one with both.
    void styleZeroOfASmallInvoice() {
        TestWorkstation ws;
        openSaveShop(ws);
        setOption(ws, 1, "CITY PHARMACY");
        setOption(ws, 15, "Shop Address");
        setOption(ws, 16, "Tel No. 000-0000000");
        setOption(ws, 7, "1");
        setOption(ws, 49, "1");
        setOption(ws, 51, "0");
        // An ending height of 2 gives the two empty lines at the end of the expected printout.
        ws.session().kept().endingHeight = 2;
        // Giving P100 the batch B-17 puts a batch on the first printed line only. The B200 line's
        // batch is stored in the work table as a single blank.
        ws.db().run("update stock set Batch='B-17' where Itemcode='P100'");
        RecordingPrinterPort port;
        InvoiceSaveFlow saving(ws.session(),
                               [&port] { return std::make_unique<ForwardingPort>(port); });
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseCounterSale(sheet);
        typeLine(sheet, "P100", 2);
        typeLine(sheet, "B200", 2);

        // One request saves and prints; exactly one printout is expected.
        sheet.requestSave(true);

        QVERIFY(sheet.saved());
        QCOMPARE(port.printouts().size(), 1);
        const QByteArray dashes(135, '-');
        // The control bytes around the headings are compared as they are. The worked figures are
        // P100 2 × 12.00 = 24.00, and B200 2 × 50.00 = 100.00 with 5.00% discount and net 99.00.
        // The total row lets the discount total 5.00 run into the gross 124.00. Being a counter
        // sale, the 123.00 total is received in full, leaving a balance of 0.00. Lines are
        // numbered from 0.
        const QList<QByteArray> lines = {
            "\x12" + spaces(40) + "\x0f\x0eINVOICE\x0f",
            "\x0e"
            "CITY PHARMACY",
            "Shop Address",
            "Tel No. 000-0000000",
            "",
            "\x0f\x0e"
            "Customer :Counter Sale\x12",
            "Address  : " + spaces(45) + "Date       :09-05-2024",
            "City     : " + spaces(45) + "Time       :10:00:00",
            "Invoice No :1",
            dashes,
            "S#" + spaces(5) + "CODE" + spaces(6) + " QTY" + spaces(9) + "PRODUCT NAME" +
                spaces(22) + "Batch " + spaces(6) + "TRADE" + spaces(7) + "GROSS" + spaces(5) +
                "DISC" + spaces(8) + "S.TAX" + spaces(9) + "NET AMOUNT",
            dashes,
            "0" + spaces(6) + "P100" + spaces(6) + "2" + spaces(12) + "PANADOL 500" + spaces(23) +
                "B-17" + spaces(8) + "12.00" + spaces(6) + "24.00" + spaces(36) + "24.00",
            "1" + spaces(6) + "B200" + spaces(6) + "2" + spaces(12) + "BRUFEN SYRUP" + spaces(34) +
                "50.00" + spaces(5) + "100.00" + spaces(5) + "5.00%" + spaces(8) + "2.00" +
                spaces(14) + "99.00",
            dashes,
            "Invoice Total : 2" + spaces(80) + "5.00124.00" + spaces(3) + "4.00" + spaces(13) +
                "123.00",
            dashes,
            spaces(35) + "\x0fInvoice Total : " + spaces(7) + "123.00",
            spaces(35) + "Prev Balance  : " + spaces(9) + "0.00",
            spaces(35) + "Received Cash : " + spaces(7) + "123.00",
            spaces(35) + QByteArray(37, '='),
            spaces(35) + "Net Balance   : 0.00",
            "",
            "",
        };
        // Lines are joined with CRLF, and the last line ends with CRLF too.
        QCOMPARE(port.last(), lines.join("\r\n") + "\r\n");
        // Printing through the text port clears the print request.
        QVERIFY(!sheet.printRequested());
        // The work table keeps the printed lines of this workstation.
        QCOMPARE(column(ws, "select sno || ':' || Itemcode || ':' || Batch || ':' || Disc || ':' "
                            "|| discsig || ':' || DiscValue || ':' || staxvalue || ':' || Net "
                            "from PrintInv where compN='[ COUNTER-1 ]' order by sno"),
                 (QStringList{"0:P100:B-17:::::24.00", "1:B200: :5.00:%:5.00:4.00:99.00"}));
    }

    // A counter sale with an over-all discount: the paper says the cash book's amount was
    // received, and nothing is left to pay.
    void counterSaleReceivesItsNet_data() {
        QTest::addColumn<int>("style");
        for (int style : {0, 2, 3, 4})
            QTest::addRow("%d", style) << style;
    }
    // The cash book's INC of 81.00 is the sale's net after the 10 percent. The printout must say
    // that amount was received and leave a balance of 0.00, whatever the style.
    void counterSaleReceivesItsNet() {
        QFETCH(int, style);
        TestWorkstation ws;
        openSaveShop(ws);
        setOption(ws, 49, "1"); // the previous-reference block
        setOption(ws, 51, "0");
        ws.session().kept().printStyle = style;
        RecordingPrinterPort port;
        InvoiceSaveFlow saving(ws.session(),
                               [&port] { return std::make_unique<ForwardingPort>(port); });
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseCounterSale(sheet);
        typeLine(sheet, "S300", 1);
        sheet.chooseDiscount(OverallDiscount::Mode::Percent);
        type(sheet, SheetBox::Percent, "10");
        sheet.leavePercent();

        sheet.requestSave(true);

        QCOMPARE(numberOf(ws, "select INC from CashinHand"), 81.0);
        // The amount after the caption of the line that starts with it.
        const auto amountAfter = [&](const QString& caption) {
            // Splitting on '\n' leaves each '\r' behind, which trimmed() removes. A missing
            // caption yields "(no line)" so the compare fails with a readable value.
            for (const QByteArray& line : port.last().split('\n')) {
                const QString text = QString::fromLatin1(line).trimmed();
                if (text.startsWith(caption))
                    return text.mid(caption.size()).trimmed();
            }
            return QString("(no line)");
        };
        QCOMPARE(amountAfter("Received Cash :"), QString("81.00"));
        QCOMPARE(amountAfter("Net Balance   :"), QString("0.00"));
    }

    // Printed right after the save, and again later from the stored rows alone (as the
    // invoice details view will, on another sheet or none): the same bytes, for a sale on
    // account paid in part, a return and an amendment.
    void reprintsAsItPrintedAfterTheSave_data() {
        // Each kind names one line that the first printout must hold, so the bytes compared later
        // are known to carry that kind's figures.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("figure"); // a line the printout must hold
        QTest::newRow("sale") << "sale" << QByteArray("Received Cash :        100.00");
        QTest::newRow("return") << "return" << QByteArray("Invoice No :-1");
        QTest::newRow("amendment") << "amendment" << QByteArray("Received Cash :        316.00");
    }
    void reprintsAsItPrintedAfterTheSave() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, figure);
        TestWorkstation ws;
        openSaveShop(ws);
        setOption(ws, 49, "1");
        setOption(ws, 51, "0");
        ws.session().kept().printStyle = 0;
        RecordingPrinterPort port;
        const auto ports = [&port] { return std::make_unique<ForwardingPort>(port); };
        InvoiceSaveFlow saving(ws.session(), ports);
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        // A return on a counter sale is saved with a negative invoice number, hence "Invoice No
        // :-1".
        if (kind == "return") {
            chooseCounterSale(sheet);
            sheet.toggleReturn();
            typeLine(sheet, "B200", 2);
            sheet.requestSave(true);
        } else {
            // The account sale has 8 rupees off. The two Yes answers are save-and-print and
            // on-credit. After the save, focus moves to recovery, where 100 is received and saved
            // with saveThis.
            chooseAccount(sheet, 7);
            typeLine(sheet, "B200", 4);
            typeLine(sheet, "S300", 1);
            sheet.chooseDiscount(OverallDiscount::Mode::Rupees);
            type(sheet, SheetBox::Amount, "8");
            QVERIFY(sheet.leaveAmount());
            ws.prompter().queueAnswer(Prompter::Answer::Yes); // save and print
            ws.prompter().queueAnswer(Prompter::Answer::Yes); // in credit
            sheet.requestSave(true);
            QCOMPARE(sheet.focus(), SheetBox::Recovery);
            type(sheet, SheetBox::Recovery, "100");
            sheet.enterRecovery();
            sheet.saveThis();
        }
        // The amendment comes a day later. The admin password is set, typed and entered so the
        // saved invoice can be loaded by number, and P100 × 3 is added. The second save prints
        // again, so two printouts are expected.
        if (kind == "amendment") {
            ws.clock().advanceDays(1);
            InvoiceSheet amended(ws.session());
            amended.setSaving(&saving);
            ws.session().kept().adminPassword =
                PasswordHash::make("Master7", ws.session().passwordHashCost());
            amended.goToPassword();
            type(amended, SheetBox::Password, "Master7");
            amended.enterPassword();
            type(amended, SheetBox::LoadNumber, QString::number(sheet.invoiceNumber()));
            amended.loadInvoice();
            typeLine(amended, "P100", 3);
            ws.prompter().queueAnswer(Prompter::Answer::Yes); // save and print
            ws.prompter().queueAnswer(Prompter::Answer::No);  // paid
            amended.requestSave(true);
            QVERIFY(amended.saved());
        }
        QCOMPARE(port.printouts().size(), kind == "amendment" ? 2 : 1);
        const QByteArray printed = port.last();
        QVERIFY2(printed.contains(figure), printed.constData());

        sheet.newInvoice();
        // After the sheet moves on, the reprint works from the stored rows alone, with no report
        // printer. The sign of the sheet's number picks -1 for the return and 1 otherwise.
        InvoicePrintout(ws.session(), ports, nullptr).print(sheet.invoiceNumber() < 0 ? -1 : 1);

        QCOMPARE(port.last(), printed);
    }

    // After part of a discounted sale came back, the printout takes the discount of what is
    // left, as the invoice view shows it, not the bill's whole discount.
    void aReprintAfterAReturnPrintsWhatIsLeft() {
        // One B200 of four is returned with cash paid out. The printout's over-all discount must
        // then equal the view's extra discount, which is below the original 10. Its gross less
        // that discount must equal the view's net, and the books must still agree.
        TestWorkstation ws;
        openSaveShop(ws);
        makeBooksAgree(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseCounterSale(sheet);
        typeLine(sheet, "B200", 4);
        typeLine(sheet, "S300", 1);
        sheet.chooseDiscount(OverallDiscount::Mode::Rupees);
        type(sheet, SheetBox::Amount, "10");
        QVERIFY(sheet.leaveAmount());
        QVERIFY(saving.save(sheet, false));
        SoldReturn goods;
        goods.invno = sheet.invoiceNumber();
        goods.lines.append({1, "B200", 1});
        goods.settlement = SoldReturn::Settlement::CashPaidOut;
        QVERIFY(InvoicePosting(ws.session()).returnSold(goods).saved);

        InvoiceView view(ws.session());
        view.show(sheet.invoiceNumber());
        const std::optional<StoredInvoice> stored =
            StoredInvoice::read(ws.db(), sheet.invoiceNumber());
        QVERIFY(stored);
        const InvoicePrintData printed = InvoicePrintData::gather(ws.session(), *stored, 30);
        QVERIFY(view.extraDiscount() < 10);
        QCOMPARE(Rounding::formatted(printed.overallDiscount, 2),
                 Rounding::formatted(view.extraDiscount(), 2));
        QCOMPARE(Rounding::formatted(printed.gross - printed.overallDiscount, 2),
                 Rounding::formatted(view.net(), 2));
        QCOMPARE(booksFindings(ws.db()), QStringList());
    }

    // In the layout column, -1 means no report call is expected. block is the previousBlock flag
    // that the report request must carry.
    void pathChosenBySwitches_data() {
        QTest::addColumn<QString>("mode");     // row 51
        QTest::addColumn<int>("style");        // row 37
        QTest::addColumn<QString>("previous"); // row 49
        QTest::addColumn<long long>("account");
        QTest::addColumn<int>("printouts");
        QTest::addColumn<int>("layout"); // -1: no report
        QTest::addColumn<bool>("block");
        using L = InvoiceReportLayout;
        // Direct mode with style 2 prints text through the port and makes no report call.
        QTest::newRow("direct text") << "0" << 2 << "1" << 7LL << 1 << -1 << false;
        // Under direct mode, style 5 goes to the ThermalOne report instead. Its block appears only
        // for the account sale with row 49 on.
        QTest::newRow("direct style 5 account")
            << "0" << 5 << "1" << 7LL << 0 << int(L::ThermalOne) << true;
        QTest::newRow("direct style 5 counter")
            << "0" << 5 << "1" << 1LL << 0 << int(L::ThermalOne) << false;
        // The report view carries the block only when the sale is on account and row 49 is on;
        // either one off drops it.
        QTest::newRow("report view account")
            << "1" << 0 << "1" << 7LL << 0 << int(L::ReportView) << true;
        QTest::newRow("report view counter")
            << "1" << 0 << "1" << 1LL << 0 << int(L::ReportView) << false;
        QTest::newRow("report view switch off")
            << "1" << 0 << "0" << 7LL << 0 << int(L::ReportView) << false;
        // The full page never carries the block, even for an account sale with the switch on.
        QTest::newRow("full page") << "2" << 0 << "1" << 7LL << 0 << int(L::FullPage) << false;
        // Thermal modes carry the block even for a counter sale with row 49 off.
        QTest::newRow("thermal saved, switch off")
            << "3" << 0 << "0" << 1LL << 0 << int(L::ThermalOne) << true;
        QTest::newRow("thermal 2") << "4" << 0 << "0" << 1LL << 0 << int(L::ThermalTwo) << true;
    }
    void pathChosenBySwitches() {
        QFETCH(QString, mode);
        QFETCH(int, style);
        QFETCH(QString, previous);
        QFETCH(long long, account);
        QFETCH(int, printouts);
        QFETCH(int, layout);
        QFETCH(bool, block);
        // Account 7 is an account sale and 1 a counter sale. The print request is set first so
        // that afterwards it shows which path cleared it.
        PrintShop shop(account);
        QVERIFY(shop.sheet->saved());
        setOption(shop.ws, 51, mode);
        setOption(shop.ws, 49, previous);
        shop.ws.session().kept().printStyle = style;
        shop.sheet->setPrintRequested(true);

        shop.print();

        QCOMPARE(shop.port.printouts().size(), printouts);
        QCOMPARE(shop.reports.calls.size(), layout < 0 ? 0 : 1);
        if (layout >= 0) {
            const ReportCall& call = shop.reports.calls.first();
            QCOMPARE(int(call.layout), layout);
            // The expected values are cast to long and int to match the request's field types, as
            // QCOMPARE needs.
            QCOMPARE(call.request.invoiceNumber, long(shop.sheet->invoiceNumber()));
            QCOMPARE(call.request.accountNumber, int(account));
            QCOMPARE(call.request.previousBlock, block);
            QVERIFY(call.request.saved);
        }
        // Only direct printing answers the print request.
        QCOMPARE(shop.sheet->printRequested(), mode != "0");
        // No path prompts or queues a remote row.
        QCOMPARE(shop.ws.prompter().count(), 0);
        QCOMPARE(numberOf(shop.ws, "select count(*) from RemPrint"), 0.0);
    }

    // A workstation printing remotely writes the queue row and nothing else.
    void remotePrinterQueuesOnly() {
        // The row with Sno 4, there beforehand, makes the queue's new row take 5. It carries LC 1
        // and the invoice number. No printout, page or work-table row is made, and the stored data
        // is unchanged.
        PrintShop shop;
        setOption(shop.ws, 51, "0");
        shop.setPrintLocation("1");
        shop.ws.db().run("insert into RemPrint (Sno, LC, NBR) values (4, 1, 99)");
        const QStringList before = everythingSaved(shop.ws);

        shop.print();

        QVERIFY(shop.port.printouts().isEmpty());
        QVERIFY(shop.pages.pages.isEmpty());
        QCOMPARE(everythingSaved(shop.ws), before);
        QCOMPARE(
            column(shop.ws, "select Sno || ':' || LC || ':' || NBR from RemPrint order by Sno"),
            (QStringList{"4:1:99", "5:1:" + QString::number(shop.sheet->invoiceNumber())}));
        QCOMPARE(numberOf(shop.ws, "select count(*) from PrintInv"), 0.0);
    }

    // In mode 1 without a report printer, a single not-available prompt appears. In mode 2 an
    // unsaved invoice asks to be saved first and no report is called.
    void reportsMissingOrInvoiceUnsaved() {
        PrintShop shop;
        setOption(shop.ws, 51, "1");
        shop.print(false);
        QCOMPARE(shop.ws.prompter().count(), 1);
        QCOMPARE(shop.ws.prompter().last().text, InvoicePrintout::notAvailableText());

        PrintShop unsaved(7, false);
        setOption(unsaved.ws, 51, "2");
        unsaved.print();
        QVERIFY(unsaved.reports.calls.isEmpty());
        QCOMPARE(unsaved.ws.prompter().last().text, QString("Please Save The invoice First."));
        QCOMPARE(unsaved.ws.prompter().last().title, QString("Not Saved"));
    }

    // A printer that cannot be reached is said once, naming where; the invoice stays saved.
    void unreachablePrinterSaidOnce_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("failing"); // port, none, page, report
        QTest::addColumn<QString>("reason");
        // Each row fails one printer: the text port with its own message, no port at all, the page
        // printer's error, or a report refused on the current printer, named COUNTER.
        const QString refused = "The printer queue SHOP did not take the printout.";
        QTest::newRow("text port refuses") << "0" << 2 << "port" << refused;
        QTest::newRow("no port") << "0" << 0 << "none"
                                 << "There is no printer port to print to.";
        QTest::newRow("page printer refuses") << "0" << 6 << "page"
                                              << "The printer PAGES is not installed.";
        QTest::newRow("style 5 report refuses") << "0" << 5 << "report"
                                                << "The printer COUNTER did not take the report.";
        QTest::newRow("report view refuses") << "1" << 0 << "report"
                                             << "The printer COUNTER did not take the report.";
        QTest::newRow("thermal refuses") << "3" << 0 << "report"
                                         << "The printer COUNTER did not take the report.";
    }
    // Exactly one prompt wraps the reason between two fixed sentences. The invoice stays saved and
    // every stored row is unchanged.
    void unreachablePrinterSaidOnce() {
        QFETCH(QString, mode);
        QFETCH(int, style);
        QFETCH(QString, failing);
        QFETCH(QString, reason);
        PrintShop shop;
        setOption(shop.ws, 51, mode);
        shop.ws.session().kept().printStyle = style;
        shop.ws.session().kept().currentPrinter = "COUNTER";
        shop.port.failWith(failing == "port" ? reason : QString());
        shop.pages.failure = failing == "page" ? reason : QString();
        shop.reports.printerWorks = failing != "report";
        const QStringList before = everythingSaved(shop.ws);

        // "none" prints with the null-port factory.
        shop.print(true, failing != "none");

        QCOMPARE(shop.ws.prompter().count(), 1);
        QCOMPARE(shop.ws.prompter().last().title, QString("Invoice Printing"));
        QCOMPARE(shop.ws.prompter().last().text,
                 "The invoice could not be printed. " + reason +
                     "\nThe invoice is saved and can be printed again.");
        QVERIFY(shop.sheet->saved());
        QCOMPARE(everythingSaved(shop.ws), before);
    }

    // A saved invoice whose customer, cash, ledger or batch rows cannot be read is not
    // printed without them: the printout fails with the reason, said once, as a refusing
    // printer is.
    // Given a writer (the sheet's window writes on a thread of its own), a text printout is
    // handed over unwritten, so a printer that blocks holds up nothing; a failure is said
    // when the writing ends.
    void aTextPrintoutGoesToItsWriter_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("printed") << QString();
        QTest::newRow("refused") << QString("lp: printer is offline");
    }
    // The writer keeps the printout and its done callback, so nothing is written during
    // flow.print: no printout and no prompt. The test then writes by hand and passes the result to
    // done. Only a failed write brings a prompt, and that prompt carries the port's message.
    void aTextPrintoutGoesToItsWriter() {
        QFETCH(QString, failure);
        PrintShop shop(1);
        setOption(shop.ws, 51, "0");
        shop.ws.session().kept().printStyle = 0;
        shop.port.failWith(failure);
        std::optional<PortPrintout> handed;
        std::function<void(std::optional<QString>)> finish;
        InvoiceSaveFlow flow(shop.ws.session(), shop.forwarding());
        flow.setTextWriter([&](PortPrintout printout, auto done) {
            handed = std::move(printout);
            finish = std::move(done);
        });

        flow.print(*shop.sheet);

        QVERIFY(handed);
        QVERIFY(shop.port.printouts().isEmpty());
        QCOMPARE(shop.ws.prompter().count(), 0);
        finish(handed->write());
        QCOMPARE(shop.port.printouts().size(), failure.isEmpty() ? 1 : 0);
        QCOMPARE(shop.ws.prompter().count(), failure.isEmpty() ? 0 : 1);
        if (!failure.isEmpty())
            QVERIFY2(shop.ws.prompter().last().text.contains("lp: printer is offline"),
                     qPrintable(shop.ws.prompter().last().text));
    }

    // Each row hides one table the printout must read, by renaming it to Hidden.
    void unreadableInvoicePrintsNothing_data() {
        QTest::addColumn<QString>("table");
        for (const char* table : {"customer", "CashinHand", "AccDet", "stock"})
            QTest::newRow(table) << QString(table);
    }
    // Built directly with the shop's ports, reports and pages, the printout fails before printing
    // anything. The one prompt names the database's where() and the engine's message. On the
    // server the message may fold the table name's case, so it is matched without case there.
    void unreadableInvoicePrintsNothing() {
        QFETCH(QString, table);
        PrintShop shop;
        setOption(shop.ws, 51, "0");
        shop.ws.db().run(QString("alter table %1 rename to Hidden").arg(table));

        InvoicePrintout(shop.ws.session(), shop.forwarding(), &shop.reports, &shop.pages)
            .print(shop.sheet->invoiceNumber());

        QVERIFY(shop.port.printouts().isEmpty());
        QCOMPARE(shop.ws.prompter().count(), 1);
        QCOMPARE(shop.ws.prompter().last().title, QString("Invoice Printing"));
        const QString text = shop.ws.prompter().last().text;
        QVERIFY2(text.startsWith("The invoice could not be printed. The saved invoice could "
                                 "not be read from " +
                                 shop.ws.db().where()),
                 qPrintable(text));
        // The engine's own words for the missing table; the server may name it folded.
        const QString missing = TestWorkstation::onServer()
                                    ? QString("relation \"%1\" does not exist").arg(table)
                                    : "no such table: " + table;
        QVERIFY2(text.contains(missing, TestWorkstation::onServer() ? Qt::CaseInsensitive
                                                                    : Qt::CaseSensitive),
                 qPrintable(text));
    }

    // The work table holds the names cut to the chosen style's width.
    void workTableNamesCutToTheStyle_data() {
        // The expected names fix the cut per style: 30 characters for 0, 3 and 6, 24 for 2, and 20
        // for 1 and 4.
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "PANADOL EXTRA STRENGTH TABLETS";
        QTest::newRow("1") << 1 << "PANADOL EXTRA STRENG";
        QTest::newRow("2") << 2 << "PANADOL EXTRA STRENGTH T";
        QTest::newRow("3") << 3 << "PANADOL EXTRA STRENGTH TABLETS";
        QTest::newRow("4") << 4 << "PANADOL EXTRA STRENG";
        QTest::newRow("6") << 6 << "PANADOL EXTRA STRENGTH TABLETS";
    }
    void workTableNamesCutToTheStyle() {
        QFETCH(int, style);
        QFETCH(QString, name);
        PrintShop shop;
        setOption(shop.ws, 51, "0");
        shop.ws.session().kept().printStyle = style;
        shop.print();
        QCOMPARE(column(shop.ws, "select itemname from PrintInv where sno=0"), QStringList{name});
        // The stored invoice line keeps its whole name.
        QCOMPARE(column(shop.ws, "select itemname from invoice where Itemcode='L400'"),
                 QStringList{"PANADOL EXTRA STRENGTH TABLETS 500MG BOX"});
        // Whichever printer the style uses, exactly one printout or page is made.
        QCOMPARE(shop.port.printouts().size() + shop.pages.pages.size(), 1);
    }
};

// Runs each private slot as a test, with rows from its _data slot, under a QCoreApplication with
// no widgets.
QTEST_GUILESS_MAIN(InvoicePrintoutTest)
#include "tst_invoiceprintout.moc"
