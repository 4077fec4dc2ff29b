/*
 * Checks SqlDialect::translate, which rewrites statement text for the engine. Calls to left and
 * right become quoted lowercase identifiers, #…# date literals become quoted ISO text, and "delete
 * column" becomes "drop column". Quoted text, bracketed names, joins and longer names stay as they
 * are. A second test runs such statements on a created shop through Database to show that they
 * work end to end.
 */
#include "TestWorkstation.h"

#include "data/SqlDialect.h"

#include <QTest>

class SqlDialectTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void translates_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");

        // A call is recognised by the opening parenthesis, even after spaces, and the name is
        // lowercased inside the quotes: "RIGHT (" becomes "\"right\" (".
        QTest::newRow("left call") << "select left(detail,12) from AccDet"
                                   << "select \"left\"(detail,12) from AccDet";
        QTest::newRow("right call with space")
            << "update closing set address=RIGHT (address,28)"
            << "update closing set address=\"right\" (address,28)";
        // LEFT JOIN has no parenthesis after it, so it is not a call and stays.
        QTest::newRow("left join stays") << "select * from a LEFT JOIN b on a.x=b.x"
                                         << "select * from a LEFT JOIN b on a.x=b.x";
        QTest::newRow("quoted text stays") << "select 'left(' || \"right\"(x,1) from t"
                                           << "select 'left(' || \"right\"(x,1) from t";
        // A doubled '' does not end the literal, so the left( inside the text stays while the
        // later left(a,1) is quoted.
        QTest::newRow("doubled quote inside text") << "select 'it''s left(' , left(a,1) from t"
                                                   << "select 'it''s left(' , \"left\"(a,1) from t";
        QTest::newRow("bracket alias stays") << "select 1 as [left(x)]"
                                             << "select 1 as [left(x)]";
        // Only whole names match; leftover and mright are left alone.
        QTest::newRow("longer names stay") << "select leftover(a), mright(b) from t"
                                           << "select leftover(a), mright(b) from t";
        // A slash date is read month first: 5/9/2004 is 9 May, written '2004-05-09'. An ISO date
        // inside #…# keeps its digits and only swaps the marks for quotes.
        QTest::newRow("date literal month first") << "select * from Cash where dat=#5/9/2004#"
                                                  << "select * from Cash where dat='2004-05-09'";
        QTest::newRow("iso date literal") << "dat>=#2024-11-01# and dat<=#2024-11-30#"
                                          << "dat>='2024-11-01' and dat<='2024-11-30'";
        // A hash that does not enclose a date, alone in text or inside a name, is untouched.
        QTest::newRow("hash not a date stays") << "select '#' , a#b from t"
                                               << "select '#' , a#b from t";
        QTest::newRow("delete column") << "alter table GRP delete column opbal"
                                       << "alter table GRP drop column opbal";
        // Only "delete column" in a table change is rewritten; a delete of rows stays.
        QTest::newRow("delete rows stay") << "delete from info where nbr=1"
                                          << "delete from info where nbr=1";
    }

    void translates() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(SqlDialect::translate(sql), expected);
    }

    // Every statement is in a form the translation or the registered functions handle: a number
    // column type, left and right calls, a slash date literal, delete column, and format with a
    // bracket alias. Each succeeds through Database's run, value and tryRun.
    void statementsRunAsTheShopWritesThem() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        db.run("insert into AccDet (accno, nbr, Detail, Dat) values (1, 1, 'Stock Return 5', "
               "'2004-05-09')");
        db.run("Alter table AccDet Add column Probe number");
        db.run("update accdet set Probe=1 where left(detail,12)='Stock Return'");
        QCOMPARE(db.value("select Probe from AccDet where accno=1").toInt(), 1);
        QCOMPARE(db.value("select right(Detail, 8) from accdet where dat=#5/9/2004#").toString(),
                 QString("Return 5"));
        db.run("alter table AccDet delete column Probe");
        // After the column is dropped, selecting it fails, and tryRun reports that as false.
        QVERIFY(!db.tryRun("select Probe from AccDet"));
        // format on the ISO date text gives the English short month name, with the bracketed alias
        // accepted.
        QCOMPARE(db.value("select format(Dat,'dd - mmm - yyyy') as [Date:] from AccDet").toString(),
                 QString("09 - May - 2004"));
    }
};

QTEST_GUILESS_MAIN(SqlDialectTest)
#include "tst_sqldialect.moc"
