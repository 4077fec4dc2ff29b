// The books check: a shop made by real postings agrees with itself, and each stored figure put
// out of step is named by the identity that rests on it, with both figures and the difference.
#include "ProgramRun.h"
#include "SmallSampleShop.h"
#include "TestWorkstation.h"
#include "books/BooksCheck.h"
#include "data/DataFile.h"
#include "sample/SampleShop.h"

#include <QTest>

namespace {

// Joins each finding's text, one per line, so a failing assertion shows every finding; an empty
// list gives an empty message.
QString findingsText(const QList<BooksFinding>& findings) {
    QStringList lines;
    for (const BooksFinding& finding : findings)
        lines << finding.text();
    return lines.join('\n');
}

// The shop every case starts from: a small sample shop, made once per engine and copied.
void sampleShop(TestWorkstation& ws) {
    // The filling lambda runs the sample generator on the filling workstation's own session, so
    // the shop is built by the program's postings rather than by inserted rows.
    ws.createShop("books", [](TestWorkstation& filling) {
        SampleShop(filling.session(), smallSampleShop()).generate();
    });
}

// The first row of a query, as the statement picks it.
QVariant first(const Database& db, const QString& sql) {
    // Which row comes first depends on the order by in each pick statement; an empty result is
    // caught by the validity check in the test.
    return db.value(sql);
}

} // namespace

class BooksCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A freshly generated shop must give no findings at all; if it does, they are printed as the
    // failure message.
    void aShopMadeByPostingsAgrees() {
        TestWorkstation ws;
        sampleShop(ws);
        const QList<BooksFinding> findings = BooksCheck(ws.db()).run();
        QVERIFY2(findings.isEmpty(), qPrintable(findingsText(findings)));
        // The report's one statement reads on this engine too, and finds the same.
        QCOMPARE(ws.db().rows(BooksCheck::statement()).size(), 0);
    }

    // Each stored figure moved by 12.34 is found by the identity that rests on it, at its place.
    void eachFigureOutOfStepIsNamed_data() {
        QTest::addColumn<QString>("pick");   // the place's key
        QTest::addColumn<QString>("change"); // bound to that key
        // The identity text a finding must carry exactly to count as this row's.
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("place"); // %1: the key
        // The expected move of that finding's difference; 0 asks only that it moves.
        QTest::addColumn<double>("difference");

        // Customers above 3 that have ledger lines, smallest first, so the first row picked is the
        // lowest such account.
        const QString customer = "select accno from customer where accno > 3 and exists (select 1 "
                                 "from AccDet a where a.accno = customer.accno) order by accno";
        // Parties that have ledger lines, smallest first.
        const QString party = "select accno from topay where exists (select 1 from PartyDet d "
                              "where d.accno = topay.accno) order by accno";
        QTest::newRow("customer balance")
            << customer << "update customer set Balance = Balance + 12.34 where accno = ?"
            << "Customer balance = its ledger entries"
            << "Customer %1" << 12.34;
        // Raises the last line (highest nbr, then latest rowid) instead of the balance, so the
        // same 12.34 shows with the opposite sign, -12.34.
        QTest::newRow("ledger line's balance")
            << customer
            << "update AccDet set Bal = Bal + 12.34 where rowid = (select rowid from AccDet "
               "where accno = ? order by nbr desc, rowid desc limit 1)"
            << "Customer balance = its ledger's last line"
            << "Customer %1" << -12.34;
        // Raises the first line's Debit; coalesce makes a null Debit count as 0, and the expected
        // +12.34 has the same sign as raising Balance.
        QTest::newRow("ledger entry")
            << customer
            << "update AccDet set Debit = coalesce(Debit, 0) + 12.34 where rowid = (select rowid "
               "from AccDet where accno = ? order by nbr limit 1)"
            << "Customer balance = its ledger entries"
            << "Customer %1" << 12.34;
        // Adds a stray asset row whose Code is the account number as text, so it joins the
        // customer's receivable and moves the difference by -12.34.
        QTest::newRow("receivable")
            << customer
            << "insert into Assets (Code, Detail, Amount) values (cast(? as text), 'STRAY', 12.34)"
            << "Customer balance = its receivable in the balance sheet"
            << "Customer %1" << -12.34;
        QTest::newRow("party amount")
            << party << "update topay set Amt = Amt - 12.34 where accno = ?"
            << "Party amount = its ledger entries"
            << "Party %1" << -12.34;
        // Only parties whose account number, as text, is a Liab Code can have their payable moved.
        QTest::newRow("payable")
            << "select t.accno from topay t where exists (select 1 from Liab l where l.Code = "
               "cast(t.accno as text)) order by t.accno"
            << "update Liab set Amount = Amount + 12.34 where Code = cast(? as text)"
            << "Party amount = its payable in the balance sheet"
            << "Party %1" << -12.34;
        QTest::newRow("cash book's last balance")
            << "select max(SNO) from CashinHand"
            << "update CashinHand set Bal = Bal + 12.34 where SNO = ?"
            << "Cash in hand = its movements"
            << "Cash book" << 12.34;
        // The smallest serial above 1, so the row is not the book's first; the place names the
        // row, e.g. "Cash book, row 2".
        QTest::newRow("a cash row's balance")
            << "select min(SNO) from CashinHand where SNO > 1"
            << "update CashinHand set Bal = Bal - 12.34 where SNO = ?"
            << "Cash book: each row's balance"
            << "Cash book, row %1" << -12.34;
        QTest::newRow("an expense") << "select min(SNo) from exp"
                                    << "update exp set Amount = Amount + 12.34 where SNo = ?"
                                    << "Expense = its cash in hand"
                                    << "Expense %1" << 12.34;
        // One pack less changes units by the item's own pack size, so no fixed difference is
        // given.
        QTest::newRow("an item's packs")
            << "select Itemcode from stock where Stock > 0 order by Itemcode"
            << "update stock set Stock = Stock - 1 where Itemcode = ?"
            << "Item's stock = opening + cards - sales + returns - purchase returns"
            << "Item %1" << 0.0;
        // A bill with a ledger line for the same account; BillTot rises by 12, expected as +12.
        QTest::newRow("a bill")
            << "select p.invno from invpar p, AccDet a where a.invno = p.invno and a.accno = "
               "p.Accno and p.invno > 0 order by p.invno"
            << "update invpar set BillTot = BillTot + 12 where invno = ?"
            << "Invoice's bill = its ledger line"
            << "Invoice %1" << 12.0;
    }

    void eachFigureOutOfStepIsNamed() {
        QFETCH(QString, pick);
        QFETCH(QString, change);
        QFETCH(QString, identity);
        QFETCH(QString, place);
        QFETCH(double, difference);
        TestWorkstation ws;
        sampleShop(ws);
        const Database db = ws.db();
        const QVariant key = first(db, pick);
        // An empty pick gives a null or invalid key, and the case would test nothing.
        QVERIFY2(key.isValid() && !key.isNull(), "the sample shop has no such row");
        // Places without %1, such as "Cash book", are used as given; "Customer %1" with key 5
        // gives "Customer 5".
        const QString where = place.contains("%1") ? place.arg(key.toString()) : place;
        // What the identity said of the place before the change: the change moves it.
        const auto differenceAt =
            [&](const QList<BooksFinding>& findings) -> std::optional<double> {
            for (const BooksFinding& finding : findings)
                if (finding.identity == identity && finding.place == where)
                    return finding.difference();
            return std::nullopt;
        };
        // An agreeing shop has no such finding, so before is 0; e.g. Balance + 12.34 gives after
        // 12.34, and 12.34 - 0 - 12.34 is within 0.001.
        const double before = differenceAt(BooksCheck(db).run()).value_or(0);
        db.run(change, {key});
        // Fails if the change matched no row, which would leave nothing for the check to find.
        QVERIFY(db.changes() > 0);

        const QList<BooksFinding> findings = BooksCheck(db).run();
        const std::optional<double> after = differenceAt(findings);
        QVERIFY2(after, qPrintable(findingsText(findings)));
        // A pack's worth of units depends on the item: any change shows it.
        if (difference != 0)
            QVERIFY2(qAbs(*after - before - difference) < 0.001,
                     qPrintable(findingsText(findings)));
        else
            QVERIFY(*after != before);
        // The single SQL statement must report exactly as many rows as run() found findings.
        QCOMPARE(ws.db().rows(BooksCheck::statement()).size(), findings.size());
    }

    // `shopdesk check-books` says the same and its exit code tells a script.
    void theCommandLineSaysIt() {
        if (TestWorkstation::onServer())
            QSKIP("the command reads the workstation's own data file here");
        TestWorkstation ws;
        sampleShop(ws);
        // The path is kept and the file closed so the separate program can open it.
        const QString dataFile = ws.dataFile();
        DataFile::close(ws.session());
        const QStringList arguments{"check-books", "--home", ws.home(), "--data", dataFile};
        // Exit code 0 and "The books agree" mean no finding.
        const ProgramRun agreeing = ProgramRun::of(arguments);
        QVERIFY2(agreeing.code == 0, qPrintable(agreeing.out + agreeing.err));
        QVERIFY2(agreeing.out.contains("The books agree"), qPrintable(agreeing.out + agreeing.err));

        // Reopened only to put one customer's balance out by 5, then closed again before the
        // second run.
        QVERIFY(DataFile::open(ws.session(), TestWorkstation::locationOf(dataFile)).ok);
        ws.db().run("update customer set Balance = Balance + 5 where accno = (select min(accno) "
                    "from customer where accno > 3)");
        const QString accno =
            ws.db().value("select min(accno) from customer where accno > 3").toString();
        DataFile::close(ws.session());
        const ProgramRun disagreeing = ProgramRun::of(arguments);
        // Exit code 1 tells a script the books disagree, and the message names the moved customer.
        QCOMPARE(disagreeing.code, 1);
        QVERIFY2(disagreeing.out.contains("Customer " + accno + ": the books say"),
                 qPrintable(disagreeing.out));

        // The help text must list the command.
        QVERIFY(ProgramRun::of({"--help"}).out.contains("check-books"));
    }
};

QTEST_GUILESS_MAIN(BooksCheckTest)
#include "tst_bookscheck.moc"
