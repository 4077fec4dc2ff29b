// Saving a new invoice through its save flow and InvoicePosting: what it writes, the payment step
// in each accounts mode, "Save This", refusals and a failure halfway that must leave no trace.
#include "LoadShop.h"
#include "RefusedWrites.h"

#include "base/StockArithmetic.h"
#include "books/AccountBalances.h"
#include "invoicing/DataCheck.h"
#include "invoicing/InvoicePosting.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/OverallDiscount.h"

#include <QTest>

namespace {
using Box = SheetBox;
using Mode = InvoicePosting::AccountsMode;

// Account 7 (balance 200) buys one S300, net 90, on credit: "Is the bill in Credit?" Yes.
bool saveOnCredit(TestWorkstation& ws, InvoiceSaveFlow& saving, InvoiceSheet& sheet) {
    // Yes answers the save's credit question, so the bill is left unpaid and a payment stays
    // pending.
    ws.prompter().queueAnswer(Prompter::Answer::Yes);
    sheet.setSaving(&saving);
    chooseAccount(sheet, 7);
    typeLine(sheet, "S300", 1);
    return saving.save(sheet, false);
}
} // namespace

// Each slot opens a fresh shop through openSaveShop. Several slots take everythingSaved before and
// after a save to show that a refused or failed save left every table as it was.
class InvoiceSaveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A level is whole packs (stock) plus loose units (strp), with unitsPerPack(unt) units to a
    // pack. For example, 2 packs of 10 plus 3 make 23 units; taking 15 leaves 8, which is 0 packs
    // and 8 loose; taking 25 leaves -2, kept as 0 packs and -2 loose. A UNT of 0 or empty counts
    // as 1 unit a pack: 5 + 1 − 2 = 4 whole packs. Giving 25 back over -2 gives 23, which is 2
    // packs and 3 loose.
    void stockArithmetic_data() {
        QTest::addColumn<long long>("stock");
        QTest::addColumn<QVariant>("unt");
        QTest::addColumn<long long>("strp");
        QTest::addColumn<long long>("quantity"); // negative: given back
        QTest::addColumn<long long>("newStock");
        QTest::addColumn<long long>("newStrp");
        QTest::newRow("15 of 23 units") << 2LL << QVariant(10) << 3LL << 15LL << 0LL << 8LL;
        QTest::newRow("25 of 23 units") << 2LL << QVariant(10) << 3LL << 25LL << 0LL << -2LL;
        QTest::newRow("whole packs left") << 3LL << QVariant(10) << 0LL << 10LL << 2LL << 0LL;
        QTest::newRow("UNT 0 counts 1") << 5LL << QVariant(0) << 0LL << 2LL << 3LL << 0LL;
        QTest::newRow("UNT empty counts 1") << 5LL << QVariant() << 1LL << 2LL << 4LL << 0LL;
        QTest::newRow("give back over a shortfall")
            << 0LL << QVariant(10) << -2LL << -25LL << 2LL << 3LL;
    }
    void stockArithmetic() {
        QFETCH(long long, stock);
        QFETCH(QVariant, unt);
        QFETCH(long long, strp);
        QFETCH(long long, quantity);
        // A negative quantity is turned into a positive give-back, so remove and giveBack each
        // receive only positive amounts.
        const long long perPack = StockArithmetic::unitsPerPack(unt);
        const StockArithmetic::Level level{stock, strp};
        const StockArithmetic::Level left =
            quantity >= 0 ? StockArithmetic::remove(level, perPack, quantity)
                          : StockArithmetic::giveBack(level, perPack, -quantity);
        QTEST(left.stock, "newStock");
        QTEST(left.strp, "newStrp");
    }

    void counterSaleWritesItsRows() {
        TestWorkstation ws;
        openSaveShop(ws);
        // A reorder row for B200 exists already, so its 2 sold units add to it (4 + 2 = 6), while
        // P100 gets a new row of 15.
        ws.db().run("insert into Perorder (Itemcode, itemname, Qty, per) "
                    "values ('B200', 'BRUFEN SYRUP', 4, 0)");
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseCounterSale(sheet);
        typeLine(sheet, "P100", 15);
        typeLine(sheet, "B200", 2);
        QCOMPARE(sheet.figures().netAmount, 279.0);
        QCOMPARE(sheet.figures().profit, 75.0);
        const long long invno = sheet.invoiceNumber();

        QVERIFY(saving.save(sheet, false));

        QVERIFY(sheet.saved());
        // A counter sale asks nothing, unlike an account sale in the asking mode.
        QVERIFY(ws.prompter().calls().isEmpty());
        QCOMPARE(
            column(ws,
                   "select srl || '/' || Accno || '/' || Name || '/' || BillTot || '/' || "
                   "Rec || '/' || compN || '/' || dat from invpar where invno=?",
                   {invno}),
            QStringList{"09 - May - 2024/1/Counter Sale/279.0/279.0/[ COUNTER-1 ]/2024-05-09"});
        // Nbr runs from 1 in typed order, and per holds each line's unit cost: 8 for P100 and 40
        // for B200.
        QCOMPARE(
            column(
                ws,
                "select Nbr || ':' || Itemcode || ':' || Qty || ':' || Ret || ':' || "
                "cstr(Net) || ':' || cstr(per) || ':' || cstr(totsal) from invoice where invno=? "
                "order by Nbr",
                {invno}),
            (QStringList{"1:P100:15:0:180:8:180", "2:B200:2:0:99:40:99"}));
        // Ordered by code, B200 comes first and then P100. P100 had 23 units in packs of 10; 23 −
        // 15 leaves 8 loose, and its UNTSale of 5 is the 15 sold less one whole pack.
        QCOMPARE(column(ws, "select Stock || '/' || strp || '/' || UNTSale || '/' || Track "
                            "from stock where Itemcode<>'S300' order by Itemcode"),
                 (QStringList{"8/0/0/1", "0/8/5/1"}));
        QCOMPARE(column(ws, "select Itemcode || ':' || Qty from Perorder order by Itemcode"),
                 (QStringList{"B200:6", "P100:15"}));
        QCOMPARE(numberOf(ws, "select Sal from salemansale where sid=0"), 279.0);
        // The row is at location 1, the invoice number appears both in the link and in the detail,
        // and the net is in the INC column.
        QCOMPARE(column(ws, "select Loc || ':' || Inv_Card || ':' || Detail || ':' || cstr(INC) "
                            "from CashinHand"),
                 QStringList{QString("1:%1:Sale Invoive No :%1:279").arg(invno)});
        QCOMPARE(numberOf(ws, "select Sale from YearRep where Yr=2024 and mont=5"), 279.0);
        QCOMPARE(numberOf(ws, "select Profit from YearRep where Yr=2024 and mont=5"), 75.0);
        QCOMPARE(SettingsStore(ws.db()).number(3), 75.0);
        QCOMPARE(sheet.dayProfitText(), QString("75.00"));
        QCOMPARE(
            MachineFolder(ws.session().folders().machine()).firstLine(MachineFolder::LocalSale),
            QString("279"));
        QCOMPARE(sheet.localSaleText(), QString("279"));
        // The save leaves LastInv empty.
        QCOMPARE(numberOf(ws, "select count(*) from LastInv"), 0.0);
        // Stock at cost with tax of what is left: S300 100 of 50, B200 8 of 42, and P100's 8
        // loose units of a pack of 10 at 80.
        QCOMPARE(column(ws, "select Detail || ':' || cstr(Amount) from assets where Code='0'"),
                 QStringList{"Total Stock:5400"});
        // A counter sale writes no cash table row, no ledger row and no customer summary row.
        for (const char* table : {"Cash", "AccDet where invno is not null", "custNet"})
            QCOMPARE(numberOf(ws, QString("select count(*) from %1").arg(table)), 0.0);
    }

    // The items are read once for the whole invoice: a second line of an item (the sheet
    // sums a retyped item into its line, an older invoice may hold two) must take its units
    // off what the first line left.
    void anItemOnTwoLinesTakesBothOff() {
        TestWorkstation ws;
        openSaveShop(ws);
        InvoiceSheet sheet(ws.session());
        chooseCounterSale(sheet);
        typeLine(sheet, "P100", 7);
        typeLine(sheet, "B200", 2);
        InvoiceDraft draft = sheet.draft();
        // The first line (7 × P100) is copied to the end, so the draft holds one item twice.
        draft.lines.insert(2, draft.lines.first());

        // InvoicePosting is called directly with an empty PaymentChoice, without the save flow or
        // its prompts.
        QVERIFY(InvoicePosting(ws.session()).save(draft, PaymentChoice{}).saved);

        QCOMPARE(column(ws, "select Nbr || ':' || Itemcode || ':' || Qty from invoice "
                            "order by Nbr"),
                 (QStringList{"1:P100:7", "2:B200:2", "3:P100:7"}));
        // P100: 23 units less 14 leave 9 loose; 14 sold units are 4 past a whole pack.
        QCOMPARE(column(ws, "select Stock || '/' || strp || '/' || UNTSale from stock "
                            "where Itemcode<>'S300' order by Itemcode"),
                 (QStringList{"8/0/0", "0/9/4"}));
    }

    // The mode is option 63. "0" asks whether the bill is in credit, while "1" and "2" decide
    // without asking; a credit value of -1 marks the rows where nothing is asked. The net is 90 on
    // a balance of 200: a paid bill keeps 200, and a bill in credit makes 290.
    void accountSaleByAccountsMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("credit"); // answer to "Is the bill in Credit?": 1 Yes, 0 No
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("ledgerCredit");
        QTest::addColumn<double>("ledgerDebit");
        QTest::addColumn<QStringList>("cashBook");
        QTest::addColumn<double>("received");
        QTest::addColumn<QVariant>("receivable");
        QTest::newRow("on permission, paid")
            << "0" << 0 << 200.0 << 0.0 << 90.0 << QStringList{"Sale invoice No :1=90"} << 90.0
            << QVariant();
        // Unpaid from the save on: "Save This" records a payment later.
        QTest::newRow("on permission, in credit")
            << "0" << 1 << 290.0 << 90.0 << 0.0 << QStringList{} << 0.0 << QVariant(290.0);
        QTest::newRow("always on credit")
            << "1" << -1 << 290.0 << 90.0 << 0.0 << QStringList{} << 0.0 << QVariant(290.0);
        // Always on debit keeps the balance at 200 yet writes a receivable of 200, and its cash
        // book text has a different spelling from the asking mode's.
        QTest::newRow("always on debit")
            << "2" << -1 << 200.0 << 0.0 << 90.0 << QStringList{"Sale Invoive No :1=90"} << 90.0
            << QVariant(200.0);
    }
    void accountSaleByAccountsMode() {
        QFETCH(QString, mode);
        QFETCH(int, credit);
        TestWorkstation ws;
        openSaveShop(ws);
        setOption(ws, 63, mode);
        if (credit >= 0)
            ws.prompter().queueAnswer(credit ? Prompter::Answer::Yes : Prompter::Answer::No);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseAccount(sheet, 7);
        typeLine(sheet, "S300", 1);

        QVERIFY(saving.save(sheet, false));

        QVERIFY(sheet.saved());
        if (credit >= 0) {
            // There is exactly one prompt, the credit question, and its title points at the
            // recovery section.
            QCOMPARE(ws.prompter().count(), 1);
            QCOMPARE(ws.prompter().last().text, QString("Is the bill in Credit?"));
            QCOMPARE(ws.prompter().last().title, QString("Use RECOVERY SECTION"));
            // No is preselected, so pressing Enter saves the bill as paid.
            QCOMPARE(ws.prompter().last().preselected, Prompter::Answer::No);
        } else {
            QVERIFY(ws.prompter().calls().isEmpty());
        }
        QTEST(numberOf(ws, "select Balance from customer where accno=7"), "balance");
        QTEST(numberOf(ws, "select Credit from AccDet where invno=1"), "ledgerCredit");
        QTEST(numberOf(ws, "select Debit from AccDet where invno=1"), "ledgerDebit");
        // The ledger detail names the invoice and the counter that saved it.
        QCOMPARE(valueOf(ws, "select Detail from AccDet where invno=1").toString(),
                 QString("Invoice No : 1 ( By 0 : [ COUNTER-1 ] )"));
        QTEST(column(ws, "select Detail || '=' || cstr(INC) from CashinHand order by SNO"),
              "cashBook");
        // Rec in the header and the Cash table hold the same amount received: 90 when paid and 0
        // in credit.
        QTEST(numberOf(ws, "select Rec from invpar where invno=1"), "received");
        QTEST(numberOf(ws, "select Amount from Cash where invno=1"), "received");
        const QVariant owed = valueOf(ws, "select Amount from assets where Code='7'");
        // A missing assets row reads as an invalid QVariant and is compared with the empty
        // QVariant of the paid row.
        QTEST(owed.isValid() ? QVariant(owed.toDouble()) : QVariant(), "receivable");
        // Today's summary row of the account, made from nothing.
        QCOMPARE(valueOf(ws, "select count(*) from custNet where Accno=7").toInt(), 1);
        QTEST(numberOf(ws, "select Cash from custNet where Accno=7"), "received");
        // Only a bill left in credit waits for a payment, and the focus then rests in an empty
        // recovery box.
        QCOMPARE(sheet.paymentPending(), credit == 1);
        if (credit == 1) {
            QCOMPARE(sheet.focus(), Box::Recovery);
            QCOMPARE(sheet.text(Box::Recovery), QString());
        }
    }

    // A paid bill with an over-all discount puts the net in the cash book, and a later
    // "Save This" corrects that row instead of adding the money a second time.
    void cashBookHoldsWhatWasReceivedOnce() {
        TestWorkstation ws;
        openSaveShop(ws);
        ws.prompter().queueAnswer(Prompter::Answer::No); // paid
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseAccount(sheet, 7);
        typeLine(sheet, "S300", 1);
        sheet.chooseDiscount(OverallDiscount::Mode::Percent);
        type(sheet, Box::Percent, "10");
        sheet.leavePercent();
        // 10% off 90 is 90 − 9 = 81.
        QCOMPARE(sheet.figures().netAmount, 81.0);

        QVERIFY(saving.save(sheet, false));
        QCOMPARE(column(ws, "select Detail || '=' || cstr(INC) from CashinHand"),
                 QStringList{"Sale invoice No :1=81"});

        // Entering 50 as recovered and pressing Save This rewrites the single cash row to 50
        // rather than adding a second row.
        type(sheet, Box::Recovery, "50");
        sheet.enterRecovery();
        sheet.saveThis();
        QCOMPARE(
            column(ws, "select Detail || '=' || cstr(INC) || '=' || cstr(Bal) from CashinHand"),
            QStringList{"Sale invoice No :1=50=50"});
        // The day summary's cash is what was received too, and its sale the net.
        QCOMPARE(column(ws, "select cstr(Sale) || '/' || cstr(Cash) from custNet where Accno=7"),
                 QStringList{"81/50"});
    }

    // Another counter's receipt lands between the sheet's look-up and its save: the day row
    // takes the account's balance and opens at the balance before the bill.
    void theDayRowTakesTheAccountsBalance() {
        TestWorkstation ws;
        openSaveShop(ws);
        ws.prompter().queueAnswer(Prompter::Answer::No); // paid
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseAccount(sheet, 7);
        typeLine(sheet, "S300", 1);
        // This receipt of 30 lands after the sheet looked account 7 up at 200, so the save has to
        // read the balance again: 200 − 30 = 170, and the paid bill adds 90 and takes 90 away,
        // leaving 170.
        ws.db().run("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal, "
                    "invno) values (7, 2, '2026-01-02', 'received', 0, 0, 30, 170, 0)");

        QVERIFY(saving.save(sheet, false));

        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 170.0);
        // Op 170 is the balance before the bill and after the receipt, and Net is 170 + 90 sale −
        // 90 cash.
        QCOMPARE(column(ws, "select cstr(Op) || '/' || cstr(Sale) || '/' || cstr(Cash) || '/' || "
                            "cstr(Net) from custNet where Accno=7"),
                 QStringList{"170/90/90/170"});
    }

    // Net 90 on a balance of 200, 50 received: 240 owed.
    void saveThisPostsWhatWasReceived() {
        TestWorkstation ws;
        openSaveShop(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        QVERIFY(saveOnCredit(ws, saving, sheet));
        type(sheet, Box::Recovery, "50");
        sheet.enterRecovery();
        // The new balance is 200 + 90 − 50 = 240, shown before anything is posted.
        QCOMPARE(sheet.newBalanceText(), QString("240.00"));

        sheet.saveThis();

        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 240.0);
        // The invoice's ledger Credit drops from 90 to 40 while Debit takes the 50.
        QCOMPARE(numberOf(ws, "select Credit from AccDet where invno=1"), 40.0);
        QCOMPARE(numberOf(ws, "select Debit from AccDet where invno=1"), 50.0);
        QCOMPARE(numberOf(ws, "select Rec from invpar where invno=1"), 50.0);
        QCOMPARE(numberOf(ws, "select BillTot from invpar where invno=1"), 90.0);
        QCOMPARE(numberOf(ws, "select Amount from Cash where invno=1"), 50.0);
        // The cash book takes only the 50 received, under a detail that names a receipt against
        // the invoice.
        QCOMPARE(column(ws, "select Detail || '=' || cstr(INC) from CashinHand"),
                 QStringList{"Cash Rec in Invoive No :1=50"});
        QCOMPARE(column(ws, "select Detail || '=' || cstr(Amount) from assets where Code='7'"),
                 QStringList{"AKRAM TRADERS (To Rec)=240"});
        QCOMPARE(numberOf(ws, "select Net from custNet where Accno=7"), 240.0);
        QCOMPARE(numberOf(ws, "select Cash from custNet where Accno=7"), 50.0);
        // After Save This, the sheet shows the new balance, disables Save This and puts the
        // recovery box's caption back.
        QCOMPARE(sheet.previousBalanceCaption(), QString("New Balance ="));
        QCOMPARE(sheet.previousBalanceText(), QString("240.00"));
        QVERIFY(!sheet.saveThisEnabled());
        QCOMPARE(sheet.text(Box::Recovery), QString("Recovery"));
        QVERIFY(!sheet.paymentPending());
    }

    // The receivable keeps the balance to the paisa, as the accounts windows do; it goes
    // only when nothing is owed.
    void theReceivableKeepsThePaise_data() {
        // A sale of 90 and a recovery of 130 leave the opening balance less 40: an opening of 40.6
        // leaves 0.6 owed, and 40 leaves nothing.
        QTest::addColumn<double>("opening");
        QTest::addColumn<QStringList>("receivable");
        QTest::newRow("paise owed") << 40.6 << QStringList{"AKRAM (To Rec)=0.6"};
        QTest::newRow("nothing owed") << 40.0 << QStringList{};
    }
    void theReceivableKeepsThePaise() {
        QFETCH(double, opening);
        TestWorkstation ws;
        openSaveShop(ws);
        // Credit is set on each ledger row of account 7, and recalcCustomerAccount then rebuilds
        // the balance from them.
        ws.db().run("update AccDet set Credit=? where accno=7", {opening});
        AccountBalances(ws.db()).recalcCustomerAccount(7);
        // A stale receivable of 41 goes in first, so the test shows that Save This replaces or
        // removes it.
        ws.db().run("insert into assets (Code, Detail, Amount) values ('7', 'AKRAM (To Rec)', 41)");
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseAccount(sheet, 7);
        typeLine(sheet, "S300", 1);
        QVERIFY(saving.save(sheet, false));
        type(sheet, Box::Recovery, "130");

        sheet.saveThis();

        // Compared as two-decimal text because the double sum may differ in its last bits.
        QCOMPARE(
            QString::number(numberOf(ws, "select Balance from customer where accno=7"), 'f', 2),
            QString::number(opening - 40, 'f', 2));
        QTEST(column(ws, "select Detail || '=' || cstr(Amount) from assets where Code='7'"),
              "receivable");
    }

    // An account number without a customer row: "Save This" offers to make one.
    void saveThisForAnUnknownAccount_data() {
        // After Yes to the creation question, the answers feed the name, address and city prompts
        // in that order.
        QTest::addColumn<QStringList>("answers"); // name, address, city; "" ends the posting
        QTest::addColumn<QString>("customer");
        QTest::newRow("made") << QStringList{"rashid", "canal road", "lahore"}
                              << "RASHID|CANAL ROAD|LAHORE|40";
        QTest::newRow("empty name") << QStringList{""} << QString();
        QTest::newRow("empty city") << QStringList{"rashid", "canal road", ""} << QString();
    }
    void saveThisForAnUnknownAccount() {
        QFETCH(QStringList, answers);
        QFETCH(QString, customer);
        TestWorkstation ws;
        openSaveShop(ws);
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // in credit
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        // Account 9 has no customer row, so Save This finds no account to post to.
        sheet.setCustomer({9, "WALK IN", "", 0});
        typeLine(sheet, "S300", 1);
        QVERIFY(saving.save(sheet, false));
        type(sheet, Box::Recovery, "50");
        // Cleared so that the first prompt seen is Save This's question about the missing account.
        ws.prompter().clear();
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        for (const QString& answer : answers)
            ws.prompter().queueInput(answer);
        const QStringList before = everythingSaved(ws);

        sheet.saveThis();

        // At least one prompt must exist before the first one is read.
        QVERIFY(ws.prompter().count() > 0);
        QCOMPARE(ws.prompter().calls().first().text,
                 QString("Customer with Acc Number 9 does not exists. Do you want to crearte it?"));
        QCOMPARE(ws.prompter().calls().first().title, QString("Wrong Acc No"));
        if (customer.isEmpty()) {
            // Nothing is written, and Save This stays enabled for another try.
            QCOMPARE(everythingSaved(ws), before);
            QVERIFY(sheet.saveThisEnabled());
            return;
        }
        QCOMPARE(column(ws, "select Name || '|' || Address || '|' || City || '|' || cstr(Balance) "
                            "from customer where accno=9"),
                 QStringList{customer});
        QCOMPARE(column(ws, "select Name || '|' || City from invpar where invno=1"),
                 QStringList{"RASHID|LAHORE"});
        // The sheet keeps the typed case; only the stored rows are in capitals.
        QCOMPARE(sheet.text(Box::CustomerName), QString("rashid"));
        QCOMPARE(sheet.address(), QString("canal road"));
    }

    void refusedSavesWriteNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        // Each kind is refused by the save itself: an empty first row, a loss answered No, or the
        // return question answered No.
        QTest::newRow("empty first row") << "empty"
                                         << "Failed To Save";
        QTest::newRow("loss answered No") << "loss"
                                          << "Negative Profit";
        QTest::newRow("return invoice") << "return"
                                        << "Return Invoice";
    }
    void refusedSavesWriteNothing() {
        QFETCH(QString, kind);
        TestWorkstation ws;
        openSaveShop(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseCounterSale(sheet);
        if (kind != "empty")
            typeLine(sheet, "S300", 1, "60"); // 36 for a cost of 50: a loss
        if (kind == "loss")
            ws.prompter().queueAnswer(Prompter::Answer::No);
        if (kind == "return") {
            sheet.toggleReturn();
            ws.prompter().queueAnswer(Prompter::Answer::No);
        }
        // Cleared before the snapshot, which also drops the prompt from toggleReturn, so the count
        // below holds only the one prompt the save shows.
        ws.prompter().clear();
        const QStringList before = everythingSaved(ws);

        QVERIFY(!saving.save(sheet, false));

        QCOMPARE(everythingSaved(ws), before);
        QVERIFY(!sheet.saved());
        QCOMPARE(ws.prompter().count(), 1);
        // The title tells which refusal happened.
        QTEST(ws.prompter().last().title, "title");
        if (kind == "empty")
            QCOMPARE(ws.prompter().last().text, QString("NOT Saved"));
        if (kind == "loss")
            QCOMPARE(ws.prompter().last().preselected, Prompter::Answer::No);
    }

    // A failure anywhere in the save, the payment step included, leaves no trace.
    void failureHalfwayWritesNothing_data() {
        // Each row breaks one table the save writes, either by removing it or by a trigger that
        // refuses inserts or updates.
        QTest::addColumn<long long>("account");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("refused"); // the change the table refuses; empty: it is gone
        QTest::newRow("reorder list missing") << 1LL << "Perorder" << QString();
        QTest::newRow("cash book refuses (counter)") << 1LL << "CashinHand"
                                                     << "insert";
        QTest::newRow("ledger refuses (account)") << 7LL << "customer"
                                                  << "update";
        QTest::newRow("cash book refuses (account, on debit)") << 7LL << "CashinHand"
                                                               << "insert";
    }
    void failureHalfwayWritesNothing() {
        QFETCH(long long, account);
        QFETCH(QString, table);
        QFETCH(QString, refused);
        TestWorkstation ws;
        openSaveShop(ws);
        // Always on debit means no credit question, so the error is the only prompt and an account
        // sale writes the cash book too.
        setOption(ws, 63, "2");
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        if (account == 1)
            chooseCounterSale(sheet);
        else
            chooseAccount(sheet, account);
        typeLine(sheet, "P100", 15);
        typeLine(sheet, "S300", 1);
        if (refused.isEmpty())
            ws.db().run(QString("alter table %1 rename to gone_away").arg(table));
        else
            refuseWrites(ws.db(), "refuse", refused, table, table + " is closed");
        const QStringList before = everythingSaved(ws);

        QVERIFY(!saving.save(sheet, true));

        QCOMPARE(everythingSaved(ws), before);
        QVERIFY(!sheet.saved());
        // The sheet keeps its two lines and shows no day profit, so the same sheet can be saved
        // again.
        QCOMPARE(sheet.lineCount(), 2);
        QCOMPARE(sheet.dayProfitText(), QString("0.00"));
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, InvoicePosting::errorTitle());
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
        QVERIFY2(ws.prompter().last().text.startsWith("The invoice was not saved: ") &&
                     ws.prompter().last().text.contains(ws.dataFile()),
                 qPrintable(ws.prompter().last().text));
        // The failed save leaves no transaction open.
        QVERIFY(!ws.db().inTransaction());
        // The same sheet saves once the cause is gone.
        if (refused.isEmpty())
            ws.db().run(QString("alter table gone_away rename to %1").arg(table));
        else
            ws.db().run(TestWorkstation::onServer() ? "drop trigger refuse on " + table
                                                    : QString("drop trigger refuse"));
        // Two invoice rows show that the retried save wrote the lines once.
        QVERIFY(saving.save(sheet, false));
        QCOMPARE(numberOf(ws, "select count(*) from invoice"), 2.0);
    }

    // However the cursor left an empty account box (the Down key, or a message box that
    // took the focus so that no leave rule ran), the sale is account 1's with its lines.
    void emptyAccountBoxIsACounterSale_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("down key") << "down";
        QTest::newRow("box emptied, never left") << "emptied";
    }
    void emptyAccountBoxIsACounterSale() {
        QFETCH(QString, how);
        TestWorkstation ws;
        openSaveShop(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        if (how == "down") {
            // With the account box empty, Down fills it with 1, the counter account.
            type(sheet, Box::Account, "");
            sheet.accountDown();
            QCOMPARE(sheet.text(Box::Account), QString("1"));
        }
        typeLine(sheet, "P100", 2);
        if (how == "emptied")
            type(sheet, Box::Account, "");

        QVERIFY(saving.save(sheet, false));

        QCOMPARE(column(ws, "select Accno || ':' || Name from invpar"),
                 QStringList{"1:Counter Sale"});
        QCOMPARE(numberOf(ws, "select count(*) from invoice where invno=1"), 1.0);
        // P100's 2 units are net 24, counted once in YearRep and once in the cash book.
        QCOMPARE(numberOf(ws, "select Sale from YearRep"), 24.0);
        QCOMPARE(numberOf(ws, "select sum(INC) from CashinHand"), 24.0);
        QCOMPARE(numberOf(ws, "select count(*) from Perorder where Itemcode='P100'"), 1.0);
    }

    // The save never writes a header without lines, whoever hands it the draft.
    void draftWithoutLinesIsRefused() {
        TestWorkstation ws;
        openSaveShop(ws);
        const QStringList before = everythingSaved(ws);
        // The draft has a number and a date but no lines.
        InvoiceDraft draft;
        draft.number = 1;
        draft.date = ws.clock().today();

        const InvoiceSaved result = InvoicePosting(ws.session()).save(draft, PaymentChoice());

        QVERIFY(!result.saved);
        QCOMPARE(result.failure, InvoicePosting::noLinesText());
        QCOMPARE(everythingSaved(ws), before);
    }

    // The save stores a line's unit cost as the morning's data check leaves it, so the
    // check does not rewrite the day's lines.
    void theDataCheckLeavesASavedLineAlone() {
        TestWorkstation ws;
        openSaveShop(ws);
        TestItem thirds{"T300", "THIRDS"};
        thirds.unt = 3;
        thirds.perpr = 100; // 33.333... a unit
        addItem(ws.db(), thirds);
        repairEmptyValues(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseCounterSale(sheet);
        // 2 units at 100 / 3 each.
        typeLine(sheet, "T300", 2);
        QVERIFY(saving.save(sheet, false));
        // Compared exactly: a rewrite by the check may differ in the last bits only.
        const double saved = numberOf(ws, "select per from invoice");
        // The stored cost is rounded to two places, 33.33 rather than 33.333...
        QVERIFY2(saved == 33.33, qPrintable(QString::number(saved, 'g', 17)));

        // Runs the data check over the saved line.
        DataCheck(ws.session()).run();

        const double checked = numberOf(ws, "select per from invoice");
        QVERIFY2(checked == saved, qPrintable(QString::number(checked, 'g', 17)));
    }

    // After the failed transaction has rolled back, the three tables the save writes get
    // their empty values filled, in a transaction of their own.
    void aFailedSaveRepairsEmptyValues() {
        TestWorkstation ws;
        openSaveShop(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseCounterSale(sheet);
        typeLine(sheet, "P100", 1);
        // Every stock row loses its UNT and the cash-book insert is refused, so the save fails and
        // the UNT values are left to the separate repair.
        ws.db().run("update stock set UNT=null");
        refuseWrites(ws.db(), "refuse", "insert", "CashinHand", "cash book is closed");

        QVERIFY(!saving.save(sheet, false));

        // The header went with the rollback, while the separate repair still filled UNT.
        QCOMPARE(numberOf(ws, "select count(*) from invpar"), 0.0);
        QCOMPARE(numberOf(ws, "select count(*) from stock where UNT is null"), 0.0);
        QVERIFY(!ws.db().inTransaction());
    }

    // "On Permission" in credit leaves the bill unpaid in the books until "Save This": a new
    // invoice asks first, and the answer No keeps the sheet.
    void leavingAPendingPaymentAsks() {
        TestWorkstation ws;
        openSaveShop(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        QVERIFY(saveOnCredit(ws, saving, sheet));
        ws.prompter().clear();

        // No to the pending-payment question keeps the sheet, its line and its pending payment.
        ws.prompter().queueAnswer(Prompter::Answer::No);
        QVERIFY(!sheet.newInvoice());
        QCOMPARE(ws.prompter().last().text, InvoiceSheet::pendingPaymentText());
        QCOMPARE(ws.prompter().last().preselected, Prompter::Answer::No);
        QCOMPARE(sheet.lineCount(), 1);
        QVERIFY(sheet.paymentPending());
        // Loading another invoice asks too.
        ws.prompter().queueAnswer(Prompter::Answer::No);
        // Loading asks the same question, and No leaves the requested invoice unloaded.
        loadInvoice(ws, sheet, 1);
        QCOMPARE(ws.prompter().last().text, InvoiceSheet::pendingPaymentText());
        QVERIFY(sheet.paymentPending());
        QVERIFY(!sheet.loadedInvoice().active);

        // Yes gives up the payment: the sheet empties and nothing is pending.
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        QVERIFY(sheet.newInvoice());
        QCOMPARE(sheet.lineCount(), 0);
        QVERIFY(!sheet.paymentPending());
        // Left on credit: the books keep the debt.
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 290.0);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(InvoiceSaveTest)
#include "tst_invoicesave.moc"
