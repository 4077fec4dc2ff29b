// A month of shop days made at random from fixed seeds, every posting through the program's
// own logic, with the books checked after each one.
#include "RandomShopDays.h"
#include "TestWorkstation.h"

#include "base/Session.h"

#include <QTest>

namespace {

using Kind = RandomShopDays::Kind;

// Postings that leave the books disagreeing today, each with a seed whose month shows it,
// found by `knownFaultIsFound` with the other known kinds left out: when a mend lands its row
// passes unexpectedly (XPASS fails the test), and the row goes.
//
// Money with paise: bills, receivables and the parties' day rows and payables keep whole
// rupees, so every amount with paise disagrees at once. Those rows run with paise; every
// other month runs in whole rupees (`wholeRupees`) to look past them, and leaves out the
// kinds of the other rows. Once the whole-rupee rows are gone, the months go back to paise.
struct KnownFault {
    Kind kind;
    quint32 seed;
    const char* fault;
    bool paise = false;
    // Kinds that would meet the same fault first, with paise.
    QList<Kind> alsoLeftOut = {};
    RandomShopDays::Start start = RandomShopDays::Start::Master;
    // A fault the months' own seeds do not meet: its kind stays drawn in them.
    bool rare = false;
};

const QList<KnownFault>& knownFaults() {
    static const QList<KnownFault> faults{
        {Kind::CounterSale, 1,
         "A bill keeps its total and what was received in whole rupees (invpar BillTot, Rec), "
         "while its ledger line and cash in hand keep the paise",
         true},
        {Kind::CardPayment,
         2,
         "A stock card and its payment write the party's day row and payable (PartyNet, Liab) "
         "in whole rupees",
         true,
         {Kind::CounterSale, Kind::DiscountedSale, Kind::AccountSale, Kind::Amendment}},
        {Kind::ReturnInvoice, 1,
         "A return invoice leaves the year report's month sale and profit as they were"},
        {Kind::ViewReturnItem, 6,
         "A return from an account sale debited to the account takes the customer's balance "
         "below zero, and the balance sheet's receivable row is not written for it"},
        {Kind::ViewReturnWhole, 6,
         "A whole return debited to the account takes the customer's balance below zero, and "
         "the balance sheet's receivable row is not written for it"},
        {Kind::ExpenseCorrection, 9,
         "An expense corrected by less than a rupee changes the expense but posts nothing to "
         "the cash book"},
        {Kind::Start,
         4,
         "The sample shop's own sales: bills in whole rupees, their ledger lines and cash in hand "
         "with the paise",
         true,
         {},
         RandomShopDays::Start::Sample},
    };
    return faults;
}

// The kinds that disagree with the books even in whole rupees, but `except`.
QList<Kind> knownKinds(std::optional<Kind> except = std::nullopt) {
    QList<Kind> kinds;
    for (const KnownFault& known : knownFaults())
        if (!known.paise && !known.rare && known.kind != except)
            kinds << known.kind;
    return kinds;
}

RandomShopDays::Options monthOf(quint32 seed, const QList<Kind>& leftOut) {
    RandomShopDays::Options options;
    options.seed = seed;
    options.leftOut = leftOut;
    options.wholeRupees = true;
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
    // Every kind of posting but the known faults', a month from each seed; the books agree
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
        const QList<Kind> leftOut = knownKinds();
        RandomShopDays::Options options = monthOf(seed, leftOut);
        options.mostPostings = 20;
        const RandomShopDays::Outcome outcome = runMonth(RandomShopDays::Start::Master, options);
        QVERIFY2(outcome.kept, qPrintable(outcome.failure));
        // The month did the work it is there for: every kind drawn was posted, but a bill
        // payment while no account sale makes a bill.
        QStringList missing;
        for (const Kind kind : RandomShopDays::randomKinds()) {
            const bool billless = kind == Kind::BillPayment &&
                                  leftOut.contains(Kind::AccountSale) &&
                                  leftOut.contains(Kind::PartPayment);
            if (!leftOut.contains(kind) && !billless &&
                outcome.postedKinds.value(RandomShopDays::nameOf(kind)) == 0)
                missing << RandomShopDays::nameOf(kind);
        }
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
            RandomShopDays::Options options = monthOf(7, knownKinds());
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
        RandomShopDays::Options options =
            monthOf(known.seed, knownKinds(known.kind) + known.alsoLeftOut);
        options.wholeRupees = !known.paise;
        // The closing's own row closes on the second day: the month past it adds nothing.
        if (known.kind == Kind::Closing)
            options.closingDay = 2;
        const RandomShopDays::Outcome outcome = runMonth(known.start, options);
        if (!outcome.kept && outcome.failedKind != known.kind)
            QFAIL(qPrintable("Another fault than the known one:\n" + outcome.failure));
        if (!outcome.kept) {
            qInfo().noquote() << outcome.failure;
            QVERIFY(outcome.failure.startsWith(QString("Seed %1, step ").arg(known.seed)));
        }
        QEXPECT_FAIL("", known.fault, Abort);
        QVERIFY2(outcome.kept, qPrintable(outcome.failure));
    }
};

QTEST_MAIN(RandomMonthTest)
#include "tst_randommonth.moc"
