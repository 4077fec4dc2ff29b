// Amending a sale after goods came back from it in the invoice view: the sheet shows what is
// left, but the bill, its payment and its discount still count what came back, which the
// return settled once. An amendment that changes nothing moves no money.
#include "LoadShop.h"

#include "base/MachineFolder.h"
#include "base/Rounding.h"
#include "books/BooksCheck.h"
#include "invoicing/InvoicePosting.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/OverallDiscount.h"
#include "invoicing/SoldReturn.h"

#include <QTest>

namespace {
using Box = SheetBox;
using Settlement = SoldReturn::Settlement;

// Customer `accno` (7 owes 200; 1 is a counter sale) buys two S300 at 90 and two B200 at 49.5,
// 279 paid in full, less `rupees` of over-all discount.
long long saveSale(TestWorkstation& ws, InvoiceSaveFlow& saving, long long accno, double rupees) {
    InvoiceSheet sheet(ws.session());
    sheet.setSaving(&saving);
    if (accno > 3)
        chooseAccount(sheet, accno);
    else
        chooseCounterSale(sheet);
    typeLine(sheet, "S300", 2);
    typeLine(sheet, "B200", 2);
    if (rupees > 0) {
        sheet.chooseDiscount(OverallDiscount::Mode::Rupees);
        type(sheet, Box::Amount, QString::number(rupees));
        if (!sheet.leaveAmount())
            qFatal("the discount was refused");
    }
    if (accno > 3)
        ws.prompter().queueAnswer(Prompter::Answer::No); // "Is the bill in Credit?": paid
    if (!saving.save(sheet, false))
        qFatal("the sale was not saved");
    ws.prompter().clear();
    return sheet.invoiceNumber();
}

// The save shop with the receivable of what customer 7 owes on the balance sheet, and its
// items' stock as their opening stock.
void openOwingShop(TestWorkstation& ws) {
    openSaveShop(ws);
    makeBooksAgree(ws);
}

// The invoice view's return of `quantity` units of the sale's line `nbr`.
void returnUnits(TestWorkstation& ws, long long invno, int nbr, const QString& code, int quantity,
                 Settlement settlement) {
    SoldReturn goods;
    goods.invno = invno;
    goods.lines.append({nbr, code, quantity});
    goods.settlement = settlement;
    QVERIFY(InvoicePosting(ws.session()).returnSold(goods).saved);
}

// Every figure of money the sale and its return wrote, and the month as its rows count it.
QStringList money(TestWorkstation& ws, long long invno) {
    QStringList state;
    state << column(ws, "select Loc || ':' || cstr(coalesce(INC,0)) || ':' || "
                        "cstr(coalesce(Out,0)) || ':' || cstr(Bal) from CashinHand order by SNO");
    state << column(ws, "select cstr(Amount) from Cash order by rowid");
    state << column(ws, "select accno || ':' || cstr(Curramt) || ':' || cstr(Credit) || ':' || "
                        "cstr(Debit) || ':' || cstr(Bal) from AccDet order by accno, nbr");
    state << column(ws, "select accno || ':' || cstr(Balance) from customer order by accno");
    state << column(ws, "select cstr(Sale) || ':' || cstr(Cash) || ':' || cstr(Return) || ':' || "
                        "cstr(Net) from custNet order by Dat desc, rowid desc limit 1");
    state << column(ws,
                    "select Code || ':' || cstr(Amount) from assets where Code<>'0' order by Code");
    state << column(ws,
                    "select cstr(BillTot) || ':' || cstr(Rec) || ':' || cstr(DSC) || ':' || "
                    "cstr(d5) from invpar where invno=?",
                    {invno});
    state << column(ws, "select cstr(Sale) || ':' || cstr(Profit) from YearRep");
    state << SettingsStore(ws.db()).text(3);
    state << valueOf(ws, "select cstr(total(Sal)) from salemansale").toString();
    state << MachineFolder(ws.session().folders().machine()).firstLine(MachineFolder::LocalSale);
    // The month recomputed from the rows: the sale's lines less what came back.
    state << valueOf(ws, "select cstr(round((select total(totsal) from invoice where invno>0) - "
                         "(select total(Amount) from Return), 2)) || ':' || "
                         "cstr(round((select total(totprof) from invoice where invno>0) - "
                         "(select total(Prof) from Return), 2))")
                 .toString();
    state << column(ws, "select Itemcode || ':' || Stock || '/' || strp from stock order by "
                        "Itemcode");
    return state;
}

// What the books check finds, one text a place.
QStringList booksFindings(TestWorkstation& ws) {
    QStringList found;
    for (const BooksFinding& finding : BooksCheck(ws.db()).run())
        found << finding.text();
    return found;
}

} // namespace

class AmendAfterReturnTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The sale, goods back from it settled as `settlement`, then loaded and saved again
    // unchanged, paid in full, `daysLater`.
    void unchangedAmendmentMovesNoMoney_data() {
        QTest::addColumn<long long>("accno");
        QTest::addColumn<double>("rupees");
        QTest::addColumn<int>("nbr");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("settlement");
        QTest::addColumn<int>("daysLater");
        QTest::addColumn<QString>("shownDiscount");
        const int debit = int(Settlement::DebitOnAccount);
        const int cash = int(Settlement::CashPaidOut);
        QTest::newRow("one unit back on the account") << 7LL << 0.0 << 1 << 1 << debit << 0 << "";
        QTest::newRow("a whole line back on the account")
            << 7LL << 0.0 << 2 << 2 << debit << 0 << "";
        QTest::newRow("one unit paid back in cash") << 7LL << 0.0 << 1 << 1 << cash << 0 << "";
        QTest::newRow("paid back in cash, amended the next day")
            << 7LL << 0.0 << 1 << 1 << cash << 1 << "";
        QTest::newRow("counter sale paid back in cash") << 1LL << 0.0 << 1 << 1 << cash << 0 << "";
        // 10 a line; half of the first line's share went back with its unit, or all of the
        // second line's with the line.
        QTest::newRow("rupee discount, one unit back on the account")
            << 7LL << 20.0 << 1 << 1 << debit << 0 << "15.00";
        QTest::newRow("rupee discount, counter sale, a whole line back")
            << 1LL << 20.0 << 2 << 2 << cash << 0 << "10.00";
    }
    void unchangedAmendmentMovesNoMoney() {
        QFETCH(long long, accno);
        QFETCH(double, rupees);
        QFETCH(int, nbr);
        QFETCH(int, quantity);
        QFETCH(int, settlement);
        QFETCH(int, daysLater);
        QFETCH(QString, shownDiscount);
        TestWorkstation ws;
        openOwingShop(ws);
        InvoiceSaveFlow saving(ws.session());
        const long long invno = saveSale(ws, saving, accno, rupees);
        returnUnits(ws, invno, nbr, nbr == 1 ? "S300" : "B200", quantity,
                    static_cast<Settlement>(settlement));
        if (QTest::currentTestFailed())
            return;
        // The return keeps the books, the year report's month too.
        QCOMPARE(booksFindings(ws), QStringList());
        ws.clock().advanceDays(daysLater);
        const QStringList before = money(ws, invno);

        InvoiceSheet amended(ws.session());
        amended.setSaving(&saving);
        loadInvoice(ws, amended, invno);
        QCOMPARE(amended.text(Box::Amount), shownDiscount);
        ws.prompter().clear();
        if (accno > 3)
            ws.prompter().queueAnswer(Prompter::Answer::No); // paid in full
        QVERIFY(saving.save(amended, false));

        QCOMPARE(money(ws, invno), before);
        QCOMPARE(booksFindings(ws), QStringList());
    }

    // Saved "in credit" after the return, and nothing received with "Save This": the bill is
    // unpaid, its receipt leaves the cash book once, and the ledger, the account, the day
    // summary and the receivable all show what the sheet says the customer owes.
    void inCreditAfterReturn_data() {
        QTest::addColumn<int>("settlement");
        QTest::addColumn<double>("owed");
        // 200 before; the bill of 279 unpaid; 90 debited back, or paid out in cash.
        QTest::newRow("back on the account") << int(Settlement::DebitOnAccount) << 389.0;
        QTest::newRow("paid back in cash") << int(Settlement::CashPaidOut) << 479.0;
    }
    void inCreditAfterReturn() {
        QFETCH(int, settlement);
        QFETCH(double, owed);
        TestWorkstation ws;
        openOwingShop(ws);
        InvoiceSaveFlow saving(ws.session());
        const long long invno = saveSale(ws, saving, 7, 0);
        returnUnits(ws, invno, 1, "S300", 1, static_cast<Settlement>(settlement));
        if (QTest::currentTestFailed())
            return;
        const double cashBefore = numberOf(ws, "select Bal from CashinHand order by SNO desc");

        InvoiceSheet amended(ws.session());
        amended.setSaving(&saving);
        loadInvoice(ws, amended, invno);
        ws.prompter().clear();
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // in credit
        QVERIFY(saving.save(amended, false));
        type(amended, Box::Recovery, "0");
        amended.enterRecovery();
        amended.saveThis();
        QCOMPARE(amended.previousBalanceText(), QString::number(owed, 'f', 2));

        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), owed);
        QCOMPARE(numberOf(ws, "select Bal from AccDet where accno=7 order by nbr desc limit 1"),
                 owed);
        QCOMPARE(numberOf(ws, "select Net from custNet where Accno=7 order by Dat desc limit 1"),
                 owed);
        QCOMPARE(numberOf(ws, "select Amount from assets where Code='7'"), owed);
        QCOMPARE(numberOf(ws, "select BillTot from invpar where invno=?", {invno}), 279.0);
        QCOMPARE(numberOf(ws, "select Rec from invpar where invno=?", {invno}), 0.0);
        QCOMPARE(numberOf(ws, "select Bal from CashinHand order by SNO desc"), cashBefore - 279);
        QCOMPARE(booksFindings(ws), QStringList());
    }

    // Goods back on the account of a sale paid in full: the debit is more than the customer
    // owes, so he is left in credit, and the balance sheet shows it as a receivable below
    // zero, as it shows a receipt beyond what was owed.
    void debitBeyondWhatIsOwed_data() {
        QTest::addColumn<long long>("accno");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<double>("balance");
        // Customer 8 owes nothing and has no receivable row; 7 owes 200.
        QTest::newRow("one unit, nothing owed") << 8LL << false << -90.0;
        QTest::newRow("the whole invoice, nothing owed") << 8LL << true << -279.0;
        QTest::newRow("the whole invoice, less owed than comes back") << 7LL << true << -79.0;
    }
    void debitBeyondWhatIsOwed() {
        QFETCH(long long, accno);
        QFETCH(bool, whole);
        QFETCH(double, balance);
        TestWorkstation ws;
        openOwingShop(ws);
        addCustomer(ws.db(), 8, "NAZ STORE");
        InvoiceSaveFlow saving(ws.session());
        const long long invno = saveSale(ws, saving, accno, 0);
        SoldReturn goods;
        goods.invno = invno;
        goods.lines.append({1, "S300", whole ? 2 : 1});
        if (whole)
            goods.lines.append({2, "B200", 2});
        goods.settlement = Settlement::DebitOnAccount;

        QVERIFY(InvoicePosting(ws.session()).returnSold(goods).saved);

        const QString code = QString::number(accno);
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=?", {accno}), balance);
        QCOMPARE(numberOf(ws, "select Net from custNet where Accno=? order by Dat desc limit 1",
                          {accno}),
                 balance);
        QCOMPARE(column(ws, "select cstr(Amount) from assets where Code=?", {code}),
                 QStringList{QString::number(balance)});
        QCOMPARE(booksFindings(ws), QStringList());
    }

    // A change after the return moves the money by the change only.
    void changeAfterReturnMovesItsDifference() {
        TestWorkstation ws;
        openOwingShop(ws);
        InvoiceSaveFlow saving(ws.session());
        const long long invno = saveSale(ws, saving, 7, 0);
        returnUnits(ws, invno, 1, "S300", 1, Settlement::DebitOnAccount);
        if (QTest::currentTestFailed())
            return;
        const double balance = numberOf(ws, "select Balance from customer where accno=7");

        InvoiceSheet amended(ws.session());
        amended.setSaving(&saving);
        loadInvoice(ws, amended, invno);
        amended.moveToFirstLine();
        type(amended, Box::Quantity, "2");
        amended.enterQuantity();
        amended.enterDiscount();
        ws.prompter().clear();
        ws.prompter().queueAnswer(Prompter::Answer::No); // paid in full
        QVERIFY(saving.save(amended, false));

        QCOMPARE(column(ws, "select cstr(INC) from CashinHand where Detail like 'Amendment%'"),
                 QStringList{"90"});
        QCOMPARE(numberOf(ws, "select BillTot from invpar where invno=?", {invno}), 369.0);
        QCOMPARE(numberOf(ws, "select Amount from Cash where invno=?", {invno}), 369.0);
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), balance);
        QCOMPARE(booksFindings(ws), QStringList());
    }
};

QTEST_GUILESS_MAIN(AmendAfterReturnTest)
#include "tst_amendafterreturn.moc"
