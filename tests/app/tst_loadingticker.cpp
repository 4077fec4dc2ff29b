/*
 * Checks the ticker's fixed run from construction: thirty ticks that return false while the
 * status, dots and spinner animate, then a thirty-first that returns true. By then the status
 * reads Complete and the spinner is hidden and empty. restart sets the count back to zero, so the
 * same thirty-one ticks run again.
 */
#include "app/LoadingTicker.h"

#include <QTest>

class LoadingTickerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void connectionStepRunsOnTheThirtyFirstTick() {
        LoadingTicker ticker;
        QCOMPARE(ticker.status(), QString("Loading."));
        for (int i = 0; i < 30; ++i)
            QVERIFY(!ticker.tick());
        QCOMPARE(ticker.status(), QString("Complete"));
        QVERIFY(!ticker.spinnerVisible());
        QVERIFY(ticker.tick());
        QVERIFY(ticker.spinner().isEmpty());
    }

    void animationFrames() {
        LoadingTicker ticker;
        ticker.tick(); // n = 0 clears
        QCOMPARE(ticker.status(), QString("Loading "));
        QCOMPARE(ticker.dots(), QString());
        QStringList spinner;
        for (int i = 0; i < 4; ++i) {
            ticker.tick();
            spinner << ticker.spinner();
        }
        QCOMPARE(spinner, (QStringList{"/", "--", "\\", "|"}));
        QCOMPARE(ticker.dots(), QString("...."));
    }

    void restartRunsTheSequenceAgain() {
        LoadingTicker ticker;
        while (!ticker.tick()) {
        }
        ticker.restart();
        QCOMPARE(ticker.count(), 0);
        QVERIFY(ticker.spinnerVisible());
        // Counting starts at one because the loop never counts its final, true-returning tick; 31
        // therefore means thirty false ticks and then the true one, the same as a fresh ticker.
        int ticks = 1;
        while (!ticker.tick())
            ++ticks;
        QCOMPARE(ticks, 31);
    }
};

QTEST_GUILESS_MAIN(LoadingTickerTest)
#include "tst_loadingticker.moc"
