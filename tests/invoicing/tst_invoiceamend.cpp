// Loading a saved invoice with End, the password and its number, and saving it amended in
// place: stock given back and taken again, the figures corrected by the difference.
#include "LoadShop.h"

#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/OverallDiscount.h"

#include <QTest>

namespace {
using Box = SheetBox;

// A counter sale of `quantity` B200 (50 a unit less its fixed 5 %, tax 2, cost 40) saved by
// the program.
long long saveCounterSale(TestWorkstation& ws, InvoiceSaveFlow& saving, int quantity) {
    // Builds a fresh sheet on the shared save flow so the invoice is written exactly as the
    // program would write it. With the prices above, 5 units net 250 less 12.5 plus 10 tax, which
    // is 247.5.
    InvoiceSheet sheet(ws.session());
    sheet.setSaving(&saving);
    chooseCounterSale(sheet);
    typeLine(sheet, "B200", quantity);
    // qFatal stops the whole test run, not just this test, because no caller can go on without an
    // invoice number to load.
    if (!saving.save(sheet, false))
        qFatal("the first save failed");
    // The number is read after the save, since the save is what assigns it to the sheet.
    return sheet.invoiceNumber();
}

// Puts the cursor on the first line and changes its quantity.
void changeFirstQuantity(InvoiceSheet& sheet, int quantity) {
    // The cursor must be on the line before the quantity is typed, or the new quantity would go to
    // whatever line is current.
    sheet.moveToFirstLine();
    type(sheet, Box::Quantity, QString::number(quantity));
    // Entering the quantity and then passing through the discount box mirrors the keyboard path.
    // The amended tests check the net right after this, so the line's figures are updated by the
    // time it returns.
    sheet.enterQuantity();
    sheet.enterDiscount();
}

QString stockOf(TestWorkstation& ws, const QString& code) {
    // Gives one "Stock/strp" pair per row for the code, joined by commas, so a duplicate item row
    // would show up as a second pair. An unknown code gives an empty string.
    return column(ws, "select Stock || '/' || strp from stock where Itemcode=?", {code}).join(',');
}
} // namespace

// Each test builds its own TestWorkstation and opened shop, so no database state carries over from
// one test to the next.
class InvoiceAmendTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void passwordOpensTheNumberBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Only the exact password whose hash is stored at the start of the test is accepted. Any
        // other text, including an empty box, gets the same refusal.
        QTest::newRow("right") << AdminPassword << true;
        QTest::newRow("wrong") << "master7" << false;
        QTest::newRow("empty") << "" << false;
    }
    void passwordOpensTheNumberBox() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        TestWorkstation ws;
        openSaveShop(ws);
        // Stores the hash made with the session's own cost, so checking the typed text uses the
        // same cost as the program.
        ws.session().kept().adminPassword =
            PasswordHash::make(AdminPassword, ws.session().passwordHashCost());
        InvoiceSheet sheet(ws.session());
        sheet.goToPassword();
        QCOMPARE(sheet.focus(), Box::Password);
        type(sheet, Box::Password, typed);
        sheet.enterPassword();

        QCOMPARE(sheet.loadNumberEnabled(), accepted);
        if (accepted) {
            // An accepted password raises no message. Focus moves to the number box, and both the
            // password and number boxes are cleared for typing.
            QVERIFY(ws.prompter().calls().isEmpty());
            QCOMPARE(sheet.focus(), Box::LoadNumber);
            QCOMPARE(sheet.text(Box::Password), QString());
            QCOMPARE(sheet.text(Box::LoadNumber), QString());
            // Escape leaves the number box without loading. Focus goes back to the item code.
            sheet.escapeLoadNumber();
            QCOMPARE(sheet.focus(), Box::Code);
        } else {
            // A refusal raises exactly one message and leaves focus in the password box for
            // another try.
            QCOMPARE(ws.prompter().count(), 1);
            QCOMPARE(ws.prompter().calls().first().text, QString("Password Invalid"));
            QCOMPARE(ws.prompter().calls().first().title, QString("Invalid"));
            QCOMPARE(sheet.focus(), Box::Password);
        }
        // In both cases the number box ends disabled and shows "End" again: after Escape on the
        // accepted path, and straight away on the refused one.
        QCOMPARE(sheet.loadNumberEnabled(), false);
        QCOMPARE(sheet.text(Box::LoadNumber), QString("End"));
    }

    void loadsLinesNetOfReturns_data() {
        QTest::addColumn<QList<StoredLine>>("stored");
        QTest::addColumn<QList<int>>("quantities");
        QTest::addColumn<int>("firstVisible");
        QTest::addColumn<QString>("indicator");
        QList<StoredLine> twelve;
        QList<int> twelveQuantities;
        // Odd i gives B200 and even i gives S300, each with quantity i and no returns, so the
        // loaded quantities must be 1 to 12 in order.
        for (int i = 1; i <= 12; ++i) {
            twelve.append({i % 2 ? "B200" : "S300", i});
            twelveQuantities.append(i);
        }
        QTest::newRow("12 lines show the last 10") << twelve << twelveQuantities << 2 << "12 / 12";
        // B200 loads 5 − 2 = 3 units. S300 has all 2 returned, so it is left off the sheet. P100
        // loads 4, which gives two lines and "2 / 2".
        QTest::newRow("sold 5 returned 2; sold 2 returned 2")
            << QList<StoredLine>{{"B200", 5, 2}, {"S300", 2, 2}, {"P100", 4, 0}} << QList<int>{3, 4}
            << 0 << "2 / 2";
    }
    void loadsLinesNetOfReturns() {
        QFETCH(QList<StoredLine>, stored);
        QFETCH(QList<int>, quantities);
        TestWorkstation ws;
        openSaveShop(ws);
        // The invoice belongs to account 1 and is dated 2024-05-02. The sheet must keep that date,
        // not the clock's day.
        storeInvoice(ws, 40, 1, stored, QDate(2024, 5, 2));
        InvoiceSheet sheet(ws.session());
        sheet.newInvoice();

        loadInvoice(ws, sheet, 40);

        QList<int> loaded;
        for (const SheetLine& line : sheet.lines())
            loaded.append(line.quantity);
        QCOMPARE(loaded, quantities);
        QTEST(sheet.firstVisibleLine(), "firstVisible");
        // After loading, the current line is one past the last loaded line, which is where the
        // next line would be typed.
        QCOMPARE(sheet.currentLine(), int(quantities.size()));
        QCOMPARE(sheet.cursorRow(), int(quantities.size()) - sheet.firstVisibleLine());
        QTEST(sheet.rowIndicator(), "indicator");
        QVERIFY(sheet.loadedInvoice().active);
        QCOMPARE(sheet.invoiceNumber(), 40LL);
        QCOMPARE(sheet.invoiceDate(), QDate(2024, 5, 2));
        // A loaded invoice counts as changed at once, so a save rewrites it even if nothing is
        // edited.
        QCOMPARE(sheet.marker(), InvoiceSheet::Marker::Changed);
        QCOMPARE(sheet.focus(), Box::Code);
        QCOMPARE(sheet.text(Box::LoadNumber), QString("End"));
        QVERIFY(!sheet.loadNumberEnabled());
    }

    void loadsThePaymentHistory() {
        TestWorkstation ws;
        openSaveShop(ws);
        // Customer 7 owes 200 + the credit part 700 of this invoice.
        ws.db().run("update customer set Balance=900 where accno=7");
        // Stored with a gross of 1000 for account 7. The cash row below records 300 received
        // against invoice 41.
        storeInvoice(ws, 41, 7, {{"S300", 10, 0, 1000, 100}}, QDate(2024, 5, 9));
        ws.db().run("insert into Cash (dat, Accno, Name, invno, Amount) "
                    "values ('2024-05-09', 7, 'AKRAM TRADERS', 41, 300)");
        InvoiceSheet sheet(ws.session());

        loadInvoice(ws, sheet, 41);

        // The recovery box shows the 300 received. The credit part is 1000 − 300 = 700.
        QCOMPARE(sheet.text(Box::Recovery), QString("300.00"));
        const LoadedInvoice& loaded = sheet.loadedInvoice();
        QCOMPARE(loaded.cashAmount, 300.0);
        QCOMPARE(loaded.creditPart, 700.0);
        QCOMPARE(loaded.gross, 1000.0);
        QCOMPARE(loaded.account, 7LL);
        QCOMPARE(sheet.previousBalanceCaption(), QString("Prev Balance:"));
        // The previous balance leaves out this invoice's credit: the customer's 900 less the 700
        // gives 200.
        QCOMPARE(sheet.previousBalance(), 200.0);
    }

    void unknownNumberIsRefused() {
        TestWorkstation ws;
        openSaveShop(ws);
        InvoiceSheet sheet(ws.session());
        // No invoice 99 was ever stored, so the load must fail.
        loadInvoice(ws, sheet, 99);

        QCOMPARE(ws.prompter().calls().last().text,
                 QString("Invoce not found. Or the invoice is related to aother user"));
        QCOMPARE(ws.prompter().calls().last().title, QString("Search Fail"));
        QVERIFY(!sheet.loadedInvoice().active);
        QCOMPARE(sheet.lineCount(), 0);
        // Focus stays on the number box with its text selected, so typing another number replaces
        // the 99.
        QCOMPARE(sheet.focus(), Box::LoadNumber);
        QVERIFY(sheet.focusSelected());
        QCOMPARE(sheet.text(Box::LoadNumber), QString("99"));
    }

    void savedLineWithReturnsIsNotOverwritten() {
        TestWorkstation ws;
        openSaveShop(ws);
        storeInvoice(ws, 42, 1, {{"B200", 5, 2}}, QDate(2024, 5, 9));
        InvoiceSheet sheet(ws.session());
        loadInvoice(ws, sheet, 42);
        // Clearing the prompts makes last() below refer only to the message raised by the code
        // change.
        ws.prompter().clear();
        sheet.moveToFirstLine();
        type(sheet, Box::Code, "S300");
        // The stored line has 2 units returned, so its item code may not be replaced. The box
        // reverts to B200.
        sheet.enterCode();

        QCOMPARE(ws.prompter().calls().last().title, QString("Can not ower write"));
        QCOMPARE(sheet.text(Box::Code), QString("B200"));
    }

    void amendedSaveRewritesInPlace() {
        TestWorkstation ws;
        openSaveShop(ws);
        InvoiceSaveFlow saving(ws.session());
        // The first save takes 5 of B200's 10 units, leaving 5.
        const long long invno = saveCounterSale(ws, saving, 5);
        QCOMPARE(stockOf(ws, "B200"), QString("5/0"));
        // A day later the amendment runs on 2024-05-10, while the invoice itself keeps 2024-05-09.
        ws.clock().advanceDays(1);
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        loadInvoice(ws, sheet, invno);
        changeFirstQuantity(sheet, 3);
        // 3 units at 50 less 5 % is 142.5, plus 3 × 2 tax, which is 148.5.
        QCOMPARE(sheet.figures().netAmount, 148.5);

        QVERIFY(saving.save(sheet, false));

        QVERIFY(sheet.saved());
        // 5 back, 3 taken again: 3 below the 10 the shop had first.
        QCOMPARE(stockOf(ws, "B200"), QString("7/0"));
        // The invoice row keeps its number and first date and only takes the new total, so no
        // second invoice is made.
        QCOMPARE(column(ws, "select invno || '/' || dat || '/' || BillTot from invpar"),
                 QStringList{QString("%1/2024-05-09/148.5").arg(invno)});
        QCOMPARE(
            column(ws, "select Nbr || ':' || Qty || ':' || Ret || ':' || cstr(Net) from invoice"),
            QStringList{"1:3:0:148.5"});
        QCOMPARE(column(ws, "select Qty from Perorder where Itemcode='B200'"), QStringList{"3"});
        // The invoice's own day and month lose what the smaller bill no longer holds.
        QCOMPARE(numberOf(ws, "select Sal from salemansale where dat='2024-05-09'"), 148.5);
        QCOMPARE(numberOf(ws, "select Sale from YearRep where Yr=2024 and mont=5"), 148.5);
        QCOMPARE(SettingsStore(ws.db()).number(3), 22.5);
        QCOMPARE(
            MachineFolder(ws.session().folders().machine()).firstLine(MachineFolder::LocalSale),
            QString("149"));
        // The first day's cash stays as it closed; today's row takes the difference, once.
        QCOMPARE(column(ws,
                        "select dat || ':' || Loc || ':' || Detail || ':' || cstr(INC) || ':' || "
                        "cstr(Bal) from CashinHand order by SNO"),
                 (QStringList{
                     QString("2024-05-09:1:Sale Invoive No :%1:247.5:247.5").arg(invno),
                     QString("2024-05-10:1:Amendment in Invoive No :%1:-99:148.5").arg(invno)}));
    }

    // An account sale amended the next day: the cash book's rows of the first day stay, and
    // today's rows move it by what the amended bill holds as received.
    void accountAmendmentMovesTheCashToday_data() {
        // The mode is the value put in option 63. "first" is the 2024-05-09 cash rows joined into
        // one string, and "today" is the 2024-05-10 rows as a list.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("today");
        // In mode 2 no question is asked. Paid again, the amended bill moves the cash by 148.5 −
        // 247.5 = −99.
        QTest::newRow("always on debit") << "2"
                                         << "Sale Invoive No :1=247.5=247.5"
                                         << QStringList{"Amendment in Invoice No :1=-99=148.5"};
        // "In credit" keeps what was received until "Save This" changes it.
        QTest::newRow("on permission, in credit, then 100 received")
            << "0"
            << "Sale invoice No :1=247.5=247.5"
            << QStringList{"Amendment in Invoive No :1=-147.5=100"};
    }
    void accountAmendmentMovesTheCashToday() {
        QFETCH(QString, mode);
        TestWorkstation ws;
        openSaveShop(ws);
        // Option 63 decides whether the save asks "Is the bill in Credit?". The test queues
        // answers only when the mode is "0".
        setOption(ws, 63, mode);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseAccount(sheet, 7);
        typeLine(sheet, "B200", 5);
        const bool asked = mode == "0";
        if (asked)
            ws.prompter().queueAnswer(Prompter::Answer::No); // paid
        QVERIFY(saving.save(sheet, false));
        ws.clock().advanceDays(1);
        InvoiceSheet amended(ws.session());
        amended.setSaving(&saving);
        loadInvoice(ws, amended, 1);
        changeFirstQuantity(amended, 3);
        if (asked)
            ws.prompter().queueAnswer(Prompter::Answer::Yes); // in credit
        QVERIFY(saving.save(amended, false));
        if (asked) {
            // The amount received is typed after the save, and "Save This" records it. That is
            // what produces today's −147.5.
            type(amended, Box::Recovery, "100");
            amended.enterRecovery();
            amended.saveThis();
        }

        QTEST(column(ws, "select Detail || '=' || cstr(INC) || '=' || cstr(Bal) from CashinHand "
                         "where dat='2024-05-09' order by SNO")
                  .join(','),
              "first");
        QTEST(column(ws, "select Detail || '=' || cstr(INC) || '=' || cstr(Bal) from CashinHand "
                         "where dat='2024-05-10' order by SNO"),
              "today");
    }

    // "Is the bill in Credit?" answered Yes on an amended bill paid in full: the payment
    // stays received (the cash book, the account, the recovery box) until "Save This"
    // records another, and leaving the sheet without one asks first.
    void inCreditKeepsWhatWasReceived() {
        TestWorkstation ws;
        openSaveShop(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseAccount(sheet, 7);
        typeLine(sheet, "B200", 5);
        ws.prompter().queueAnswer(Prompter::Answer::No); // paid
        QVERIFY(saving.save(sheet, false));
        // The paid first save has put 247.5 into the cash book. The amendment must not add to it
        // or remove it.
        const QStringList cash = column(ws, "select cstr(INC) from CashinHand order by SNO");
        QCOMPARE(cash, QStringList{"247.5"});

        InvoiceSheet amended(ws.session());
        amended.setSaving(&saving);
        loadInvoice(ws, amended, 1);
        ws.prompter().clear();
        // The amendment changes nothing on the sheet. Only the credit answer differs from the
        // first save.
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // in credit
        QVERIFY(saving.save(amended, false));

        QCOMPARE(column(ws, "select cstr(INC) from CashinHand order by SNO"), cash);
        QCOMPARE(amended.text(Box::Recovery), QString("247.50"));
        QVERIFY(amended.paymentPending());
        // Because the 247.5 still counts as received, the customer owes only the earlier 200. The
        // invoice, the account detail and the day summary all keep 247.5 as received.
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 200.0);
        QCOMPARE(numberOf(ws, "select Rec from invpar where invno=1"), 247.5);
        QCOMPARE(numberOf(ws, "select Debit from AccDet where invno=1"), 247.5);
        QCOMPARE(numberOf(ws, "select Cash from custNet where Accno=7"), 247.5);
        ws.prompter().clear();
        // No to the leaving prompt keeps the user on the sheet, so confirmLeavingPayment returns
        // false.
        ws.prompter().queueAnswer(Prompter::Answer::No); // stay on the sheet
        QVERIFY(!amended.confirmLeavingPayment());
        QCOMPARE(ws.prompter().last().text, InvoiceSheet::pendingPaymentText());
    }

    // An invoice with an over-all discount amended without a change: every total the save
    // moved by its net comes back to where the first save left it, on the invoice's day or
    // the next (where the account's day summary gets a new row).
    void amendingADiscountedInvoiceTakesBackItsNet_data() {
        QTest::addColumn<long long>("account");
        QTest::addColumn<int>("daysLater");
        // Account 1 is taken as a counter sale, because only accounts above 3 are chosen as
        // customers below.
        QTest::newRow("counter sale, same day") << 1LL << 0;
        QTest::newRow("account sale, same day") << 7LL << 0;
        QTest::newRow("account sale, next day") << 7LL << 1;
    }
    void amendingADiscountedInvoiceTakesBackItsNet() {
        QFETCH(long long, account);
        QFETCH(int, daysLater);
        TestWorkstation ws;
        openSaveShop(ws);
        // Mode 2 saves every bill as paid, so no credit question needs a queued answer in any row.
        setOption(ws, 63, "2"); // always on debit: the bill is paid
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        if (account > 3)
            chooseAccount(sheet, account);
        else
            chooseCounterSale(sheet);
        typeLine(sheet, "S300", 1);
        sheet.chooseDiscount(OverallDiscount::Mode::Percent);
        type(sheet, Box::Percent, "10");
        sheet.leavePercent();
        // The 10 % over-all discount brings the bill to 81. That net is what every total below was
        // moved by.
        QCOMPARE(sheet.figures().netAmount, 81.0);
        QVERIFY(saving.save(sheet, false));
        // The lambda reads six figures from the database and the machine folder each time it is
        // called, so the same list can be taken after both saves and compared whole.
        const auto totals = [&] {
            return QStringList{
                valueOf(ws, "select Sale from YearRep").toString(),
                MachineFolder(ws.session().folders().machine()).firstLine(MachineFolder::LocalSale),
                valueOf(ws, "select sum(Sal) from salemansale").toString(),
                valueOf(ws,
                        "select cstr(Sale) || '/' || cstr(Cash) || '/' || cstr(Net) from custNet "
                        "where Accno=7 "
                        "order by Dat desc limit 1")
                    .toString(),
                valueOf(ws, "select Balance from customer where accno=7").toString(),
                column(ws, "select dat || '=' || cstr(INC) || '=' || cstr(Bal) from CashinHand "
                           "order by SNO")
                    .join(',')};
        };
        const QStringList saved = totals();
        QCOMPARE(saved.first(), QString("81"));
        if (account > 3)
            QCOMPARE(saved.at(3), QString("81/81/200"));

        ws.clock().advanceDays(daysLater);
        InvoiceSheet amended(ws.session());
        amended.setSaving(&saving);
        // The first sheet still holds the number its save gave it, so that number is used for the
        // load.
        loadInvoice(ws, amended, sheet.invoiceNumber());
        QCOMPARE(amended.figures().netAmount, 81.0);
        QVERIFY(saving.save(amended, false));

        // Saving the unchanged invoice must take back its 81 and put it in again, so every figure
        // comes out exactly as it was.
        QCOMPARE(totals(), saved);
    }

    void returnedQuantityStaysOnTheRow() {
        TestWorkstation ws;
        openSaveShop(ws);
        // Sold 5 with 2 returned, so the sheet loads 3.
        storeInvoice(ws, 43, 1, {{"B200", 5, 2, 150, 30}}, QDate(2024, 5, 9));
        InvoiceSheet sheet(ws.session());
        InvoiceSaveFlow saving(ws.session());
        sheet.setSaving(&saving);
        loadInvoice(ws, sheet, 43);

        // Saved untouched, the line is written back with its 5 sold and 2 returned, not with the 3
        // shown.
        QVERIFY(saving.save(sheet, false));

        QCOMPARE(column(ws, "select Qty || ':' || Ret from invoice where invno=43"),
                 QStringList{"5:2"});
        // Three given back, three taken: unchanged.
        QCOMPARE(stockOf(ws, "B200"), QString("10/0"));
    }

    // A return lowers a line's net and profit but not its sale figures, and the return row
    // takes the returned units off the sale. Written again, or deleted from the sheet, the
    // line keeps the returned units in its sale figures, so a month recomputed from the rows
    // does not take them off twice.
    void returnedUnitsStayInTheSaleFigures_data() {
        // Each row is Nbr:Itemcode:Qty:Ret:Net:totsal:totprof, ordered by line number.
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("written again")
            << false << QStringList{"1:B200:5:2:150:250:50", "2:S300:1:0:10:10:2"};
        QTest::newRow("deleted") << true
                                 << QStringList{"1:S300:1:0:10:10:2", "2:B200:2:2:0:100:20"};
    }
    void returnedUnitsStayInTheSaleFigures() {
        QFETCH(bool, deleted);
        QFETCH(QStringList, rows);
        TestWorkstation ws;
        openSaveShop(ws);
        storeInvoice(ws, 47, 1, {{"B200", 5, 2, 150, 30}, {"S300", 1, 0, 10, 2}},
                     QDate(2024, 5, 9));
        // Sold 5 for 250 (profit 50); 2 came back for 100 (profit 20).
        ws.db().run("update invoice set totsal=250, totprof=50 where Itemcode='B200'");
        ws.db().run("update invoice set totsal=10, totprof=2 where Itemcode='S300'");
        InvoiceSheet sheet(ws.session());
        InvoiceSaveFlow saving(ws.session());
        sheet.setSaving(&saving);
        loadInvoice(ws, sheet, 47);
        if (deleted) {
            sheet.moveToFirstLine();
            // Deleting the loaded B200 line removes its 3 unreturned units from the bill.
            sheet.deleteRow();
            QCOMPARE(sheet.lineCount(), 1);
        }

        QVERIFY(saving.save(sheet, false));

        QCOMPARE(column(ws, "select Nbr || ':' || Itemcode || ':' || Qty || ':' || Ret || ':' || "
                            "cstr(Net) || ':' || cstr(totsal) || ':' || cstr(totprof) from invoice "
                            "where invno=47 "
                            "order by Nbr"),
                 rows);
        // The deleted line's three units left in the sheet come back to stock.
        QCOMPARE(stockOf(ws, "B200"), deleted ? QString("13/0") : QString("10/0"));
    }

    // A line that came back whole is not on the sheet; the amendment keeps it, with its
    // return, after the lines it writes again.
    void fullyReturnedLineStays() {
        TestWorkstation ws;
        openSaveShop(ws);
        // S300 came back whole, with 2 sold and 2 returned, so only B200 is loaded.
        storeInvoice(ws, 46, 1, {{"S300", 2, 2, 0, 0}, {"B200", 5, 2, 150, 30}}, QDate(2024, 5, 9));
        InvoiceSheet sheet(ws.session());
        InvoiceSaveFlow saving(ws.session());
        sheet.setSaving(&saving);
        loadInvoice(ws, sheet, 46);
        QCOMPARE(sheet.lineCount(), 1);
        // P100 is added as a new line after the loaded one.
        typeLine(sheet, "P100", 1);

        QVERIFY(saving.save(sheet, false));

        QCOMPARE(column(ws, "select Nbr || ':' || Itemcode || ':' || Qty || ':' || Ret "
                            "from invoice where invno=46 order by Nbr"),
                 (QStringList{"1:B200:5:2", "2:P100:1:0", "3:S300:2:2"}));
        // The kept S300 line moves no stock, so it stays at its starting 100.
        QCOMPARE(stockOf(ws, "S300"), QString("100/0"));
    }

    void abandonedAmendmentLeavesStock() {
        TestWorkstation ws;
        openSaveShop(ws);
        storeInvoice(ws, 44, 1, {{"B200", 4}, {"S300", 6}}, QDate(2024, 5, 9));
        // The snapshot is taken before loading, so any database write from the load or the
        // deletion would break the comparison.
        const QStringList before = everythingSaved(ws);
        InvoiceSheet sheet(ws.session());
        loadInvoice(ws, sheet, 44);
        sheet.moveToFirstLine();
        sheet.deleteRow();
        QCOMPARE(sheet.lineCount(), 1);
        // The deleted line is only recorded in the loaded invoice and nothing is written. Starting
        // a new invoice then drops the record.
        QCOMPARE(sheet.loadedInvoice().removedLines.size(), 1);
        QVERIFY(sheet.newInvoice());

        QCOMPARE(everythingSaved(ws), before);
    }

    void accountChangeMovesTheCredit() {
        TestWorkstation ws;
        openSaveShop(ws);
        // Option 63 set to "1" saves every bill on credit, so moving the bill moves its whole net.
        setOption(ws, 63, "1"); // always on credit
        addCustomer(ws.db(), 8, "BASHIR STORE", 0);
        // The opening 200 and this invoice's 900 on credit.
        ws.db().run("update customer set Balance=1100 where accno=7");
        ws.db().run("insert into assets (Code, Detail, Amount) values ('7', 'A', 1100)");
        storeInvoice(ws, 45, 7, {{"S300", 10, 0, 900, 100}}, QDate(2024, 5, 9));
        ws.db().run("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, Debit, invno) "
                    "values (7, 2, '2024-05-09', 'Invoice', 900, 900, 0, 45)");
        InvoiceSheet sheet(ws.session());
        InvoiceSaveFlow saving(ws.session());
        sheet.setSaving(&saving);
        loadInvoice(ws, sheet, 45);
        // Choosing customer 8 on the loaded invoice is the only change before the save.
        chooseAccount(sheet, 8);

        QVERIFY(saving.save(sheet, false));

        // Customer 7 and its assets row fall back to the 200 from before. The invoice's account
        // detail moves to customer 8, who now owes the amended net.
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 200.0);
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 200.0);
        QCOMPARE(column(ws, "select accno from AccDet where invno=45"), QStringList{"8"});
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=8"),
                 sheet.figures().netAmount);
    }

    // A counter sale, and customer 7's bill saved on credit then amended paid in full.
    void everyStatementOfAnAmendmentCanFail_data() {
        QTest::addColumn<bool>("accountBill");
        QTest::newRow("counter sale") << false;
        QTest::newRow("account bill paid in full") << true;
    }
    void everyStatementOfAnAmendmentCanFail() {
        QFETCH(bool, accountBill);
        // Each pass builds a fresh workstation and fails one more statement of the amendment's
        // save. The pass that gets past the save's last statement ends the test.
        for (int statement = 1; statement < 400; ++statement) {
            TestWorkstation ws;
            openSaveShop(ws);
            InvoiceSaveFlow saving(ws.session());
            long long invno = 0;
            if (accountBill) {
                InvoiceSheet first(ws.session());
                first.setSaving(&saving);
                chooseAccount(first, 7);
                typeLine(first, "B200", 5);
                // The first bill is saved on credit, which makes the amendment's "paid in full"
                // answer move the account.
                ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Is the bill in Credit?"
                QVERIFY(saving.save(first, false));
                invno = first.invoiceNumber();
            } else {
                invno = saveCounterSale(ws, saving, 5);
            }
            InvoiceSheet sheet(ws.session());
            sheet.setSaving(&saving);
            loadInvoice(ws, sheet, invno);
            sheet.moveToFirstLine();
            sheet.deleteRow();
            // The amendment drops B200 and sells 2 S300. That touches stock, the cash and, for the
            // account bill, the credit.
            typeLine(sheet, "S300", 2);
            // The snapshot is taken after the sheet edits and before the save, so it is the state
            // a failed save must leave behind.
            const QStringList before = everythingSaved(ws);
            // "reached" says whether the save got as far as the chosen statement. For the account
            // bill, No answers the credit question, so the amended bill is saved as paid.
            const auto [saved, reached] = saveFailingAt(ws, saving, sheet, statement,
                                                        accountBill ? QList{Prompter::Answer::No}
                                                                    : QList<Prompter::Answer>{});
            if (!reached) {
                QVERIFY(saved);
                // The save must run more than 10 statements, so the loop has really failed each of
                // them in turn.
                QVERIFY(statement > 10);
                // With B200 deleted, all 5 units are back, giving the original 10.
                QCOMPARE(stockOf(ws, "B200"), QString("10/0"));
                // Paid in full, the customer owes the 200 from before, and so does the
                // balance sheet.
                if (accountBill) {
                    QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 200.0);
                    QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), 200.0);
                }
                return;
            }
            // The chosen statement failed and the save still finished, so there is nothing to roll
            // back to check.
            if (saved)
                continue; // a lookup that tolerates a failed read
            const QString where = QString("statement %1").arg(statement);
            QVERIFY2(!sheet.saved(), qPrintable(where));
            // A failed save must leave the sheet unsaved and every table exactly as the snapshot,
            // whichever statement failed.
            QVERIFY2(everythingSaved(ws) == before, qPrintable(where));
        }
        // Reached only if the save still hits the chosen statement on every pass up to 399.
        QFAIL("the save never ended");
    }
};

// Unlike the look-up test above, QTEST_MAIN is used here, which creates the full application
// object for the test run.
QTEST_MAIN(InvoiceAmendTest)
#include "tst_invoiceamend.moc"
