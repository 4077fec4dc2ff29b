/*
 * Checks NumberRule for the money, quantity, percent and signed kinds. typedTexts builds a rule
 * for a box named "box" and compares accepts() with the expected flag for each typed text. The
 * message test builds a rule for "price", checks a rejected text, and reads the one prompt
 * recorded by ScriptedPrompter. That prompt's text must name the box, state the rule and quote the
 * text, and its title must equal NumberRule::title(). A later check of an accepted "0" must add no
 * prompt.
 */
#include "base/NumberRule.h"
#include "base/ScriptedPrompter.h"

#include <QTest>

using Kind = NumberRule::Kind;
// Registers Kind so that it can be a QTest column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(NumberRule::Kind)

class NumberRuleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedTexts_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        const Kind money = Kind::Money;
        const Kind quantity = Kind::Quantity;
        const Kind percent = Kind::Percent;
        const Kind signedPercent = Kind::SignedPercent;
        // Nothing typed is left to the box's own rule.
        QTest::newRow("money empty") << money << "" << true;
        // A text of blanks only counts as nothing typed and is accepted.
        QTest::newRow("money blanks") << money << "   " << true;
        QTest::newRow("money zero") << money << "0" << true;
        QTest::newRow("money cents") << money << "12.50" << true;
        QTest::newRow("money blanks around") << money << " 12.5 " << true;
        QTest::newRow("money point first") << money << ".5" << true;
        QTest::newRow("money point last") << money << "5." << true;
        // Leading zeros do not count against the limit: the value 12 is accepted though the text
        // has 15 digits.
        QTest::newRow("money leading zeros") << money << "000000000000012" << true;
        QTest::newRow("money largest") << money << "99999999.99" << true;
        // The money upper bound is 99999999.99, so 100000000 is one cent over and rejected.
        QTest::newRow("money past largest") << money << "100000000" << false;
        // A run of 40 nines is far past the bound and must be rejected rather than accepted.
        QTest::newRow("money huge") << money << QString(40, '9') << false;
        QTest::newRow("money three decimals") << money << "1.234" << false;
        // Trailing zeros do not count as decimals: 1.2300 is 1.23 and passes, while 1.234 fails.
        QTest::newRow("money zeros past cents") << money << "1.2300" << true;
        // The unsigned kinds reject a minus sign.
        QTest::newRow("money negative") << money << "-5" << false;
        QTest::newRow("money letters") << money << "abc" << false;
        QTest::newRow("money letters after") << money << "12abc" << false;
        // An exponent is rejected even though 1e9 names a number.
        QTest::newRow("money exponent") << money << "1e9" << false;
        QTest::newRow("money comma") << money << "12,5" << false;
        QTest::newRow("money blank inside") << money << "1 2" << false;
        QTest::newRow("money two points") << money << "1.2.3" << false;
        // A point with no digit on either side is rejected, while ".5" and "5." both pass for
        // money.
        QTest::newRow("money point alone") << money << "." << false;
        // A leading plus is rejected, even though "+5" names a valid amount.
        QTest::newRow("money plus") << money << "+5" << false;
        QTest::newRow("money other script") << money << QString::fromUtf8("٣") << false;
        QTest::newRow("quantity whole") << quantity << "12" << true;
        QTest::newRow("quantity largest") << quantity << "999999" << true;
        // The quantity bound is 999999.
        QTest::newRow("quantity past largest") << quantity << "1000000" << false;
        QTest::newRow("quantity decimal") << quantity << "1.5" << false;
        // Quantity rejects any point, even one with no decimals after it.
        QTest::newRow("quantity point") << quantity << "5." << false;
        QTest::newRow("quantity negative") << quantity << "-1" << false;
        QTest::newRow("percent hundred") << percent << "100" << true;
        QTest::newRow("percent cents") << percent << "12.25" << true;
        // The percent bound is exactly 100, so one hundredth over is rejected.
        QTest::newRow("percent past hundred") << percent << "100.01" << false;
        QTest::newRow("percent negative") << percent << "-5" << false;
        QTest::newRow("percent three decimals") << percent << "1.125" << false;
        QTest::newRow("signed percent negative") << signedPercent << "-12.5" << true;
        QTest::newRow("signed percent below") << signedPercent << "-100.5" << false;
        // A sign with no digits is rejected.
        QTest::newRow("signed percent sign alone") << signedPercent << "-" << false;
        QTest::newRow("signed percent two signs") << signedPercent << "--5" << false;
        // Signed money reaches down to the negative of the money bound.
        QTest::newRow("signed money lowest") << Kind::SignedMoney << "-99999999.99" << true;
        QTest::newRow("signed money below") << Kind::SignedMoney << "-100000000" << false;
        QTest::newRow("signed money slash") << Kind::SignedMoney << "12/5" << false;
    }

    void typedTexts() {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(NumberRule(kind, "box").accepts(text), accepted);
    }

    void theMessageNamesTheBoxAndTheRule_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The message is built from the box name "price", the kind's range and decimals, and the
        // typed text in quotes.
        QTest::newRow("money") << Kind::Money << "1.234"
                               << "The price must be an amount from 0 to 99999999.99, with at "
                                  "most 2 decimals. \"1.234\" is not.";
        // The quoted text is trimmed, so " 2.5 " appears in the message as "2.5".
        QTest::newRow("quantity") << Kind::Quantity << " 2.5 "
                                  << "The price must be a whole number from 0 to 999999. "
                                     "\"2.5\" is not.";
        QTest::newRow("percent") << Kind::Percent << "150"
                                 << "The price must be a percent from 0 to 100, with at most 2 "
                                    "decimals. \"150\" is not.";
    }

    void theMessageNamesTheBoxAndTheRule() {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ScriptedPrompter prompter;
        const NumberRule rule(kind, "price");
        // A failing check returns false and shows exactly one prompt.
        QVERIFY(!rule.check(text, prompter));
        QCOMPARE(prompter.calls().size(), 1);
        QCOMPARE(prompter.last().text, message);
        QCOMPARE(prompter.last().title, NumberRule::title());
        // A passing check shows nothing, so the prompt count stays at 1.
        QVERIFY(rule.check("0", prompter));
        QCOMPARE(prompter.calls().size(), 1);
    }
};

QTEST_GUILESS_MAIN(NumberRuleTest)
#include "tst_numberrule.moc"
