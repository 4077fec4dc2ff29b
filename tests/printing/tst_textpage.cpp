/*
 * Tests fixed-column text lines and the spool port. A line counts columns from one: `at` writes
 * text starting at a column and can cut it to a length, `rightAt` ends text at a column, and a
 * later write overwrites earlier text. Each line ends in CR LF. Printer control codes add bytes
 * but take no column. The spool port keeps each printout in its own file alongside a latest copy,
 * and gives a reason when it cannot write.
 */
#include "printing/PrinterControl.h"
#include "printing/SpoolFilePort.h"
#include "printing/TextPage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TextPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void columnsCountFromOne() {
        TextPage page;
        // "1,250.00" is 8 characters, so `rightAt(40, …)` starts it at column 33 and the gap after
        // the name is padded with spaces.
        page.line().at(1, "12").at(13, "PANADOL O'NEIL").rightAt(40, "1,250.00");
        // The 4 keeps only "ABCD" in columns 5 to 8; "xy" then fills columns 3 and 4 in front of
        // it, so the line reads "  xyABCD".
        page.line().at(5, "ABCDEFGHIJ", 4).at(3, "xy");
        // Text that would need columns left of 1 loses its leading characters: "12345" ending at
        // column 3 leaves "345".
        page.line().rightAt(3, "12345");
        QCOMPARE(page.bytes(), QByteArray("12          PANADOL O'NEIL      1,250.00\r\n"
                                          "  xyABCD\r\n"
                                          "345\r\n"));
    }

    void controlCodesTakeNoColumn() {
        TextPage page;
        page.line()
            .control(PrinterControl::CondensedOn)
            .control(PrinterControl::DoubleWidth)
            .at(1, "SHOP");
        page.line().control(PrinterControl::CondensedOff).at(3, "x");
        page.blank(2);
        page.rule(5);
        // "x" at column 3 follows two spaces straight after the control byte, so the control byte
        // takes no column; `blank(2)` gives two empty lines and `rule(5)` five dashes.
        QCOMPARE(page.bytes(), QByteArray("\x0f\x0eSHOP\r\n\x12  x\r\n\r\n\r\n-----\r\n"));
    }

    void spoolKeepsEveryPrintoutAndTheLatest() {
        QTemporaryDir dir;
        SpoolFilePort port(dir.path() + "/Spool");
        QVERIFY(port.print("first\r\n"));
        const QString first = port.lastFile();
        QVERIFY(port.print("second\r\n"));
        QVERIFY(port.lastFile() != first);
        QFile latest(port.latestPath());
        QVERIFY(latest.open(QIODevice::ReadOnly));
        QCOMPARE(latest.readAll(), QByteArray("second\r\n"));
        QFile kept(first);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("first\r\n"));
    }

    void unwritableSpoolSaysWhy() {
        QTemporaryDir dir;
        QFile blocker(dir.path() + "/Spool");
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        SpoolFilePort port(dir.path() + "/Spool");
        // `print` fails because the file stands where the spool folder would be made, and `error`
        // then holds a reason.
        QVERIFY(!port.print("x"));
        QVERIFY(!port.error().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TextPageTest)
#include "tst_textpage.moc"
