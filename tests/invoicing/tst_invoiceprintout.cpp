// The text printout (style 0) of a saved invoice, byte for byte.
#include "SaveShop.h"

#include "RecordingPrinterPort.h"
#include "invoicing/InvoicePosting.h"

#include <QtTest>

namespace {

QByteArray spaces(int count) {
    return QByteArray(count, ' ');
}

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
        ws.session().kept().endingHeight = 2;
        ws.db().run("update stock set Batch='B-17' where Itemcode='P100'");
        RecordingPrinterPort port;
        InvoicePosting posting(ws.session(),
                               [&port] { return std::make_unique<ForwardingPort>(port); });
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&posting);
        chooseCounterSale(sheet);
        typeLine(sheet, "P100", 2);
        typeLine(sheet, "B200", 2);

        sheet.requestSave(true);

        QVERIFY(sheet.saved());
        QCOMPARE(port.printouts().size(), 1);
        const QByteArray dashes(135, '-');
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
        QCOMPARE(port.last(), lines.join("\r\n") + "\r\n");
        QVERIFY(!sheet.printRequested());
        // The work table keeps the printed lines of this workstation.
        QCOMPARE(column(ws, "select sno || ':' || Itemcode || ':' || Batch || ':' || Disc || ':' "
                            "|| discsig || ':' || DiscValue || ':' || staxvalue || ':' || Net "
                            "from PrintInv where compN='[ COUNTER-1 ]' order by sno"),
                 (QStringList{"0:P100:B-17:::::24.00", "1:B200::5.00:%:5.00:4.00:99.00"}));
    }
};

QTEST_GUILESS_MAIN(InvoicePrintoutTest)
#include "tst_invoiceprintout.moc"
