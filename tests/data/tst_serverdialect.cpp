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
#include <QSqlRecord>
#include <QTest>

// Three groups of checks. translates compares ServerDialect::translate's text with no catalog.
// expandsStar gives translate a catalog of table columns so that a star can be spelled out.
// runsOnTheServer runs translated statements on a fresh database in the private cluster and reads
// the results back.
class ServerDialectTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a statement as the program writes it for SQLite with the exact text translate
    // must return. Spacing counts, because QCOMPARE compares the strings character by character.
    void translates_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");

        QTest::newRow("nothing to translate") << "update Cash set Name=? where Accno=? and dat>=?"
                                              << "update Cash set Name=? where Accno=? and dat>=?";
        // Dates between hashes become quoted ISO texts, month first: #5/9/2004# is 9 May, giving
        // '2004-05-09'. An ISO date in hashes is only quoted.
        QTest::newRow("date literals month first and iso")
            << "delete from Cash where dat>=#5/9/2004# and dat<=#2024-11-30#"
            << "delete from Cash where dat>='2004-05-09' and dat<='2024-11-30'";
        // A hash inside quotes, or one that does not form a date, is left alone.
        QTest::newRow("hash not a date stays") << "update t set a='#' where a#b"
                                               << "update t set a='#' where a#b";
        // TRUE and FALSE as bare words become 1 and 0 whatever their case, but the qualified name
        // t.true stays.
        QTest::newRow("true and false are flags")
            << "update stock set Track=TRUE where x=false and t.true=1"
            << "update stock set Track=1 where x=0 and t.true=1";
        // Bracketed names and double-quoted words both become double-quoted lower case, so
        // "Return" turns into the identifier "return". "item name" keeps its space inside the
        // quotes.
        QTest::newRow("bracketed and double-quoted names fold to lower case")
            << "update t set [Item Name]=\"Return\" where [Net]=1"
            << "update t set \"item name\"=\"return\" where \"net\"=1";
        // left, right, format, substr and substring map to shop_ functions. The space before
        // RIGHT's parenthesis survives, and substring also becomes shop_substr.
        QTest::newRow("left, right, format and substr call the program's own")
            << "update t set a=left(detail,12), b=RIGHT (address,28), c=format(dat, 'dd-mm-yyyy'), "
               "d=substr(e, -3), f=substring(g, 1, 2)"
            << "update t set a=shop_left(detail,12), b=shop_right (address,28), "
               "c=shop_format(dat, 'dd-mm-yyyy'), d=shop_substr(e, -3), f=shop_substr(g, 1, 2)";
        // LEFT followed by JOIN is a keyword, not a call, so it is not renamed.
        QTest::newRow("left join stays") << "delete from a where x in (select x from a LEFT JOIN b "
                                            "on a.x=b.x)"
                                         << "delete from a where x in (select x from a LEFT JOIN b "
                                            "on a.x=b.x)";
        // ucase, lcase, month, val and len pass through unchanged; the expected text only wraps
        // onto a new source line.
        QTest::newRow("other functions keep their names")
            << "update t set a=ucase(ItemName), b=lcase(x), c=month(dat), d=val(itemcode)+len(Name)"
            << "update t set a=ucase(ItemName), b=lcase(x), c=month(dat), "
               "d=val(itemcode)+len(Name)";
        // A one-argument round gains ",0" just before its closing parenthesis and keeps its inner
        // spaces: ROUND( f ) gives round( f ,0), with the name lower-cased.
        QTest::newRow("round of one argument takes two")
            << "update t set a=round(b), c=round(d, 2), e=ROUND( f )"
            << "update t set a=round(b,0), c=round(d, 2), e=round( f ,0)";
        // group_concat(x) becomes string_agg over shop_text(x), with ',' as the default separator.
        // A separator that is given is kept.
        QTest::newRow("group_concat is string_agg of the values' texts")
            << "update t set a=(select group_concat(Name) || group_concat(x, '/') from u)"
            << "update t set a=(select string_agg(shop_text(Name),',') || "
               "string_agg(shop_text(x), '/') from u)";
        QTest::newRow("ifnull") << "update stock set Stock=ifnull(Stock, 0)"
                                << "update stock set Stock=coalesce(Stock, 0)";
        // total becomes a sum wrapped in coalesce with 0 and cast to double precision, so no rows
        // give 0.0 and not NULL. runsOnTheServer checks this for account 99.
        QTest::newRow("total is a double sum, 0 over no rows")
            << "update t set a=(select total(Net) from invoice where invno=?)"
            << "update t set a=(select cast(coalesce(sum(Net),0) as double precision) from invoice "
               "where invno=?)";
        // The end of total's argument is found by nesting depth, so the inner coalesce calls stay
        // inside the sum.
        QTest::newRow("total of an expression with a call inside")
            << "update t set a=total(coalesce(INC,0)-coalesce(Out,0))"
            << "update t set a=cast(coalesce(sum(coalesce(INC,0)-coalesce(Out,0)),0) as double "
               "precision)";
        // iif becomes a parenthesised case. Its arguments split only on top-level commas outside
        // quotes, so 'a, b' stays whole. The space after each comma is kept, which gives two
        // spaces after then and after else.
        QTest::newRow("iif with nested calls and a comma in text")
            << "update t set a=iif(left(a,1)='x', 'a, b', ifnull(c,0))"
            << "update t set a=(case when shop_left(a,1)='x' then  'a, b' else  coalesce(c,0) end)";
        // max and min with two arguments become greatest and least. With one argument they stay
        // aggregates, so max(sno) is left.
        QTest::newRow("two-argument max and min, aggregates stay")
            << "update t set a=(select sum(Stock*max(cast(coalesce(UNT,0) as integer),1)) + "
               "max(sno) from u), b=min(a, b)"
            << "update t set a=(select sum(Stock*greatest(cast(coalesce(UNT,0) as integer),1)) + "
               "max(sno) from u), b=least(a, b)";
        // Nothing inside a quoted text is touched, including doubled quotes; only the call outside
        // the quotes is renamed.
        QTest::newRow("quoted text stays, doubled quotes too")
            << "update t set a='it''s left(a,1) #1/2/2003# true [x] ?1', b=left(a,1)"
            << "update t set a='it''s left(a,1) #1/2/2003# true [x] ?1', b=shop_left(a,1)";
        // In C++ '\\' is a single backslash in the SQL, and the quote after it still closes the
        // text.
        QTest::newRow("like with backslash escape stays")
            << "delete from company where ucase(name) like ? escape '\\'"
            << "delete from company where ucase(name) like ? escape '\\'";
        // The parenthesised column list of an insert is not read as a call and keeps its spacing.
        QTest::newRow("insert column lists keep their spacing")
            << "insert into StockValueTotal (rowid, Total) VALUES (1, ?)"
            << "insert into StockValueTotal (rowid, Total) VALUES (1, ?)";
        // strftime and date become shop_strftime and shop_date_text, with their arguments as
        // written.
        QTest::newRow("SQLite's date functions")
            << "update Expiry set a=strftime('%m', Exp_Date), b=date(Exp_Date, 'start of month')"
            << "update Expiry set a=shop_strftime('%m', Exp_Date), b=shop_date_text(Exp_Date, "
               "'start of month')";
        // is and is not between two values become is not distinct from and is distinct from, so
        // NULL compares as a value. is null and is not null stay.
        QTest::newRow("is and is not compare with NULL as a value")
            << "where Bal is not running.bal or a IS b or c is null or d is not null"
            << "where Bal is distinct from running.bal or a is not distinct from b or c is null "
               "or d is not null";
        // A call that never closes is left exactly as written, not half translated.
        QTest::newRow("unclosed call left as written") << "update t set a=left(a, 1"
                                                       << "update t set a=left(a, 1";

        // A query's result columns are named as SQLite names them.
        QTest::newRow("alias keeps its case, bare column its declared name")
            << "select itemcode, Name as \"Item Name:\", [Rate] from stock"
            << "select itemcode as \"Itemcode\", Name as \"Item Name:\", \"rate\" as \"Rate\" "
               "from stock";
        // Each result column without an alias gains one. A known column, bare or qualified, takes
        // the layout's declared case (Itemcode); the others keep their written case (itemname,
        // Qty). Existing aliases keep their form, with or without as, and are only double-quoted.
        QTest::newRow("every form of alias, by table and by the alias of a table")
            << "select s.ITEMCODE, i.itemcode, itemname, Qty, sum(Qty) as [Sold], count(*) n, "
               "'x' 'Kind', 2 AS Two from stock s join invoice as i on i.Itemcode=s.Itemcode"
            << "select s.ITEMCODE as \"Itemcode\", i.itemcode as \"Itemcode\", itemname as "
               "\"itemname\", Qty as \"Qty\", sum(Qty) as \"Sold\", count(*) \"n\", 'x' "
               "\"Kind\", 2 AS \"Two\" from stock s join invoice as i on i.Itemcode=s.Itemcode";
        // An expression takes its own text as its alias, as SQLite names it: Qty*2 becomes
        // "Qty*2". With no catalog, * and t.* stay.
        QTest::newRow("expression takes its text, star stays")
            << "select *, t.*, count(*), Qty*2 , case when a then 1 end, x is null from t"
            << "select *, t.*, count(*) as \"count(*)\", Qty*2 as \"Qty*2\" , case when a then 1 "
               "end as \"case when a then 1 end\", x is null as \"x is null\" from t";
        // Names the layout does not know keep the case as written, so fill.Rate is aliased "Rate";
        // distinct stays before the list.
        QTest::newRow("distinct, and names unknown to the layout as written")
            << "select distinct Code, fill.Rate from fill"
            << "select distinct Code as \"Code\", fill.Rate as \"Rate\" from fill";
        // Aliases named in group by and order by are quoted to match the list. Ascending order
        // terms gain nulls first and descending ones nulls last; the having expression is left.
        QTest::newRow("order by and group by name the aliases")
            << "select Itemcode as Code, month(dat) Mon, sum(Qty) as [Sold] from invoice group by "
               "Code, Mon having sum(Qty)>1 order by [Sold] desc, Code"
            << "select Itemcode as \"Code\", month(dat) \"Mon\", sum(Qty) as \"Sold\" from invoice "
               "group by \"Code\", \"Mon\" having sum(Qty)>1 order by \"Sold\" desc nulls last, "
               "\"Code\" nulls first";
        // Each branch of the union takes the alias of the first list's column, so the order by can
        // name "Name".
        QTest::newRow("a union's order by names the first list's columns")
            << "select Name from customer union all select name from topay order by Name"
            << "select Name as \"Name\" from customer union all select name as \"Name\" from "
               "topay order by \"Name\" nulls first";
        // Inside subqueries and insert … select, names stay unquoted, since no heading is read
        // there; order by still gains nulls first.
        QTest::newRow("subqueries, inserts and tables made from a query keep folded names")
            << "insert into t (a) select x.Code from (select Itemcode as Code from stock) x "
               "order by x.Code"
            << "insert into t (a) select x.Code from (select Itemcode as Code from stock) x "
               "order by x.Code nulls first";
        // A scalar subquery in the outer list is aliased with its whole text, while its inner
        // alias q stays bare.
        QTest::newRow("a subquery's names as the outer query reads them")
            << "select x.Code, (select max(Qty) q from invoice) from (select Itemcode as Code "
               "from stock) x"
            << "select x.Code as \"Code\", (select max(Qty) q from invoice) as \"(select max(Qty) "
               "q from invoice)\" from (select Itemcode as Code from stock) x";
        // Only the main select after the with clause gets aliases.
        QTest::newRow("a common table's query keeps folded names")
            << "with c as (select Itemcode Code from stock) select Code from c"
            << "with c as (select Itemcode Code from stock) select Code as \"Code\" from c";

        // NULLs first going up and last going down, as on SQLite.
        QTest::newRow("nulls in every order by, rowid's alone left")
            << "delete from t where rowid in (select rowid from t order by a, b DESC, c asc, "
               "d collate nocase desc, rowid desc, t.rowid, e nulls last limit 5)"
            << "delete from t where rowid in (select rowid from t order by a nulls first, b DESC "
               "nulls last, c asc nulls first, d  desc nulls last, rowid desc, t.rowid, e nulls "
               "last limit 5)";
        // Order terms inside over (…) gain nulls clauses too, as do numbered terms such as 2 and 1
        // desc. The rowid before the frame clause stays bare.
        QTest::newRow("window and numbered terms")
            << "update t set a=(select sum(x) over (order by dat, 2) from u order by 1 desc), "
               "b=sum(c) over (order by SNO, rowid rows unbounded preceding)"
            << "update t set a=(select sum(x) over (order by dat nulls first, 2 nulls first) "
               "from u order by 1 desc nulls last), b=sum(c) over (order by SNO nulls first, "
               "rowid rows unbounded preceding)";

        // What whole classes of the program's statements need.
        QTest::newRow("numbered placeholders, temp and main schemas")
            << "insert into temp.rows select rowid from main.t where a=?1 or b=?1 or c=?12"
            << "insert into pg_temp.rows select rowid from public.t where a=$1 or b=$1 or c=$12";
        // A unary plus before a name is dropped, even after a minus (-+g gives -g). It stays
        // before a number (+1) and wherever it adds (b + c, j+k).
        QTest::newRow("unary plus on a name dropped, additions stay")
            << "update t set a=b + c, d=+e, f=-+g, h=+1 where +i=j+k and x in (+y) order by +t.z"
            << "update t set a=b + c, d=e, f=-g, h=+1 where i=j+k and x in (y) order by t.z "
               "nulls first";
        // INTEGER becomes bigint, TEXT(20) becomes citext collate "C", real and numeric become
        // double precision, and DATE becomes text. A column with no type stays untyped.
        QTest::newRow("a table made in SQLite's type names")
            << "create temp table if not exists t (id INTEGER PRIMARY KEY, [Name] TEXT(20), "
               "rate real, made DATE, n, price double precision, cost numeric(10, 2))"
            << "create temp table if not exists t (id bigint PRIMARY KEY, \"name\" citext collate "
               "\"C\", rate double precision, made text, n, price double precision, cost double "
               "precision)";
        // string(250) also becomes citext collate "C", and its length is dropped.
        QTest::newRow("a column added in SQLite's type names")
            << "Alter table info Add column Valu2 string(250)"
            << "Alter table info Add column Valu2 citext collate \"C\"";
        QTest::newRow("a table made from a query stays") << "create table t as select a from u"
                                                         << "create table t as select a from u";
        // COLLATE clauses go but leave the space before them, and IS NOT between values becomes is
        // distinct from.
        QTest::newRow("collations dropped")
            << "update t set a=1 where (b) IS NOT c COLLATE BINARY and d=e collate NoCase"
            << "update t set a=1 where (b) is distinct from c  and d=e ";
        // A kind string of several letters splits into datacheck_suspect_one calls joined by or,
        // pairing the letters with the following arguments in order: M with a, T with trim(b).
        QTest::newRow("the data check's look at values of mixed kinds")
            << "delete from t where datacheck_suspect('MT', a, trim(b)) and "
               "datacheck_suspect('E', c, d)"
            << "delete from t where (datacheck_suspect_one('M', a) or datacheck_suspect_one('T', "
               "trim(b))) and (datacheck_suspect_one('E', c) or true)";
    }

    // With the server's columns at hand, `*` is the table's own columns, named as the table
    // declares them, without the server's rowid column.
    void expandsStar_data() {
        // Each star becomes table.column aliased with a name. On the left is the catalog's
        // lower-case name, quoted. The alias takes the layout's declared case where the layout has
        // one ("Itemcode", "Stock") and otherwise the catalog name ("made").
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one table") << "select * from stock where Stock>0"
                                   << "select \"stock\".\"itemcode\" as \"Itemcode\", "
                                      "\"stock\".\"stock\" as \"Stock\", \"stock\".\"made\" as "
                                      "\"made\" from stock where Stock>0";
        // rowid stays as its own aliased column, and the star after it expands to invoice's
        // columns.
        QTest::newRow("rowid first, as the walk of a table reads it")
            << "select rowid, * from invoice order by rowid"
            << "select rowid as \"rowid\", \"invoice\".\"invno\" as \"invno\" from invoice "
               "order by rowid";
        // A star behind a table alias, with or without as, is qualified by that alias.
        QTest::newRow("by the tables' aliases")
            << "select s.*, i.* from stock s join invoice as i on i.Itemcode=s.Itemcode"
            << "select \"s\".\"itemcode\" as \"Itemcode\", \"s\".\"stock\" as \"Stock\", "
               "\"s\".\"made\" as \"made\", \"i\".\"invno\" as \"invno\" from stock s join "
               "invoice as i on i.Itemcode=s.Itemcode";
        // A bare star over a comma list covers each table in turn.
        QTest::newRow("every table of the list")
            << "select * from stock, invoice"
            << "select \"stock\".\"itemcode\" as \"Itemcode\", \"stock\".\"stock\" as "
               "\"Stock\", \"stock\".\"made\" as \"made\", \"invoice\".\"invno\" as \"invno\" "
               "from stock, invoice";
        // A table for which the catalog gives no columns leaves the star untouched.
        QTest::newRow("a table not known stays") << "select * from elsewhere"
                                                 << "select * from elsewhere";
        // A star inside a subquery, or over one, is not expanded.
        QTest::newRow("a subquery's stays") << "select * from (select * from stock) x"
                                            << "select * from (select * from stock) x";
    }

    void expandsStar() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // "made" is a column the data file's layout does not declare.
        const ServerDialect::ColumnsOf catalog = [](const QString& table) {
            if (table == "stock")
                return QStringList{"itemcode", "stock", "made"};
            if (table == "invoice")
                return QStringList{"invno"};
            return QStringList();
        };
        QCOMPARE(ServerDialect::translate(sql, &catalog), expected);
    }

    void translates() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(ServerDialect::translate(sql), expected);
    }

    // Statements of the shop, translated, on a table shaped as the server schema makes them.
    void runsOnTheServer() {
        ServerCluster cluster;
        if (cluster.unavailable())
            QSKIP("no private PostgreSQL cluster on this machine");
        // Each test gets a database of its own in the cluster, so its tables begin empty.
        QVERIFY2(cluster.createDatabase("dialect"), qPrintable(cluster.failure()));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "dialect-test");
            db.setHostName(cluster.socketFolder());
            db.setPort(ServerCluster::Port);
            db.setUserName(ServerCluster::user());
            db.setDatabaseName("dialect");
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            // One query object serves every statement, so each result must be read before the next
            // run replaces it.
            QSqlQuery query(db);
            // Statements with values go prepared, as the program's do; the rest straight.
            auto run = [&](const QString& sql, const QVariantList& values = {}) {
                const QString translated = ServerDialect::translate(sql);
                bool ran = false;
                // Without values the statement runs straight; with values it is prepared, and the
                // values are bound in order.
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
            // Two Cash rows for account 12: one name with an apostrophe, and one, ali\b, with a
            // single backslash.
            const QString addCash = "insert into Cash (invno, Accno, Name, dat, Amount) "
                                    "values (?,?,?,?,?)";
            run(addCash, {7, 12, "Ali's Store", "2024-05-09", 150.5});
            run(addCash, {8, 12, "ali\\b", "2024-05-10", 20.0});
            const QString addItem = "insert into stock (Itemcode, itemname, Stock, UNT, Track) "
                                    "values (?,?,?,?,?)";
            // Item codes are texts "7" and "12", so text order and number order differ in the
            // checks below.
            run(addItem, {"7", "Panadol", 10, 0, 1});
            run(addItem, {"12", "panadol extra", 4, 10, 0});

            // 150.5 + 20.0 gives 170.5.
            run("select total(Amount), total(Amount*0) from Cash where Accno=?", {12});
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toDouble(), 170.5);
            // No row has account 99, and total still gives a non-NULL 0.0.
            run("select total(Amount) from Cash where Accno=?", {99});
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toDouble(), 0.0);
            QCOMPARE(query.value(0).isNull(), false);

            // Only the row dated 9 May 2024 matches #5/9/2024#. max(7, 7.5) gives 7.5, left gives
            // "Ali" and format gives "09-May-2024".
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
            // The bound pattern is ALI\\%: the escaped backslash matches the one in ali\b, and %
            // matches the rest. Only invno 8 matches, and only once.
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
            // val turns the code texts into numbers, so max gives 12, not the text maximum "7".
            run("select max(val(itemcode)) as Code from stock");
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toDouble(), 12.0);
            // Panadol's UNT of 0 counts as 1 pack, giving 10; the other item gives 4 × 10 = 40.
            // Together they make 50.
            run("select sum(Stock*max(cast(coalesce(UNT,0) as integer),1)) packs from stock");
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toLongLong(), 50);
            // The expiry texts, as ExpiryTexts writes them for every row.
            run("insert into Expiry (Itemcode, Exp_Date) values (?, ?)", {"7", "2027-03-15"});
            // substr takes three letters starting at 3 × month − 2; March gives position 7, "Mar",
            // so the text reads 1-Mar-2027.
            const QString expText = "'1-' || substr('JanFebMarAprMayJunJulAugSepOctNovDec', "
                                    "3 * cast(strftime('%m', Exp_Date) as integer) - 2, 3) || "
                                    "'-' || strftime('%Y', Exp_Date)";
            const QString abcDate = "date(Exp_Date, 'start of month')";
            // Only rows whose exp or ABC differ are written. Because of is not, a NULL counts as
            // different, so the first run writes the row and the second writes none.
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

            // cint and cstr take the stored "2" to "1". The is not ? and is ? then compare the
            // bound texts as values.
            run("insert into info (nbr, valu) values (?, ?)", {3, "2"});
            run("update info set valu=cstr(cint(valu)-1) where nbr=?", {3});
            run("select valu from info where nbr=3 and valu is not ? and valu is ?", {"2", "1"});
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("1"));

            // On the server rowid comes from bigserial, so the highest is the last Cash row
            // written, invno 8; its Amount becomes 25.0.
            run("select rowid from Cash order by rowid desc limit 1");
            QVERIFY(query.next());
            const qlonglong last = query.value(0).toLongLong();
            run("update Cash set Amount=? where rowid=?", {25.0, last});
            QCOMPARE(query.numRowsAffected(), 1);

            // Headings as SQLite gives them, and NULLs where SQLite sorts them.
            run(addItem, {"3", "Aspro", QVariant(), 0, 0});
            // Reads whatever rows the current result still holds, first column only.
            const auto codes = [&] {
                QStringList read;
                while (query.next())
                    read << query.value(0).toString();
                return read;
            };
            // Aspro's NULL stock sorts first going up, giving 3, 12, 7. The bare itemcode is
            // headed with the layout's Itemcode.
            run("select itemcode, itemname as \"Item Name:\", Stock*2 from stock order by Stock");
            QCOMPARE(query.record().fieldName(0), QString("Itemcode"));
            QCOMPARE(query.record().fieldName(1), QString("Item Name:"));
            QCOMPARE(query.record().fieldName(2), QString("Stock*2"));
            QCOMPARE(codes(), (QStringList{"3", "12", "7"}));
            // Going down, the NULL sorts last, giving 7, 12, 3.
            run("select Itemcode as Code from stock order by Stock desc, Code");
            QCOMPARE(query.record().fieldName(0), QString("Code"));
            QCOMPARE(codes(), (QStringList{"7", "12", "3"}));
            // The union orders texts, so "12" comes before "3".
            run("select Itemcode from stock union select Itemcode from stock order by Itemcode");
            QCOMPARE(codes(), (QStringList{"12", "3", "7"}));

            // A table made in SQLite's type names: case-blind texts, double-precision reals.
            run("create table made (name TEXT(20), rate real, n integer)");
            // 0.1 is read back as exactly the double stored, and the name matches AB without
            // regard to case.
            run("insert into made (name, rate, n) values (?, ?, ?)", {"Ab", 0.1, 3});
            run("select rate, n from made where name=?", {"AB"});
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toDouble(), 0.1);
            QCOMPARE(query.value(1).toLongLong(), 3);

            run("select group_concat(rate), group_concat(n, '/'), group_concat(name) from made");
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("0.1"));
            QCOMPARE(query.value(1).toString(), QString("3"));
            QCOMPARE(query.value(2).toString(), QString("Ab"));
            run("insert into made (name, rate, n) values (?, ?, ?)", {"Cd", 2.0, 4});
            // A double joins as 2.0, keeping its decimal point; the default separator is a comma.
            run("select group_concat(rate, '/'), group_concat(n) from made");
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("0.1/2.0"));
            QCOMPARE(query.value(1).toString(), QString("3,4"));

            // SQLite's substr, from the end and before a place too.
            run("select substr('000' || n, -3), substr(name, 2), substr(name, 0, 2), "
                "substr(name, 2, -1), substr(name, -5, 4), substr(name, 1, 49) from made "
                "where n=3");
            // Traced for Ab with n 3: '0003' keeps '003'. Position 2 gives 'b'. From 0 for 2
            // counts the place before the start, giving 'A'. A length of −1 takes the one letter
            // before position 2, 'A'. −5 for 4 reaches before the start and keeps 'A'. 49 letters
            // give all of 'Ab'.
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("003"));
            QCOMPARE(query.value(1).toString(), QString("b"));
            QCOMPARE(query.value(2).toString(), QString("A"));
            QCOMPARE(query.value(3).toString(), QString("A"));
            QCOMPARE(query.value(4).toString(), QString("A"));
            QCOMPARE(query.value(5).toString(), QString("Ab"));

            // Halves away from zero, as SQLite rounds.
            run("select round(2.5 * Amount / Amount), round(-0.125 * Amount / Amount, 2), "
                "round(invno, 1) from Cash where invno=8");
            // 2.5 rounds to 3 and −0.125 to −0.13, both away from zero; the integer 8 rounds to
            // 8.0.
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toDouble(), 3.0);
            QCOMPARE(query.value(1).toDouble(), -0.13);
            QCOMPARE(query.value(2).toDouble(), 8.0);
            // A double joined to a text as SQLite writes it; whole numbers as they are.
            run("select invno || '/' || Amount, 'Rs ' || (Amount * 2) || '.' from Cash where "
                "invno=8");
            // After the rowid update, invno 8's Amount is 25.0. The double joins as 25.0 and its
            // double 50.0 keeps .0, while the integer invno joins as 8.
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString("8/25.0"));
            QCOMPARE(query.value(1).toString(), QString("Rs 50.0."));
        }
        // The named connection is dropped only after the QSqlDatabase inside the braces has gone
        // out of scope.
        QSqlDatabase::removeDatabase("dialect-test");
    }
};

QTEST_GUILESS_MAIN(ServerDialectTest)
#include "tst_serverdialect.moc"
