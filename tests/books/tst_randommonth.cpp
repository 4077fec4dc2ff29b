// A month of shop days made at random from fixed seeds, every posting through the program's
// own logic, with the books checked after each one.
#include "RandomShopDays.h"
#include "StandInBooksCheck.h"
#include "TestWorkstation.h"

#include "base/Session.h"

#include <QTest>

namespace {

using Kind = RandomShopDays::Kind;

// Postings that leave the books disagreeing today, each with a seed whose month shows it.
// The months of `monthKeepsTheBooks` leave these kinds out, and `knownFaultIsFound` expects
// each to fail at its kind. When a mend lands its row passes unexpectedly (XPASS fails the
// test): remove the row, and its kind is drawn again in every month.
struct KnownFault {
    Kind kind;
    quint32 seed;
    const char* fault;
};

const QList<KnownFault>& knownFaults() {
    static const QList<KnownFault> faults{
        {Kind::EntryCorrection, 2,
         "An entry correction recomputes the account but leaves the customer's day summary "
         "(custNet) as it was"},
        {Kind::Amendment, 3,
         "An amendment of an invoice that had goods returned in the invoice view counts the "
         "return a second time in the customer's day summary"},
    };
    return faults;
}

QList<Kind> knownKinds(std::optional<Kind> except = std::nullopt) {
    QList<Kind> kinds;
    for (const KnownFault& known : knownFaults())
        if (known.kind != except)
            kinds << known.kind;
    return kinds;
}

RandomShopDays::Outcome runMonth(quint32 seed, RandomShopDays::Start start,
                                 const QList<Kind>& leftOut) {
    TestWorkstation ws;
    ws.createShop(start == RandomShopDays::Start::Sample ? "sample shop" : "master shop",
                  [start](TestWorkstation& shop) { RandomShopDays::fill(shop.session(), start); });
    RandomShopDays::Options options;
    options.seed = seed;
    options.leftOut = leftOut;
    RandomShopDays days(ws.session(), options, standInBooks);
    const RandomShopDays::Outcome outcome = days.run();
    qInfo().noquote() << outcome.summary();
    return outcome;
}

} // namespace

Q_DECLARE_METATYPE(RandomShopDays::Start)

class RandomMonthTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every kind of posting but the known faults', a month from each seed; the books agree
    // after every step.
    void monthKeepsTheBooks_data() {
        QTest::addColumn<RandomShopDays::Start>("start");
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1u, 2u, 3u})
            QTest::addRow("fresh shop, seed %u", seed) << RandomShopDays::Start::Master << seed;
        QTest::addRow("sample shop, seed 4") << RandomShopDays::Start::Sample << 4u;
    }
    void monthKeepsTheBooks() {
        QFETCH(RandomShopDays::Start, start);
        QFETCH(quint32, seed);
        const RandomShopDays::Outcome outcome = runMonth(seed, start, knownKinds());
        QVERIFY2(outcome.kept, qPrintable(outcome.failure));
        // The month did the work it is there for: most kinds were posted, and the closing.
        QVERIFY2(outcome.postedKinds.size() >= RandomShopDays::randomKinds().size() - 4,
                 qPrintable(outcome.summary()));
        QCOMPARE(outcome.postedKinds.value(RandomShopDays::nameOf(Kind::Closing)), 1);
    }

    // Each known fault is found by the month of its seed, at a posting of its kind.
    void knownFaultIsFound_data() {
        QTest::addColumn<int>("index");
        for (qsizetype i = 0; i < knownFaults().size(); ++i)
            QTest::addRow("%s", qPrintable(RandomShopDays::nameOf(knownFaults()[i].kind)))
                << int(i);
    }
    void knownFaultIsFound() {
        QFETCH(int, index);
        const KnownFault& known = knownFaults()[index];
        const RandomShopDays::Outcome outcome =
            runMonth(known.seed, RandomShopDays::Start::Master, knownKinds(known.kind));
        if (!outcome.kept && outcome.failedKind != known.kind)
            QFAIL(qPrintable("Another fault than the known one:\n" + outcome.failure));
        if (!outcome.kept)
            qInfo().noquote() << outcome.failure;
        QEXPECT_FAIL("", known.fault, Abort);
        QVERIFY2(outcome.kept, qPrintable(outcome.failure));
    }
};

QTEST_MAIN(RandomMonthTest)
#include "tst_randommonth.moc"
