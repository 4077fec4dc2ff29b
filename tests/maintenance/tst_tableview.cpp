// The table view: one typed select shown in a grid, for the administrator only, on a
// connection of its own that changes nothing, shows no password and can be stopped.
#include "GridFit.h"
#include "ShopScreen.h"
#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "app/MainWindowLoad.h"
#include "app/WindowCatalog.h"
#include "data/AdministratorPassword.h"
#include "data/Database.h"
#include "data/SettingsRow.h"
#include "maintenance/TableQuery.h"
#include "maintenance/windows/TableViewWindow.h"

#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStandardPaths>
#include <thread>

namespace {

// A read on a busy machine (the tests run side by side, a server each) may take seconds.
constexpr int ReadLimitMs = 30000;

const QString AdministratorKey = "Key7";

// A recursive statement without end: only a stop ends it.
const QString Endless =
    "with recursive r(n) as (select 1 union all select n + 1 from r) select count(*) from r";

void openShop(TestWorkstation& ws) {
    ws.createShop();
    const AdministratorPassword administrator(ws.session());
    QVERIFY(administrator.reload());
    QCOMPARE(administrator.change("1", AdministratorKey, AdministratorKey),
             PasswordChange::Changed);
    ws.prompter().clear();
}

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

QString storedPassword(TestWorkstation& ws) {
    return ws.db()
        .value("select valu from info where Nbr=?", {SettingsRow::AdministratorPassword})
        .toString();
}

bool showsPassword(const TableQuery::Result& result, const QString& stored) {
    for (const QStringList& row : result.grid.rows)
        for (const QString& cell : row)
            if (cell.contains(stored))
                return true;
    return false;
}

} // namespace

class TableViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void showsRowsWithSerialsAndNames() {
        TestWorkstation ws;
        openShop(ws);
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

    // Anything but one select is refused and changes nothing: not the rows, not the password
    // row that a server's run hides inside its own transaction, and no file is written.
    void onlyOneSelectRuns_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("delete") << "delete from stock";
        QTest::newRow("after a select") << "select 1; delete from stock";
        QTest::newRow("two deletes") << "delete from stock; delete from stock";
        QTest::newRow("update") << "update stock set Stock = 0";
        QTest::newRow("drop") << "drop table stock";
        QTest::newRow("writes let in")
            << "commit; set default_transaction_read_only = off; delete from stock";
        QTest::newRow("a commit alone") << "commit";
        QTest::newRow("a commit after a select") << "select 1; commit";
        // The server nests comments, the file does not: the server reads a "commit".
        QTest::newRow("a commit behind comments") << "/* /* */ select 1 */ commit";
        QTest::newRow("a change inside a select") << "with gone as (delete from stock returning "
                                                     "1) select count(*) from gone";
        QTest::newRow("a change after a with") << "with one as (select 1) delete from stock";
        QTest::newRow("vacuum into") << "vacuum into 'COPY'";
        QTest::newRow("attach") << "attach database 'COPY' as other";
        QTest::newRow("pragma") << "pragma query_only = 0";
        QTest::newRow("a setting") << "select set_config('transaction_read_only', 'off', 1 = 0)";
        QTest::newRow("not a table") << "select * from nowhere";
        QTest::newRow("nothing typed") << "   ";
    }

    void onlyOneSelectRuns() {
        QFETCH(QString, sql);
        TestWorkstation ws;
        openShop(ws);
        addItems(ws, 4);
        const QString password = storedPassword(ws);
        const QString copy = QDir(ws.home()).filePath("copy.db");
        sql.replace("COPY", copy);
        const TableQuery query(ws.session());
        const TableQuery::Result result = query.run(sql);
        QVERIFY(!result.ok);
        QVERIFY(!result.failure.isEmpty());
        QVERIFY(result.grid.headings.isEmpty());
        QCOMPARE(stockRows(ws), 4);
        QCOMPARE(ws.db().value("select sum(Stock) from stock").toInt(), 10);
        QCOMPARE(storedPassword(ws), password);
        QVERIFY(!QFile::exists(copy));
        // The next statement runs as well, and still changes nothing.
        QVERIFY(query.run("select * from stock").ok);
        QVERIFY(!query.run("delete from stock").ok);
        QCOMPARE(stockRows(ws), 4);
    }

    // However a select reaches the settings, the row of the administrator password is not in
    // what it shows: left out of `info`, or the statement refused.
    void thePasswordRowIsNeverShown_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows"); // -1: refused on the file, shown without it on a server
        QTest::addColumn<bool>("serverOnly");
        QTest::addColumn<QString>("refusal"); // part of what a refusal says
        const QString hidden = "passwords are never shown";
        QTest::newRow("the whole table") << "select * from INFO" << 79 << false << "";
        QTest::newRow("its row") << "select valu from info where Nbr = 50" << 0 << false << "";
        QTest::newRow("inside an expression")
            << "select (select valu || 'x' from info where nbr = 50) as v" << 1 << false << "";
        QTest::newRow("all values at once")
            << "select group_concat(valu) from info" << 1 << false << "";
        QTest::newRow("the file's own name") << "select * from main.info" << -1 << false << hidden;
        // Not there, or not read: either way refused.
        QTest::newRow("the file's raw pages") << "select * from sqlite_dbpage" << -1 << false << "";
        QTest::newRow("the server's own name")
            << "select * from public.info where nbr = 50" << 0 << true << "";
        QTest::newRow("a statement inside a text")
            << "select query_to_xml('select valu from public.info where nbr = 50', 1 = 1, "
               "1 = 1, '')::text"
            << 1 << true << "";
        QTest::newRow("the server's statistics")
            << "select histogram_bounds::text from pg_stats where tablename = 'info' and "
               "attname = 'valu'"
            << -1 << true << hidden;
    }

    void thePasswordRowIsNeverShown() {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        QFETCH(bool, serverOnly);
        QFETCH(QString, refusal);
        if (serverOnly && !TestWorkstation::onServer())
            QSKIP("a server's own way to the table");
        TestWorkstation ws;
        openShop(ws);
        const QString password = storedPassword(ws);
        QVERIFY(password.size() > 20);
        if (TestWorkstation::onServer())
            ws.db().runAsWritten("analyze info");
        const TableQuery::Result result = TableQuery(ws.session()).run(sql);
        QVERIFY(!showsPassword(result, password));
        if (rows < 0 && (TestWorkstation::onServer() == serverOnly)) {
            QVERIFY(!result.ok);
            QVERIFY(!result.failure.isEmpty());
            QVERIFY2(result.failure.contains(refusal), qPrintable(result.failure));
        } else if (rows >= 0) {
            QVERIFY2(result.ok, qPrintable(result.failure));
            QCOMPARE(result.grid.rows.size(), rows);
        }
        QCOMPARE(storedPassword(ws), password);
    }

    void longResultShowsItsFirstRows_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("a long table") << "select * from stock";
        // Rows without end are read only as far as they are shown.
        QTest::newRow("rows without end")
            << "with recursive r(n) as (select 1 union all select n + 1 from r) select n from r";
    }

    void longResultShowsItsFirstRows() {
        QFETCH(QString, sql);
        TestWorkstation ws;
        openShop(ws);
        addItems(ws, TableQuery::ShownRows + 5);
        const TableQuery::Result result = TableQuery(ws.session()).run(sql);
        QVERIFY2(result.ok, qPrintable(result.failure));
        QVERIFY(result.cut);
        QCOMPARE(result.grid.rows.size(), TableQuery::ShownRows);
        QCOMPARE(result.grid.rows.last().first(), QString::number(TableQuery::ShownRows));
    }

    // A statement that runs on is ended by its time limit, or at once when asked; the shop
    // is left as it was, and on a server nothing of it runs on.
    void aStatementIsStopped_data() {
        QTest::addColumn<bool>("asked");
        QTest::newRow("the time limit") << false;
        QTest::newRow("asked to stop") << true;
    }

    void aStatementIsStopped() {
        QFETCH(bool, asked);
        TestWorkstation ws;
        openShop(ws);
        const QString password = storedPassword(ws);
        const TableQuery query(ws.session(), asked ? TableQuery::TimeLimitMs : 300);
        std::atomic<bool> stop{false};
        TableQuery::Result result;
        std::thread running([&] { result = query.run(Endless, stop); });
        if (asked) {
            QTest::qWait(200);
            stop = true;
        }
        running.join();
        QVERIFY(!result.ok);
        QCOMPARE(result.timedOut, !asked);
        QCOMPARE(result.stopped, asked);
        QVERIFY(result.grid.rows.isEmpty());
        if (!asked)
            QVERIFY(query.timeLimitText().contains("0.3 seconds"));
        QCOMPARE(storedPassword(ws), password);
        if (TestWorkstation::onServer())
            QTRY_COMPARE_WITH_TIMEOUT(ws.db()
                                          .value("select count(*) from pg_stat_activity where "
                                                 "state = 'active' and query like '%recursive%' "
                                                 "and pid <> pg_backend_pid()")
                                          .toInt(),
                                      0, ReadLimitMs);
        QVERIFY(query.run("select count(*) from stock").ok);
    }

    // The Data menu is there before the login; its table view asks for the administrator
    // password first, as "Execute" does.
    void opensForTheAdministratorOnly_data() {
        QTest::addColumn<QVariant>("typed"); // invalid: the box is cancelled
        QTest::addColumn<bool>("opens");
        QTest::newRow("no password") << QVariant() << false;
        QTest::newRow("a wrong one") << QVariant("key7") << false;
        QTest::newRow("the administrator's") << QVariant(AdministratorKey) << true;
    }

    void opensForTheAdministratorOnly() {
        QFETCH(QVariant, typed);
        QFETCH(bool, opens);
        TestWorkstation ws;
        openShop(ws);
        MachineFolder(ws.session().folders().machine()).ensure();
        QVERIFY(MainWindowLoad(ws.session()).run());
        auto main = std::make_unique<MainWindow>(ws.session(), WindowCatalog::all());
        main->show();
        main->start();
        QVERIFY(!main->menu("&Open")->isEnabled()); // nobody logged in
        QVERIFY(main->menu("&Data")->isEnabled());
        ws.prompter().queueInput(typed.isValid() ? std::optional(typed.toString()) : std::nullopt);
        main->commandAction("Table View")->trigger();
        QVERIFY(ws.prompter().calls().first().isInput);
        auto* window = main->findChild<TableViewWindow*>();
        QCOMPARE(window != nullptr, opens);
        if (typed.isValid() && !opens)
            QCOMPARE(ws.prompter().last().text,
                     QString("Password invalid. Can not show the tables"));
        if (opens)
            QTRY_VERIFY_WITH_TIMEOUT(!window->reading(), ReadLimitMs);
    }

    void opensFromTheDataMenu() {
        TestWorkstation ws;
        openShop(ws);
        addItems(ws, 3);
        auto main = openShopScreen(ws);
        QAction* item = main->commandAction("Table View");
        QVERIFY(item && item->isEnabled());
        ws.prompter().queueInput(AdministratorKey);
        item->trigger();
        ws.prompter().clear();
        auto* window = main->findChild<TableViewWindow*>();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Table View"));
        QCOMPARE(window->queryBox()->text(), QString("select * from INFO"));
        // Opening shows the settings rows, those of passwords left out.
        QTableWidget* grid = window->grid();
        QTRY_VERIFY_WITH_TIMEOUT(!window->reading(), ReadLimitMs);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("S.NO"));
        QCOMPARE(grid->rowCount(), ws.db().value("select count(*) from info").toInt() - 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->queryBox()));
        QVERIFY(window->parentWidget()->width() <= 1366);
        QCOMPARE(ws.prompter().count(), 0);

        window->queryBox()->selectAll();
        QTest::keyClicks(window->queryBox(), "select Itemcode, itemname from stock");
        QTest::mouseClick(window->showButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window->reading(), ReadLimitMs);
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(2, 2)->text(), QString("ITEM 3"));
        GridFit::verifyHeadings(grid);
        GridFit::verifyCells(grid);
        QVERIFY(window->note()->isHidden());

        // A failure says the engine's own words without a title and keeps the grid.
        window->queryBox()->setText("select * from nowhere");
        QTest::mouseClick(window->showButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window->reading(), ReadLimitMs);
        QCOMPARE(ws.prompter().count(), 1);
        QVERIFY(!ws.prompter().last().text.isEmpty());
        QCOMPARE(ws.prompter().last().title, QString());
        QCOMPARE(grid->rowCount(), 3);
    }

    // While a statement runs the window answers: Escape stops it, its time limit stops it
    // with a message, and closing the window stops it too.
    void theWindowStaysFree() {
        TestWorkstation ws;
        openShop(ws);
        addItems(ws, 2);
        auto main = openShopScreen(ws);
        auto* window = new TableViewWindow(ws.session(), nullptr, 400);
        QMdiSubWindow* sub = main->workspace()->addSubWindow(window);
        sub->show();
        QTRY_VERIFY_WITH_TIMEOUT(!window->reading(), ReadLimitMs);
        const int shown = window->grid()->rowCount();

        window->queryBox()->setText(Endless);
        QTest::mouseClick(window->showButton(), Qt::LeftButton);
        QVERIFY(window->reading());
        QVERIFY(window->stopButton()->isEnabled());
        QVERIFY(!window->showButton()->isEnabled());
        QTest::keyClick(window->queryBox(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!window->reading(), ReadLimitMs);
        QCOMPARE(ws.prompter().count(), 0);
        QVERIFY(window->note()->text().startsWith("Stopped"));
        QCOMPARE(window->grid()->rowCount(), shown);

        QTest::mouseClick(window->showButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window->reading(), ReadLimitMs);
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().title, QString("Table View"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Warning);
        QVERIFY(ws.prompter().last().text.contains("0.4 seconds"));
        QCOMPARE(window->grid()->rowCount(), shown);

        QTest::mouseClick(window->showButton(), Qt::LeftButton);
        QVERIFY(window->reading());
        sub->close();
        QTRY_VERIFY(main->findChild<TableViewWindow*>() == nullptr);
        QCOMPARE(stockRows(ws), 2);
    }

    void registered() {
        const WindowRegistry registry = WindowCatalog::all();
        QVERIFY(registry.find(WindowId::TableView));
    }
};

QTEST_MAIN(TableViewTest)
#include "tst_tableview.moc"
