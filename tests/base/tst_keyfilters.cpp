/*
 * Checks the six KeyFilters functions against a table of character codes. Each filter takes a code
 * and returns it when kept, or 0 when dropped. Each row gives one code and the expected keep flag
 * for every filter, so all six are checked on the same code. The rows sit on both sides of each
 * range edge, such as ':' just past '9' and '@' just before 'A'. Control codes and a code above
 * 127 are also included.
 */
#include "base/KeyFilters.h"

#include <QTest>

class KeyFiltersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One row per character code: whether each filter keeps it.
    void filters_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<bool>("signedDecimal");
        QTest::addColumn<bool>("amount");
        QTest::addColumn<bool>("letters");

        // Backspace (8) is kept by every filter, so correcting input always works.
        QTest::newRow("backspace") << 8 << true << true << true << true << true << true;
        // Tab (9) is dropped by all six filters.
        QTest::newRow("tab") << 9 << false << false << false << false << false << false;
        // Enter (13) is kept by all filters except lettersOnly.
        QTest::newRow("enter") << 13 << true << true << true << true << true << false;
        // Space is kept only by lettersOnly.
        QTest::newRow("space") << 32 << false << false << false << false << false << true;
        // A checked box keeps what would change the number if dropped: "1,5" is not 15.
        QTest::newRow("comma, below the amount range")
            << int(',') << false << true << false << false << false << false;
        // Minus is kept by checkedNumber, signedDecimal and amountChars, but not by decimal, which
        // takes unsigned values only.
        QTest::newRow("minus") << int('-') << false << true << false << true << true << false;
        QTest::newRow("point") << int('.') << false << true << true << true << true << false;
        // Slash is kept only by amountChars.
        QTest::newRow("slash") << int('/') << false << false << false << false << true << false;
        QTest::newRow("0") << int('0') << true << true << true << true << true << false;
        QTest::newRow("9") << int('9') << true << true << true << true << true << false;
        QTest::newRow("colon, past 9")
            << int(':') << false << false << false << false << false << false;
        QTest::newRow("at, before A")
            << int('@') << false << false << false << false << false << false;
        QTest::newRow("A") << int('A') << false << false << false << false << false << true;
        QTest::newRow("Z") << int('Z') << false << false << false << false << false << true;
        QTest::newRow("bracket, past Z")
            << int('[') << false << false << false << false << false << false;
        QTest::newRow("backquote, before a")
            << int('`') << false << false << false << false << false << false;
        // Exponent letters are kept by checkedNumber as well as lettersOnly, because dropping one
        // would turn 1e3 into 13.
        QTest::newRow("E, an exponent")
            << int('E') << false << true << false << false << false << true;
        QTest::newRow("e, an exponent: \"1e3\" is not 13")
            << int('e') << false << true << false << false << false << true;
        QTest::newRow("a") << int('a') << false << false << false << false << false << true;
        QTest::newRow("z") << int('z') << false << false << false << false << false << true;
        QTest::newRow("brace, past z")
            << int('{') << false << false << false << false << false << false;
        // Code 0xE9 (233) lies outside the A-Z and a-z ranges, so even lettersOnly drops it.
        QTest::newRow("e acute") << 0xE9 << false << false << false << false << false << false;
    }

    void filters() {
        QFETCH(int, code);
        QFETCH(bool, digits);
        QFETCH(bool, checked);
        QFETCH(bool, decimal);
        QFETCH(bool, signedDecimal);
        QFETCH(bool, amount);
        QFETCH(bool, letters);

        // Each expected flag is turned into the code itself or 0, which matches what a filter
        // returns. On a mismatch, the failure then shows the actual codes.
        const auto kept = [code](bool accepted) { return accepted ? code : 0; };
        QCOMPARE(KeyFilters::digitsOnly(code), kept(digits));
        QCOMPARE(KeyFilters::checkedNumber(code), kept(checked));
        QCOMPARE(KeyFilters::decimal(code), kept(decimal));
        QCOMPARE(KeyFilters::signedDecimal(code), kept(signedDecimal));
        QCOMPARE(KeyFilters::amountChars(code), kept(amount));
        QCOMPARE(KeyFilters::lettersOnly(code), kept(letters));
    }
};

QTEST_APPLESS_MAIN(KeyFiltersTest)
#include "tst_keyfilters.moc"
