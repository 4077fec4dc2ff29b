// A key filter on a box: what it keeps out, and that a point or a sign it keeps out is
// refused aloud at the box, never dropped without a word to make another number.
#include "base/KeyFilters.h"
#include "widgets/KeyFilterEdit.h"

#include <QLineEdit>
#include <QTest>
#include <QToolTip>

// Each data row types into a box with one filter, then checks both the kept text and the tooltip,
// if any, raised at the box.
class KeyFilterEditTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keptOutPointOrSignIsSaid_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("tip"); // empty: none
        // The expected tips come from refusalOf itself, so the test checks when a refusal is
        // shown, not its wording.
        const QString point = KeyFilterEdit::refusalOf('.');
        const QString sign = KeyFilterEdit::refusalOf('-');
        QTest::newRow("code, a point") << "digits"
                                       << "3.7"
                                       << "37" << point;
        QTest::newRow("code, a sign") << "digits"
                                      << "-5"
                                      << "5" << sign;
        QTest::newRow("code, a comma") << "digits"
                                       << "1,5"
                                       << "15" << KeyFilterEdit::refusalOf(',');
        // A letter is dropped quietly; in these rows only a point, a sign or a comma raises a tip
        // for the digits filter.
        QTest::newRow("code, a letter says nothing") << "digits"
                                                     << "5x"
                                                     << "5"
                                                     << "";
        // The decimal filter keeps the point but refuses the sign, so "-5.5" stays as 5.5 and the
        // sign's tip shows.
        QTest::newRow("amount, a sign") << "decimal"
                                        << "-5.5"
                                        << "5.5" << sign;
        // A quantity keeps what was typed: its rule refuses it, naming the box.
        QTest::newRow("quantity keeps both") << "checked"
                                             << "-3.7"
                                             << "-3.7"
                                             << "";
    }
    void keptOutPointOrSignIsSaid() {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, tip);
        // Tooltips belong to the whole application, so a tip left by the previous row is hidden
        // and waited out before it can pass this row.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QLineEdit box;
        KeyFilterEdit::install(&box, filter == "digits"    ? &KeyFilters::digitsOnly
                                     : filter == "decimal" ? &KeyFilters::decimal
                                                           : &KeyFilters::checkedNumber);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        QTest::keyClicks(&box, typed);
        QCOMPARE(box.text(), kept);
        // The no-tip case is checked at once after typing. A tip is waited for with QTRY, since it
        // shows through events.
        if (tip.isEmpty()) {
            QVERIFY(!QToolTip::isVisible());
        } else {
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), tip);
        }
    }
};

QTEST_MAIN(KeyFilterEditTest)
#include "tst_keyfilteredit.moc"
