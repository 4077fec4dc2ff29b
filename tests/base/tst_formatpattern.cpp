/*
 * Checks that FormatPattern::apply formats values that arrive from Qt as typed variants. These
 * include dates and date-times under date patterns, a date given a number pattern or no pattern,
 * typed null variants, and a bool under a number pattern. qtValues_data builds rows of value,
 * pattern and expected text, and qtValues fetches each row and compares the result.
 */
#include "base/FormatPattern.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

// Values that reach the formatter from Qt rather than from the engine: typed dates and the
// typed nulls that QSqlQuery gives for NULL columns. Texts and numbers are covered through
// the format() SQL function.
class TestFormatPattern : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void qtValues_data();
    void qtValues();
};

void TestFormatPattern::qtValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    const QDate may9(2004, 5, 9);
    const QDateTime evening(QDate(2024, 11, 1), QTime(18, 5, 9));
    QTest::newRow("date") << QVariant(may9) << "dd-MMM-yy"
                          << "09-May-04";
    // After "dd" the letters "mm" give the month and "nn" the minutes, so 1 Nov 2024 18:05:09
    // reads 01-11-2024 18:05:09.
    QTest::newRow("datetime") << QVariant(evening) << "dd-mm-yyyy hh:nn:ss"
                              << "01-11-2024 18:05:09";
    // With am/pm the hour is on a 12-hour clock and "mm" after "hh" gives minutes, so 18:05
    // becomes 06:05 pm.
    QTest::newRow("datetime 12 hour") << QVariant(evening) << "hh:mm am/pm"
                                      << "06:05 pm";
    // A number pattern does not apply to a date, so the result is the same year-month-day text as
    // with no pattern.
    QTest::newRow("date with number pattern") << QVariant(may9) << "0.00"
                                              << "2004-05-09";
    QTest::newRow("date without pattern") << QVariant(may9) << ""
                                          << "2004-05-09";
    // A typed null gives empty text, not 0.00.
    QTest::newRow("typed null double") << QVariant(QMetaType::fromType<double>()) << "0.00"
                                       << "";
    QTest::newRow("typed null text") << QVariant(QMetaType::fromType<QString>()) << "dd-mm-yyyy"
                                     << "";
    // A bool under a number pattern is written as 1 for true.
    QTest::newRow("flag as number") << QVariant(true) << "0"
                                    << "1";
}

void TestFormatPattern::qtValues() {
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(FormatPattern::apply(value, pattern), expected);
}

QTEST_GUILESS_MAIN(TestFormatPattern)
#include "tst_formatpattern.moc"
