// The postings to the customers' and parties' ledgers carry the running balance on from the
// last line, or move the lines after a changed one, instead of recomputing the account: the
// balances they leave are exactly a whole recompute's.
#include "RandomShopDays.h"
#include "TestWorkstation.h"

#include "books/AccountBalances.h"

#include <QTest>

namespace {

using Kind = RandomShopDays::Kind;

// Every line's running balance, account by account, in ledger order; to a hundredth of a
// paisa, as a party's unrounded balances moved by a change may differ from a recompute's in
// the last bits of a double.
QStringList runningBalances(const Database& db) {
    QStringList lines;
    for (const auto& [table, order] : {std::pair{"AccDet", "nbr"}, std::pair{"PartyDet", "sno"}})
        for (const QVariantList& row :
             db.rows(QString("select accno, rowid, Bal from %1 order by accno, %2, rowid")
                         .arg(table, order)))
            lines << QString("%1 %2 %3 %4")
                         .arg(table, row[0].toString(), row[1].toString())
                         .arg(row[2].toDouble(), 0, 'f', 4);
    return lines;
}

} // namespace

class LedgerPostingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Days of the postings that touch a ledger, on a sample shop's history: receipts, loans and
    // bill payments, sales on account, amendments of earlier days' invoices (moving lines in
    // the middle of an account, or moving a bill to another customer), returns, party
    // payments, cards and their amendments, purchase returns and entry corrections. The books,
    // each ledger line's balance among them, agree after every step; at the end a whole
    // recompute of every account changes no balance.
    void postingsLeaveAWholeRecomputesBalances_data() {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {3u, 4u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void postingsLeaveAWholeRecomputesBalances() {
        QFETCH(quint32, seed);
        TestWorkstation ws;
        ws.createShop("sample shop", [](TestWorkstation& shop) {
            RandomShopDays::fill(shop.session(), RandomShopDays::Start::Sample);
        });
        RandomShopDays::Options options;
        options.seed = seed;
        options.days = 5;
        options.closingDay = 0;
        const QList<Kind> ledgerKinds{
            Kind::AccountSale,     Kind::PartPayment,     Kind::Amendment,     Kind::ReturnInvoice,
            Kind::CardOnCredit,    Kind::CardPayment,     Kind::CardAmendment, Kind::PurchaseReturn,
            Kind::CustomerReceipt, Kind::CustomerLoan,    Kind::PartyPayment,  Kind::PartyReceipt,
            Kind::BillPayment,     Kind::EntryCorrection, Kind::DayStart};
        for (const Kind kind : RandomShopDays::randomKinds())
            if (!ledgerKinds.contains(kind))
                options.leftOut << kind;
        const RandomShopDays::Outcome outcome = RandomShopDays(ws.session(), options).run();
        QVERIFY2(outcome.kept, qPrintable(outcome.failure));
        for (const Kind kind : {Kind::CustomerReceipt, Kind::Amendment, Kind::PartyPayment})
            QVERIFY2(outcome.postedKinds.value(RandomShopDays::nameOf(kind)) > 0,
                     qPrintable(outcome.summary()));

        const Database db = ws.db();
        const QStringList posted = runningBalances(db);
        const AccountBalances balances(db);
        for (const QVariantList& row : db.rows("select distinct accno from AccDet"))
            balances.recalcCustomerAccount(row[0].toLongLong());
        for (const QVariantList& row : db.rows("select distinct accno from PartyDet"))
            balances.recalcPartyAccount(row[0].toLongLong());
        QCOMPARE(runningBalances(db), posted);
        QCOMPARE(RandomShopDays::booksFindings(db), QStringList());
    }
};

QTEST_GUILESS_MAIN(LedgerPostingsTest)
#include "tst_ledgerpostings.moc"
