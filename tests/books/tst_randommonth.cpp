// A month of shop days made at random from fixed seeds, every posting through the program's
// own logic, with the books checked after each one.
#include "RandomShopDays.h"
#include "StandInBooksCheck.h"
#include "TestWorkstation.h"

#include "base/Session.h"

#include <QTest>

namespace {} // namespace

class RandomMonthTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void monthKeepsTheBooks_data() {
        QTest::addColumn<bool>("sampleStart");
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1u, 2u, 3u, 4u, 5u})
            QTest::addRow("fresh shop, seed %u", seed) << false << seed;
    }
    void monthKeepsTheBooks() {
        QFETCH(bool, sampleStart);
        QFETCH(quint32, seed);
        TestWorkstation ws;
        const auto start =
            sampleStart ? RandomShopDays::Start::Sample : RandomShopDays::Start::Master;
        ws.createShop(sampleStart ? "sample shop" : "master shop", [start](TestWorkstation& shop) {
            RandomShopDays::fill(shop.session(), start);
        });
        RandomShopDays::Options options;
        options.seed = seed;
        RandomShopDays days(ws.session(), options, standInBooks);
        const RandomShopDays::Outcome outcome = days.run();
        qInfo().noquote() << outcome.summary();
        QVERIFY2(outcome.kept, qPrintable(outcome.failure));
    }
};

QTEST_MAIN(RandomMonthTest)
#include "tst_randommonth.moc"
