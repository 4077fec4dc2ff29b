// Returning a card's lines to their party: the numbered rows, the stock taken out at once and
// kept by the recount, the money back as cash or as credit, and a return that breaks.
#include "BooksFindings.h"
#include "StockShop.h"

#include "base/IsoDateText.h"
#include "books/StockRecount.h"
#include "stock/CardDraft.h"
#include "stock/PurchaseReturn.h"
#include "stock/StockCardPosting.h"

#include <QTest>
#include <cmath>

namespace {

// A stock shop with two items whose opening stock equals their stock, plus a stock card wired to a
// shared posting object.
struct ReturnShop {
    TestWorkstation ws;
    // `posting` is declared before `card`, so it is built first and destroyed last; each card
    // keeps a pointer to it.
    StockCardPosting posting{ws.session()};
    std::unique_ptr<StockCard> card;
    ReturnShop() {
        openStockShop(ws);
        // Opening stock that the recount finds again: 20 packs of 10, and 2 packs of 10.
        addStockItem(ws.db(), {"P100", "PANADOL 500", 20, 0, 10, 90});
        addStockItem(ws.db(), {"L5", "LOPRIN", 2, 0, 10, 40, 50, 60});
        // Opening stock is made equal to the current level before any card is posted, so a later
        // recount must land on the same level.
        ws.db().run("update stock set opstock=Stock");
        fresh();
    }
    // Replaces the card with a new one on the same posting and opens it. Use it between cards,
    // because a card that has been saved or returned refuses to save again.
    void fresh() {
        card = std::make_unique<StockCard>(ws.session());
        card->setPosting(&posting);
        card->open();
    }
    // Types the party code, enters it, then moves focus to the cell grid so that lines can be
    // typed next.
    void party(const QString& code) {
        card->setPartyCodeText(code);
        card->enter();
        card->focusOn(CardBox::Cell);
    }
    // The date passed is 1 March 2027. A refused line stops the whole test run through `qFatal`.
    void line(const Typed& typed) {
        if (!typeLine(*card, typed, QDate(2027, 3, 1)))
            qFatal("the line was refused");
    }
    // F5 on a card with "Return Stock  (F7)" ticked; `cash` answers the money question.
    bool sendBack(bool cash = false) {
        // The prompter is cleared so the calls read later start at index 0. Answers are queued in
        // the order the questions come; with party 0 the third, cash, question is never asked.
        card->tickReturn();
        ws.prompter().clear();
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Save"
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Return Perchase"
        ws.prompter().queueAnswer(cash ? Prompter::Answer::Yes : Prompter::Answer::No);
        card->requestSave(false);
        return card->saved();
    }
    // A plain purchase save: Yes to saving, and No to the credit question.
    bool save() {
        ws.prompter().clear();
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Save"
        ws.prompter().queueAnswer(Prompter::Answer::No);  // "Credit?"
        card->requestSave(false);
        return card->saved();
    }
    // Types an amount into the Paid box and answers Yes to the question Enter brings. It returns
    // whether the payment was taken.
    bool pay(const QString& amount) {
        card->setPaidText(amount);
        card->setFocus(CardBox::Paid);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        card->enter();
        return card->paidEntered();
    }
    double number(const QString& sql, const QVariantList& params = {}) {
        return numberOf(ws, sql, params);
    }
    // Returns the item's Stock and strp, or an empty list when there is no such item, so a
    // comparison against a level then fails.
    QVariantList level(const QString& code) {
        return ws.db()
            .firstRow("select Stock, strp from stock where Itemcode=?", {code})
            .value_or(QVariantList{});
    }
};

// Snapshot of `everythingSaved` plus each StockReturn row as "StockReturn|value|…" in rowid order.
// It is compared before and after to prove that nothing was written.
QStringList everythingReturned(TestWorkstation& ws) {
    QStringList state = everythingSaved(ws);
    QSqlQuery rows = ws.db().run("select * from StockReturn order by rowid");
    while (rows.next()) {
        QStringList row{"StockReturn"};
        for (int i = 0; i < rows.record().count(); ++i)
            row << rows.value(i).toString();
        state << row.join('|');
    }
    return state;
}

} // namespace

class PurchaseReturnTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Packs and loose units go down with the return, and the recount (day start, data check)
    // finds the same level from the stored rows.
    void stockComesOutAtOnceAndTheRecountKeepsIt_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("packs");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QString>("loose");
        QTest::addColumn<long long>("stock");
        QTest::addColumn<long long>("strp");
        // Worked levels: P100 holds 20 packs, and 10 + 2 bonus leaves 8. L5 holds 2 packs of 10,
        // which is 20 units: 3 loose leaves 17 (1 pack, 7 loose); 1 pack and 4 loose leaves 6 (0
        // packs, 6 loose); 3 packs and 5 loose is 35 units, which leaves −15 (−1 pack, −5 loose).
        QTest::newRow("10 packs and 2 bonus") << "P100"
                                              << "10"
                                              << "2"
                                              << "0" << 8LL << 0LL;
        QTest::newRow("loose units only") << "L5"
                                          << "0"
                                          << "0"
                                          << "3" << 1LL << 7LL;
        QTest::newRow("a pack and loose units") << "L5"
                                                << "1"
                                                << "0"
                                                << "4" << 0LL << 6LL;
        QTest::newRow("more than is held") << "L5"
                                           << "3"
                                           << "0"
                                           << "5" << -1LL << -5LL;
    }

    void stockComesOutAtOnceAndTheRecountKeepsIt() {
        QFETCH(QString, code);
        QFETCH(QString, packs);
        QFETCH(QString, bonus);
        QFETCH(QString, loose);
        QFETCH(long long, stock);
        QFETCH(long long, strp);
        ReturnShop shop;
        shop.party("0");
        shop.line(knownLine(code, "B1", "50", packs, bonus, loose));
        QVERIFY(shop.sendBack());
        const QVariantList after = shop.level(code);
        QCOMPARE(after, (QVariantList{stock, strp}));
        QCOMPARE(shop.number("select Track from stock where Itemcode=?", {code}), 1.0);
        // A line of loose units only still has a cost per pack.
        const double per = shop.number("select per from StockReturn where Itemcode=?", {code});
        QVERIFY2(std::isfinite(per) && per > 0, qPrintable(QString::number(per)));
        // The recount rebuilds the level from the stored rows and must arrive where the return
        // left it.
        QVERIFY(StockRecount(shop.ws.session()).recount(code));
        QCOMPARE(shop.level(code), after);
    }

    void aReturnIsNumberedAndPaidBack_data() {
        QTest::addColumn<QString>("party");
        QTest::addColumn<bool>("cash");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("credited");
        QTest::newRow("nobody") << "0" << true << 0.0 << 0.0;
        QTest::newRow("cash back") << "5" << true << 1000.0 << 0.0;
        QTest::newRow("credit") << "5" << false << 0.0 << 1000.0;
    }

    void aReturnIsNumberedAndPaidBack() {
        QFETCH(QString, party);
        QFETCH(bool, cash);
        QFETCH(double, received);
        QFETCH(double, credited);
        ReturnShop shop;
        const Database db = shop.ws.db();
        // The earlier return numbered 4 makes this one number 5. Party 5 owes 1500 and has a card
        // entry under Nbr 5, so the checks can show the return's own entry goes under −5 and
        // leaves that one alone.
        db.run("insert into StockReturn (Nbr, sno, Itemcode, Stock) values (4, 1, 'X', 1)");
        db.run("update topay set Amt=1500 where accno=5");
        db.run("insert into PartyDet (accno, sno, Nbr, Detail, Curramt, Debit, credit) "
               "values (5, 1, 5, 'Card No : 5', 1500, 1500, 0)");
        shop.party(party);
        shop.line(knownLine("P100", "B1", "100", "10", "2"));
        QVERIFY(shop.sendBack(cash));
        const auto& calls = shop.ws.prompter().calls();
        // The second question is the return's confirmation, with No preselected. Only a real party
        // gets a third question, about cash.
        QCOMPARE(calls[1].title, QString("Return Perchase"));
        QCOMPARE(calls[1].preselected, Prompter::Answer::No);
        QCOMPARE(calls.size(), party == "0" ? 2 : 3);
        const QString today = IsoDateText::of(shop.ws.clock().today());
        const QList<QVariantList> rows =
            db.rows("select sno, Nbr, dat, Itemcode, itemname, Stock, Bonus, strp, Party, "
                    "Total, Name from StockReturn where Nbr=5");
        const QString name = party == "0" ? "Unknown" : "ALI TRADERS";
        // Total 1000 is 10 packs × 100; the 2 bonus packs are recorded but not charged. Party 0 is
        // stored as "Unknown".
        QCOMPARE(rows, (QList<QVariantList>{{1LL, 5LL, today, "P100", "Panadol 500", 10LL, 2LL, 0LL,
                                             party.toLongLong(), 1000.0, name}}));
        QCOMPARE(shop.number("select count(*) from StockReturn"), 2.0);
        QCOMPARE(shop.number("select coalesce(sum(INC), 0) from CashinHand where Loc=5 and "
                             "Inv_Card=5"),
                 received);
        if (received > 0)
            QCOMPARE(db.value("select Detail from CashinHand where Loc=5").toString(),
                     QString("Purchase Return by Card No :5 (ALI TRADERS )"));
        // The return's entry has a key of its own; the card numbered 5 keeps its entry.
        QCOMPARE(shop.number("select coalesce(sum(credit), 0) from PartyDet where Nbr=-5"),
                 credited);
        QCOMPARE(shop.number("select credit from PartyDet where Nbr=5"), 0.0);
        // On credit the 1500 owed drops by 1000 to 500; with party 0 or cash back it stays at
        // 1500.
        const double payable = party == "0" ? 1500 : 1500 - credited;
        QCOMPARE(shop.number("select Amt from topay where accno=5"), payable);
        if (credited > 0)
            QCOMPARE(shop.card->payable(), 500LL);
        // The card is done: it is neither saved nor returned again.
        QVERIFY(shop.card->saved());
        // Saving again is refused as "Already Saved" and adds no return rows.
        shop.ws.prompter().clear();
        shop.card->save();
        QCOMPARE(shop.ws.prompter().last().title, QString("Already Saved"));
        QCOMPARE(shop.number("select count(*) from StockReturn"), 2.0);
    }

    void aDeclinedOrRefusedReturnWritesNothing_data() {
        QTest::addColumn<QString>("party");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("said");
        QTest::newRow("declined") << "5" << false << "";
        QTest::newRow("no such party") << "77" << true << "Party not found";
    }

    void aDeclinedOrRefusedReturnWritesNothing() {
        QFETCH(QString, party);
        QFETCH(bool, confirmed);
        QFETCH(QString, said);
        ReturnShop shop;
        shop.party("5");
        shop.line(knownLine("P100", "B1", "100", "10"));
        // The party is changed after the line was typed: either to 77, which does not exist, or
        // left at 5 for the declined case.
        shop.card->setPartyCodeText(party);
        const QStringList before = everythingReturned(shop.ws);
        shop.card->tickReturn();
        shop.ws.prompter().queueAnswer(confirmed ? Prompter::Answer::Yes : Prompter::Answer::No);
        // The second No answers any question that follows the first.
        shop.ws.prompter().queueAnswer(Prompter::Answer::No);
        shop.card->save();
        QVERIFY(!shop.card->saved());
        QCOMPARE(shop.card->lineCount(), 1);
        QCOMPARE(everythingReturned(shop.ws), before);
        if (!said.isEmpty())
            QCOMPARE(shop.ws.prompter().last().title, said);
    }

    // A return on credit moves the amount owed, the party's day row and its `liab` row together,
    // to the paisa, as a payment does.
    void aReturnOnCreditKeepsTheDayRowAndTheSheet() {
        // Card: 10 packs at 100, saved with nothing paid, so 1000 is owed. The next day 2 packs go
        // back at 90.25, which is 180.50, leaving 1000 − 180.50 = 819.50 in topay, PartyNet and
        // Liab.
        ReturnShop shop;
        shop.party("5");
        shop.line(knownLine("P100", "B1", "100", "10"));
        QVERIFY(shop.save());
        QVERIFY(shop.pay("0"));
        const Database db = shop.ws.db();
        QCOMPARE(booksFindings(db), QStringList{});

        // The clock moves on a day, so the one PartyNet row found below carries the return's date.
        shop.ws.clock().set(shop.ws.clock().now().addDays(1));
        shop.fresh();
        shop.party("5");
        shop.line(knownLine("P100", "B1", "90.25", "2"));
        QVERIFY(shop.sendBack());
        QCOMPARE(shop.number("select Amt from topay where accno=5"), 819.5);
        const QString today = IsoDateText::of(shop.ws.clock().today());
        QCOMPARE(db.rows("select dat, Amount from PartyNet where Accno=5"),
                 (QList<QVariantList>{{today, 819.5}}));
        QCOMPARE(shop.number("select Amount from Liab where Code='5'"), 819.5);
        QCOMPARE(booksFindings(db), QStringList{});
    }

    // The return's credit and the card's own entry stay apart through an amendment and a
    // payment of the card.
    void aReturnThenACardAmendmentOfTheSameParty() {
        // Owed 1000 after the card. The return of 2 packs at 100 takes it to 800, and stock to 20
        // + 10 − 2 = 28. Amending to 5 packs removes 500 more (300 owed) and 5 packs (23 left).
        ReturnShop shop;
        shop.party("5");
        shop.line(knownLine("P100", "B1", "100", "10"));
        QVERIFY(shop.save());
        QVERIFY(shop.pay("0"));
        QCOMPARE(shop.number("select Amt from topay where accno=5"), 1000.0);

        shop.fresh();
        shop.party("5");
        shop.line(knownLine("P100", "B1", "100", "2"));
        QVERIFY(shop.sendBack());
        QCOMPARE(shop.number("select Amt from topay where accno=5"), 800.0);
        QCOMPARE(shop.level("P100"), (QVariantList{28, 0}));

        // Card 1 amended from 10 packs down to 5, then paid nothing again.
        shop.fresh();
        shop.card->setFocus(CardBox::LoadCard);
        shop.card->setLoadCardText("1");
        shop.card->enter();
        QVERIFY(shop.card->amending());
        // With the cursor moved up onto the loaded line, the typed line replaces it, so the card
        // still holds one line.
        shop.card->moveUp();
        shop.line(knownLine("P100", "B1", "100", "5"));
        QCOMPARE(shop.card->lineCount(), 1);
        QVERIFY(shop.save());
        QVERIFY(shop.pay("0"));
        QCOMPARE(shop.number("select Amt from topay where accno=5"), 300.0);
        // The card's entry under Nbr 1 drops to 500, while the return's 200 credit stays under its
        // own key −1.
        QCOMPARE(shop.ws.db().rows("select Nbr, Curramt, Debit, credit from PartyDet where "
                                   "accno=5 order by sno"),
                 (QList<QVariantList>{{1, 500.0, 500.0, 0.0}, {-1, 0.0, 0.0, 200.0}}));
        QCOMPARE(shop.level("P100"), (QVariantList{23, 0}));
        QVERIFY(StockRecount(shop.ws.session()).recount("P100"));
        QCOMPARE(shop.level("P100"), (QVariantList{23, 0}));
    }

    void aBrokenReturnWritesNothing_data() {
        QTest::addColumn<long long>("party");
        QTest::addColumn<ReturnSettlement>("settlement");
        QTest::newRow("nobody") << 0LL << ReturnSettlement::Cash;
        QTest::newRow("cash back") << 5LL << ReturnSettlement::Cash;
        QTest::newRow("credit") << 5LL << ReturnSettlement::Credit;
    }

    void aBrokenReturnWritesNothing() {
        QFETCH(long long, party);
        QFETCH(ReturnSettlement, settlement);
        // A draft built directly, without a card: one line of packs with bonus and one line of
        // loose units only.
        CardDraft card;
        card.party = party;
        card.partyName = party == 0 ? "Unknown" : "ALI TRADERS";
        card.lines << CardDraftLine::priced("P100", "PANADOL 500", "B1", QDate(2027, 3, 1),
                                            {10, 2, 0, 10, 100, 0, 0})
                   << CardDraftLine::priced("L5", "LOPRIN", "B2", QDate(2027, 4, 1),
                                            {0, 0, 3, 10, 50, 0, 0});
        card.total = CardDraft::totalOf(card.lines);
        int refused = 0;
        // Fails statement 1, then 2, and so on, each time on a new shop. A failure that is reached
        // must end as Failed, name the data file and leave the snapshot unchanged. The first run
        // whose fault is never reached must post both lines under return 1, after more than five
        // refused runs.
        for (int statement = 1; statement < 100; ++statement) {
            ReturnShop shop;
            const QStringList before = everythingReturned(shop.ws);
            shop.ws.session().failStatementAfter(statement);
            const CardPosted result = PurchaseReturn(shop.ws.session()).post(card, settlement);
            const bool reached = shop.ws.session().injectedFaultReached();
            // Fault injection is set back to 0 before the checks run queries of their own.
            shop.ws.session().failStatementAfter(0);
            if (!reached) {
                QVERIFY(result.done());
                QVERIFY(refused > 5);
                QCOMPARE(shop.number("select count(*) from StockReturn where Nbr=1"), 2.0);
                return;
            }
            ++refused;
            const QString where = QString("statement %1").arg(statement);
            QVERIFY2(result.outcome == CardPosted::Outcome::Failed, qPrintable(where));
            QVERIFY2(result.error.contains(shop.ws.dataFile()), qPrintable(result.error));
            QVERIFY2(everythingReturned(shop.ws) == before, qPrintable(where));
        }
        QFAIL("the return never got through");
    }
};

QTEST_GUILESS_MAIN(PurchaseReturnTest)
#include "tst_purchasereturn.moc"
