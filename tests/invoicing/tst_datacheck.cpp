// The data check and its null repair: what each table's rules make of untidy rows, the
// same result as the rules' walk of one row after another, old-data mode, the
// progress bar, the invoice sheet's "Data Chec&king" and the day start.
#include "DataCheckShop.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "base/DayKey.h"
#include "data/VerifiedCopy.h"
#include "invoicing/DataCheck.h"
#include "invoicing/DayStart.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "invoicing/windows/InvoiceSheetWindow.h"
#include "widgets/BarProgress.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

QVariant valueOf(TestWorkstation& ws, const QString& sql, const QVariantList& params = {}) {
    return ws.db().value(sql, params);
}

QString textOf(TestWorkstation& ws, const QString& sql, const QVariantList& params = {}) {
    return valueOf(ws, sql, params).toString();
}

class RecordingProgress final : public Progress {
public:
    void start(long long maximum) override {
        starts << maximum;
        value = 0;
        if (onStart)
            onStart();
    }
    void advance(long long steps) override { value += steps; }
    void finish() override { ++finishes; }

    QList<long long> starts;
    long long value = 0;
    int finishes = 0;
    std::function<void()> onStart;
};

// The rows of `stock` without `Track`, and the other tables whole.
QStringList dumpWithoutTrack(TestWorkstation& ws) {
    QStringList others = checkedTables();
    others.removeAll("stock");
    QStringList dump = dumpTables(ws, others);
    QSqlQuery rows = ws.db().run("select * from stock order by rowid");
    while (rows.next()) {
        QStringList row;
        for (int i = 0; i < rows.record().count(); ++i) {
            if (rows.record().fieldName(i).compare("Track", Qt::CaseInsensitive) != 0)
                row << rows.value(i).toString();
        }
        dump << row.join('|');
    }
    return dump;
}

long long rowsOfCountedTables(TestWorkstation& ws) {
    long long total = 0;
    for (const QString& table : DataCheck::countedTables())
        total += valueOf(ws, QString("select count(*) from %1").arg(table)).toLongLong();
    return total;
}

// The rows of a query's first column, joined.
QString joined(TestWorkstation& ws, const QString& sql) {
    QStringList values;
    for (const QVariantList& row : ws.db().rows(sql))
        values << row[0].toString();
    return values.join('/');
}

// What has been written so far. SQLite counts the rows it changed; on a server every row
// written gets a version of its own (xmin), so the rows' versions stand for the count.
QStringList rowVersions(TestWorkstation& ws) {
    QStringList versions;
    const QStringList tables = checkedTables();
    for (const QString& table : tables) {
        for (const QVariantList& row :
             ws.db().rows(QString("select rowid, xmin::text from %1").arg(table)))
            versions << table + ':' + row[0].toString() + ':' + row[1].toString();
    }
    return versions;
}

struct Written {
    long long changes = 0;
    QStringList versions;
};

Written writtenSoFar(TestWorkstation& ws) {
    if (TestWorkstation::onServer())
        return {0, rowVersions(ws)};
    return {valueOf(ws, "select total_changes()").toLongLong(), {}};
}

long long rowsWrittenSince(TestWorkstation& ws, const Written& before) {
    const Written now = writtenSoFar(ws);
    long long written = now.changes - before.changes;
    for (const QString& version : now.versions)
        written += before.versions.contains(version) ? 0 : 1;
    return written;
}

// A day whose start has already run on this workstation.
void dayStarted(TestWorkstation& ws) {
    SettingsStore(ws.db()).write(6, dayKey(ws.clock().today()));
}

QPushButton* dataCheckButton(QWidget& window) {
    auto* button = window.findChild<QPushButton*>("dataCheckButton");
    if (!button)
        qFatal("No Data Checking button");
    return button;
}

} // namespace

class DataCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stockRules() {
        TestWorkstation ws;
        openShop(ws);
        fillUntidyShop(ws);
        DataCheck(ws.session()).run();
        const auto item = [&](const QString& column, const QString& code) {
            return valueOf(
                ws, QString("select %1 from stock where Itemcode=? order by rowid").arg(column),
                {code});
        };
        // A row with nothing in it.
        QCOMPARE(item("itemname", "A2").toString(), QString("Unknown"));
        QCOMPARE(item("Batch", "A2").toString(), QString(" "));
        QCOMPARE(item("UNT", "A2").toLongLong(), 1);
        QCOMPARE(item("UNTSale", "A2").toLongLong(), 0);
        QCOMPARE(item("TradePrice", "A2").toDouble(), 1.0);
        for (const char* zero : {"perpr", "bonp", "stax", "Disc", "opstock", "Stock", "cmp"})
            QCOMPARE(item(zero, "A2").toDouble(), 0.0);
        QCOMPARE(item("Retail", "A2").toDouble(), 1.0); // the row's repaired trade price
        QCOMPARE(item("stp", "A2").toDouble(), 1.0);
        QCOMPARE(item("cdisc", "A2").toDouble(), 10.0);
        QCOMPARE(item("Loc", "A2").toString(), QString("Uknown"));
        // Long texts, prices of three decimals and a trade price below 0.
        QCOMPARE(item("itemname", "A3").toString().size(), 49);
        QVERIFY(item("itemname", "A3").toString().startsWith("   LONG ITEM NAME"));
        QCOMPARE(item("Batch", "A3").toString(), QString("B").repeated(49));
        QCOMPARE(item("TradePrice", "A3").toDouble(), 1.0);
        QCOMPARE(item("Retail", "A3").toDouble(), 1.0);
        QCOMPARE(item("perpr", "A3").toDouble(), 1.23);
        QCOMPARE(item("bonp", "A3").toDouble(), 2.35); // halves away from zero
        QCOMPARE(item("stax", "A3").toDouble(), 0.13);
        QCOMPARE(item("Disc", "A3").toDouble(), 7.0);
        QCOMPARE(item("stp", "A3").toDouble(), 7.01);
        QCOMPARE(item("cdisc", "A3").toDouble(), 12.35);
        // 50 characters after trimming are only trimmed.
        QCOMPARE(item("itemname", "A4").toString(), QString("X").repeated(50));
        QCOMPARE(item("Batch", "A4").toString(), QString("  "));
        QCOMPARE(item("TradePrice", "A4").toDouble(), 12.35);
        QCOMPARE(item("Retail", "A4").toDouble(), 12.35);
        QCOMPARE(item("cdisc", "A4").toDouble(), 10.0);
        // A name of spaces is not empty: it is trimmed (to nothing), as the rule has it.
        QCOMPARE(item("itemname", "A5").toString(), QString(""));
        QCOMPARE(item("Batch", "A5").toString(), QString(" B5 "));
        QCOMPARE(item("TradePrice", "A5").toDouble(), 0.0);
        QCOMPARE(item("Retail", "A5").toDouble(), 0.0);
        // An item that needs nothing keeps its stock (it is not tracked).
        QCOMPARE(item("Stock", "A1").toLongLong(), 5);
        QCOMPARE(item("Retail", "A1").toDouble(), 14.0);
    }

    void trackedItemsAreRecounted() {
        TestWorkstation ws;
        openShop(ws);
        fillUntidyShop(ws);
        DataCheck(ws.session()).run();
        const auto row = [&](const QString& code, int nth = 0) {
            QSqlQuery q = ws.db().run("select Stock, strp, UNTSale, UNT, Track from stock "
                                      "where Itemcode=? order by rowid",
                                      {code});
            for (int i = 0; i <= nth; ++i)
                q.next();
            return QString("%1 %2 %3 %4 %5")
                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toString());
        };
        // UNT 0 counts and stays as 1: 3 packs of 5 and 2 loose, 1 bonus of 5, 4 sold.
        QCOMPARE(row("T1"), QString("18 0 4 1 0"));
        // An empty UNT becomes 1 first; an empty loose count takes only itself away.
        QCOMPARE(row("T2"), QString("7 0 0 1 0"));
        // A purchase return of no UNT gets 0, and its pack still counts one unit.
        QCOMPARE(valueOf(ws, "select UNT from StockReturn where Itemcode='T3'").toLongLong(), 0);
        QCOMPARE(row("T3"), QString("8 2 -3 10 0"));
        // Two rows of one code: each from the same movements, with its own pack.
        QCOMPARE(row("D1", 0), QString("4 1 7 10 0"));
        QCOMPARE(row("D1", 1), QString("7 3 7 4 0"));
    }

    void otherTables() {
        TestWorkstation ws;
        openShop(ws);
        fillUntidyShop(ws);
        DataCheck(ws.session()).run();
        // The customers: empty address "ABC", empty city "XYZ".
        QCOMPARE(textOf(ws, "select Address from customer where accno=12"), QString("ABC"));
        QCOMPARE(textOf(ws, "select City from customer where accno=12"), QString("XYZ"));
        QCOMPARE(textOf(ws, "select Name from customer where accno=12"), QString("Unknown"));
        QCOMPARE(textOf(ws, "select Name || '/' || Address || '/' || City || '/' || Balance "
                            "from customer where accno=11"),
                 QString("Unknown/Unknown/XYZ/0.0"));
        QCOMPARE(textOf(ws, "select Name from customer where accno=13"), QString("N").repeated(40));
        QCOMPARE(textOf(ws, "select Address from customer where accno=13"),
                 QString("A").repeated(50));
        QCOMPARE(textOf(ws, "select City from customer where accno=13"), QString("C").repeated(40));
        QCOMPARE(textOf(ws, "select Name from customer where accno=14"), QString("  PADDED  "));
        // CustNet: the net rebuilt from the repaired amounts.
        QCOMPARE(valueOf(ws, "select Net from custNet where Dat='2024-05-01'").toDouble(), 60.0);
        QCOMPARE(valueOf(ws, "select Net from custNet where Dat='2024-05-02'").toDouble(), 12.5);
        QCOMPARE(valueOf(ws, "select Accno from custNet where Dat='2024-05-02'").toLongLong(), 1);
        QCOMPARE(valueOf(ws, "select Net from custNet where Dat='2024-05-03'").toDouble(), 50.0);
        QCOMPARE(valueOf(ws, "select Net from custNet where Dat='2024-05-04'").toDouble(), 7.0);
        // Invoice lines.
        QCOMPARE(textOf(ws, "select itemname from invoice where invno=1 and Nbr=2"),
                 QString("Unknown"));
        QCOMPARE(textOf(ws, "select Qty || ' ' || Ret || ' ' || per from invoice "
                            "where invno=1 and Nbr=2"),
                 QString("0 0 0.0"));
        QCOMPARE(valueOf(ws, "select TradePrice from invoice where invno=1 and Nbr=3").toDouble(),
                 2.68);
        QCOMPARE(valueOf(ws, "select Disc from invoice where invno=1 and Nbr=3").toDouble(), 5.56);
        QCOMPARE(textOf(ws, "select itemname from invoice where invno=-1"),
                 QString("  RETURNED  "));
        // Companies, assets, parties and the rest.
        QCOMPARE(joined(ws, "select Name from Company order by SNO"),
                 "MAKER/Not Found/Unknown/  " + QString("M").repeated(38) + "/  " +
                     QString("M").repeated(45) + "  ");
        QCOMPARE(joined(ws, "select Code || ':' || Detail || ':' || Amount from Assets "
                            "order by rowid"),
                 QString("0:Total Stock:100.0/90:Not Found:0.0/7:BANK:5.5/90:X:1.0"));
        QCOMPARE(joined(ws, "select coalesce(Name || ':' || Amt, Name || ':-') from topay "
                            "order by rowid"),
                 QString("PARTY:1250.5/P2:1251.5/P3:-/P4:10.0"));
        QCOMPARE(joined(ws, "select Detail || ':' || Amount from Liab order by rowid"),
                 QString("Not available):0.0/Not available):4.0/OK:1.0"));
        // Amounts received from parties and expenses keep their fractions.
        QCOMPARE(joined(ws, "select Name || ':' || Amount from PartyLoan order by rowid"),
                 QString("LOANER:2.5/L2:3.5"));
        QCOMPARE(joined(ws, "select Detail || ':' || Amount from exp order by rowid"),
                 QString("TEA:10.5/RENT:11.5"));
        QCOMPARE(textOf(ws, "select Name || Address from invpar where invno=1"),
                 QString("NAMEADDRESS"));
        QVERIFY(valueOf(ws, "select City from invpar where invno=1").isNull());
        QCOMPARE(textOf(ws, "select Name || ':' || Amount from Cash where invno=1"),
                 QString("PAID:0.0"));
        QCOMPARE(textOf(ws, "select Name from CashPaid where cardno=1"), QString("SUPPLIER"));
        QCOMPARE(textOf(ws, "select dat || ':' || Accno || ':' || Amount || ':' || Op "
                            "from PartyNet order by rowid limit 1"),
                 QString("2024-05-09:1:0.0:0.0"));
        QCOMPARE(textOf(ws, "select dat from PartyNet where Accno=2"), QString("2024-05-09"));
        QCOMPARE(textOf(ws, "select dat || ':' || Accno || ':' || Amount || ':' || Name "
                            "from Loan order by rowid limit 1"),
                 QString("2024-05-09:1:0.0:Unknown"));
        QCOMPARE(textOf(ws, "select Name from Loan where Accno=2"), QString("Unknown"));
        QCOMPARE(textOf(ws, "select dat || ':' || Accno || ':' || Qty || ':' || Amount || ':' || "
                            "Name from Return where invno=-1"),
                 QString("2024-05-09:1:1:0.0:Unknown"));
        // Stock cards: `per` takes `TP` as it was, then `TP` is rounded.
        QCOMPARE(textOf(ws, "select per || '/' || TP from StCard where Itemcode='T1'"),
                 QString("12.345/12.35"));
        QVERIFY(valueOf(ws, "select per from StCard where Itemcode='T2'").isNull());
        QCOMPARE(valueOf(ws, "select TP from StCard where Itemcode='T2'").toDouble(), 0.0);
        QCOMPARE(textOf(ws, "select per || '/' || Disc || '/' || cdisc || '/' || itemname "
                            "from StCard where Itemcode='T3'"),
                 QString("5.0/1.01/2.5/spaced"));
        QCOMPARE(valueOf(ws, "select length(itemname) from StCard where Itemcode='T2'").toInt(),
                 49);
        // `Closing` and `YesterDay` stay as they are.
        QCOMPARE(textOf(ws, "select Address from Closing"), QString("  kept as it is  "));
        QVERIFY(valueOf(ws, "select itemname from YesterDay").isNull());
        // The month's row of the year report.
        QCOMPARE(valueOf(ws, "select count(*) from YearRep where Yr=2024 and mont=5").toInt(), 1);
    }

    // Return lines saved before they took their item's company get it; a sale line and an
    // item of no company are left as they are.
    void returnLinesTakeTheirItemsCompany() {
        TestWorkstation ws;
        openShop(ws);
        ws.db().run("insert into stock (Itemcode, itemname, cmp) values ('K1', 'KNOWN', 4), "
                    "('U1', 'UNKNOWN', 0)");
        ws.db().run("insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, cmp) values "
                    "(-3, 1, 'K1', 'KNOWN', 0, 2, NULL), (-3, 2, 'U1', 'UNKNOWN', 0, 1, NULL), "
                    "(-4, 1, 'K1', 'KNOWN', 0, 1, 0), (5, 1, 'K1', 'KNOWN', 2, 0, NULL)");
        DataCheck(ws.session()).run();
        QCOMPARE(joined(ws, "select invno || ':' || Itemcode || ':' || coalesce(cstr(cmp), '-') "
                            "from invoice where invno in (-3, -4, 5) order by invno, Nbr"),
                 QString("-4:K1:4/-3:K1:4/-3:U1:-/5:K1:-"));
    }

    // The check gives what the rules' walk gives, row for row and type for type, on a shop
    // made of the cases where a whole table at once could part from one row after another.
    void sameAsThePartsWalk() {
        TestWorkstation checked("CHECKED");
        openShop(checked);
        fillUntidyShop(checked);
        TestWorkstation walked("WALKED");
        openShop(walked);
        fillUntidyShop(walked);
        const QStringList untidy = dumpTables(checked);
        QCOMPARE(untidy, dumpTables(walked));

        DataCheck(checked.session()).run();
        RowWalk(walked).dataCheck();
        const QStringList expected = dumpTables(walked);
        const QStringList actual = dumpTables(checked);
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < actual.size(); ++i)
            QCOMPARE(actual[i], expected[i]);
        QVERIFY(actual != untidy);
    }

    void nullRepairIsTheShortForm() {
        TestWorkstation repaired("REPAIRED");
        openShop(repaired);
        fillUntidyShop(repaired);
        TestWorkstation walked("WALKED");
        openShop(walked);
        fillUntidyShop(walked);
        const QStringList before = dumpTables(repaired, {"customer", "invoice", "StCard"});

        DataCheck(repaired.session()).nullRepair();
        RowWalk(walked).nullRepair();
        QCOMPARE(dumpTables(repaired), dumpTables(walked));
        // Tracked items keep their mark and their stock; other tables are left alone.
        QCOMPARE(valueOf(repaired, "select count(*) from stock where Track<>0").toInt(), 5);
        QCOMPARE(valueOf(repaired, "select Stock from stock where Itemcode='T2'").toLongLong(), 9);
        QCOMPARE(valueOf(repaired, "select Net from custNet where Dat='2024-05-01'").toDouble(),
                 60.0);
        QCOMPARE(textOf(repaired, "select itemname from stock where Itemcode='A2'"),
                 QString("Unknown"));
        QCOMPARE(dumpTables(repaired, {"customer", "invoice", "StCard"}), before);
    }

    // What is tidy is not written again: once the rules have nothing left to change, a check
    // changes no row but the year report's. (A few rows take the rules two days: a
    // cut name keeps its leading spaces until the next check trims it, a name of spaces
    // becomes empty and then "Unknown", a trade price rounded to 0 becomes 1, a card's `per`
    // copies `TP` before `TP` is rounded.)
    void rewritesOnlyWhatTheRulesChange() {
        TestWorkstation ws;
        openShop(ws);
        fillUntidyShop(ws);
        DataCheck(ws.session()).run();
        DataCheck(ws.session()).run();
        const QStringList tidy = dumpTables(ws);
        const Written before = writtenSoFar(ws);
        DataCheck(ws.session()).run();
        QCOMPARE(rowsWrittenSince(ws, before), 1); // this month's YearRep row
        QCOMPARE(dumpTables(ws), tidy);
    }

    void nothingInOldDataMode() {
        TestWorkstation ws;
        openShop(ws);
        fillUntidyShop(ws);
        const QStringList before = dumpTables(ws);
        RecordingProgress progress;
        ws.session().setProgress(&progress);
        ws.session().setOldDataMode(true);
        DataCheck(ws.session()).run();
        QCOMPARE(dumpTables(ws), before);
        QVERIFY(progress.starts.isEmpty());
        ws.session().setProgress(nullptr);
    }

    // The bar counts the twenty tables' rows and one more; each processed row moves it on.
    void progressCountsTheRows() {
        TestWorkstation ws;
        openShop(ws);
        fillUntidyShop(ws);
        const long long rows = rowsOfCountedTables(ws);
        const long long unprocessed =
            valueOf(ws, "select (select count(*) from YesterDay) + (select count(*) from YearRep)")
                .toLongLong();
        RecordingProgress progress;
        ws.session().setProgress(&progress);
        DataCheck(ws.session()).run();
        ws.session().setProgress(nullptr);
        QCOMPARE(progress.starts, QList<long long>{rows + 1});
        QCOMPARE(progress.value, rows - unprocessed);
        QCOMPARE(progress.finishes, 1);
    }

    // A table or a column that an older data file lacks is passed over; the rest is checked.
    void missingTablesAndColumnsArePassedOver() {
        TestWorkstation ws;
        openShop(ws);
        fillUntidyShop(ws);
        ws.db().run("drop table PartyLoan");
        ws.db().run("alter table stock drop column bonp");
        ws.db().run("alter table StCard drop column TP");
        DataCheck(ws.session()).run();
        QCOMPARE(textOf(ws, "select itemname from stock where Itemcode='A2'"), QString("Unknown"));
        QCOMPARE(valueOf(ws, "select Retail from stock where Itemcode='A4'").toDouble(), 12.35);
        // `per` reads the missing `TP`: that one rule is passed over, the others are kept.
        QVERIFY(valueOf(ws, "select per from StCard where Itemcode='T1'").isNull());
        QCOMPARE(valueOf(ws, "select Stock from StCard where Itemcode='T2'").toLongLong(), 0);
        QCOMPARE(textOf(ws, "select Name from customer where accno=11"), QString("Unknown"));
    }

    void mainWindowShowsTheProgress() {
        TestWorkstation ws;
        openShop(ws);
        fillUntidyShop(ws);
        const long long rows = rowsOfCountedTables(ws);
        {
            MainWindow window(ws.session(), WindowCatalog::all());
            window.show();
            QProgressBar* bar = window.progressBar();
            int maximum = -1;
            QList<int> values;
            bool shownWhileRunning = false;
            connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
                values << value;
                shownWhileRunning = shownWhileRunning || bar->isVisible();
                maximum = bar->maximum();
            });
            DataCheck(ws.session()).run();
            QVERIFY(shownWhileRunning);
            QCOMPARE(maximum, int(rows + 1));
            QVERIFY(values.size() > 10);
            QCOMPARE(values.last(), 0);
            QVERIFY(!bar->isVisible());
        }
        // Without its main window the session reports to no bar.
        DataCheck(ws.session()).run();
    }

    void barProgress() {
        QProgressBar bar;
        bar.show();
        BarProgress progress(&bar);
        progress.start(10);
        QVERIFY(bar.isVisible());
        QCOMPARE(bar.maximum(), 10);
        QCOMPARE(bar.value(), 0);
        progress.advance(4);
        QCOMPARE(bar.value(), 4);
        progress.advance(20);
        QCOMPARE(bar.value(), 10);
        progress.finish();
        QCOMPARE(bar.value(), 0);
        QVERIFY(!bar.isVisible());
        progress.start(10'000'000'000LL);
        progress.advance(5'000'000'000LL);
        QCOMPARE(bar.value(), bar.maximum() / 2);
    }

    // "Data Chec&king": every item tracked and recounted, the rest checked, then the message;
    // the button is off while it runs.
    void sheetButtonChecksEveryItem() {
        TestWorkstation ws;
        openShop(ws);
        fillUntidyShop(ws);
        dayStarted(ws);
        ws.db().run("update stock set Stock=77 where Itemcode='A1'");
        auto sheets = std::make_shared<OpenSheets>();
        InvoiceSheetHost host(ws.session(), sheets);
        settleDayStart(host);
        host.show();
        ws.prompter().clear();
        QPushButton* button = dataCheckButton(host);
        QCOMPARE(button->text(), QString("Data Chec&king"));
        QVERIFY(button->isEnabled());
        RecordingProgress progress;
        bool offWhileRunning = false;
        Qt::CursorShape pointer = Qt::ArrowCursor;
        progress.onStart = [&] {
            offWhileRunning = !button->isEnabled();
            if (QApplication::overrideCursor())
                pointer = QApplication::overrideCursor()->shape();
        };
        ws.session().setProgress(&progress);
        button->click();
        ws.session().setProgress(nullptr);
        QVERIFY(offWhileRunning);
        QCOMPARE(pointer, Qt::WaitCursor);
        QVERIFY(!QApplication::overrideCursor());
        // A1 was not tracked: the button tracked it, so it is recounted from its one sale.
        QCOMPARE(textOf(ws, "select Stock || '+' || strp from stock where Itemcode='A1'"),
                 QString("0+-2"));
        QCOMPARE(valueOf(ws, "select count(*) from stock where Track<>0").toInt(), 0);
        QCOMPARE(textOf(ws, "select itemname from stock where Itemcode='A2'"), QString("Unknown"));
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, QString("Data checking complete"));
        QCOMPARE(ws.prompter().last().title, QString("Data Check"));
        QVERIFY(button->isEnabled());
        QCOMPARE(progress.finishes, 1);
    }

    // In old-data mode the button still tracks every item and says it is complete, and
    // nothing else changes.
    void sheetButtonInOldDataMode() {
        TestWorkstation ws;
        openShop(ws);
        fillUntidyShop(ws);
        dayStarted(ws);
        auto sheets = std::make_shared<OpenSheets>();
        InvoiceSheetHost host(ws.session(), sheets);
        settleDayStart(host);
        const QStringList before = dumpWithoutTrack(ws);
        ws.prompter().clear();
        ws.session().setOldDataMode(true);
        dataCheckButton(host)->click();
        ws.session().setOldDataMode(false);
        QCOMPARE(valueOf(ws, "select count(*) from stock where Track=1").toInt(),
                 valueOf(ws, "select count(*) from stock").toInt());
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, QString("Data checking complete"));
        QCOMPARE(ws.prompter().last().title, QString("Data Check"));
        QCOMPARE(dumpWithoutTrack(ws), before);
    }

    // What a save stores through DataCheck::checkedMoney the check leaves alone, and it is
    // what the check makes of the unrounded value: a tidy day is not rewritten next morning.
    void checkedMoneyIsWhatTheCheckStores_data() {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("a third") << QVariant(10.0 / 3.0);
        QTest::newRow("half a cent up") << QVariant(2.675);
        QTest::newRow("half a cent below zero") << QVariant(-1.005);
        QTest::newRow("two decimals") << QVariant(4.25);
        QTest::newRow("whole") << QVariant(7.0);
        QTest::newRow("integer") << QVariant(12);
        QTest::newRow("nothing") << QVariant();
        QTest::newRow("empty text") << QVariant(QString(""));
        QTest::newRow("text") << QVariant(QString("abc"));
    }

    void checkedMoneyIsWhatTheCheckStores() {
        QFETCH(QVariant, value);
        if (TestWorkstation::onServer() && value.typeId() == QMetaType::QString &&
            !value.toString().isEmpty())
            QSKIP("file engine only: a server's number column holds no text");
        TestWorkstation ws;
        openShop(ws);
        const Database db = ws.db();
        const QString line = "insert into invoice (invno, Nbr, Itemcode, itemname, per, "
                             "TradePrice, Retail, stax, Disc, Qty, Ret) "
                             "values (?, 1, 'A1', 'ASPIRIN', ?, 1, 1, 0, 0, 1, 0)";
        db.run(line, {1, value});
        db.run(line, {2, DataCheck::checkedMoney(value)});
        // Whether the check writes invoice 2's row again: a trigger notes it on the data
        // file; on a server the row's version (xmin) tells.
        const QString versionOf = "select xmin::text from invoice where invno=2";
        QVariant version;
        if (TestWorkstation::onServer()) {
            version = db.value(versionOf);
        } else {
            db.run("create temp table rewritten (invno)");
            db.run("create temp trigger noteRewrite after update on main.invoice begin "
                   "insert into rewritten values (old.invno); end");
        }
        DataCheck(ws.session()).run();
        const auto per = [&](int invno) {
            return literalOf(db.value("select per from invoice where invno=?", {invno}));
        };
        QCOMPARE(per(2), per(1));
        if (TestWorkstation::onServer())
            QCOMPARE(db.value(versionOf), version);
        else
            QCOMPARE(db.value("select count(*) from rewritten where invno=2").toInt(), 0);
    }

    // The first sheet of a day runs the check (the tracked items are recounted); a second
    // sheet that day does not; the next day's first sheet does again.
    void dayStartRunsTheCheckOncePerDay() {
        TestWorkstation ws;
        openShop(ws);
        addItem(ws.db(), {.code = "A1", .name = "ASPIRIN", .unt = 10, .stock = 50});
        ws.db().run("update stock set Track=1, opstock=2 where Itemcode='A1'");
        ws.db().run(
            "insert into invoice (invno, Nbr, Itemcode, Qty, Ret) values (1, 1, 'A1', 3, 0)");
        SettingsStore(ws.db()).write(6, "112023");
        auto sheets = std::make_shared<OpenSheets>();
        const auto stockOf = [&] {
            return textOf(ws, "select Stock || '+' || strp || ' ' || Track from stock");
        };
        {
            InvoiceSheetHost first(ws.session(), sheets);
            settleDayStart(first);
            QCOMPARE(stockOf(), QString("1+7 0"));
            // The stock value is posted after the recount: 1 pack and 7 of 10 loose at 5.
            QCOMPARE(valueOf(ws, "select Amount from assets where code='0'").toDouble(), 8.5);
            // And the day's copy is made, and checked.
            QVERIFY(VerifiedCopy::madeAt(ws.home() + "/Backups/Daily/Voz.db").has_value());
        }
        ws.db().run("update stock set Track=1, Stock=50, strp=0");
        {
            InvoiceSheetHost second(ws.session(), sheets);
            settleDayStart(second);
            QCOMPARE(stockOf(), QString("50+0 1"));
        }
        ws.clock().advanceDays(1);
        {
            InvoiceSheetHost nextDay(ws.session(), sheets);
            settleDayStart(nextDay);
            QCOMPARE(stockOf(), QString("1+7 0"));
        }
    }
};

QTEST_MAIN(DataCheckTest)
#include "tst_datacheck.moc"
