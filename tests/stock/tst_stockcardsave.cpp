// Saving, paying, amending and printing stock cards, the autosave copy, and a save that
// breaks.
#include "BooksFindings.h"
#include "ForwardingPort.h"
#include "RecordingPrinterPort.h"
#include "StockShop.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/NumberRule.h"
#include "books/AccountBalances.h"
#include "books/BooksCheck.h"
#include "books/CashBook.h"
#include "data/OptionSwitches.h"
#include "stock/CardAutosave.h"
#include "stock/StockCardPosting.h"

#include <QTest>
#include <cmath>

namespace {

// The shop for the save tests: a workstation, a recording printer and the posting a card saves and
// prints through. Members are built in the order declared, so ws and printer exist before posting
// and card use them.
struct Shop {
    TestWorkstation ws;
    RecordingPrinterPort printer;
    // Each port the posting asks for is a new ForwardingPort onto the one recording printer, so
    // every printout lands in the same record.
    StockCardPosting posting{ws.session(),
                             [this] { return std::make_unique<ForwardingPort>(printer); }};
    // Held by pointer so fresh() can swap in a new card, as reopening the form does, while the
    // posting and database stay.
    std::unique_ptr<StockCard> card;
    Shop() {
        openStockShop(ws);
        // P100 holds 5 packs and 8 loose units of a ten-unit pack at an average of 100; these are
        // the figures the first test's sums start from.
        addStockItem(ws.db(), {"P100", "PANADOL 500", 5, 8, 10, 100});
        // A3 starts with no stock.
        addStockItem(ws.db(), {"A3", "ASPIRIN", 0, 0, 1, 0, 10, 12});
        fresh();
    }
    // The posting is set before open, so the card opens already attached to it.
    void fresh() {
        card = std::make_unique<StockCard>(ws.session());
        card->setPosting(&posting);
        card->open();
    }
    // Types the party code and presses Enter. The cursor is then put in the cells in every case,
    // because Enter on an unknown party leaves it in the code box.
    void party(const QString& code) {
        card->setPartyCodeText(code);
        card->enter();
        card->focusOn(CardBox::Cell);
    }
    // Every line is dated March 2027. A refused line stops the whole run, since every later figure
    // would rest on a line that is not there.
    void line(const Typed& typed) {
        if (!typeLine(*card, typed, QDate(2027, 3, 1)))
            qFatal("the line was refused");
    }
    // Queues the answers a save asks for, then saves. A cash card ("0") is asked only "Save", so a
    // Credit? answer queued for it would be left over to answer a later question. Returns whether
    // the card counts as saved.
    bool save(Prompter::Answer credit = Prompter::Answer::No) {
        ws.prompter().clear();
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Save"
        if (card->partyCodeText() != "0")
            ws.prompter().queueAnswer(credit); // "Credit?" of a party purchase
        card->requestSave(false);
        return card->saved();
    }
    bool pay(const QString& amount) {
        // The amount is typed before the cursor goes to the box.
        card->setPaidText(amount);
        card->setFocus(CardBox::Paid);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        // If moving the cursor to the box already entered the payment, Enter is not pressed.
        // Otherwise Enter is pressed and the state read again. The queued Yes answers the question
        // the payment asks.
        return card->paidEntered() || (card->enter(), card->paidEntered());
    }
    double number(const QString& sql, const QVariantList& params = {}) {
        return numberOf(ws, sql, params);
    }
    // Card `nbr` loaded for amendment on a fresh form.
    void load(long long nbr) {
        fresh();
        card->setFocus(CardBox::LoadCard);
        card->setLoadCardText(QString::number(nbr));
        card->enter();
        // A card that does not load would make every later check meaningless, so the run stops
        // here.
        if (!card->amending())
            qFatal("the card was not loaded");
    }
    // The items' packs, loose units and average cost, and every batch.
    struct Held {
        // One row per item: code, packs, loose units, average cost.
        QList<QVariantList> items;
        QList<QVariantList> batches;
    };
    // Both queries are ordered, so two snapshots line up row by row.
    Held held() {
        return {ws.db().rows("select Itemcode, Stock, strp, perpr from stock order by Itemcode"),
                ws.db().rows("select Itemcode, Batch, Qty, Exp_Date, exp, ABC from Expiry "
                             "order by Itemcode, Batch")};
    }
};

// A line written "code batch tp stock bonus loose units".
Typed lineOf(const QString& text) {
    // The text must have seven space-separated words; fewer would index past the end of the list.
    const QStringList parts = text.split(' ');
    return knownLine(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]);
}

// Money to the paisa, as a shop keeper reads it.
QString paise(double amount) {
    // Two fixed decimals, so 1300.05 computed in doubles and 1300.05 typed compare equal as text,
    // and 0.6 reads "0.60".
    return QString::number(amount, 'f', 2);
}

// A party's books agree to the paisa: its payable, its entries' running total and last
// balance, today's day row and its balance sheet row (none when nothing is owed).
void compareParty(Shop& shop, long long party, double owed) {
    const QVariantList accno{party};
    // The payable kept for the party.
    QCOMPARE(paise(shop.number("select Amt from topay where accno=?", accno)), paise(owed));
    // Each entry counts its Curramt when that is positive, else its Debit, less its credit; all of
    // them together must come to what is owed.
    QCOMPARE(paise(shop.number("select total(case when Curramt>0 then Curramt else Debit end - "
                               "credit) from PartyDet where accno=?",
                               accno)),
             paise(owed));
    // The newest entry by sno carries the running balance.
    QCOMPARE(paise(shop.number("select Bal from PartyDet where accno=? order by sno desc limit 1",
                               accno)),
             paise(owed));
    // The party's PartyNet row for today's date.
    QCOMPARE(paise(shop.number("select Amount from PartyNet where Accno=? and dat=?",
                               {party, IsoDateText::of(shop.ws.clock().today())})),
             paise(owed));
    const QString liability = "from Liab where Code=?";
    // There is one balance sheet row whenever owed is not zero, a negative amount included, and
    // none at zero.
    QCOMPARE(shop.number("select count(*) " + liability, {QString::number(party)}),
             owed == 0 ? 0.0 : 1.0);
    // SQLite's total() gives 0.0 with no rows, so the zero case reads "0.00" and not an empty
    // value.
    QCOMPARE(paise(shop.number("select total(Amount) " + liability, {QString::number(party)})),
             paise(owed));
}

// Stock and batches as they were; the average cost to the last few digits of a double.
void compareHeld(const Shop::Held& now, const Shop::Held& then) {
    // Batches must match exactly, quantities and all three date forms.
    QCOMPARE(now.batches, then.batches);
    QCOMPARE(now.items.size(), then.items.size());
    for (qsizetype i = 0; i < now.items.size(); ++i) {
        const QVariantList& item = now.items[i];
        const QVariantList& was = then.items[i];
        const QString code = item[0].toString();
        // Code, packs and loose units must match exactly; only the average cost is a double.
        QCOMPARE(item.mid(0, 3), was.mid(0, 3));
        // Taking a card out and putting it back re-averages in floating point, so perpr may differ
        // in its last bits. The message prints 17 significant digits so any larger drift is
        // visible.
        QVERIFY2(std::abs(item[3].toDouble() - was[3].toDouble()) < 1e-9,
                 qPrintable(QString("%1: perpr %2, was %3")
                                .arg(code)
                                .arg(item[3].toDouble(), 0, 'g', 17)
                                .arg(was[3].toDouble(), 0, 'g', 17)));
    }
}

} // namespace

class StockCardSaveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stockRisesWithTheAverageCost() {
        Shop shop;
        shop.party("0");
        // 10 packs and 2 bonus at a pack cost of 90 (108 spread over 12), 5 held at 100.
        shop.line(knownLine("P100", "B1", "108", "10", "2"));
        // 3 loose units of 10 onto the 8 held.
        shop.line(knownLine("P100", "B1", "100", "0", "0", "3"));
        // The card is saved as number 1, the first in an empty file.
        QVERIFY(shop.save());
        QCOMPARE(shop.card->cardNumber(), 1LL);
        QSqlQuery item = shop.ws.db().run("select Stock, strp, perpr, TradePrice, Track, UNT, Pack "
                                          "from stock where Itemcode='P100'");
        QVERIFY(item.next());
        QCOMPARE(item.value(0).toLongLong(), 18LL); // 5 + 12, and a pack of the loose units
        QCOMPARE(item.value(1).toLongLong(), 1LL);  // 8 + 3 - 10
        // 12 new packs at 90 and 5 held at 100 over 17 packs: 1580 / 17, about 92.94.
        const double first = (90.0 * 12 + 5 * 100) / (10 + 5 + 2);
        // The loose line's three units enter the divisor as 0.3 of a pack: 17 × first over 17.3,
        // that is 1580 / 17.3.
        QCOMPARE(item.value(2).toDouble(), (100.0 * 0 + 17 * first) / (0 + 17 + 0.3 + 0));
        // The trade price follows the card's last P100 line.
        QCOMPARE(item.value(3).toDouble(), 100.0);
        QCOMPARE(item.value(4).toInt(), 1);
        QCOMPARE(item.value(6).toInt(), 10);
        // Both lines are stored under card number 1.
        QCOMPARE(shop.number("select count(*) from stcard where Nbr=1"), 2.0);
        // Lines are stored with the title-cased name the card showed.
        QCOMPARE(valueOf(shop.ws, "select itemname from stcard where sno=1").toString(),
                 QString("Panadol 500"));
        QCOMPARE(valueOf(shop.ws, "select EXP_Date from stcard where sno=1").toString(),
                 QString("2027-03-01"));
        // The stored per-pack cost takes the bonus in: 108 × 10 / 12 = 90.
        QCOMPARE(shop.number("select per from stcard where sno=1"), 90.0);
    }

    void batchesKeepTheirFirstExpiry() {
        Shop shop;
        shop.party("0");
        shop.line(knownLine("P100", "B1", "100", "4", "1"));
        QVERIFY(shop.save());
        QSqlQuery batch = shop.ws.db().run(
            "select Qty, Exp_Date, exp, ABC from Expiry where Itemcode='P100' and Batch='B1'");
        QVERIFY(batch.next());
        // 4 packs and 1 bonus make 5 in the batch.
        QCOMPARE(batch.value(0).toInt(), 5);
        // The expiry is kept in three forms: ISO text, a day-month-year text and ISO again.
        QCOMPARE(batch.value(1).toString(), QString("2027-03-01"));
        QCOMPARE(batch.value(2).toString(), QString("1-Mar-2027"));
        QCOMPARE(batch.value(3).toString(), QString("2027-03-01"));
        // The query is finished so it no longer holds the table before the next save writes to it.
        batch.finish();

        shop.card->newCard();
        shop.party("0");
        Typed again = knownLine("P100", "B1", "100", "2");
        // The same batch again, with a later expiry.
        QVERIFY(typeLine(*shop.card, again, QDate(2028, 6, 1)));
        QVERIFY(shop.save());
        // The quantity adds up, 5 + 2 = 7, in the one existing record, which keeps its first
        // expiry.
        QCOMPARE(shop.number("select Qty from Expiry where Batch='B1'"), 7.0);
        QCOMPARE(valueOf(shop.ws, "select exp from Expiry where Batch='B1'").toString(),
                 QString("1-Mar-2027"));
        QCOMPARE(shop.number("select count(*) from Expiry"), 1.0);
        // The item follows its latest line.
        QCOMPARE(valueOf(shop.ws, "select EXP_Date from stock where Itemcode='P100'").toString(),
                 QString("2028-06-01"));
    }

    void aNewItemIsMade() {
        Shop shop;
        shop.party("0");
        // Apostrophes in the code, name and batch check that quoted text is stored exactly as
        // typed.
        shop.line({{CardCell::Code, "N'1"},
                   {CardCell::Name, "CHILD'S syrup 60ml"},
                   {CardCell::Batch, "O'B"},
                   {CardCell::Cmp, "2"},
                   {CardCell::Retail, "50"},
                   {CardCell::TP, "40"},
                   {CardCell::Stock, "6"},
                   {CardCell::Bon, "2"},
                   {CardCell::UNT, "1"}});
        QVERIFY(shop.save());
        QSqlQuery item = shop.ws.db().run(
            "select itemname, Stock, perpr, Fdisc, Pack, Loc, bonp, cmp, opstock, Track "
            "from stock where Itemcode=?",
            {"N'1"});
        QVERIFY(item.next());
        // Title case capitalises the first letter of each space-separated word and lowers the
        // rest, so the letter after the apostrophe stays upper case.
        QCOMPARE(item.value(0).toString(), QString("Child'S Syrup 60Ml"));
        // 6 packs plus 2 bonus make 8.
        QCOMPARE(item.value(1).toLongLong(), 8LL);
        QCOMPARE(item.value(2).toDouble(), 30.0); // 40 * 6 / 8
        QCOMPARE(item.value(3).toDouble(), 13.0);
        QCOMPARE(item.value(4).toInt(), 10);
        QCOMPARE(item.value(5).toString(), QString("Shelf 1"));
        QCOMPARE(item.value(6).toDouble(), 30.0);
        QCOMPARE(item.value(7).toInt(), 2);
        // Track is left null for a new item.
        QVERIFY(item.value(9).isNull());
        // The new batch holds the same 8 packs.
        QCOMPARE(shop.number("select Qty from Expiry where Batch=?", {"O'B"}), 8.0);
    }

    void aCashPurchaseIsPaidFromCashInHand_data() {
        QTest::addColumn<QString>("tradePrice");
        QTest::addColumn<int>("cashRows");
        // Each case buys one A3 pack at the given price, so the card's total is that price.
        QTest::newRow("card total") << "250" << 1;
        // Every paisa paid out reaches cash in hand.
        QTest::newRow("below one") << "0.4" << 1;
        // A half rupee is paid out as it is, not rounded.
        QTest::newRow("half a rupee") << "0.5" << 1;
    }

    void aCashPurchaseIsPaidFromCashInHand() {
        QFETCH(QString, tradePrice);
        QFETCH(int, cashRows);
        Shop shop;
        shop.party("0");
        shop.line(knownLine("A3", "B1", tradePrice, "1", "0", "0", "1"));
        QVERIFY(shop.save());
        // A cash card is asked only "Save"; there is no Credit? question.
        QCOMPARE(shop.ws.prompter().count(), 1); // no question about credit
        QCOMPARE(int(shop.number("select count(*) from CashinHand")), cashRows);
        if (cashRows == 1) {
            QSqlQuery cash =
                shop.ws.db().run("select Loc, Inv_Card, Detail, Out, INC from CashinHand");
            QVERIFY(cash.next());
            // Cash paid out is recorded with Loc 3 and the card number in Inv_Card.
            QCOMPARE(cash.value(0).toInt(), 3);
            QCOMPARE(cash.value(1).toInt(), 1);
            QCOMPARE(cash.value(2).toString(), QString("Cash Paid in Card No :1"));
            QCOMPARE(cash.value(3).toDouble(), tradePrice.toDouble());
        }
        // A cash purchase touches no party's accounts.
        QCOMPARE(shop.number("select count(*) from PartyDet"), 0.0);
        QCOMPARE(shop.number("select count(*) from Liab"), 0.0);
        QCOMPARE(shop.number("select Amount from CashPaid where cardno=1"), tradePrice.toDouble());
    }

    void aPartyPurchaseIsPaidLater_data() {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<double>("owed");
        QTest::addColumn<double>("cashOut");
        // 10 packs at 100 make a 1000 card: owed is what is left of it after the payment, and
        // cashOut is the payment itself.
        QTest::newRow("nothing paid") << "0" << 1000.0 << 0.0;
        QTest::newRow("part paid") << "400" << 600.0 << 400.0;
        QTest::newRow("all paid") << "1000" << 0.0 << 1000.0;
    }

    void aPartyPurchaseIsPaidLater() {
        QFETCH(QString, paid);
        QFETCH(double, owed);
        QFETCH(double, cashOut);
        Shop shop;
        // An opening debit of 300 for party 5, matched by its payable, so the card's effect shows
        // on top of it.
        shop.ws.db().run("insert into PartyDet (accno, sno, Nbr, Dat, Detail, Curramt, Debit, "
                         "credit) values (5, 1, 0, '2024-05-01', 'Opening', 0, 300, 0)");
        shop.ws.db().run("update topay set Amt=300 where accno=5");
        shop.party("5");
        shop.line(knownLine("A3", "B1", "100", "10", "0", "0", "1"));
        // Yes to Credit? leaves the payment to the Paid box, where the cursor goes.
        QVERIFY(shop.save(Prompter::Answer::Yes));
        QCOMPARE(shop.ws.prompter().last().title, QString("Credit?"));
        QCOMPARE(shop.card->focus(), CardBox::Paid);
        // Saved, the card counts as paid: the payable stays.
        QCOMPARE(shop.number("select Amt from topay where accno=5"), 300.0);
        // The balance sheet row still shows the opening 300.
        QCOMPARE(shop.number("select Amount from Liab where Code='5'"), 300.0);
        QCOMPARE(valueOf(shop.ws, "select Detail from PartyDet where Nbr=1").toString(),
                 QString("Card No : 1"));
        QCOMPARE(shop.number("select Amount from PartyNet where Accno=5"), 300.0);

        QVERIFY(shop.pay(paid));
        // After paying 400, for instance, the payable is 300 + 600 = 900.
        QCOMPARE(shop.number("select Amt from topay where accno=5"), 300.0 + owed);
        QCOMPARE(shop.card->payable(), qlonglong(300 + owed));
        QCOMPARE(shop.card->balanceCaption(), QString("New Balance:"));
        QCOMPARE(shop.number("select Amount from Liab where Code='5'"), 300.0 + owed);
        QCOMPARE(shop.number("select Amount from PartyNet where Accno=5"), 300.0 + owed);
        QCOMPARE(shop.number("select coalesce(sum(Out),0) from CashinHand where Loc=3"), cashOut);
        QCOMPARE(shop.number("select Amount from CashPaid where cardno=1"), paid.toDouble());
        // The card's own entry carries what is still owed on it as its debit.
        QCOMPARE(shop.number("select Debit from PartyDet where Nbr=1"), owed);

        shop.ws.prompter().clear();
        shop.card->setPaidText("5");
        shop.card->enterPaid();
        // Once the payment is entered, a second one is refused as "Already Saved".
        QCOMPARE(shop.ws.prompter().last().title, QString("Already Saved"));
    }

    // The party's payable, entries, day row and balance sheet row keep the paise, after the
    // save and after the payment; the row goes only when nothing at all is owed.
    void aPartysBooksAgreeToThePaisa_data() {
        QTest::addColumn<double>("opening");
        QTest::addColumn<QString>("tradePrice"); // of ten packs
        QTest::addColumn<QString>("paid");
        QTest::addColumn<double>("owed");
        // 300.45 opening plus 10 packs at 99.96 (999.60), with nothing paid: 1300.05 owed.
        QTest::newRow("paise owed") << 300.45 << "99.96"
                                    << "0" << 1300.05;
        // 1000 less 999.40 leaves 0.60, which must not be rounded away.
        QTest::newRow("less than a rupee left") << 0.0 << "100"
                                                << "999.40" << 0.6;
        QTest::newRow("a rupee and a half left") << 0.0 << "100"
                                                 << "998.50" << 1.5;
        QTest::newRow("all paid") << 0.0 << "100"
                                  << "1000" << 0.0;
        // Overpaying by 0.30 leaves -0.30 owed, and the balance sheet row stays.
        QTest::newRow("paid beyond it by paise") << 0.0 << "100"
                                                 << "1000.30" << -0.3;
    }

    void aPartysBooksAgreeToThePaisa() {
        QFETCH(double, opening);
        QFETCH(QString, tradePrice);
        QFETCH(QString, paid);
        QFETCH(double, owed);
        Shop shop;
        // With no opening, the party starts with no entries and a zero payable.
        if (opening != 0) {
            shop.ws.db().run("insert into PartyDet (accno, sno, Nbr, Dat, Detail, Curramt, Debit, "
                             "credit, Bal) values (5, 1, 0, '2024-05-01', 'Opening', 0, ?, 0, ?)",
                             {opening, opening});
            shop.ws.db().run("update topay set Amt=? where accno=5", {opening});
        }
        shop.party("5");
        shop.line(knownLine("A3", "B1", tradePrice, "10", "0", "0", "1"));
        QVERIFY(shop.save());
        // Just after the save the card counts as paid, so the books show only the opening.
        compareParty(shop, 5, opening);
        // A failed QCOMPARE returns only from compareParty, so the test stops here itself rather
        // than pile further failures onto the first.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(shop.pay(paid));
        compareParty(shop, 5, owed);
        // An empty string means the books check found nothing wrong for the party or the cash
        // book.
        QCOMPARE(booksFindingsAt(shop.ws.db(), {"Party 5", "Cash book"}), QString());
    }

    // A card moved to another party on a later day takes its unpaid part off the first party
    // exactly, and the first party's day row says what it is owed now.
    void aCardMovedToAnotherPartyTakesItsPaise() {
        Shop shop;
        // Card 1 is 5 × 100.05 = 500.25 and card 2 is 10 × 100.10 = 1001.00, both left unpaid.
        // Each is typed on a fresh form, so they are two separate cards.
        for (const char* line : {"A3 B1 100.05 5 0 0 1", "A3 B1 100.10 10 0 0 1"}) {
            shop.fresh();
            shop.party("5");
            shop.line(lineOf(line));
            QVERIFY(shop.save());
            QVERIFY(shop.pay("0"));
        }
        compareParty(shop, 5, 1501.25);

        // The move is made a day later, so the two parties' day rows are for a different day than
        // the cards.
        shop.ws.clock().advanceDays(1);
        shop.load(2);
        shop.party("6");
        QVERIFY(shop.save());
        // Party 6 owes card 2 less the 0.50 paid, 1000.50; party 5 keeps card 1's 500.25.
        QVERIFY(shop.pay("0.50"));
        compareParty(shop, 5, 500.25);
        compareParty(shop, 6, 1000.50);
        QCOMPARE(booksFindingsAt(shop.ws.db(), {"Party 5", "Party 6", "Cash book"}), QString());
    }

    // A paid amount that is not one is refused before the question, and nothing is paid.
    void thePaidBoxRefusesWhatIsNotAnAmount() {
        Shop shop;
        shop.party("5");
        shop.line(knownLine("A3", "B1", "100", "10", "0", "0", "1"));
        QVERIFY(shop.save(Prompter::Answer::Yes));
        const QString paidRows = "select count(*) from CashPaid";
        // The count is taken after the save, so only a refused entry that still paid could change
        // it.
        const double before = shop.number(paidRows);
        // A negative amount, three decimals and exponent notation are each refused by the box's
        // own rule.
        for (const QString& typed : QStringList{"-400", "400.505", "1e3"}) {
            shop.ws.prompter().clear();
            shop.card->setPaidText(typed);
            shop.card->enterPaid();
            QCOMPARE(shop.ws.prompter().calls().size(), 1);
            QVERIFY(shop.ws.prompter().last().text.startsWith(
                "The amount paid must be an amount from 0 to 99999999.99"));
            QCOMPARE(shop.card->focus(), CardBox::Paid);
            QVERIFY(shop.card->focusSelected());
            QCOMPARE(shop.card->paidText(), typed);
            QVERIFY(!shop.card->paidEntered());
        }
        QCOMPARE(shop.number(paidRows), before);
        // A well-formed amount is then paid as usual.
        QVERIFY(shop.pay("400"));
        QCOMPARE(shop.number("select Amount from CashPaid where cardno=1"), 400.0);
    }

    // Each new card recomputes the party's account from its own line on; the balances must
    // be those of a recompute of the whole account.
    void newCardsCarryThePartysBalanceOn() {
        Shop shop;
        shop.ws.db().run("insert into PartyDet (accno, sno, Nbr, Dat, Detail, Curramt, Debit, "
                         "credit, Bal) values (5, 1, 0, '2024-05-01', 'Opening', 0, 300, 0, 300)");
        // Two cards of 4 and 7 packs, each answered No at Credit?, so each counts as paid and the
        // balance stays at the opening 300.
        for (const char* quantity : {"4", "7"}) {
            shop.fresh();
            shop.party("5");
            shop.line(knownLine("A3", "B1", "100", quantity, "0", "0", "1"));
            QVERIFY(shop.save());
        }
        const QString balances = "select rowid, Bal from PartyDet order by sno, rowid";
        const QList<QVariantList> saved = shop.ws.db().rows(balances);
        QCOMPARE(saved.size(), 3);
        // The whole account is recomputed and the saved balances compared with the result: if the
        // per-card update kept them right, nothing changes.
        const double whole = AccountBalances(shop.ws.db()).recalcPartyAccount(5);
        QCOMPARE(shop.ws.db().rows(balances), saved);
        QCOMPARE(shop.number("select Amt from topay where accno=5"), whole);
        // Saved, a card counts as paid until its payment is entered.
        QCOMPARE(whole, 300.0);
    }

    void aSavedCardIsNotSavedAgain() {
        Shop shop;
        shop.party("0");
        shop.line(knownLine("A3", "B1", "100", "1", "0", "0", "1"));
        QVERIFY(shop.save());
        const QStringList before = everythingSaved(shop.ws);
        // save() is called directly, skipping the Save question. The card refuses it as already
        // saved and writes nothing.
        shop.card->save();
        QCOMPARE(shop.ws.prompter().last().title, QString("Already Saved"));
        QCOMPARE(everythingSaved(shop.ws), before);
    }

    void anAmendedCardTakesItsOldVersionOut() {
        Shop shop;
        shop.party("5");
        shop.line(knownLine("A3", "B1", "100", "5", "0", "0", "1"));
        QVERIFY(shop.save());
        QVERIFY(shop.pay("0"));
        // 5 packs at 100, nothing paid, 500 owed.
        QCOMPARE(shop.number("select Amt from topay where accno=5"), 500.0);
        const double stockBefore = shop.number("select Stock from stock where Itemcode='A3'");

        shop.ws.clock().advanceDays(3);
        shop.fresh();
        shop.card->setFocus(CardBox::LoadCard);
        shop.card->setLoadCardText("1");
        shop.card->enter();
        QVERIFY(shop.card->amending());
        QCOMPARE(shop.card->lineCount(), 1);
        // Loading for amendment takes the card's 500 off the party, so the payable shows 0.
        QCOMPARE(shop.card->payable(), 0LL); // the card's unpaid part is out
        QCOMPARE(shop.card->partyName(), QString("ALI TRADERS"));
        // The cursor goes up onto the stored line, so the next line replaces it instead of adding
        // a second.
        shop.card->moveUp();
        shop.line(knownLine("A3", "B1", "100", "3", "0", "0", "1"));
        QVERIFY(shop.save());
        QCOMPARE(shop.card->cardNumber(), 1LL);
        // The amendment takes the old 5 packs out and puts 3 in: stock falls by 2.
        QCOMPARE(shop.number("select Stock from stock where Itemcode='A3'"), stockBefore - 2);
        QCOMPARE(shop.number("select count(*) from stcard"), 1.0);
        // The amended card keeps the day it was first saved, though the clock has moved three days
        // on.
        QCOMPARE(valueOf(shop.ws, "select dat from stcard").toString(), QString("2024-05-09"));
        // Saved again, the card keeps its payment of nothing: all of it is owed.
        QCOMPARE(shop.number("select Amt from topay where accno=5"), 300.0);
        // The new 300 less the 100 paid leaves 200. There is still one entry, so the amended card
        // replaced its old entry instead of adding another.
        QVERIFY(shop.pay("100"));
        QCOMPARE(shop.number("select Amt from topay where accno=5"), 200.0);
        QCOMPARE(shop.number("select count(*) from PartyDet"), 1.0);
    }

    // An amended card is taken out exactly as it was put in, so saving it again unchanged
    // leaves every item and batch where the first save left them.
    void reSavingAnAmendedCardChangesNothing_data() {
        // average is the expected perpr after the first save; -1 skips that check.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("average");
        // 10 packs at 90 onto 5 held at 100.
        QTest::newRow("packs onto held stock")
            << QStringList{"P100 B1 90 10 0 0 10"} << (90.0 * 10 + 5 * 100) / 15;
        // Two P100 lines whose averages depend on each other, with no single figure to check.
        QTest::newRow("bonus and loose units, two lines of one item")
            << QStringList{"P100 B1 108 10 2 0 10", "P100 B9 100 0 0 3 10"} << -1.0;
        QTest::newRow("an item without stock") << QStringList{"A3 B1 10 4 0 0 1"} << 10.0;
    }

    void reSavingAnAmendedCardChangesNothing() {
        QFETCH(QStringList, lines);
        QFETCH(double, average);
        Shop shop;
        shop.party("0");
        for (const QString& line : lines)
            shop.line(lineOf(line));
        QVERIFY(shop.save());
        const Shop::Held saved = shop.held();
        // The item checked is the first line's code.
        const QString code = lines.first().section(' ', 0, 0);
        if (average >= 0)
            QCOMPARE(shop.number("select perpr from stock where Itemcode=?", {code}), average);
        // Loaded and saved twice over, so a second amendment must also undo what the first
        // amendment wrote.
        for (int again = 0; again < 2; ++again) {
            shop.ws.clock().advanceDays(1);
            shop.load(1);
            QVERIFY(shop.save());
            compareHeld(shop.held(), saved);
        }
        // Saving again does not add lines: the card still holds as many as were typed.
        QCOMPARE(shop.number("select count(*) from stcard"), double(lines.size()));
    }

    // Lines taken off an amended card leave their item and batches as before the card.
    void takingALineOutRestoresItsItemAndBatch() {
        Shop shop;
        // Batch B1 already holds 5 packs before the card, so removing the card must bring it back
        // to 5, not delete it.
        shop.ws.db().run("insert into Expiry (Itemcode, Batch, Qty, Exp_Date, exp, ABC) "
                         "values ('P100', 'B1', 5, '2026-01-01', '1-Jan-2026', '2026-01-01')");
        // Only P100's rows are compared, since the A3 line stays on the card and changes A3.
        auto panadol = [&shop] {
            Shop::Held held = shop.held();
            held.items.removeIf(
                [](const QVariantList& row) { return row[0].toString() != "P100"; });
            held.batches.removeIf(
                [](const QVariantList& row) { return row[0].toString() != "P100"; });
            return held;
        };
        const Shop::Held before = panadol();
        shop.party("0");
        shop.line(lineOf("P100 B1 108 10 2 0 10"));
        shop.line(lineOf("P100 B9 100 0 0 3 10"));
        shop.line(lineOf("A3 B1 10 4 0 0 1"));
        QVERIFY(shop.save());
        // The existing 5 plus the line's 10 and 2 bonus make 17.
        QCOMPARE(shop.number("select Qty from Expiry where Itemcode='P100' and Batch='B1'"), 17.0);

        shop.load(1);
        shop.card->moveUp(); // the A3 line
        shop.card->moveUp();
        for (int line : {1, 0}) {
            QCOMPARE(shop.card->currentLine(), line);
            shop.ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Deletion"
            shop.card->deleteLine();
            if (line == 1)
                shop.card->moveUp();
        }
        QCOMPARE(shop.card->lineCount(), 1);
        QVERIFY(shop.save());
        compareHeld(panadol(), before);
        // Only the A3 line is left on the card, and it brings A3's stock to 4.
        QCOMPARE(shop.number("select Stock from stock where Itemcode='A3'"), 4.0);
    }

    // What a card already had paid is the cash that went out for it: a card saved and
    // amended before its payment was entered had nothing paid.
    void payingAnAmendedCardPaysWhatIsLeft_data() {
        QTest::addColumn<QString>("paidBefore");
        QTest::addColumn<QString>("paidAfter");
        QTest::addColumn<int>("cashRows");
        // Amended before any payment was entered, then nothing paid: no cash moves for the card.
        QTest::newRow("amended unpaid, nothing paid") << ""
                                                      << "0" << 0;
        QTest::newRow("amended unpaid, part paid") << ""
                                                   << "400" << 1;
        // 400 paid on the first day, then 1000 after the amendment: a second cash row of 600 makes
        // up the rest.
        QTest::newRow("paid in part, amended, paid in full") << "400"
                                                             << "1000" << 2;
    }

    void payingAnAmendedCardPaysWhatIsLeft() {
        QFETCH(QString, paidBefore);
        QFETCH(QString, paidAfter);
        QFETCH(int, cashRows);
        Shop shop;
        // 5000 in cash before the card, so the cash balance after the payments can be checked
        // against it.
        CashBook(shop.ws.db()).postCash(0, 0, "Opening", 5000, 0, shop.ws.clock().today());
        shop.party("5");
        shop.line(lineOf("A3 B1 100 10 0 0 1"));
        QVERIFY(shop.save());
        if (!paidBefore.isEmpty())
            QVERIFY(shop.pay(paidBefore));
        const QString firstDay = IsoDateText::of(shop.ws.clock().today());

        shop.ws.clock().advanceDays(3);
        shop.load(1);
        QVERIFY(shop.save());
        QVERIFY(shop.pay(paidAfter));
        const QString card = "from CashinHand where Loc=3 and Inv_Card=1";
        QCOMPARE(int(shop.number("select count(*) " + card)), cashRows);
        // The card's cash rows come to what has been paid on it in all, for example 400 + 600 =
        // 1000.
        QCOMPARE(shop.number("select coalesce(sum(Out - INC), 0) " + card), paidAfter.toDouble());
        // A later payment only adds to what went out; no row takes cash back in.
        QCOMPARE(shop.number("select count(*) " + card + " and (Out < 0 or INC > 0)"), 0.0);
        QCOMPARE(shop.number("select Bal from CashinHand order by SNO desc limit 1"),
                 5000 - paidAfter.toDouble());
        // The first day's payment stays as it was paid; the rest is paid today.
        if (!paidBefore.isEmpty())
            QCOMPARE(shop.number("select Out " + card + " and dat=?", {firstDay}),
                     paidBefore.toDouble());
        // The 1000 card less everything paid on it.
        QCOMPARE(shop.number("select Amt from topay where accno=5"), 1000 - paidAfter.toDouble());
    }

    // An amended card saved again, "Credit?" answered with its preselected No, keeps the
    // payment entered for it: what is owed on it stays owed, and no cash moves. A card never
    // paid counts as paid in full, as when it was first saved.
    void anAmendedCardKeepsItsPayment_data() {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("amended"); // the line as amended
        QTest::addColumn<double>("owed");
        QTest::addColumn<double>("cashPaid");
        // 3 packs at 100 make a 300 card. 120 paid leaves 180, and one pack more makes it 400 -
        // 120 = 280.
        QTest::newRow("paid in part, unchanged") << "120"
                                                 << "A3 B1 100 3 0 0 1" << 180.0 << 120.0;
        QTest::newRow("paid in part, one pack more") << "120"
                                                     << "A3 B1 100 4 0 0 1" << 280.0 << 120.0;
        QTest::newRow("nothing paid, unchanged") << "0"
                                                 << "A3 B1 100 3 0 0 1" << 300.0 << 0.0;
        QTest::newRow("paid in full, one pack more") << "300"
                                                     << "A3 B1 100 4 0 0 1" << 100.0 << 300.0;
        // Never paid, the card counts as paid in full, 400, and nothing is owed.
        QTest::newRow("never paid, one pack more") << ""
                                                   << "A3 B1 100 4 0 0 1" << 0.0 << 400.0;
    }

    void anAmendedCardKeepsItsPayment() {
        QFETCH(QString, paid);
        QFETCH(QString, amended);
        QFETCH(double, owed);
        QFETCH(double, cashPaid);
        Shop shop;
        // The shop's stock as its opening stock, for the books check at the end.
        shop.ws.db().run("update stock set opstock=Stock, opstrp=strp");
        shop.party("5");
        shop.line(lineOf("A3 B1 100 3 0 0 1"));
        QVERIFY(shop.save());
        if (!paid.isEmpty())
            QVERIFY(shop.pay(paid));
        // The cash paid out before the amendment, which the amended save must not change.
        const double cashOut = shop.number("select coalesce(sum(Out),0) from CashinHand");

        shop.ws.clock().advanceDays(1);
        shop.load(1);
        // When the line changes, the stored line is deleted and the amended one typed in its
        // place.
        if (amended != "A3 B1 100 3 0 0 1") {
            shop.card->moveUp();
            shop.ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Deletion"
            shop.card->deleteLine();
            shop.line(lineOf(amended));
        }
        QVERIFY(shop.save(Prompter::Answer::No));
        // Credit? is asked again and comes with No already chosen.
        QCOMPARE(shop.ws.prompter().last().title, QString("Credit?"));
        QCOMPARE(shop.ws.prompter().last().preselected, Prompter::Answer::No);
        QVERIFY(!shop.card->paymentPending());

        QCOMPARE(shop.number("select Amt from topay where accno=5"), owed);
        QCOMPARE(shop.number("select Bal from PartyDet where accno=5 order by sno desc limit 1"),
                 owed);
        QCOMPARE(shop.number("select Amount from PartyNet where Accno=5"), owed);
        QCOMPARE(shop.number("select coalesce(sum(Amount),0) from Liab where Code='5'"), owed);
        QCOMPARE(shop.number("select Amount from CashPaid where cardno=1"), cashPaid);
        QCOMPARE(shop.number("select coalesce(sum(Out),0) from CashinHand"), cashOut);
        QStringList found;
        // The full books check runs over every account and must find nothing.
        for (const BooksFinding& finding : BooksCheck(shop.ws.db()).run())
            found << finding.text();
        QCOMPARE(found, QStringList());
        // Loaded again, the card shows the payment it keeps.
        shop.load(1);
        // Loaded again, the card's unpaid part is what is owed on it.
        QCOMPARE(shop.card->unpaidPart(), owed);
    }

    // "Credit?" answered Yes leaves the payment to the "Paid:" box: F12 asks before the card
    // is left without it, and after the payment asks nothing.
    void aPendingPaymentIsNotLeftUnasked() {
        Shop shop;
        shop.party("5");
        shop.line(lineOf("A3 B1 100 3 0 0 1"));
        QVERIFY(shop.save(Prompter::Answer::Yes));
        QVERIFY(shop.card->paymentPending());
        QCOMPARE(shop.card->focus(), CardBox::Paid);

        shop.ws.prompter().clear();
        shop.ws.prompter().queueAnswer(Prompter::Answer::No); // stay
        // Leaving the card while its payment is pending asks first; No keeps the card, still saved
        // and with its line.
        QVERIFY(!shop.card->newCard());
        QCOMPARE(shop.ws.prompter().last().text, StockCard::pendingPaymentText());
        QVERIFY(shop.card->saved());
        QCOMPARE(shop.card->lineCount(), 1);

        // With the payment entered, leaving asks nothing, and the 300 card less 100 leaves 200
        // owed.
        QVERIFY(shop.pay("100"));
        QVERIFY(!shop.card->paymentPending());
        shop.ws.prompter().clear();
        QVERIFY(shop.card->newCard());
        QCOMPARE(shop.ws.prompter().count(), 0);
        QCOMPARE(shop.number("select Amt from topay where accno=5"), 200.0);
    }

    // A card moved to another party by its amendment leaves the first party's books once:
    // its payment does not take the moved debt off the first party a second time.
    void aCardMovedToAnotherPartyLeavesTheFirstOnce() {
        Shop shop;
        for (const char* line : {"A3 B1 100 5 0 0 1", "A3 B1 100 10 0 0 1"}) {
            shop.fresh();
            shop.party("5");
            shop.line(lineOf(line));
            QVERIFY(shop.save());
            QVERIFY(shop.pay("0"));
        }
        // The two cards, 500 and 1000, both on party 5.
        QCOMPARE(shop.number("select Amount from Liab where Code='5'"), 1500.0);

        shop.ws.clock().advanceDays(1);
        shop.load(2);
        shop.party("6");
        QVERIFY(shop.save());
        // Paying nothing on the moved card must not take its 1000 off party 5 a second time.
        QVERIFY(shop.pay("0"));

        QCOMPARE(shop.number("select Amt from topay where accno=5"), 500.0);
        QCOMPARE(shop.number("select Amount from Liab where Code='5'"), 500.0);
        QCOMPARE(shop.number("select Amt from topay where accno=6"), 1000.0);
        QCOMPARE(shop.number("select Amount from Liab where Code='6'"), 1000.0);
    }

    // A purchase is saved only to a party that exists; refused, it writes nothing.
    void aPurchaseForAnUnknownPartyIsRefused_data() {
        QTest::addColumn<bool>("amending");
        QTest::newRow("new card") << false;
        QTest::newRow("amended card") << true;
    }

    void aPurchaseForAnUnknownPartyIsRefused() {
        QFETCH(bool, amending);
        Shop shop;
        // When amending, the party is changed to 12 without Enter, so nothing has looked it up
        // before the save.
        if (amending) {
            shop.party("5");
            shop.line(lineOf("A3 B1 100 10 0 0 1"));
            QVERIFY(shop.save());
            shop.load(1);
            shop.card->setPartyCodeText("12");
        } else {
            shop.card->setPartyCodeText("12");
            // On a new card the unknown party is said at Enter. The cursor is then moved into the
            // cells by hand so the line can be typed.
            shop.card->enter(); // no such party: the cursor stays
            QCOMPARE(shop.card->focus(), CardBox::PartyCode);
            shop.card->focusOn(CardBox::Cell);
            shop.line(lineOf("P100 B1 100 10 0 0 10"));
        }
        const QStringList before = everythingSaved(shop.ws);
        shop.ws.prompter().clear();
        shop.ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Save"
        shop.card->requestSave(false);
        QVERIFY(!shop.card->saved());
        // Two prompts: the Save question and the refusal naming the party.
        QCOMPARE(shop.ws.prompter().count(), 2);
        QCOMPARE(shop.ws.prompter().last().title, QString("Party not found"));
        QVERIFY(shop.ws.prompter().last().text.contains("12"));
        QCOMPARE(shop.card->focus(), CardBox::PartyCode);
        // A refused save leaves every stored row as it was.
        QCOMPARE(everythingSaved(shop.ws), before);
        // With the party put right the same card saves.
        shop.card->setPartyCodeText("6");
        shop.card->enter();
        QVERIFY(shop.save());
        // The stored card carries the party's name.
        QCOMPARE(valueOf(shop.ws, "select Name from stcard limit 1").toString(),
                 QString("ALI BROTHERS"));
    }

    // The printout is made from the stored card through this workstation's print rows, so
    // a card reprints as it was saved.
    // Given a way of writing (the form writes on a thread of its own), the card's page is
    // handed over unwritten, so a printer that blocks holds up nothing.
    void aCardPageGoesToItsWriting() {
        Shop shop;
        // Printing option 0 sends the card to the printer port, with no preview.
        OptionSwitches(shop.ws.session()).choose(OptionSwitches::InvoicePrinting, 0);
        std::optional<PortPrintout> handed;
        // The writing hook keeps the page instead of writing it; its second argument is ignored.
        shop.posting.setWriting([&](PortPrintout printout, auto) { handed = std::move(printout); });
        shop.party("5");
        shop.line(lineOf("A3 B1 12.5 4 0 0 1"));
        QVERIFY(shop.save());

        shop.card->print();

        QVERIFY(handed);
        // The page was handed over but nothing has reached the printer yet.
        QVERIFY(shop.printer.printouts().isEmpty());
        // The test writes the handed page itself, and only then does the printer record it.
        QVERIFY(!handed->write());
        QCOMPARE(shop.printer.printouts().size(), 1);
        QVERIFY(shop.printer.last().contains("ASPIRIN"));
    }

    void aCardPrintsFromItsStoredRows() {
        Shop shop;
        // "Direct Printing": the card goes to the printer port in the style of the settings.
        OptionSwitches(shop.ws.session()).choose(OptionSwitches::InvoicePrinting, 0);
        // A second workstation's print row checks that printing replaces only this workstation's
        // rows.
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(shop.ws);
        other.db().run("insert into PrintInv (compN, sno, Itemcode) values (?, 0, 'X')",
                       {other.session().workstationTag()});
        shop.party("5");
        Typed first = lineOf("P100 B1 100 10 2 0 10");
        first[CardCell::Disc] = "10";
        first[CardCell::STax] = "5";
        shop.line(first);
        shop.line(lineOf("A3 B'2 12.5 4 0 0 1"));
        shop.ws.prompter().clear();
        // The card is not saved yet, so there is nothing stored to print; the card says so and
        // prints nothing.
        shop.card->print(); // not saved yet: nothing stored to print
        QCOMPARE(shop.ws.prompter().last().title, QString("Print"));
        QVERIFY(shop.printer.printouts().isEmpty());

        QVERIFY(shop.save());
        shop.card->print();
        QCOMPARE(shop.printer.printouts().size(), 1);
        const QString mine = shop.ws.session().workstationTag();
        const QList<QVariantList> rows = shop.ws.db().rows(
            "select sno, Itemcode, itemname, Batch, Stock, bonsig, Bonus, Retail, TP, Gross, "
            "discsig, Disc, staxvalue, DiscValue, stax, Net from PrintInv where compN=? "
            "order by sno",
            {mine});
        QCOMPARE(rows.size(), 2);
        // P100: 10 packs at 100 give a gross of 1000. A 10% discount takes off 100, tax of 5 on
        // all 12 packs adds 60, and the net is 960. A3: 4 × 12.50 = 50, with empty discount and
        // tax columns.
        const QStringList expected[] = {{"0", "P100", "PANADOL 500", "B1", "10", "+", "2", "120.00",
                                         "100.00", "1000.00", "%", "10.00", "60.00", "100.00",
                                         "5.00", "960.00"},
                                        {"1", "A3", "ASPIRIN", "B'2", "4", "", "", "12.00", "12.50",
                                         "50.00", "", "", "", "", "", "50.00"}};
        for (int r = 0; r < 2; ++r) {
            QStringList texts;
            for (const QVariant& value : rows[r])
                texts << value.toString();
            QCOMPARE(texts, expected[r]);
        }
        // The other workstation's row is still there.
        QCOMPARE(numberOf(other, "select count(*) from PrintInv where compN=?",
                          {other.session().workstationTag()}),
                 1.0);

        // Style 0 of the printer settings, after the question.
        QCOMPARE(shop.ws.prompter().last().title, QString("Print Ready"));
        // The printout is split into its lines.
        const QList<QByteArray> page = shop.printer.last().split('\n');
        // Returns the first line containing the text, with carriage returns removed, or an empty
        // array if no line has it.
        const auto lineWith = [&page](const QByteArray& text) {
            for (const QByteArray& line : page)
                if (line.contains(text))
                    return QByteArray(line).replace("\r", "");
            return QByteArray();
        };
        QVERIFY(!lineWith("STOCK RECEIVED").isEmpty());
        QVERIFY(lineWith("Stock Purchase Details").contains("Card No : 1"));
        QVERIFY(lineWith("Party Name : ALI TRADERS").contains("May 09, 2024"));
        QCOMPARE(lineWith("PANADOL"),
                 QByteArray("1      P100       10     2    PANADOL 500                       B1  "
                            "       100.00    1000.00    10.00%        5.00             960.00"));
        // 960 + 50 = 1010.
        QVERIFY(lineWith("PURCHASE TOTAL :").endsWith("1010.00"));

        // Loaded again on a fresh form, the card prints the same bytes.
        shop.load(1);
        // Printed again from the stored rows, the card must give the same bytes.
        shop.card->print();
        QCOMPARE(shop.printer.printouts().size(), 2);
        QCOMPARE(shop.printer.printouts()[1], shop.printer.printouts()[0]);
    }

    void theAutosaveCopySurvivesACrash() {
        Shop shop;
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(shop.ws);
        // Another workstation's autosave row, which must outlast this card's save.
        other.db().run("insert into ChngStock (sn, code, compN) values (0, 'X', ?)",
                       {other.session().workstationTag()});
        const CardAutosave autosave(shop.ws.session());
        QVERIFY(!autosave.available());
        shop.party("5");
        shop.line(knownLine("P100", "B1", "100", "10", "2", "0", "10"));
        shop.line(knownLine("A3", "B'2", "12.5", "4", "0", "0", "1"));
        // The copy is taken from the typed, unsaved card.
        QVERIFY(autosave.take(*shop.card));
        QVERIFY(autosave.available());
        const QString firstNet = shop.card->line(0)[CardCell::Net];

        shop.fresh(); // the program ended; the form opens again
        QVERIFY(autosave.restore(*shop.card));
        QCOMPARE(shop.card->lineCount(), 2);
        QCOMPARE(shop.card->line(0)[CardCell::Net], firstNet);
        QCOMPARE(shop.card->line(0)[CardCell::ExpDate], QString("Mar-2027"));
        QCOMPARE(shop.card->line(1)[CardCell::Batch], QString("B'2"));
        QCOMPARE(shop.card->partyName(), QString("ALI TRADERS"));
        // 1000 for the P100 line (the bonus adds packs, not cost) plus 50 for A3.
        QCOMPARE(shop.card->totalText(), QString("1050.00"));
        QVERIFY(!shop.card->saved());
        QVERIFY(shop.save());
        // Saving the restored card removes this workstation's copy. Only the other workstation's
        // row is left in ChngStock.
        QVERIFY(!autosave.available());
        QCOMPARE(numberOf(other, "select count(*) from ChngStock"), 1.0);
        QVERIFY(!autosave.take(*shop.card)); // a saved card is not copied
    }

    void aBrokenSaveWritesNothing_data() {
        QTest::addColumn<QString>("party");
        QTest::newRow("cash purchase") << "0";
        QTest::newRow("party purchase") << "5";
    }

    // A card whose save failed and left the file as it was is saved again at the next fault;
    // a fresh one is typed only after a save that went through.
    void aBrokenSaveWritesNothing() {
        QFETCH(QString, party);
        int refused = 0;
        std::unique_ptr<Shop> shop;
        QStringList before;
        // Each pass makes the save fail at one more statement, until a pass where no fault is
        // reached and the save goes through in full.
        for (int statement = 1; statement < 200; ++statement) {
            if (!shop) {
                shop = std::make_unique<Shop>();
                shop->party(party);
                shop->line(knownLine("P100", "B1", "100", "10", "2"));
                shop->line({{CardCell::Code, "N1"},
                            {CardCell::Name, "NEW"},
                            {CardCell::Batch, "C"},
                            {CardCell::Cmp, "1"},
                            {CardCell::Retail, "9"},
                            {CardCell::TP, "8"},
                            {CardCell::Stock, "3"},
                            {CardCell::UNT, "1"}});
                // The autosave copy is taken before the snapshot, so a refused save must leave the
                // copy too.
                CardAutosave(shop->ws.session()).take(*shop->card);
                before = everythingSaved(shop->ws);
            }
            shop->ws.session().failStatementAfter(statement);
            shop->card->save();
            const bool reached = shop->ws.session().injectedFaultReached();
            // The fault is switched off again so the checks' own queries run.
            shop->ws.session().failStatementAfter(0);
            if (!reached) {
                QVERIFY(shop->card->saved());
                // More than ten refused passes show that the loop really ran through the save's
                // statements before it got through.
                QVERIFY(refused > 10);
                return;
            }
            // The fault was reached, yet the card counts as saved.
            if (shop->card->saved()) {
                shop.reset(); // a read after the commit that carries on without its figure
                continue;
            }
            ++refused;
            const QString where = QString("statement %1").arg(statement);
            // A refused save keeps the typed card, and shows one error prompt.
            QCOMPARE(shop->card->lineCount(), 2);
            QCOMPARE(shop->ws.prompter().count(), 1);
            QCOMPARE(shop->ws.prompter().last().title, QString("Error Information"));
            // The message names the data file.
            QVERIFY2(shop->ws.prompter().last().text.contains(shop->ws.dataFile()),
                     qPrintable(shop->ws.prompter().last().text));
            // Nothing the failed save touched is left changed.
            QVERIFY2(everythingSaved(shop->ws) == before, qPrintable(where));
            shop->ws.prompter().clear();
        }
        // No statement count below 200 let the save through.
        QFAIL("the save never got through");
    }
};

QTEST_GUILESS_MAIN(StockCardSaveTest)
#include "tst_stockcardsave.moc"
