// A month of shop days made at random from fixed seeds, every posting through the program's
// own logic, with the books checked after each one.
#include "RandomShopDays.h"
#include "TestWorkstation.h"

#include "base/Session.h"

#include <QTest>

namespace {

using Kind = RandomShopDays::Kind;

// Every kind of posting in a seed's month: the seed is the month's whole description.
RandomShopDays::Options monthOf(quint32 seed) {
    RandomShopDays::Options options;
    options.seed = seed;
    return options;
}

RandomShopDays::Outcome runMonth(RandomShopDays::Start start,
                                 const RandomShopDays::Options& options) {
    TestWorkstation ws;
    ws.createShop(start == RandomShopDays::Start::Sample ? "sample shop" : "master shop",
                  [start](TestWorkstation& shop) { RandomShopDays::fill(shop.session(), start); });
    RandomShopDays days(ws.session(), options);
    const RandomShopDays::Outcome outcome = days.run();
    qInfo().noquote() << outcome.summary();
    return outcome;
}

} // namespace

class RandomMonthTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every kind of posting, a month from each seed, a closing in its middle; the books agree
    // after every step.
    void monthKeepsTheBooks_data() {
        QTest::addColumn<quint32>("seed");
        // Two months keep the run under a minute on the server, where each day start's check
        // and copy take the most time.
        for (const quint32 seed : {1u, 2u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void monthKeepsTheBooks() {
        QFETCH(quint32, seed);
        RandomShopDays::Options options = monthOf(seed);
        options.mostPostings = 20;
        const RandomShopDays::Outcome outcome = runMonth(RandomShopDays::Start::Master, options);
        QVERIFY2(outcome.kept, qPrintable(outcome.failure));
        // The month did the work it is there for: every kind was posted.
        QStringList missing;
        for (const Kind kind : RandomShopDays::randomKinds())
            if (outcome.postedKinds.value(RandomShopDays::nameOf(kind)) == 0)
                missing << RandomShopDays::nameOf(kind);
        QVERIFY2(missing.isEmpty(), qPrintable("Never posted: " + missing.join(", ")));
        QCOMPARE(outcome.postedKinds.value(RandomShopDays::nameOf(Kind::DayStart)), 30);
    }

    // A seed is a failure's whole description: run again, it makes the same days to the paisa.
    void aSeedMakesTheSameDays() {
        QStringList made;
        for (int run = 0; run < 2; ++run) {
            TestWorkstation ws;
            ws.createShop("master shop", [](TestWorkstation& shop) {
                RandomShopDays::fill(shop.session(), RandomShopDays::Start::Master);
            });
            RandomShopDays::Options options = monthOf(7);
            options.days = 4;
            options.closingDay = 0;
            const RandomShopDays::Outcome outcome = RandomShopDays(ws.session(), options).run();
            QStringList books{outcome.summary(), outcome.failure};
            for (const char* sums :
                 {"select count(*), sum(INC), sum(Out), sum(Bal) from CashinHand",
                  "select count(*), sum(Credit), sum(Debit), sum(Curramt) from AccDet",
                  "select count(*), sum(Debit), sum(credit), sum(Curramt) from PartyDet",
                  "select count(*), sum(Stock), sum(strp), sum(perpr) from stock",
                  "select count(*), sum(Qty), sum(Ret), sum(Net) from invoice"}) {
                const QVariantList row = ws.db().firstRow(sums).value_or(QVariantList{});
                QStringList values;
                for (const QVariant& value : row)
                    values << QString::number(value.toDouble(), 'f', 2);
                books << values.join(' ');
            }
            made << books.join('\n');
        }
        QVERIFY(made[0].contains(" posted "));
        QCOMPARE(made[1], made[0]);
    }
};

QTEST_MAIN(RandomMonthTest)
#include "tst_randommonth.moc"
