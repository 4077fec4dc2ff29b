/*
 * Checks that TypedNumber::valueOf reads the number at the start of a text and gives 0 when no
 * digit starts it; each data row pairs a text with the value expected.
 */
#include "base/TypedNumber.h"

#include <QTest>

class TypedNumberTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leadingNumberIsRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "12" << 12.0;
        QTest::newRow("decimal") << "0.1" << 0.1;
        QTest::newRow("long decimal") << "123456789.123456789" << 123456789.123456789;
        QTest::newRow("blanks before") << "  -3.5" << -3.5;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("point first") << "-.5" << -0.5;
        QTest::newRow("point last") << "5." << 5.0;
        QTest::newRow("letters after") << "12abc" << 12.0;
        // Reading stops at the second point, so only "1.2" counts.
        QTest::newRow("second point") << "1.2.3" << 1.2;
        QTest::newRow("no digits") << "abc" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // A blank between the sign and the digits ends the number before any digit, giving 0.
        QTest::newRow("blank after sign") << "- 4" << 0.0;
        // Only ASCII digits count: an Arabic-Indic digit gives 0.
        QTest::newRow("digits of another script") << QString::fromUtf8("٣") << 0.0;
        QTest::newRow("longer than a buffer") << QString(70, '1') << QString(70, '1').toDouble();
    }

    void leadingNumberIsRead() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(TypedNumber::valueOf(text), value);
    }
};

QTEST_GUILESS_MAIN(TypedNumberTest)
#include "tst_typednumber.moc"
