// The invoice details view: stepping through saved sales, and goods taken back from them, one
// item or the whole invoice, in one transaction each.
#include "SaveShop.h"

#include "base/DayKey.h"
#include "invoicing/InvoiceBalanceSummary.h"
#include "invoicing/InvoiceView.h"

#include <QTest>

namespace {

// Sale `invno` of today to `accno`: one line of P100 (10 units a pack, 23 units in stock)
// with `quantity` units, net 100 a unit, profit 20 a unit, and `share` of the over-all
// discount.
void addSale(TestWorkstation& ws, long long invno, long long accno, int quantity, double share,
             const QString& day = {}) {
    // An empty `day` means today's date, so the sale falls on the working day; a caller passes an
    // earlier date to put the sale outside it.
    const QString date = day.isEmpty() ? IsoDateText::of(ws.clock().today()) : day;
    // Each unit nets 100, so 5 units give a line net of 500.
    const double net = 100.0 * quantity;
    // The header keeps the over-all discount share in DSC and the bill as net less share: 5 units
    // with a share of 50 bill 450. Accounts above 3 get the name AKRAM TRADERS; lower ones get an
    // empty name.
    ws.db().run("insert into invpar (invno, Accno, Name, Address, dat, DSC, BillTot) "
                "values (?, ?, ?, 'MALL ROAD', ?, ?, ?)",
                {invno, accno, accno > 3 ? "AKRAM TRADERS" : "", date, share, net - share});
    // The one line starts with nothing returned (Ret 0). Its sepd carries the share, totsal is net
    // less share, and totprof is profit less share: 5 units with 50 give Net 500, Profit 100,
    // totsal 450, totprof 50.
    ws.db().run(
        "insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, TradePrice, "
        "Retail, Disc, stax, Net, Profit, per, sepd, totsal, totprof) "
        "values (?, 1, 'P100', 'PANADOL 500', ?, 0, 100, 100, 0, 0, ?, ?, 8, ?, ?, ?)",
        {invno, quantity, net, 20.0 * quantity, share, net - share, 20.0 * quantity - share});
}

// Sets the day's starting figures that a return counts off: settings row 2 holds today's day key,
// and row 3 holds 500 of day profit. The machine's local sale and every salesman's Sal start at
// 1000.
void startDay(TestWorkstation& ws) {
    SettingsStore(ws.db()).write(2, dayKey(ws.clock().today()));
    SettingsStore(ws.db()).write(3, "500.00");
    MachineFolder(ws.session().folders().machine()).writeLine(MachineFolder::LocalSale, "1000");
    ws.db().run("update salemansale set Sal=1000");
}

// All saved tables plus each Return row as invno|Qty|Amount. A snapshot taken before and after an
// action shows that a refused or failed return left nothing behind.
QStringList viewState(TestWorkstation& ws) {
    QStringList state = everythingSaved(ws);
    state << column(ws, "select invno || '|' || Qty || '|' || Amount from Return");
    return state;
}

SoldReturn unitsOf(long long invno, int quantity,
                   SoldReturn::Settlement settlement = SoldReturn::Settlement::CashPaidOut) {
    SoldReturn goods;
    goods.invno = invno;
    goods.lines.append({1, "P100", quantity});
    goods.settlement = settlement;
    return goods;
}

// Reads Ret/Net/sepd/Profit of invoice 1's line, so a check can see what is left after each
// return.
QString invoiceRow(TestWorkstation& ws) {
    return valueOf(ws, "select Ret || '/' || cstr(Net) || '/' || cstr(sepd) || '/' || "
                       "cstr(Profit) from invoice where invno=1")
        .toString();
}

// Stock is in packs of 10 with strp as loose units, so the 23 units in stock read 2/3. Taking back
// 2 units reads 2/5, and taking back 15 reads 3/8.
QString stockOf(TestWorkstation& ws) {
    return valueOf(ws, "select Stock || '/' || strp from stock where Itemcode='P100'").toString();
}

} // namespace

// Each test builds its own workstation and shop, so no state carries from one test to the next.
class InvoiceViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // 2 of 5 units of a line of net 500 with 50 of the over-all discount come back at 180;
    // then 1 of the 3 left at 90, priced on what is left.
    void twoPartialReturnsOfOneLine() {
        TestWorkstation ws;
        openSaveShop(ws);
        startDay(ws);
        addSale(ws, 1, 1, 5, 50);
        InvoicePosting posting(ws.session());

        // 2 of 5 units come back at 200 less 2/5 of the 50 share, which is 180. The line keeps 3
        // units: Net 300, sepd 30, Profit 60.
        QVERIFY(posting.returnSold(unitsOf(1, 2)).saved);
        QCOMPARE(invoiceRow(ws), QString("2/300/30/60"));
        QCOMPARE(stockOf(ws), QString("2/5"));

        // The second return prices on what is left: 1 of 3 units is 100 less 1/3 of 30, which is
        // 90, with a profit of 20 less 10.
        const InvoiceSaved second = posting.returnSold(unitsOf(1, 1));
        QVERIFY(second.saved);
        QCOMPARE(invoiceRow(ws), QString("3/200/20/40"));
        QCOMPARE(stockOf(ws), QString("2/6"));
        QCOMPARE(column(ws, "select Qty || ':' || cstr(Amount) || ':' || cstr(Prof) || ':' || "
                            "cstr(sepd) || ':' || Accno from Return order by rowid"),
                 (QStringList{"2:180:20:20:1", "1:90:10:10:1"}));
        // A counter sale's money is paid out of the cash book, once per return.
        QCOMPARE(column(ws, "select Loc || ':' || Inv_Card || ':' || Detail || ':' || cstr(Out) "
                            "from CashinHand order by SNO"),
                 (QStringList{"2:1:Stock Return in Invoive No :1:180",
                              "2:1:Stock Return in Invoive No :1:90"}));
        // The day profit of 500 loses each return's profit: 500 - 20 - 10 = 470.
        QCOMPARE(SettingsStore(ws.db()).number(3), 470.0);
        QCOMPARE(second.dayProfit, std::optional<double>(470.0));
        // Both returns' amounts come off the salesman's 1000: 1000 - 180 - 90 = 730.
        QCOMPARE(numberOf(ws, "select Sal from salemansale"), 730.0);
        // The month of the returns counts them off its sale and profit.
        QCOMPARE(valueOf(ws, "select cstr(Sale) || '/' || cstr(Profit) from YearRep").toString(),
                 QString("-270/-30"));
        // The machine's local sale falls by the same 270 as the salesman's.
        QCOMPARE(
            MachineFolder(ws.session().folders().machine()).firstLine(MachineFolder::LocalSale),
            QString("730"));
        // Account 1 is the counter, so it gets no customer summary row and no debit in the ledger.
        for (const char* table : {"custNet", "AccDet where Debit>0"})
            QCOMPARE(numberOf(ws, QString("select count(*) from %1").arg(table)), 0.0);
    }

    // The rest of a line comes back whole: 15 units of 10 to a pack given back as units.
    void wholeReturnWithLooseUnits() {
        TestWorkstation ws;
        openSaveShop(ws);
        startDay(ws);
        addSale(ws, 1, 1, 15, 150);
        // Opening with no number given shows the last invoice, here invoice 1.
        InvoiceView view(ws.session());
        view.open();
        QCOMPARE(view.number(), 1LL);
        QCOMPARE(view.gross(), 1500.0);
        QCOMPARE(view.extraDiscount(), 150.0);
        // Profit is 15 units at 20 less the 150 share, which is 150.
        QCOMPARE(view.profit(), 150.0);
        // The queued Yes answers the confirmation; the second prompt is only the notice.
        ws.prompter().queueAnswer(Prompter::Answer::Yes);

        view.returnWhole();

        QCOMPARE(ws.prompter().calls().first().text,
                 QString("Do you want to return the whole invoice?"));
        // The confirmation defaults to No, so a bare Enter returns nothing.
        QCOMPARE(ws.prompter().calls().first().preselected, Prompter::Answer::No);
        QCOMPARE(ws.prompter().last().text, QString("Invoice Returned"));
        QCOMPARE(ws.prompter().count(), 2);
        QVERIFY(view.lines().isEmpty());
        // 23 units in stock plus the 15 returned make 38, read as 3 packs and 8 units.
        QCOMPARE(stockOf(ws), QString("3/8"));
        QCOMPARE(invoiceRow(ws), QString("15/0/0/0"));
        // Net of the over-all discount, as the one-item return.
        QCOMPARE(column(ws, "select cstr(Amount) || ':' || cstr(Prof) || ':' || cstr(sepd) "
                            "from Return"),
                 QStringList{"1350:150:150"});
        QCOMPARE(numberOf(ws, "select total(Out) from CashinHand"), 1350.0);
        // The whole line's profit of 150 comes off the day profit of 500.
        QCOMPARE(SettingsStore(ws.db()).number(3), 350.0);
    }

    // An account customer's return is settled once, as the answer says.
    void accountReturnSettledOnce_data() {
        QTest::addColumn<bool>("direct");
        QTest::addColumn<double>("paidOut");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<double>("receivable");
        // Paid out directly: 180 leaves the cash book, and the balance stays 650. On debit: no
        // cash moves, and 650 less 180 leaves 470 on the balance, the latest ledger line and the
        // receivable.
        QTest::newRow("direct return") << true << 180.0 << 650.0 << "180|-180|650" << 650.0;
        QTest::newRow("debit") << false << 0.0 << 470.0 << "180|0|470" << 470.0;
    }
    void accountReturnSettledOnce() {
        QFETCH(bool, direct);
        TestWorkstation ws;
        openSaveShop(ws);
        startDay(ws);
        // Account 7 buys 5 units with a share of 50, which bills 450.
        addSale(ws, 1, 7, 5, 50);
        // The sale's ledger line: 200 before it, 450 billed on credit.
        ws.db().run("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal, "
                    "invno) values (7, 2, ?, 'Invoice No : 1', 450, 0, 0, 650, 1)",
                    {IsoDateText::of(ws.clock().today())});
        ws.db().run("update customer set Balance=650 where AccNo=7");
        ws.db().run("insert into assets (Code, Detail, Amount) values ('7', 'AKRAM', 650)");
        InvoiceView view(ws.session());
        view.show(1);
        QCOMPARE(view.account(), 7LL);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        // Three prompts come in order: the confirmation, the quantity typed as 2, and then the
        // direct-or-debit question, whose answer picks the settlement.
        ws.prompter().queueInput(QString("2"));
        ws.prompter().queueAnswer(direct ? Prompter::Answer::Yes : Prompter::Answer::No);

        view.returnItem();

        QCOMPARE(ws.prompter().count(), 3);
        QCOMPARE(ws.prompter().last().title, QString("Direct Return OR Debit"));
        QCOMPARE(ws.prompter().last().preselected, Prompter::Answer::No);
        // 5 sold less 2 returned leaves 3 on the line.
        QCOMPARE(view.lines().first().quantity, 3);
        QTEST(numberOf(ws, "select total(Out) from CashinHand"), "paidOut");
        QTEST(numberOf(ws, "select Balance from customer where AccNo=7"), "balance");
        QTEST(numberOf(ws, "select Bal from AccDet where accno=7 order by nbr desc limit 1"),
              "balance");
        // Only the debit settlement writes a ledger line with a debit.
        QCOMPARE(numberOf(ws, "select count(*) from AccDet where Debit>0"), direct ? 0.0 : 1.0);
        QTEST(valueOf(ws, "select cstr(Return) || '|' || cstr(Cash) || '|' || cstr(Net) "
                          "from custNet where Accno=7")
                  .toString(),
              "summary");
        QTEST(numberOf(ws, "select Amount from assets where Code='7'"), "receivable");
        // The sale's own ledger line still carries the invoice: its reprint reads from it.
        QCOMPARE(numberOf(ws, "select count(*) from AccDet where invno=1"), 1.0);
    }

    // What is not a number of units left, from 1 up, changes nothing.
    void quantitiesRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Six is more than the 5 left, so it gets its own message. The other rows are not whole
        // numbers of at least 1 and get the range message, which names the 5 units left.
        QTest::newRow("more than left") << "6"
                                        << "Return can not be greater then Sale";
        QTest::newRow("none") << "0"
                              << "Please enter how many items come back, from 1 to 5.";
        QTest::newRow("below none") << "-2"
                                    << "Please enter how many items come back, from 1 to 5.";
        QTest::newRow("a part") << "2.5"
                                << "Please enter how many items come back, from 1 to 5.";
        QTest::newRow("letters") << "two"
                                 << "Please enter how many items come back, from 1 to 5.";
    }
    void quantitiesRefused() {
        QFETCH(QString, typed);
        TestWorkstation ws;
        openSaveShop(ws);
        startDay(ws);
        addSale(ws, 1, 1, 5, 50);
        InvoiceView view(ws.session());
        view.show(1);
        const QStringList before = viewState(ws);
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        ws.prompter().queueInput(typed);

        view.returnItem();

        QTEST(ws.prompter().last().text, "message");
        // A refused quantity writes nothing at all.
        QCOMPARE(viewState(ws), before);
    }

    // Another counter took units back after the view showed the line: the posting reads what
    // is left under the write lock and refuses more.
    void postingRefusesMoreThanLeft() {
        TestWorkstation ws;
        openSaveShop(ws);
        // There is no startDay here; the posting alone is under test.
        addSale(ws, 1, 1, 5, 50);
        InvoicePosting posting(ws.session());
        // After 4 of 5 come back, only 1 unit is left, so asking for 2 must be refused.
        QVERIFY(posting.returnSold(unitsOf(1, 4)).saved);
        const QStringList before = viewState(ws);

        const InvoiceSaved refused = posting.returnSold(unitsOf(1, 2));

        QVERIFY(!refused.saved);
        // The failure text comes from the posting itself, since this path has no view to check the
        // quantity.
        QCOMPARE(refused.failure, InvoicePosting::notLeftText());
        QCOMPARE(viewState(ws), before);
    }

    // The day's profit falls only for a sale of the working day.
    void earlierSaleLeavesTheDayProfit() {
        TestWorkstation ws;
        openSaveShop(ws);
        startDay(ws);
        // This sale is dated outside the working day and has no share, so one unit comes back at
        // the full 100.
        addSale(ws, 1, 1, 5, 0, "2024-01-02");
        QVERIFY(InvoicePosting(ws.session()).returnSold(unitsOf(1, 1)).saved);
        // Row 3 keeps the 500 that startDay wrote.
        QCOMPARE(SettingsStore(ws.db()).number(3), 500.0);
        QCOMPARE(numberOf(ws, "select Amount from Return"), 100.0);
    }

    void everyStatementOfAReturnCanFail_data() {
        QTest::addColumn<bool>("direct");
        QTest::newRow("paid out") << true;
        QTest::newRow("debit") << false;
    }
    void everyStatementOfAReturnCanFail() {
        QFETCH(bool, direct);
        // Injects a failure at each statement of the return in turn, from the first to the 199th,
        // on a fresh shop each time.
        for (int statement = 1; statement < 200; ++statement) {
            TestWorkstation ws;
            openSaveShop(ws);
            startDay(ws);
            addSale(ws, 1, 7, 5, 50);
            ws.db().run("insert into assets (Code, Detail, Amount) values ('7', 'AKRAM', 650)");
            repairEmptyValues(ws);
            const QStringList before = viewState(ws);
            // Arms the fault before posting and disarms it right after, so checking the state
            // afterwards runs free of the fault.
            ws.session().failStatementAfter(statement);
            const InvoiceSaved result =
                InvoicePosting(ws.session())
                    .returnSold(unitsOf(1, 2,
                                        direct ? SoldReturn::Settlement::CashPaidOut
                                               : SoldReturn::Settlement::DebitOnAccount));
            const bool reached = ws.session().injectedFaultReached();
            ws.session().failStatementAfter(0);
            // Once the counter passes the return's last statement, the fault never fires and the
            // return saves. The test then ends and requires the return to have run more than 10
            // statements.
            if (!reached) {
                QVERIFY(result.saved);
                QVERIFY(statement > 10);
                return;
            }
            if (result.saved)
                continue; // the salesman totals' recount tolerates a failed statement
            const QString where = QString("statement %1").arg(statement);
            // Any failed return must leave every table exactly as before, so the return's
            // statements share one transaction.
            QVERIFY2(viewState(ws) == before, qPrintable(where));
        }
        // Reached only if every one of the 199 statements could be failed, which means the return
        // never got past them.
        QFAIL("the return never ended");
    }

    void steppingThroughInvoices() {
        TestWorkstation ws;
        openSaveShop(ws);
        for (long long invno : {1, 2, 4})
            addSale(ws, invno, 1, 2, 0);
        ws.db().run("insert into invpar (invno, dat) values (3, '2024-01-02')");
        QVERIFY(InvoicePosting(ws.session()).returnSold(unitsOf(2, 2)).saved);
        InvoiceView view(ws.session());
        view.open();
        QCOMPARE(view.lastNumber(), 4LL);
        QCOMPARE(view.number(), 4LL);
        view.next();
        // Next on the last number stays there.
        QCOMPARE(view.number(), 4LL); // never beyond the last
        view.previous();
        // 3 has no lines, 2 nothing left: the nearest lower one that has lines.
        QCOMPARE(view.number(), 1LL);
        QCOMPARE(view.lines().size(), 1);
        view.previous();
        QCOMPARE(view.number(), 1LL); // never below 1
        view.next();
        // Next from 1 skips 2 and 3 the same way and lands on 4.
        QCOMPARE(view.number(), 4LL); // 2 has nothing left, 3 no lines
        // Typed: a whole number, or refused.
        QVERIFY(!view.showTyped("2.5"));
        QCOMPARE(ws.prompter().last().text, InvoiceView::wholeNumberText());
        QCOMPARE(view.number(), 4LL);
        // Surrounding spaces are accepted. Invoice 3 then resolves, like previous, to the nearest
        // lower invoice with something left.
        QVERIFY(view.showTyped(" 3 "));
        QCOMPARE(view.number(), 1LL); // nothing left on 3 or 2: the nearest lower with lines
        // An empty Name on account 1 shows as counter sale. The address shown is not the stored
        // MALL ROAD.
        QCOMPARE(view.customerName(), QString("counter sale"));
        QCOMPARE(view.address(), QString("XXXXXXXXXXXXX"));
        // A return invoice has nothing left to take back.
        ws.db().run("insert into invoice (invno, Nbr, Itemcode, Qty, Ret, Net) "
                    "values (-1, 1, 'P100', 0, 2, 200)");
        // A negative number is accepted. Its line has nothing left, since Ret exceeds Qty, so the
        // view shows no lines.
        QVERIFY(view.showTyped("-1"));
        QVERIFY(view.lines().isEmpty());
    }

    void oldDataRefusesReturns() {
        TestWorkstation ws;
        openSaveShop(ws);
        addSale(ws, 1, 1, 5, 0);
        InvoiceView view(ws.session());
        view.show(1);
        // Old data mode is switched on after the invoice is shown, so both returns are refused at
        // the time they are asked for.
        ws.session().setOldDataMode(true);
        const QStringList before = viewState(ws);
        view.returnItem();
        view.returnWhole();
        // Each refusal is a single prompt, with no confirmation before it.
        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(ws.prompter().calls().first().text,
                 QString("You can not return an item of old data closing"));
        QCOMPARE(ws.prompter().last().text,
                 QString("You can not return an invoice of old data closing"));
        QCOMPARE(ws.prompter().last().title, QString("Sorry! Old Data"));
        QCOMPARE(viewState(ws), before);
    }

    void balanceSummaryByteForByte() {
        const QList<InvoiceBalanceSummary::Row> rows{{1, "Counter Sale", 1234.5},
                                                     {7, "akram traders", 80}};
        // The leading control bytes are compared exactly as written. Codes take 7 columns, names
        // are upper-cased, and amounts have two decimals, right-aligned to end at column 46. For
        // example, "1" and six spaces, "COUNTER SALE" and 20 spaces, then "1234.50". The total of
        // 1234.5 and 80 is 1314.50, and eight line endings close the text.
        const QByteArray expected =
            "\x12\x0f\x0e"
            "BALANCE SUMMARY\r\n"
            "\x0f"
            "Dated: 09-May-2024\r\n" +
            QByteArray(58, '-') + "\r\n" + "Code   NAME                               Amount\r\n" +
            QByteArray(58, '-') + "\r\n" + "1      COUNTER SALE" + QByteArray(20, ' ') +
            "1234.50\r\n" + "7      AKRAM TRADERS" + QByteArray(21, ' ') + "80.00\r\n" +
            QByteArray(58, '-') + "\r\n" + "Total :" + QByteArray(32, ' ') + "1314.50\r\n" +
            QByteArray(58, '-') + "\r\n" + QByteArray("\r\n").repeated(8);
        // The date is passed in rather than read from a clock, so the printed "09-May-2024" stays
        // fixed.
        const QByteArray made = InvoiceBalanceSummary::text(rows, QDate(2024, 5, 9));
        QCOMPARE(made, expected);
    }

    void balanceSummaryReadsTheRange() {
        TestWorkstation ws;
        openSaveShop(ws);
        for (long long invno : {1, 2, 3})
            addSale(ws, invno, invno == 2 ? 7 : 1, 1, 0);
        // Invoice 4 lies in the number range but is dated outside today, so it is left out.
        addSale(ws, 4, 1, 1, 0, "2024-01-02");
        const QList<InvoiceBalanceSummary::Row> rows =
            InvoiceBalanceSummary::read(ws.db(), ws.clock().today(), 1, 4);
        QCOMPARE(rows.size(), 2);
        // Account 1's row sums its two invoices of today: 100 + 100.
        QCOMPARE(rows.first().total, 200.0);
        QCOMPARE(rows.last().account, 7LL);
    }
};

QTEST_MAIN(InvoiceViewTest)
#include "tst_invoiceview.moc"
