// The data's format, recorded with it: a fresh shop is of today's format; older data is copied
// (checked) before a start changes it, once; data newer than the program is only read, every
// write refused in the shop keeper's words, the books as they were.
#include "BooksFindings.h"
#include "ProgramRun.h"
#include "SmallSampleShop.h"
#include "TestWorkstation.h"

#include "books/CustomerPosting.h"
#include "data/DataConnection.h"
#include "data/DataFormat.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "sample/SampleShop.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

void sampleShop(TestWorkstation& ws) {
    ws.createShop("format", [](TestWorkstation& filling) {
        SampleShop(filling.session(), smallSampleShop()).generate();
    });
}

QStringList changeCopies(TestWorkstation& ws) {
    return QDir(ws.session().folders().changeCopies())
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void setStored(const Database& db, int version) {
    db.run("delete from dataformat");
    db.run("insert into dataformat (version) values (?)", {version});
}

} // namespace

class DataFormatTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFreshShopIsOfTodaysFormat() {
        TestWorkstation ws;
        ws.createShop();
        QCOMPARE(DataFormat::stored(ws.db()), DataFormat::Current);
        const DataFormat::Start start = DataFormat::bringUpToDate(ws.session());
        QVERIFY(start.ok());
        QVERIFY(!start.olderProgram);
        QVERIFY(start.copy.isEmpty());
        QVERIFY(changeCopies(ws).isEmpty());
    }

    // Data from before formats were recorded, and of an older format.
    void olderDataIsCopiedFirst_data() {
        QTest::addColumn<int>("older");
        QTest::newRow("no format recorded") << 0;
        QTest::newRow("an older format") << DataFormat::Current - 1;
    }

    void olderDataIsCopiedFirst() {
        QFETCH(int, older);
        TestWorkstation ws;
        sampleShop(ws);
        const Database db = ws.db();
        if (older == 0)
            db.run("drop table dataformat");
        else
            setStored(db, older);
        const long long invoices = db.value("select count(*) from invpar").toLongLong();

        const DataFormat::Start start = DataFormat::bringUpToDate(ws.session());
        QVERIFY2(start.ok(), qPrintable(start.failure));
        QVERIFY(!start.olderProgram);
        QCOMPARE(DataFormat::stored(db), DataFormat::Current);
        QCOMPARE(changeCopies(ws).size(), 1);
        QVERIFY(start.copy.startsWith(ws.session().folders().changeCopies()));
        QVERIFY(DataConnection::open("format-copy", start.copy, DataConnection::Mode::ReadOnly).ok);
        QCOMPARE(Database("format-copy").value("select count(*) from invpar").toLongLong(),
                 invoices);
        DataConnection::close("format-copy");

        // Once brought up, a start takes no second copy.
        QVERIFY(DataFormat::bringUpToDate(ws.session()).copy.isEmpty());
        QCOMPARE(changeCopies(ws).size(), 1);
        QCOMPARE(booksFindings(db), QStringList());
    }

    // On a server, a start of data of this format runs no schema change and writes nothing:
    // the stock value's function, its trigger and its kept total stay as they are (their
    // rows' transaction ids unchanged), even when an older program made them; a start of
    // older data makes them again.
    void aStartOfTodaysDataChangesNoDefinition() {
        if (!TestWorkstation::onServer())
            QSKIP("the server's catalog");
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.runAsWritten("create or replace function stock_value_change() returns trigger "
                        "language plpgsql as $$ begin return null; end $$");
        const auto stamps = [&db] {
            return QStringList{
                db.value("select cast(xmin as text) from pg_proc where proname = ?",
                         {"stock_value_change"})
                    .toString(),
                db.value("select cast(xmin as text) from pg_trigger where tgname = ?",
                         {"stockvalueonchange"})
                    .toString(),
                db.value("select cast(xmin as text) from StockValueTotal").toString()};
        };
        const QStringList before = stamps();
        QVERIFY(!before.contains(QString()));

        QVERIFY(DataFormat::bringUpToDate(ws.session()).ok());
        QCOMPARE(stamps(), before);

        setStored(db, DataFormat::Current - 1);
        QVERIFY(DataFormat::bringUpToDate(ws.session()).ok());
        const QStringList after = stamps();
        QVERIFY(after[0] != before[0]);
        QVERIFY(after[2] != before[2]); // the total taken afresh
        QVERIFY(!db.value("select prosrc from pg_proc where proname = ?", {"stock_value_change"})
                     .toString()
                     .contains("begin return null"));
    }

    void newerDataIsOnlyRead() {
        TestWorkstation ws;
        sampleShop(ws);
        const Database db = ws.db();
        setStored(db, DataFormat::Current + 1);
        const QStringList before = booksFindings(db);

        const DataFormat::Start start = DataFormat::bringUpToDate(ws.session());
        QVERIFY(start.ok());
        QVERIFY(start.olderProgram);
        QVERIFY(ws.session().programOlderThanData());
        QVERIFY(changeCopies(ws).isEmpty());

        // A receipt is refused whole, said in the shop keeper's words; reading goes on.
        const double owed =
            db.value("select Balance from customer where accno > 3 order by accno").toDouble();
        try {
            WriteTransaction transaction(db);
            CustomerPosting(db, 4, "ALI", ws.clock().today()).lend(100, "Loan", "Loan");
            transaction.commit();
            QFAIL("a write went into newer data");
        } catch (const SqlError& error) {
            QCOMPARE(error.engineCode(), SqlError::OlderProgram);
            QCOMPARE(FailureCause::of(error),
                     QString("this counter's program is older than the shop's data: update it"));
        }
        QVERIFY_THROWS_EXCEPTION(SqlError, db.run("update stock set Stock = 0"));
        QCOMPARE(db.value("select Balance from customer where accno > 3 order by accno").toDouble(),
                 owed);
        QCOMPARE(DataFormat::stored(db), DataFormat::Current + 1);
        QCOMPARE(booksFindings(db), before);
    }

    void theCommandLineRefusesToUpgradeNewerData() {
        if (TestWorkstation::onServer())
            QSKIP("the command line's data file");
        QTemporaryDir home;
        QCOMPARE(ProgramRun::of({"init", "--home", home.path()}).code, 0);
        const QString file = home.path() + "/Data/Voz.db";
        QVERIFY(DataConnection::open("format-newer", file).ok);
        setStored(Database("format-newer"), DataFormat::Current + 1);
        DataConnection::close("format-newer");

        const ProgramRun init = ProgramRun::of({"init", "--home", home.path()});
        QCOMPARE(init.code, 1);
        QVERIFY2(init.err.contains("This counter's program is older than the shop's data: update "
                                   "it."),
                 qPrintable(init.err));
        QVERIFY(!init.out.contains("upgraded"));
    }
};

QTEST_GUILESS_MAIN(DataFormatTest)
#include "tst_dataformat.moc"
