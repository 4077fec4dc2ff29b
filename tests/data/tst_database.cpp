// What Database gives on either engine: values of the same kinds however a statement is read,
// and one command, one transaction: a statement that fails inside it leaves the data as it
// was once the guard rolls back, and the next command writes as usual (a server refuses every
// statement of a transaction after a failed one until it is rolled back).
#include "TestWorkstation.h"

#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QTest>

class DatabaseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whole numbers as qlonglong, fractions as double, texts as QString, an empty column as
    // a null text: through value(), rows() and the query run() hands over alike.
    void readsGiveTheSameKinds() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("insert into Cash (invno, Accno, Name, Amount) values (?, ?, ?, ?)",
               {7, -3, "SHOP", 2.5});
        const QString read = "select invno, Accno, Name, Amount, dat from Cash where invno=7";
        QSqlQuery query = db.run(read);
        QVERIFY(query.next());
        const QVariantList row = db.rows(read).value(0);
        const std::optional<QVariantList> first = db.firstRow(read);
        QVERIFY(first.has_value());
        const QList<QMetaType::Type> kinds{QMetaType::LongLong, QMetaType::LongLong,
                                           QMetaType::QString, QMetaType::Double,
                                           QMetaType::QString};
        for (int i = 0; i < kinds.size(); ++i) {
            QCOMPARE(query.value(i).typeId(), int(kinds[i]));
            QCOMPARE(row.value(i).typeId(), int(kinds[i]));
            QCOMPARE(first->value(i).typeId(), int(kinds[i]));
        }
        QCOMPARE(query.value(0).toLongLong(), 7);
        QVERIFY(query.value(4).isNull());
        QCOMPARE(db.value("select invno from Cash where invno=7").typeId(),
                 int(QMetaType::LongLong));
        QVERIFY(!query.next());
    }

    void failedStatementIsRolledBackWhole() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        const auto count = [&] { return db.value("select count(*) from Company").toInt(); };
        const int before = count();
        try {
            WriteTransaction transaction(db);
            db.run("insert into Company (SNO, Name) values (?, ?)", {901, "FIRST"});
            db.run("insert into no_such_table values (1)");
            transaction.commit();
            QFAIL("the insert into a missing table was not refused");
        } catch (const SqlError&) {
        }
        QVERIFY(!db.inTransaction());
        QCOMPARE(count(), before);

        WriteTransaction next(db);
        db.run("insert into Company (SNO, Name) values (?, ?)", {902, "NEXT"});
        next.commit();
        QCOMPARE(count(), before + 1);
    }

    // SQLite's statement for a write transaction takes the writers' lock on either engine:
    // another counter's writer does not get in meanwhile.
    void beginImmediateHoldsTheWritersLock() {
        TestWorkstation ws;
        ws.createShop();
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);
        ws.db().run("BEGIN IMMEDIATE");
        QVERIFY(ws.db().inTransaction());
        // The other counter gives up at once rather than wait.
        other.session().setLockWaitOff(true);
        QVERIFY_THROWS_EXCEPTION(SqlError, WriteTransaction{other.db()});
        other.session().setLockWaitOff(false);
        ws.db().run("ROLLBACK");
        WriteTransaction now(other.db());
        now.commit();
    }

    // A change on its own queues behind another counter's writer as a transaction does: a
    // timer's tick gives up at once, as busy, instead of waiting on the rows that writer holds.
    void aChangeOnItsOwnQueuesBehindAWriter() {
        TestWorkstation ws;
        ws.createShop();
        ws.db().run("insert into customer (accno, Name) values (5, 'FIRST')");
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);
        WriteTransaction holding(ws.db());
        ws.db().run("update customer set Name='HELD' where accno=5");
        other.session().setLockWaitOff(true);
        try {
            other.db().run("update customer set Name='OTHER' where accno=5");
            QFAIL("a change on its own got past another counter's writer");
        } catch (const SqlError& error) {
            QVERIFY2(FailureCause::inUseElsewhere(error), qPrintable(error.description()));
        }
        other.session().setLockWaitOff(false);
        holding.commit();
        other.db().run("update customer set Name='OTHER' where accno=5");
        QCOMPARE(ws.db().value("select Name from customer where accno=5").toString(),
                 QString("OTHER"));
    }

    // A text bound where a number is compared finds nothing, and fails nothing.
    void textThatIsNoNumberMatchesNoNumber() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("insert into customer (accno, Name, Terr) values (?, ?, ?)", {5, "A", 2});
        for (const QVariant& area : {QVariant("x"), QVariant(""), QVariant(" ")})
            QCOMPARE(db.value("select count(*) from customer where Terr=?", {area}).toInt(), 0);
        QCOMPARE(db.value("select count(*) from customer where Terr=?", {"2"}).toInt(), 1);
    }

    // A statement whose failure is harmless leaves the transaction around it usable.
    void harmlessFailureKeepsTheTransaction() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        WriteTransaction transaction(db);
        db.run("insert into Company (SNO, Name) values (?, ?)", {903, "KEPT"});
        QVERIFY(!db.tryRun("insert into no_such_table values (1)"));
        db.run("insert into Company (SNO, Name) values (?, ?)", {904, "TOO"});
        transaction.commit();
        QCOMPARE(db.value("select count(*) from Company where SNO in (903, 904)").toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
