/*
 * Checks Rounding. rounded() takes halves to even and never gives -0. formatted() takes halves
 * away from zero and writes a fixed number of decimals, and formattedValue() equals that text read
 * back as a double. intDiv and intMod round both operands to whole numbers, halves to even, then
 * divide truncating toward zero. They throw std::domain_error when the rounded divisor is 0. In
 * all of these, a decimal half as typed (2.675) counts as a half.
 */
#include "base/Rounding.h"

#include <QTest>
#include <cmath>
#include <stdexcept>

class TestRounding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rounded_data();
    void rounded();
    void formatted_data();
    void formatted();
    void integerDivision_data();
    void integerDivision();
    void divisionByZero();
};

void TestRounding::rounded_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");

    QTest::newRow("0.5 to even 0") << 0.5 << 0 << 0.0;
    QTest::newRow("1.5 to even 2") << 1.5 << 0 << 2.0;
    QTest::newRow("2.5 to even 2") << 2.5 << 0 << 2.0;
    QTest::newRow("-0.5 to 0") << -0.5 << 0 << 0.0;
    QTest::newRow("-1.5 to -2") << -1.5 << 0 << -2.0;
    QTest::newRow("-2.5 to -2") << -2.5 << 0 << -2.0;
    // Values just off a half round to the nearest whole and are not treated as halves.
    QTest::newRow("below half") << 2.4999 << 0 << 2.0;
    QTest::newRow("above half") << 2.5001 << 0 << 3.0;
    // Typed halves count as halves though the double sits just below or above them.
    QTest::newRow("2.675 at 2: 267.5 to even 268") << 2.675 << 2 << 2.68;
    QTest::newRow("2.665 at 2: 266.5 to even 266") << 2.665 << 2 << 2.66;
    // 1.005 at 2 decimals is the half 100.5, which goes to the even 100, giving 1.0.
    QTest::newRow("1.005 at 2: 100.5 to even 100") << 1.005 << 2 << 1.0;
    QTest::newRow("2.6749 at 2 is no half") << 2.6749 << 2 << 2.67;
    // Large amounts: a tolerance growing with the amount once took any fraction for a half.
    QTest::newRow("fifty lakh stays") << 5000000.01 << 2 << 5000000.01;
    QTest::newRow("large whole down") << 1234567891.1 << 0 << 1234567891.0;
    // Here 9876543213.5 hundredths goes to the even 9876543214, giving 98765432.14.
    QTest::newRow("large typed half") << 98765432.135 << 2 << 98765432.14;
}

void TestRounding::rounded() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    const double result = Rounding::rounded(value, decimals);
    QCOMPARE(result, expected);
    // A zero with its sign bit set is -0, which this check forbids.
    QVERIFY2(!std::signbit(result) || result != 0.0, "a zero result must not be -0");
}

void TestRounding::formatted_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0.5 away to 1") << 0.5 << 0 << "1";
    QTest::newRow("2.5 away to 3") << 2.5 << 0 << "3";
    QTest::newRow("-2.5 away to -3") << -2.5 << 0 << "-3";
    QTest::newRow("2.675 typed half") << 2.675 << 2 << "2.68";
    // Away from zero, 100.5 hundredths becomes 101, giving 1.01, whereas rounded() gives 1.0.
    QTest::newRow("1.005 typed half") << 1.005 << 2 << "1.01";
    // -0.004 rounds to zero, and the text carries no minus sign.
    QTest::newRow("-0.004 has no sign") << -0.004 << 2 << "0.00";
    QTest::newRow("pads decimals") << 7.0 << 2 << "7.00";
    QTest::newRow("large amount below half") << 10000000.001 << 2 << "10000000.00";
    // Here 9876543210.5 hundredths goes away from zero to 9876543211, giving 98765432.11.
    QTest::newRow("large typed half") << 98765432.105 << 2 << "98765432.11";
    QTest::newRow("large whole") << 1000000000.1 << 0 << "1000000000";
}

void TestRounding::formatted() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(Rounding::formatted(value, decimals), expected);
    // formattedValue must equal the expected text read as a double, so "7.00" compares as 7.0.
    QCOMPARE(Rounding::formattedValue(value, decimals), expected.toDouble());
}

void TestRounding::integerDivision_data() {
    QTest::addColumn<double>("dividend");
    QTest::addColumn<double>("divisor");
    QTest::addColumn<long long>("quotient");
    QTest::addColumn<long long>("remainder");

    QTest::newRow("7 / 2") << 7.0 << 2.0 << 3LL << 1LL;
    // Division truncates toward zero, and the remainder takes the dividend's sign: -7 = 2 × -3 -
    // 1.
    QTest::newRow("-7 / 2 truncates") << -7.0 << 2.0 << -3LL << -1LL;
    QTest::newRow("7 / -2") << 7.0 << -2.0 << -3LL << 1LL;
    // 7.5 rounds to the even 8 before dividing, so 8 / 2 gives 4 remainder 0.
    QTest::newRow("7.5 rounds to 8") << 7.5 << 2.0 << 4LL << 0LL;
    // 6.5 rounds to the even 6, so 6 / 2 gives 3 remainder 0.
    QTest::newRow("6.5 rounds to 6") << 6.5 << 2.0 << 3LL << 0LL;
    // The divisor 2.5 becomes 2, so 9 / 2 gives 4 remainder 1.
    QTest::newRow("divisor 2.5 rounds to 2") << 9.0 << 2.5 << 4LL << 1LL;
}

void TestRounding::integerDivision() {
    QFETCH(double, dividend);
    QFETCH(double, divisor);
    QFETCH(long long, quotient);
    QFETCH(long long, remainder);
    QCOMPARE(Rounding::intDiv(dividend, divisor), quotient);
    QCOMPARE(Rounding::intMod(dividend, divisor), remainder);
}

void TestRounding::divisionByZero() {
    // 0.4 rounds to 0 before dividing.
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Rounding::intDiv(5, 0.4));
    // intMod throws on a zero divisor just as intDiv does.
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Rounding::intMod(5, 0));
}

QTEST_GUILESS_MAIN(TestRounding)
#include "tst_rounding.moc"
