// The table view: a typed query shown in a grid, on a connection that can change nothing.
#include "GridFit.h"
#include "ShopScreen.h"
#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "data/Database.h"
#include "maintenance/TableQuery.h"
#include "maintenance/TableViewWindow.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QStandardPaths>

namespace {

void addItems(TestWorkstation& ws, int count) {
    Database db = ws.db();
    db.run("begin immediate");
    for (int i = 1; i <= count; ++i)
        db.run("insert into stock (Itemcode, itemname, Stock) values (?, ?, ?)",
               {QString::number(i), QString("ITEM %1").arg(i), i});
    db.run("commit");
}

long long stockRows(TestWorkstation& ws) {
    return ws.db().value("select count(*) from stock").toLongLong();
}

} // namespace

class TableViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void showsRowsWithSerialsAndNames() {
        TestWorkstation ws;
        ws.createShop();
        addItems(ws, 3);
        ws.db().run("update stock set itemname = null where Itemcode = '2'");
        const TableQuery::Result result =
            TableQuery(ws.session())
                .run("select Itemcode, itemname as [Name:] from stock order by Stock");
        QVERIFY2(result.ok, qPrintable(result.failure));
        QCOMPARE(result.grid.headings, QStringList({"S.NO", "Itemcode", "Name:"}));
        QCOMPARE(result.grid.rows.size(), 3);
        QCOMPARE(result.grid.rows[0], QStringList({"1", "1", "ITEM 1"}));
        QCOMPARE(result.grid.rows[1], QStringList({"2", "2", "0"}));
        QVERIFY(!result.cut);
    }

    void changesNothing_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("delete") << "delete from stock";
        QTest::newRow("after a select") << "select 1; delete from stock";
        QTest::newRow("two deletes") << "delete from stock; delete from stock";
        QTest::newRow("update") << "update stock set Stock = 0";
        QTest::newRow("drop") << "drop table stock";
        QTest::newRow("writes let in")
            << "commit; set default_transaction_read_only = off; delete from stock";
        QTest::newRow("not a statement") << "select * from nowhere";
    }

    void changesNothing() {
        QFETCH(QString, sql);
        TestWorkstation ws;
        ws.createShop();
        addItems(ws, 4);
        const TableQuery query(ws.session());
        const TableQuery::Result result = query.run(sql);
        QVERIFY(!result.ok);
        QVERIFY(!result.failure.isEmpty());
        QVERIFY(result.grid.headings.isEmpty());
        QCOMPARE(stockRows(ws), 4);
        QCOMPARE(ws.db().value("select sum(Stock) from stock").toInt(), 10);
        // The connection stays usable and still read-only.
        QVERIFY(query.run("select * from stock").ok);
        QVERIFY(!query.run("delete from stock").ok);
        QCOMPARE(stockRows(ws), 4);
    }

    // A typed setting can not make the connection writable for the next statement.
    void settingsDoNotOpenWrites_data() {
        QTest::addColumn<QString>("setting");
        QTest::newRow("pragma") << "pragma query_only = 0";
        QTest::newRow("server default")
            << "set default_transaction_read_only = off; delete from stock";
        QTest::newRow("server session") << "set session characteristics as transaction read write";
        QTest::newRow("commit first") << "commit; set default_transaction_read_only = off";
    }

    void settingsDoNotOpenWrites() {
        QFETCH(QString, setting);
        TestWorkstation ws;
        ws.createShop();
        addItems(ws, 2);
        const TableQuery query(ws.session());
        query.run(setting);
        QVERIFY(!query.run("delete from stock").ok);
        QCOMPARE(stockRows(ws), 2);
    }

    void emptyTextShowsNoRows() {
        TestWorkstation ws;
        ws.createShop();
        addItems(ws, 1);
        const TableQuery::Result result = TableQuery(ws.session()).run("   ");
        QVERIFY(result.grid.rows.isEmpty());
        QVERIFY(result.ok || !result.failure.isEmpty());
        QCOMPARE(stockRows(ws), 1);
    }

    void longResultShowsItsFirstRows() {
        TestWorkstation ws;
        ws.createShop();
        addItems(ws, TableQuery::ShownRows + 5);
        const TableQuery::Result result = TableQuery(ws.session()).run("select * from stock");
        QVERIFY(result.ok);
        QVERIFY(result.cut);
        QCOMPARE(result.grid.rows.size(), TableQuery::ShownRows);
        QCOMPARE(result.grid.rows.last().first(), QString::number(TableQuery::ShownRows));
    }

    void opensFromTheDataMenu() {
        TestWorkstation ws;
        ws.createShop();
        addItems(ws, 3);
        auto main = openShopScreen(ws);
        QAction* item = main->commandAction("Table View");
        QVERIFY(item && item->isEnabled());
        item->trigger();
        auto* window = main->findChild<TableViewWindow*>();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Table View"));
        QCOMPARE(window->queryBox()->text(), QString("select * from INFO"));
        // Opening shows the settings rows at once.
        QTableWidget* grid = window->grid();
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("S.NO"));
        QCOMPARE(grid->rowCount(), ws.db().value("select count(*) from info").toInt());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->queryBox()));
        QVERIFY(window->parentWidget()->width() <= 1366);
        QCOMPARE(ws.prompter().count(), 0);

        window->queryBox()->selectAll();
        QTest::keyClicks(window->queryBox(), "select Itemcode, itemname from stock");
        QTest::mouseClick(window->showButton(), Qt::LeftButton);
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(2, 2)->text(), QString("ITEM 3"));
        GridFit::verifyHeadings(grid);
        GridFit::verifyCells(grid);
        QVERIFY(window->cutNote()->isHidden());

        // A failure says the engine's own words without a title and keeps the grid.
        window->queryBox()->setText("delete from stock");
        QTest::mouseClick(window->showButton(), Qt::LeftButton);
        QCOMPARE(ws.prompter().count(), 1);
        QVERIFY(!ws.prompter().last().text.isEmpty());
        QCOMPARE(ws.prompter().last().title, QString());
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(stockRows(ws), 3);
    }

    void registered() {
        const WindowRegistry registry = WindowCatalog::all();
        QVERIFY(registry.find(WindowId::TableView));
    }
};

QTEST_MAIN(TableViewTest)
#include "tst_tableview.moc"
