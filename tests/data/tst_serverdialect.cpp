// The program's statement forms as the server reads them: the translations one by one, and
// a sample of the shop's own statements run on the tests' private PostgreSQL cluster.
//
// rowid: the statements of the postings, the print queue, the cash book, the balances and
// the stock value total address rows by SQLite's rowid (`where rowid=?`, `order by rowid
// desc limit 1`, `insert into ... (rowid, Total)`). The server schema gives every table a
// `rowid bigserial primary key` column, so those statements keep working unchanged; rows
// are numbered in the order they are written, as writers queue one at a time.
//
// Case-blind texts: the SQLite columns are COLLATE NOCASE; the server's text columns are
// citext in the "C" collation (ASCII letters fold, byte order, as NOCASE), so `=`, `like`,
// `order by` and `group by` stay case-blind as written, with no lower() to add to any
// statement and the lookup indexes still used.
#include "ServerCluster.h"
#include "data/ServerDialect.h"
#include "data/ServerFunctions.h"
#include "data/ServerSchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

class ServerDialectTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void translates_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");

        QTest::newRow("nothing to translate")
            << "select Name, Amount from Cash where Accno=? and dat>=? order by rowid desc limit 1"
            << "select Name, Amount from Cash where Accno=? and dat>=? order by rowid desc limit 1";
        QTest::newRow("date literals month first and iso")
            << "select * from Cash where dat>=#5/9/2004# and dat<=#2024-11-30#"
            << "select * from Cash where dat>='2004-05-09' and dat<='2024-11-30'";
        QTest::newRow("hash not a date stays") << "select '#' , a#b from t"
                                               << "select '#' , a#b from t";
        QTest::newRow("true and false are flags")
            << "update stock set Track=TRUE where x=false and t.true=1"
            << "update stock set Track=1 where x=0 and t.true=1";
        QTest::newRow("bracketed and double-quoted names fold to lower case")
            << "select [Item Name], \"Return\", [Net] from t"
            << "select \"item name\", \"return\", \"net\" from t";
        QTest::newRow("left, right and format call the program's own")
            << "select left(detail,12), RIGHT (address,28), format(dat, 'dd-mm-yyyy') from t"
            << "select shop_left(detail,12), shop_right (address,28), shop_format(dat, "
               "'dd-mm-yyyy') from t";
        QTest::newRow("left join stays") << "select * from a LEFT JOIN b on a.x=b.x"
                                         << "select * from a LEFT JOIN b on a.x=b.x";
        QTest::newRow("other functions keep their names")
            << "select ucase(ItemName), lcase(x), month(dat), val(itemcode), len(Name) from t"
            << "select ucase(ItemName), lcase(x), month(dat), val(itemcode), len(Name) from t";
        QTest::newRow("ifnull") << "select ifnull(Stock, 0) from stock"
                                << "select coalesce(Stock, 0) from stock";
        QTest::newRow("total is a double sum, 0 over no rows")
            << "select total(Net), total(sepd) from invoice where invno=?"
            << "select cast(coalesce(sum(Net),0) as double precision), "
               "cast(coalesce(sum(sepd),0) as double precision) from invoice where invno=?";
        QTest::newRow("total of an expression with a call inside")
            << "select total(coalesce(INC,0)-coalesce(Out,0)) from CashinHand"
            << "select cast(coalesce(sum(coalesce(INC,0)-coalesce(Out,0)),0) as double "
               "precision) from CashinHand";
        QTest::newRow("iif with nested calls and a comma in text")
            << "select iif(left(a,1)='x', 'a, b', ifnull(c,0)) from t"
            << "select (case when shop_left(a,1)='x' then  'a, b' else  coalesce(c,0) end) from t";
        QTest::newRow("two-argument max and min, aggregates stay")
            << "select sum(Stock*max(cast(coalesce(UNT,0) as integer),1)), max(sno), "
               "min(a, b) from t"
            << "select sum(Stock*greatest(cast(coalesce(UNT,0) as integer),1)), max(sno), "
               "least(a, b) from t";
        QTest::newRow("quoted text stays, doubled quotes too")
            << "select 'it''s left(a,1) #1/2/2003# true [x]', left(a,1) from t"
            << "select 'it''s left(a,1) #1/2/2003# true [x]', shop_left(a,1) from t";
        QTest::newRow("like with backslash escape stays")
            << "select SNO, Name from company where ucase(name) like ? escape '\\' order by Name"
            << "select SNO, Name from company where ucase(name) like ? escape '\\' order by Name";
        QTest::newRow("insert column lists keep their spacing")
            << "insert into StockValueTotal (rowid, Total) VALUES (1, ?)"
            << "insert into StockValueTotal (rowid, Total) VALUES (1, ?)";
        QTest::newRow("SQLite's date functions")
            << "select strftime('%m', Exp_Date), date(Exp_Date, 'start of month') from Expiry"
            << "select shop_strftime('%m', Exp_Date), shop_date_text(Exp_Date, 'start of month') "
               "from Expiry";
        QTest::newRow("is and is not compare with NULL as a value")
            << "where Bal is not running.bal or a IS b or c is null or d is not null"
            << "where Bal is distinct from running.bal or a is not distinct from b or c is null "
               "or d is not null";
        QTest::newRow("unclosed call left as written") << "select left(a, 1 from t"
                                                       << "select left(a, 1 from t";
    }

    void translates() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(ServerDialect::translate(sql), expected);
    }

    // Statements of the shop, translated, on a table shaped as the server schema makes them.
    void runsOnTheServer() {
        ServerCluster cluster;
        if (!cluster.running()) {
            qWarning("PostgreSQL runs SKIPPED: %s", qPrintable(cluster.failure()));
            QSKIP("no private PostgreSQL cluster on this machine");
        }
        QVERIFY2(cluster.createDatabase("dialect"), qPrintable(cluster.failure()));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "dialect-test");
            db.setHostName(cluster.socketFolder());
            db.setPort(ServerCluster::Port);
            db.setUserName(ServerCluster::user());
            db.setDatabaseName("dialect");
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery query(db);
            // Statements with values go prepared, as the program's do; the rest straight.
            auto run = [&](const QString& sql, const QVariantList& values = {}) {
                const QString translated = ServerDialect::translate(sql);
                bool ran = false;
                if (values.isEmpty()) {
                    ran = query.exec(translated);
                } else {
                    QVERIFY2(query.prepare(translated), qPrintable(query.lastError().text()));
                    for (const QVariant& value : values)
                        query.addBindValue(value);
                    ran = query.exec();
                }
                QVERIFY2(ran, qPrintable(sql + ": " + query.lastError().text()));
            };
            // The server data file as `init` will make it.
            for (const QString& statement :
                 ServerSchema::statements() + ServerFunctions::statements())
                QVERIFY2(query.exec(statement),
                         qPrintable(statement + "\n" + query.lastError().text()));
            const QString addCash = "insert into Cash (invno, Accno, Name, dat, Amount) "
                                    "values (?,?,?,?,?)";
            run(addCash, {7, 12, "Ali's Store", "2024-05-09", 150.5});
            run(addCash, {8, 12, "ali\\b", "2024-05-10", 20.0});
            const QString addItem = "insert into stock (Itemcode, itemname, Stock, UNT, Track) "
                                    "values (?,?,?,?,?)";
            run(addItem, {"7", "Panadol", 10, 0, 1});
            run(addItem, {"12", "panadol extra", 4, 10, 0});

            run("select total(Amount), total(Amount*0) from Cash where Accno=?", {12});
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toDouble(), 170.5);
            run("select total(Amount) from Cash where Accno=?", {99});
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toDouble(), 0.0);
            QCOMPARE(query.value(0).isNull(), false);

            run("select [Name], iif(Amount>100, 'big', 'small'), ifnull(null, Accno), "
                "max(invno, 7.5), left(Name, 3), format(dat, 'dd-mmm-yyyy') from Cash "
                "where dat=#5/9/2024#");
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("Ali's Store"));
            QCOMPARE(query.value(1).toString(), QString("big"));
            QCOMPARE(query.value(2).toLongLong(), 12);
            QCOMPARE(query.value(3).toDouble(), 7.5);
            QCOMPARE(query.value(4).toString(), QString("Ali"));
            QCOMPARE(query.value(5).toString(), QString("09-May-2024"));

            // Case-blind as on SQLite, and a typed backslash is that character.
            run("select count(*) from Cash where Name=?", {"ALI'S STORE"});
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 1);
            run("select invno from Cash where Name like ? escape '\\'", {"ALI\\\\%"});
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 8);
            QVERIFY(!query.next());

            // Statements of the program as it writes them.
            run("select itemname from stock where Track=true and ucase(itemname) like ? "
                "escape '\\' order by itemname",
                {"PANADOL%"});
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("Panadol"));
            QVERIFY(!query.next());
            run("select max(val(itemcode)) as Code from stock");
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toDouble(), 12.0);
            run("select sum(Stock*max(cast(coalesce(UNT,0) as integer),1)) packs from stock");
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toLongLong(), 50);
            // The expiry texts, as ExpiryTexts writes them for every row.
            run("insert into Expiry (Itemcode, Exp_Date) values (?, ?)", {"7", "2027-03-15"});
            const QString expText = "'1-' || substr('JanFebMarAprMayJunJulAugSepOctNovDec', "
                                    "3 * cast(strftime('%m', Exp_Date) as integer) - 2, 3) || "
                                    "'-' || strftime('%Y', Exp_Date)";
            const QString abcDate = "date(Exp_Date, 'start of month')";
            const QString rebuild = "update Expiry set exp = " + expText + ", ABC = " + abcDate +
                                    " where strftime('%m', Exp_Date) is not null and (exp is not " +
                                    expText + " or ABC is not " + abcDate + ")";
            run(rebuild);
            QCOMPARE(query.numRowsAffected(), 1);
            // Rows already right are not written again.
            run(rebuild);
            QCOMPARE(query.numRowsAffected(), 0);
            run("select exp, ABC from Expiry");
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("1-Mar-2027"));
            QCOMPARE(query.value(1).toString(), QString("2027-03-01"));

            run("insert into info (nbr, valu) values (?, ?)", {3, "2"});
            run("update info set valu=cstr(cint(valu)-1) where nbr=?", {3});
            run("select valu from info where nbr=3 and valu is not ? and valu is ?", {"2", "1"});
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("1"));

            run("select rowid from Cash order by rowid desc limit 1");
            QVERIFY(query.next());
            const qlonglong last = query.value(0).toLongLong();
            run("update Cash set Amount=? where rowid=?", {25.0, last});
            QCOMPARE(query.numRowsAffected(), 1);
        }
        QSqlDatabase::removeDatabase("dialect-test");
    }
};

QTEST_GUILESS_MAIN(ServerDialectTest)
#include "tst_serverdialect.moc"
