// Saving a sheet with "Return Invoice (F7)" checked: numbered below 0, the net paid out of
// the cash book, the goods recounted into stock, all in one transaction.
#include "SaveShop.h"

#include "books/BooksCheck.h"
#include "books/YearReport.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/OverallDiscount.h"

#include <QTest>

namespace {
using Box = SheetBox;

// R100 at 25 a unit (cost 20) with an opening stock of 100 units and nothing else moved,
// so that its recount is 100 plus what comes back.
void addReturnItem(TestWorkstation& ws) {
    TestItem item{"R100", "ROSE WATER"};
    item.stp = 25;
    item.perpr = 20;
    addItem(ws.db(), item);
    // The opening stock is set by a direct update after addItem, and repairEmptyValues runs last
    // so that it works on the row as the test leaves it.
    ws.db().run("update stock set opstock=100 where Itemcode='R100'");
    repairEmptyValues(ws);
}

// What the books check finds, one text a place.
QStringList booksFindings(TestWorkstation& ws) {
    // Gathers each finding's text in the order BooksCheck::run gives them; the tests expect an
    // empty list when the check finds nothing.
    QStringList found;
    for (const BooksFinding& finding : BooksCheck(ws.db()).run())
        found << finding.text();
    return found;
}

// A return sheet of 10 R100: net 250, profit 50.
void typeReturn(InvoiceSheet& sheet) {
    chooseCounterSale(sheet);
    // Return mode is switched on before the line is typed, so the line enters a return sheet: 10 ×
    // 25 = 250 net, and 10 × (25 − 20) = 50 profit.
    sheet.toggleReturn();
    typeLine(sheet, "R100", 10);
}
} // namespace

// Each slot builds its own TestWorkstation and shop, so no test relies on rows written by another.
class InvoiceReturnTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checkingTheBoxSaysSo() {
        TestWorkstation ws;
        openSaveShop(ws);
        InvoiceSheet sheet(ws.session());
        sheet.toggleReturn();
        QVERIFY(sheet.returnInvoice());
        // Toggling prompts at once, before any save, and moves the focus to the code box.
        QCOMPARE(ws.prompter().calls().last().text, QString("Invoice will be returned"));
        QCOMPARE(ws.prompter().calls().last().title, QString("Return Stock"));
        QCOMPARE(sheet.focus(), Box::Code);
    }

    void returnPaysOutAndTakesBack() {
        TestWorkstation ws;
        openSaveShop(ws);
        addReturnItem(ws);
        // The starting figures make the return show as a difference: setting 3, the day's profit,
        // goes 80 − 50 = 30; the salesman's Sal goes 400 − 250 = 150; and the machine's local sale
        // goes 1000 − 250 = 750.
        SettingsStore(ws.db()).write(3, "80.00");
        ws.db().run("update salemansale set Sal=400");
        const MachineFolder folder(ws.session().folders().machine());
        folder.writeLine(MachineFolder::LocalSale, "1000");
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        typeReturn(sheet);
        QCOMPARE(sheet.figures().netAmount, 250.0);
        // Cleared after typing so that the count below holds only the save's two prompts, the
        // confirmation and the closing message.
        ws.prompter().clear();

        QVERIFY(saving.save(sheet, false));

        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(ws.prompter().calls().first().text,
                 QString("Do you want to return the  invoice?"));
        QCOMPARE(ws.prompter().calls().first().title, QString("Return Invoice"));
        QCOMPARE(ws.prompter().calls().last().text, QString("Invoice Returned"));
        QCOMPARE(ws.prompter().calls().last().title, QString("Return"));
        QVERIFY(sheet.saved());
        QCOMPARE(sheet.marker(), InvoiceSheet::Marker::Saved);
        // The first return on an empty invpar is numbered -1, and every row checked below carries
        // that number.
        QCOMPARE(sheet.invoiceNumber(), -1LL);
        QCOMPARE(column(ws, "select invno || '/' || Name || '/' || BillTot || '/' || dat "
                            "from invpar"),
                 QStringList{"-1/COUNTER SALE/250.0/2024-05-09"});
        // The money leaves through the Out column at location 2, and the detail text is compared
        // with the exact spelling the save writes.
        QCOMPARE(column(ws, "select Loc || ':' || Inv_Card || ':' || Detail || ':' || cstr(Out) "
                            "from CashinHand"),
                 QStringList{"2:-1:Return from Main Invoive No :-1:250"});
        // The returned units sit in Ret with Qty 0, and the line's unit cost is stored as 0.
        QCOMPARE(
            column(ws,
                   "select Qty || ':' || Ret || ':' || cstr(per) || ':' || cstr(Net) from invoice"),
            QStringList{"0:10:0:250"});
        QCOMPARE(column(ws,
                        "select Itemcode || ':' || Qty || ':' || cstr(Amount) || ':' || cstr(Prof) "
                        "from Return where invno=-1"),
                 QStringList{"R100:10:250:50"});
        // The recount is the opening 100 plus the 10 returned, which gives 110 with no loose
        // units.
        QCOMPARE(column(ws, "select Stock || '/' || strp from stock where Itemcode='R100'"),
                 QStringList{"110/0"});
        QCOMPARE(SettingsStore(ws.db()).number(3), 30.0);
        QCOMPARE(sheet.dayProfitText(), QString("30.00"));
        QCOMPARE(folder.firstLine(MachineFolder::LocalSale), QString("750"));
        QCOMPARE(numberOf(ws, "select Sal from salemansale"), 150.0);
        // The month's sale and profit go negative by the return's net and profit.
        QCOMPARE(column(ws, "select cstr(Sale) || '/' || cstr(Profit) from YearRep"),
                 QStringList{"-250/-50"});
        // A counter return writes no customer summary, no cash table row and no ledger row.
        for (const char* table : {"custNet", "Cash", "AccDet where invno is not null"})
            QCOMPARE(numberOf(ws, QString("select count(*) from %1").arg(table)), 0.0);
    }

    // A return with an over-all discount: its rows hold what went back net of the
    // discount, and the month's sale loses that, not the gross.
    void returnRowsAreNetOfTheDiscount() {
        TestWorkstation ws;
        openSaveShop(ws);
        addReturnItem(ws);
        // makeBooksAgree runs before any invoice is saved, so the final books check judges only
        // the sale and the return.
        makeBooksAgree(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sale(ws.session());
        sale.setSaving(&saving);
        chooseCounterSale(sale);
        typeLine(sale, "R100", 10);
        // The sale of the same 10 units comes first and puts a sale of 250 and a profit of 50 into
        // May's YearRep row.
        QVERIFY(saving.save(sale, false));
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        typeReturn(sheet);
        sheet.chooseDiscount(OverallDiscount::Mode::Percent);
        type(sheet, Box::Percent, "10");
        sheet.leavePercent();
        // 10% of 250 is 25 off, so 250 − 25 = 225.
        QCOMPARE(sheet.figures().netAmount, 225.0);

        QVERIFY(saving.save(sheet, false));

        // The profit is 225 − 10 × 20 cost = 25.
        QCOMPARE(
            column(ws, "select cstr(Amount) || ':' || cstr(Prof) || ':' || cstr(sepd) from Return"),
            QStringList{"225:25:25"});
        // The save leaves the month as recomputing it from the rows makes it.
        const QString month = "select cstr(Sale) || '/' || cstr(Profit) from YearRep where Yr=2024 "
                              "and mont=5";
        // For May, the sale is 250 − 225 = 25 and the profit is 50 − 25 = 25.
        QCOMPARE(column(ws, month), QStringList{"25/25"});
        YearReport(ws.session()).updateYearReportMonth();
        QCOMPARE(column(ws, month), QStringList{"25/25"});
        QCOMPARE(booksFindings(ws), QStringList());
    }

    // The next return number is one below the lowest stored number. Positive numbers do not count,
    // and gaps above the lowest are not filled, so -1 and -4 give -5.
    void returnsCountDown_data() {
        QTest::addColumn<QList<long long>>("stored");
        QTest::addColumn<long long>("expected");
        QTest::newRow("first") << QList<long long>{} << -1LL;
        QTest::newRow("after -1 and -2") << QList<long long>{-1, -2, 5} << -3LL;
        QTest::newRow("a gap below") << QList<long long>{-1, -4} << -5LL;
    }
    void returnsCountDown() {
        QFETCH(QList<long long>, stored);
        TestWorkstation ws;
        openSaveShop(ws);
        addReturnItem(ws);
        // Only the number and the date are given, which is enough for the numbering to see these
        // rows.
        for (long long invno : stored)
            ws.db().run("insert into invpar (invno, dat) values (?, '2024-05-01')", {invno});
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        // No setSaving here; the flow is called directly.
        typeReturn(sheet);

        QVERIFY(saving.save(sheet, false));

        QTEST(sheet.invoiceNumber(), "expected");
        // The stored invoice rows carry the same number as the sheet.
        QTEST(valueOf(ws, "select invno from invoice").toLongLong(), "expected");
    }

    void answeringNoWritesNothing() {
        TestWorkstation ws;
        openSaveShop(ws);
        addReturnItem(ws);
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        typeReturn(sheet);
        const QStringList before = everythingSaved(ws);
        // Queued after the snapshot. No answers the return question, so the save stops before it
        // writes anything.
        ws.prompter().queueAnswer(Prompter::Answer::No);

        QVERIFY(!saving.save(sheet, false));

        QVERIFY(!sheet.saved());
        QCOMPARE(everythingSaved(ws), before);
        // No Return rows are written either.
        QCOMPARE(numberOf(ws, "select count(*) from Return"), 0.0);
    }

    void everyStatementOfAReturnCanFail() {
        // saveFailingAt makes the given statement of the save fail. Once the count passes the
        // save's last statement, reached is false, the save succeeds and the test ends; by then
        // more than 10 statements must have been tried. QFAIL catches a save that still reaches
        // its 299th statement.
        for (int statement = 1; statement < 300; ++statement) {
            TestWorkstation ws;
            openSaveShop(ws);
            addReturnItem(ws);
            InvoiceSaveFlow saving(ws.session());
            InvoiceSheet sheet(ws.session());
            typeReturn(sheet);
            // A second item adds its own statements to the save, so failures in a return of
            // several lines are covered too.
            typeLine(sheet, "B200", 2);
            const QStringList before = everythingSaved(ws);
            const auto [saved, reached] = saveFailingAt(ws, saving, sheet, statement);
            if (!reached) {
                QVERIFY(saved);
                QVERIFY(statement > 10);
                return;
            }
            if (saved)
                continue; // the salesman totals' recount tolerates a failed statement
            const QString where = QString("statement %1").arg(statement);
            QVERIFY2(!sheet.saved(), qPrintable(where));
            QVERIFY2(everythingSaved(ws) == before, qPrintable(where));
            QVERIFY2(numberOf(ws, "select count(*) from Return") == 0, qPrintable(where));
            // Each failure shows the posting's error title as the last prompt.
            QCOMPARE(ws.prompter().calls().last().title, InvoicePosting::errorTitle());
        }
        QFAIL("the return never ended");
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test.
QTEST_MAIN(InvoiceReturnTest)
#include "tst_invoicereturn.moc"
