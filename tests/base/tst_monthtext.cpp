/*
 * Checks that MonthText::parse gives the same QDate as QDate::fromString with "MMM-yyyy" on the
 * trimmed text. The rows include case variants, surrounding blanks, wrong year widths, other
 * separators and trailing characters. They also include each month of 2031 written the way Qt
 * writes it, both as is and in capitals.
 */
#include "base/MonthText.h"

#include <QTest>

class MonthTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whatever the general parser makes of a text, the month reader makes the same.
    void readsWhatTheGeneralParserReads_data() {
        QTest::addColumn<QString>("text");
        for (const char* text :
             {"Mar-2027", "mar-2027", "MAR-2027", "  Sep-2030 ", "Dec-0999", "Mar-0000", "Mar-27",
              "Mar-02027", "March-2027", "Mar -2027", "Mar- 2027", "Mar-2027x", "Sept-2027",
              "Mar-+202", "Mar/2027", "Xyz-2027", "", "-", "Mar-20٢7"})
            QTest::newRow(text) << QString::fromUtf8(text);
        // Month names come from QDate::toString, so the rows follow the abbreviations Qt itself
        // writes for "MMM".
        for (int month = 1; month <= 12; ++month) {
            const QString text = QDate(2031, month, 1).toString("MMM-yyyy");
            QTest::newRow(qPrintable(text)) << text;
            QTest::newRow(qPrintable(text.toUpper())) << text.toUpper();
        }
    }

    void readsWhatTheGeneralParserReads() {
        QFETCH(QString, text);
        // For a text that Qt rejects, both sides are an invalid QDate, which compare equal. So
        // parse must reject exactly the texts that Qt rejects.
        QCOMPARE(MonthText::parse(text), QDate::fromString(text.trimmed(), "MMM-yyyy"));
    }
};

QTEST_GUILESS_MAIN(MonthTextTest)
#include "tst_monthtext.moc"
