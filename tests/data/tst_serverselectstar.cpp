// `select *` on the server names the shop's columns, so the server's own rowid column never
// shows as one column more.
#include "data/ServerSelectStar.h"

#include <QTest>

// Each row gives a statement and the exact text ServerSelectStar::expand must turn it into.
class ServerSelectStarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A star over a table in the list is replaced by that table's columns, spelled NUM, Formula
    // whatever case the query uses. With an alias or a join, each column is prefixed and the
    // tables keep their order. Stars over a sub-query, an unknown table, in count(*), as
    // multiplication or inside quotes are left unchanged.
    void expands_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("one table") << "select * from Formula order by Num"
                                   << "select NUM, Formula from Formula order by Num";
        QTest::newRow("any case, where") << "SELECT * FROM formula WHERE formula like ?"
                                         << "SELECT NUM, Formula FROM formula WHERE formula like ?";
        QTest::newRow("alias.*") << "select f.*, 1 from Formula f"
                                 << "select f.NUM, f.Formula, 1 from Formula f";
        QTest::newRow("join") << "select * from Formula a join Formula as b on a.NUM=b.NUM"
                              << "select a.NUM, a.Formula, b.NUM, b.Formula from Formula a join "
                                 "Formula as b on a.NUM=b.NUM";
        QTest::newRow("inside a sub-query")
            << "select count(*) from (select * from Formula) as t"
            << "select count(*) from (select NUM, Formula from Formula) as t";
        QTest::newRow("over a sub-query stays") << "select * from (select 1 as a) as t"
                                                << "select * from (select 1 as a) as t";
        QTest::newRow("unknown table stays") << "select * from pg_tables"
                                             << "select * from pg_tables";
        QTest::newRow("count(*) stays") << "select count(*) from Formula"
                                        << "select count(*) from Formula";
        QTest::newRow("multiplication stays") << "select NUM * 2 from Formula"
                                              << "select NUM * 2 from Formula";
        QTest::newRow("star in a text stays") << "select '*' from Formula where Formula='a*'"
                                              << "select '*' from Formula where Formula='a*'";
        QTest::newRow("distinct") << "select distinct * from Formula"
                                  << "select distinct NUM, Formula from Formula";
    }
    // The comparison is of whole strings, so spacing, case and the rest of the query must come
    // back exactly as shown.
    void expands() {
        QFETCH(QString, sql);
        QFETCH(QString, expanded);
        QCOMPARE(ServerSelectStar::expand(sql), expanded);
    }
};

QTEST_GUILESS_MAIN(ServerSelectStarTest)
#include "tst_serverselectstar.moc"
