// An older program's dBase tables read into the data file: values, types, code page,
// deleted records, a second run, a broken file, a refused name and the command line.
#include "ProgramRun.h"
#include "TestWorkstation.h"

#include "data/DataConnection.h"
#include "data/SqlError.h"
#include "maintenance/DbfImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <shapefil.h>

namespace {

// shapelib names a file it makes ".dbf": one spelled otherwise is renamed after.
void placeAs(const QString& path) {
    const QString made = path.left(path.size() - 4) + ".dbf";
    if (made != path)
        QVERIFY(QFile::rename(made, path));
}

// The older program's stock table, written in code page 1252 (language driver 0x57), with a
// deleted record and empty values.
void writeStockTable(const QString& path) {
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/87");
    QVERIFY(dbf);
    QCOMPARE(DBFAddField(dbf, "ITEM_CO", FTString, 10, 0), 0);
    QCOMPARE(DBFAddField(dbf, "ITEM_NAME", FTString, 30, 0), 1);
    QCOMPARE(DBFAddField(dbf, "P_PRICE", FTDouble, 10, 2), 2);
    QCOMPARE(DBFAddField(dbf, "NET_STO", FTInteger, 8, 0), 3);
    QCOMPARE(DBFAddField(dbf, "EXP_DATE", FTDate, 8, 0), 4);
    QCOMPARE(DBFAddField(dbf, "TRACK", FTLogical, 1, 0), 5);

    DBFWriteStringAttribute(dbf, 0, 0, "101");
    DBFWriteStringAttribute(dbf, 0, 1, "Caf\xE9 cr\xE8me \x80 5");
    DBFWriteDoubleAttribute(dbf, 0, 2, 12.5);
    DBFWriteIntegerAttribute(dbf, 0, 3, 40);
    DBFWriteIntegerAttribute(dbf, 0, 4, 20240131);
    DBFWriteLogicalAttribute(dbf, 0, 5, 'T');

    DBFWriteStringAttribute(dbf, 1, 0, "102");
    DBFWriteStringAttribute(dbf, 1, 1, "");
    DBFWriteNULLAttribute(dbf, 1, 2);
    DBFWriteIntegerAttribute(dbf, 1, 3, -3);
    DBFWriteNULLAttribute(dbf, 1, 4);
    DBFWriteLogicalAttribute(dbf, 1, 5, 'F');

    DBFWriteStringAttribute(dbf, 2, 0, "103");
    DBFWriteStringAttribute(dbf, 2, 1, "Gone");
    DBFWriteDoubleAttribute(dbf, 2, 2, 1);
    DBFWriteIntegerAttribute(dbf, 2, 3, 1);
    DBFWriteNULLAttribute(dbf, 2, 4);
    DBFWriteNULLAttribute(dbf, 2, 5);
    DBFMarkRecordDeleted(dbf, 2, 1);

    DBFWriteStringAttribute(dbf, 3, 0, "104");
    DBFWriteStringAttribute(dbf, 3, 1, "Zinc");
    DBFWriteDoubleAttribute(dbf, 3, 2, 3);
    DBFWriteNULLAttribute(dbf, 3, 3);
    DBFWriteIntegerAttribute(dbf, 3, 4, 20251201);
    DBFWriteNULLAttribute(dbf, 3, 5);
    DBFClose(dbf);
    placeAs(path);
}

// A small table of areas: code and name.
void writeCityTable(const QString& path, int rows) {
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/87");
    QVERIFY(dbf);
    DBFAddField(dbf, "CTCODE", FTInteger, 4, 0);
    DBFAddField(dbf, "CTNAME", FTString, 20, 0);
    for (int i = 0; i < rows; ++i) {
        DBFWriteIntegerAttribute(dbf, i, 0, i + 1);
        DBFWriteStringAttribute(dbf, i, 1, QString("City %1").arg(i + 1).toLatin1().constData());
    }
    DBFClose(dbf);
    placeAs(path);
}

// Cuts the last bytes off a file, as an interrupted copy leaves it.
void cutShort(const QString& path, qint64 bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() - bytes));
}

QList<QVariantList> rowsOf(const Database& db, const QString& sql, QStringList& columns) {
    return db.rows(sql, {}, columns);
}

bool tableExists(const Database& db, const QString& table) {
    try {
        db.value("select count(*) from " + table);
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

} // namespace

class DbfImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsColumnsTypesAndValues() {
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir folder;
        writeStockTable(folder.filePath("Stock1.DBF"));
        writeCityTable(folder.filePath("city.dbf"), 3);

        const DbfImport::Result result = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.tables.size(), 2);
        QCOMPARE(result.tables[0].name, "city");
        QCOMPARE(result.tables[0].rows, 3);
        QCOMPARE(result.tables[1].name, "Stock1");
        QCOMPARE(result.tables[1].rows, 3);
        QVERIFY(!ws.db().inTransaction());

        QStringList columns;
        const QList<QVariantList> rows =
            rowsOf(ws.db(), "select * from Stock1 order by ITEM_CO", columns);
        QCOMPARE(columns.join(',').toUpper(), "ITEM_CO,ITEM_NAME,P_PRICE,NET_STO,EXP_DATE,TRACK");
        QCOMPARE(rows.size(), 3); // the deleted record stays out
        QCOMPARE(rows[0][0].toString(), "101");
        QCOMPARE(rows[0][1].toString(), QString::fromUtf8("Café crème € 5"));
        QCOMPARE(rows[0][2].typeId(), QMetaType::Double);
        QCOMPARE(rows[0][2].toDouble(), 12.5);
        QCOMPARE(rows[0][3].toLongLong(), 40);
        QCOMPARE(rows[0][4].toString(), "2024-01-31");
        QCOMPARE(rows[0][5].toInt(), 1);

        QCOMPARE(rows[1][0].toString(), "102");
        QVERIFY(!rows[1][1].isNull());
        QCOMPARE(rows[1][1].toString(), "");
        QVERIFY(rows[1][2].isNull());
        QCOMPARE(rows[1][3].toLongLong(), -3);
        QVERIFY(rows[1][4].isNull());
        QCOMPARE(rows[1][5].toInt(), 0);
        QVERIFY(!rows[1][5].isNull());

        QCOMPARE(rows[2][0].toString(), "104");
        // A number with decimals stays one even where its value is whole.
        QCOMPARE(rows[2][2].typeId(), QMetaType::Double);
        QCOMPARE(rows[2][2].toDouble(), 3.0);
        QVERIFY(rows[2][3].isNull());
        QCOMPARE(rows[2][4].toString(), "2025-12-01");
        QVERIFY(rows[2][5].isNull());

        // Whole numbers are kept as whole numbers: they sum and compare as such.
        QCOMPARE(ws.db().value("select sum(NET_STO) from Stock1").toLongLong(), 37);
        QCOMPARE(ws.db()
                     .value("select count(*) from Stock1 where EXP_DATE >= ?", {"2025-01-01"})
                     .toInt(),
                 1);
        QCOMPARE(ws.db().value("select CTNAME from city where CTCODE = ?", {2}).toString(),
                 "City 2");
    }

    void secondRunGivesTheSameTables() {
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir folder;
        writeStockTable(folder.filePath("stock1.dbf"));
        writeCityTable(folder.filePath("city.dbf"), 4);
        QVERIFY(DbfImport(ws.session()).importFolder(folder.path()).ok);
        QStringList columns;
        const auto first = rowsOf(ws.db(), "select * from stock1 order by ITEM_CO", columns);

        const DbfImport::Result again = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY2(again.ok, qPrintable(again.message));
        QCOMPARE(rowsOf(ws.db(), "select * from stock1 order by ITEM_CO", columns), first);
        QCOMPARE(ws.db().value("select count(*) from city").toInt(), 4);

        // A newer copy of the old table replaces the one imported before.
        writeCityTable(folder.filePath("city.dbf"), 2);
        QVERIFY(DbfImport(ws.session()).importFolder(folder.path()).ok);
        QCOMPARE(ws.db().value("select count(*) from city").toInt(), 2);
    }

    void brokenFileRollsEverythingBack() {
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir folder;
        writeCityTable(folder.filePath("city.dbf"), 2);
        QVERIFY(DbfImport(ws.session()).importFolder(folder.path()).ok);

        // city.dbf is read and replaced before stock1.dbf fails: both stay as they were.
        writeCityTable(folder.filePath("city.dbf"), 5);
        writeStockTable(folder.filePath("stock1.dbf"));
        cutShort(folder.filePath("stock1.dbf"), 20);
        const DbfImport::Result result = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY(!result.ok);
        QVERIFY2(result.message.startsWith("stock1.dbf: "), qPrintable(result.message));
        QVERIFY2(result.message.contains("ends early"), qPrintable(result.message));
        QVERIFY(result.message.endsWith("Nothing was imported."));
        QVERIFY(result.tables.isEmpty());
        QVERIFY(!ws.db().inTransaction());
        QCOMPARE(ws.db().value("select count(*) from city").toInt(), 2);
        QVERIFY(!tableExists(ws.db(), "stock1"));

        // A file that is no table at all says so, and likewise changes nothing.
        QFile::remove(folder.filePath("stock1.dbf"));
        QFile junk(folder.filePath("account.dbf"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a table");
        junk.close();
        const DbfImport::Result junkResult = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY(!junkResult.ok);
        QVERIFY2(junkResult.message.startsWith("account.dbf: it is not a dBase table"),
                 qPrintable(junkResult.message));
        QCOMPARE(ws.db().value("select count(*) from city").toInt(), 2);
    }

    void refusesNamesItCanNotTake_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("message");
        QTest::newRow("the program's stock") << QStringList{"city.dbf", "STOCK.DBF"}
                                             << "STOCK.DBF would replace the program's own "
                                                "tables: rename them first. Nothing was imported.";
        QTest::newRow("two spellings of one table")
            << QStringList{"city.dbf", "City.DBF"} << "would both be the table";
        QTest::newRow("no tables") << QStringList{} << "There are no .dbf files in ";
    }

    void refusesNamesItCanNotTake() {
        QFETCH(QStringList, files);
        QFETCH(QString, message);
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir folder;
        for (const QString& file : files)
            writeCityTable(folder.filePath(file), 2);
        const qlonglong stockRows = ws.db().value("select count(*) from stock").toLongLong();
        const DbfImport::Result result = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(message), qPrintable(result.message));
        QVERIFY(!tableExists(ws.db(), "city"));
        QCOMPARE(ws.db().value("select count(*) from stock").toLongLong(), stockRows);
    }

    void commandLineImportsAFolder() {
        QTemporaryDir home;
        QTemporaryDir folder;
        writeStockTable(folder.filePath("Stock1.dbf"));
        writeCityTable(folder.filePath("city.dbf"), 3);
        const ProgramRun run = ProgramRun::of({"import-dbf", folder.path(), "--home", home.path()});
        QVERIFY2(run.code == 0, qPrintable(run.out + run.err));
        QVERIFY2(run.out.contains("city         3 rows"), qPrintable(run.out));
        QVERIFY2(run.out.contains("Stock1       3 rows"), qPrintable(run.out));
        QVERIFY2(run.out.contains("2 tables imported from"), qPrintable(run.out));

        const QString connection = "dbf-import-command";
        QVERIFY(DataConnection::open(connection, home.path() + "/Data/Voz.db").ok);
        QCOMPARE(Database(connection).value("select count(*) from Stock1").toInt(), 3);
        DataConnection::close(connection);

        cutShort(folder.filePath("city.dbf"), 12);
        const ProgramRun broken =
            ProgramRun::of({"import-dbf", folder.path(), "--home", home.path()});
        QCOMPARE(broken.code, 1);
        QVERIFY2(broken.err.contains("city.dbf: "), qPrintable(broken.err));
        QVERIFY(broken.out.isEmpty());

        const ProgramRun help = ProgramRun::of({"--help"});
        QVERIFY(help.out.contains("import-dbf FOLDER"));
    }
};

QTEST_GUILESS_MAIN(DbfImportTest)
#include "tst_dbfimport.moc"
