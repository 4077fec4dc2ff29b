// An older program's dBase tables read into the data file: values, types, code page,
// deleted records, a second run, a broken file, a refused name and the command line; memo
// files, Visual FoxPro's binary kinds, a header that counts too few records and overflowed
// numbers in files written byte by byte from the published layout.
#include "DbfBytes.h"
#include "ProgramRun.h"
#include "TestWorkstation.h"

#include "data/DataConnection.h"
#include "data/SqlError.h"
#include "maintenance/DbfImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstring>

namespace {

// Cuts the last bytes off a file, as an interrupted copy leaves it.
void cutShort(const QString& path, qint64 bytes) {
    // A failed open or resize is recorded by QVERIFY as a test failure. QVERIFY returns only from
    // this helper, not from the calling test.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() - bytes));
}

// Fills columns with the result's column names in field order, and the tests upper-case them
// before comparing. The empty braces bind no values.
QList<QVariantList> rowsOf(const Database& db, const QString& sql, QStringList& columns) {
    return db.rows(sql, {}, columns);
}

// Any SqlError from the count query is read as the table being absent. A successful count means it
// exists, even when the count is zero.
bool tableExists(const Database& db, const QString& table) {
    try {
        db.value("select count(*) from " + table);
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

// The number is written most significant byte first, which is how the FoxPro memo header and block
// headers store theirs. For example, 1 becomes 00 00 00 01.
QByteArray bigEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A FoxPro memo file: a header naming 64-byte blocks, then each memo as a text block.
QByteArray fptBytes(const QByteArrayList& memos, QList<quint32>& blocks) {
    // The first 512 bytes are the header, so the first memo starts at block 512 / 64 = 8.
    constexpr int BlockSize = 64;
    QByteArray file(512, '\0');
    // The block size goes big-endian at offset 6 of the header, where a FoxPro reader looks for
    // it.
    qToBigEndian<quint16>(BlockSize, file.data() + 6);
    for (const QByteArray& memo : memos) {
        // The block number is taken before the memo is appended, so it is the number a record must
        // hold to reach this memo. The caller writes these numbers into the table.
        blocks << static_cast<quint32>(file.size() / BlockSize);
        // Each block opens with a 4-byte type of 1 and a 4-byte length, then the text. For 'Keep
        // cool and dry' that is 8 + 17 = 25 bytes.
        QByteArray block = bigEndian32(1) + bigEndian32(memo.size()) + memo;
        // Pads to whole blocks. 25 bytes get (64 - 25) % 64 = 39 zeros, and the outer % 64 adds
        // none when the size is already a multiple. The 713-byte second memo fills 768 bytes, 12
        // blocks from block 9.
        block += QByteArray((BlockSize - block.size() % BlockSize) % BlockSize, '\0');
        file += block;
    }
    // Offset 0 holds the next free block. For the two test memos the file is 512 + 64 + 768 = 1344
    // bytes, so this is 21.
    qToBigEndian<quint32>(file.size() / BlockSize, file.data());
    return file;
}

// A dBase III memo file: 512-byte blocks, each memo ended by two end-of-text marks.
QByteArray dbtBytes(const QByteArrayList& memos, QList<quint32>& blocks) {
    // The header is exactly one block, so the memos start at block 1.
    QByteArray file(512, '\0');
    for (const QByteArray& memo : memos) {
        blocks << static_cast<quint32>(file.size() / 512);
        // No length is stored, so a reader finds the end at the marks. 'Keep cool and dry' takes
        // 19 bytes, which is one block. The 705-byte second memo takes 707, which is two blocks
        // from block 2.
        QByteArray block = memo + "\x1A\x1A";
        block += QByteArray((512 - block.size() % 512) % 512, '\0');
        file += block;
    }
    // The next free block goes little-endian at offset 0: 2048 / 512 = 4 for the two test memos.
    qToLittleEndian<quint32>(file.size() / 512, file.data());
    return file;
}

// A dBase IV memo file: blocks of the size its header names, each memo marked with its length.
QByteArray dbt4Bytes(const QByteArrayList& memos, QList<quint32>& blocks) {
    constexpr int BlockSize = 512;
    QByteArray file(BlockSize, '\0');
    // The block size goes little-endian at offset 20, and the header itself fills block 0, so the
    // memos start at block 1.
    qToLittleEndian<quint16>(BlockSize, file.data() + 20);
    for (const QByteArray& memo : memos) {
        blocks << static_cast<quint32>(file.size() / BlockSize);
        // Four marker bytes come first, then a little-endian 32-bit length that counts the eight
        // header bytes too: 17 + 8 = 25 for the first memo.
        QByteArray block =
            QByteArray("\xFF\xFF\x08\x00", 4) + littleEndian<quint32>(memo.size() + 8) + memo;
        block += QByteArray((BlockSize - block.size() % BlockSize) % BlockSize, '\0');
        file += block;
    }
    return file;
}

// The older program's stock table, written in code page 1252 (language driver 0x57), with a
// deleted record and empty values.
void writeStockTable(const QString& path) {
    // Values in N columns are right-aligned in their width, so '40' in 8 becomes six spaces and
    // then 40.
    const auto number = [](const QByteArray& text, int width) {
        return text.rightJustified(width, ' ');
    };
    // Each record is 1 flag byte + 10 + 30 + 10 + 8 + 8 + 1 = 68 bytes. The {2} marks the third
    // record, 103, which the readers expect absent. Row 102 has a blank price and date, and row
    // 104 a blank stock and '?' for TRACK; all of these are expected back as nulls.
    writeBytes(path, dbfBytes(0x03,
                              {{"ITEM_CO", 'C', 10},
                               {"ITEM_NAME", 'C', 30},
                               {"P_PRICE", 'N', 10, 2},
                               {"NET_STO", 'N', 8},
                               {"EXP_DATE", 'D', 8},
                               {"TRACK", 'L', 1}},
                              {{padded("101", 10), padded("Caf\xE9 cr\xE8me \x80 5", 30),
                                number("12.50", 10), number("40", 8), "20240131", "T"},
                               {padded("102", 10), padded("", 30), padded("", 10), number("-3", 8),
                                padded("", 8), "F"},
                               {padded("103", 10), padded("Gone", 30), number("1.00", 10),
                                number("1", 8), padded("", 8), " "},
                               {padded("104", 10), padded("Zinc", 30), number("3.00", 10),
                                padded("", 8), "20251201", "?"}},
                              -1, 0x57, {2}));
}

// A small table of areas: code and name.
void writeCityTable(const QString& path, int rows) {
    // Codes run from 1 to rows, right-aligned in four characters, with names 'City 1' upward. Each
    // record is 1 + 4 + 20 = 25 bytes.
    QList<QByteArrayList> records;
    for (int i = 0; i < rows; ++i)
        records << QByteArrayList{QByteArray::number(i + 1).rightJustified(4, ' '),
                                  padded("City " + QByteArray::number(i + 1), 20)};
    writeBytes(path, dbfBytes(0x03, {{"CTCODE", 'N', 4}, {"CTNAME", 'C', 20}}, records));
}

QString singleText(const Database& db, const QString& sql) {
    // Returns the first value of the query's result as text.
    return db.value(sql).toString();
}

} // namespace

class DbfImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsColumnsTypesAndValues() {
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir folder;
        // One file has an upper-case extension and the other a lower-case one. Both are found, and
        // each table takes the file's base name with its capitals, here Stock1.
        writeStockTable(folder.filePath("Stock1.DBF"));
        writeCityTable(folder.filePath("city.dbf"), 3);

        // One call reads every .dbf in the folder, and the result lists each table with its row
        // count.
        const DbfImport::Result result = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.tables.size(), 2);
        // city comes before Stock1 although 'S' sorts before 'c' in byte order, so the expected
        // order is not a case-sensitive one.
        QCOMPARE(result.tables[0].name, "city");
        QCOMPARE(result.tables[0].rows, 3);
        QCOMPARE(result.tables[1].name, "Stock1");
        // The file has four records and one is deleted, so 3 rows.
        QCOMPARE(result.tables[1].rows, 3);
        // Whether it committed or not, the import must have ended its transaction.
        QVERIFY(!ws.db().inTransaction());

        QStringList columns;
        const QList<QVariantList> rows =
            rowsOf(ws.db(), "select * from Stock1 order by ITEM_CO", columns);
        // Upper-cased so the check holds whatever case the importer gives the columns. The order
        // is the file's field order.
        QCOMPARE(columns.join(',').toUpper(), "ITEM_CO,ITEM_NAME,P_PRICE,NET_STO,EXP_DATE,TRACK");
        QCOMPARE(rows.size(), 3); // the deleted record stays out
        QCOMPARE(rows[0][0].toString(), "101");
        // The table's code-page bytes come back as this UTF-8 text, the euro sign included.
        QCOMPARE(rows[0][1].toString(), QString::fromUtf8("Café crème € 5"));
        // P_PRICE has two decimals, so '12.50' is read as the floating-point 12.5.
        QCOMPARE(rows[0][2].typeId(), QMetaType::Double);
        QCOMPARE(rows[0][2].toDouble(), 12.5);
        QCOMPARE(rows[0][3].toLongLong(), 40);
        // A date stored as YYYYMMDD comes in as YYYY-MM-DD text, which compares in date order.
        QCOMPARE(rows[0][4].toString(), "2024-01-31");
        QCOMPARE(rows[0][5].toInt(), 1);

        QCOMPARE(rows[1][0].toString(), "102");
        // A blank character field comes in as an empty string, not null. Blank number and date
        // fields, checked next, come in as null.
        QVERIFY(!rows[1][1].isNull());
        QCOMPARE(rows[1][1].toString(), "");
        QVERIFY(rows[1][2].isNull());
        QCOMPARE(rows[1][3].toLongLong(), -3);
        QVERIFY(rows[1][4].isNull());
        // F is 0 and not null, unlike the '?' of record 104 below.
        QCOMPARE(rows[1][5].toInt(), 0);
        QVERIFY(!rows[1][5].isNull());

        // Record 103 is the deleted one, so the third row is 104.
        QCOMPARE(rows[2][0].toString(), "104");
        // A number with decimals stays one even where its value is whole.
        QCOMPARE(rows[2][2].typeId(), QMetaType::Double);
        QCOMPARE(rows[2][2].toDouble(), 3.0);
        // A blank whole-number field is null, not 0, so the sum of NET_STO below is 40 + (-3) =
        // 37.
        QVERIFY(rows[2][3].isNull());
        QCOMPARE(rows[2][4].toString(), "2025-12-01");
        QVERIFY(rows[2][5].isNull());

        // Whole numbers are kept as whole numbers: they sum and compare as such.
        QCOMPARE(ws.db().value("select sum(NET_STO) from Stock1").toLongLong(), 37);
        // Only 104's 2025-12-01 is on or after 2025-01-01. 101's date is earlier and 102's is
        // null, so the count is 1.
        QCOMPARE(ws.db()
                     .value("select count(*) from Stock1 where EXP_DATE >= ?", {"2025-01-01"})
                     .toInt(),
                 1);
        // The integer 2 matches the value read from '   2', so CTCODE came in as a number.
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
        // Rows from the first import, kept to compare with a second run over the same files.
        const auto first = rowsOf(ws.db(), "select * from stock1 order by ITEM_CO", columns);

        const DbfImport::Result again = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY2(again.ok, qPrintable(again.message));
        // The rows match exactly and city still has 4 rows, so a second run replaces the tables
        // rather than adding to them.
        QCOMPARE(rowsOf(ws.db(), "select * from stock1 order by ITEM_CO", columns), first);
        QCOMPARE(ws.db().value("select count(*) from city").toInt(), 4);

        // A newer copy of the old table replaces the one imported before.
        writeCityTable(folder.filePath("city.dbf"), 2);
        QVERIFY(DbfImport(ws.session()).importFolder(folder.path()).ok);
        // 2, not 4 + 2: the old rows are dropped, not kept beside the new ones.
        QCOMPARE(ws.db().value("select count(*) from city").toInt(), 2);
    }

    void brokenFileRollsEverythingBack() {
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir folder;
        writeCityTable(folder.filePath("city.dbf"), 2);
        // This first import leaves city with 2 rows, which is the state the failed run must return
        // to.
        QVERIFY(DbfImport(ws.session()).importFolder(folder.path()).ok);

        // city.dbf is read and replaced before stock1.dbf fails: both stay as they were.
        writeCityTable(folder.filePath("city.dbf"), 5);
        writeStockTable(folder.filePath("stock1.dbf"));
        // Each stock record is 68 bytes, so taking 20 off the end reaches into the last record's
        // data.
        cutShort(folder.filePath("stock1.dbf"), 20);
        const DbfImport::Result result = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY(!result.ok);
        // The message starts with the failing file's name as spelt on disk, then gives the cause.
        QVERIFY2(result.message.startsWith("stock1.dbf: "), qPrintable(result.message));
        QVERIFY2(result.message.contains("ends early"), qPrintable(result.message));
        QVERIFY(result.message.endsWith("Nothing was imported."));
        // A failed run reports no tables, not even those read before the failure.
        QVERIFY(result.tables.isEmpty());
        QVERIFY(!ws.db().inTransaction());
        // 2, not 5: the replacement of city was undone together with the failed file.
        QCOMPARE(ws.db().value("select count(*) from city").toInt(), 2);
        // No partial stock1 table is left.
        QVERIFY(!tableExists(ws.db(), "stock1"));

        // A file that is no table at all says so, and likewise changes nothing.
        QFile::remove(folder.filePath("stock1.dbf"));
        // Eleven bytes of text, which is shorter than a 32-byte dBase header.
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
        // STOCK.DBF clashes with the program's own stock table. The offer to read it as stock1 is
        // answered No, so the whole folder is refused.
        QTest::newRow("the program's stock") << QStringList{"city.dbf", "STOCK.DBF"}
                                             << "STOCK.DBF would replace the program's own "
                                                "tables: rename them first. Nothing was imported.";
        // Two names that differ only in capitals map to the same table, city, so the folder is
        // refused.
        QTest::newRow("two spellings of one table")
            << QStringList{"city.dbf", "City.DBF"} << "would both be the table";
        // An empty folder is refused too, and its path follows the expected text.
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
        // The program's stock row count before the run, so the test can show the refusal left it
        // unchanged.
        const qlonglong stockRows = ws.db().value("select count(*) from stock").toLongLong();
        ws.prompter().queueAnswer(Prompter::Answer::No); // STOCK.DBF not taken as stock1
        const DbfImport::Result result = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY(!result.ok);
        // Each data row gives one part of the expected message, so contains is enough.
        QVERIFY2(result.message.contains(message), qPrintable(result.message));
        // In none of the refused cases is a table created, not even from city.dbf.
        QVERIFY(!tableExists(ws.db(), "city"));
        QCOMPARE(ws.db().value("select count(*) from stock").toLongLong(), stockRows);
    }

    // Each kind of memo file: the texts come in, not the block numbers.
    void readsMemoFiles_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("memoFile");
        QTest::addColumn<int>(
            "width"); // of the memo column: ten digits, or Visual FoxPro's four bytes
        // The memo file's capitals vary between rows, and each is found beside NOTES.DBF, so the
        // match ignores case.
        QTest::newRow("dBase III .dbt") << 0x83 << "NOTES.DBT" << 10;
        QTest::newRow("dBase IV .dbt") << 0x8B << "notes.dbt" << 10;
        QTest::newRow("FoxPro .fpt") << 0xF5 << "NOTES.FPT" << 10;
        // This version stores the memo's block number as four binary bytes rather than ten digits.
        QTest::newRow("Visual FoxPro .fpt") << 0x30 << "notes.fpt" << 4;
    }

    void readsMemoFiles() {
        QFETCH(int, version);
        QFETCH(QString, memoFile);
        QFETCH(int, width);
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir folder;
        const QByteArrayList texts{"Keep cool and dry",
                                   QByteArray("Caf\xE9 ", 5) + QByteArray(700, 'x')};
        QList<quint32> blocks;
        // Both FoxPro kinds use .fpt. Of the two .dbt kinds, only version 0x8B gets the dBase IV
        // layout.
        const QByteArray memo = memoFile.endsWith("fpt", Qt::CaseInsensitive)
                                    ? fptBytes(texts, blocks)
                                : version == 0x8B ? dbt4Bytes(texts, blocks)
                                                  : dbtBytes(texts, blocks);
        writeBytes(folder.filePath(memoFile), memo);
        // For width 4 the reference is a little-endian 32-bit block number. Otherwise it is ten
        // right-aligned digits, with block 0 written as blanks.
        const auto block = [&](quint32 number) {
            return width == 4 ? littleEndian<quint32>(number)
                              : (number == 0 ? padded("", 10)
                                             : QByteArray::number(number).rightJustified(10, ' '));
        };
        writeBytes(folder.filePath("NOTES.DBF"),
                   dbfBytes(version, {{"CODE", 'C', 4}, {"REMARK", 'M', width}},
                            {{padded("1", 4), block(blocks[0])},
                             {padded("2", 4), block(blocks[1])},
                             {padded("3", 4), block(0)}}));

        const DbfImport::Result result = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(singleText(ws.db(), "select REMARK from NOTES where CODE = '1'"),
                 "Keep cool and dry");
        QCOMPARE(singleText(ws.db(), "select REMARK from NOTES where CODE = '2'"),
                 QString::fromUtf8("Café ") + QString(700, 'x'));
        // Row 3's reference is zero or blank, and it gives empty text, not null.
        QCOMPARE(singleText(ws.db(), "select REMARK from NOTES where CODE = '3'"), "");

        // The memo file missing, or cut short, is said and nothing comes in.
        QFile(folder.filePath(memoFile)).resize(memo.size() - 600);
        const DbfImport::Result cut = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY(!cut.ok);
        // The memo file is named as it is spelt on disk.
        QVERIFY2(cut.message.contains("is not in " + memoFile), qPrintable(cut.message));
        QVERIFY(QFile::remove(folder.filePath(memoFile)));
        const DbfImport::Result missing = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY(!missing.ok);
        // With the file gone, the message names the memo file in capitals after the table's name,
        // whatever case the removed file had.
        QVERIFY2(missing.message.startsWith("NOTES.DBF: its memo file " + memoFile.toUpper()),
                 qPrintable(missing.message));
        QVERIFY(missing.message.endsWith("Nothing was imported."));
    }

    // Visual FoxPro's binary kinds read as numbers and dates; its _NullFlags says which values
    // are empty and is not a column of its own.
    void readsVisualFoxProBinaryKinds() {
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir folder;
        // After the flag byte, each record is 4 + 4 + 8 + 8 + 8 + 1 = 33 bytes.
        const QList<DbfField> fields{{"CODE", 'C', 4},    {"STOCK", 'I', 4},
                                     {"PRICE", 'Y', 8},   {"RATE", 'B', 8, 0, 0x02},
                                     {"UPDATED", 'T', 8}, {"_NullFlags", '0', 1, 0, 0x05}};
        const QByteArray time =
            littleEndian<qint32>(2460311) + littleEndian<qint32>((13 * 3600 + 5 * 60 + 9) * 1000);
        // Row A1 has _NullFlags 0 and keeps every value. Row A2 has 1 there, which makes RATE null
        // although its bytes hold 9.75, and its eight zero bytes for UPDATED read as null.
        writeBytes(
            folder.filePath("items.dbf"),
            dbfBytes(
                0x30, fields,
                {{padded("A1", 4), littleEndian<qint32>(-42), littleEndian<qint64>(123456789012),
                  littleEndian<double>(2.5), time, QByteArray(1, '\0')},
                 {padded("A2", 4), littleEndian<qint32>(7), littleEndian<qint64>(-5),
                  littleEndian<double>(9.75), QByteArray(8, '\0'), QByteArray(1, '\x01')}}));

        const DbfImport::Result result = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY2(result.ok, qPrintable(result.message));
        QStringList columns;
        const QList<QVariantList> rows =
            rowsOf(ws.db(), "select * from items order by CODE", columns);
        // _NullFlags does not appear among the columns.
        QCOMPARE(columns.join(',').toUpper(), "CODE,STOCK,PRICE,RATE,UPDATED");
        QCOMPARE(rows[0][1].toLongLong(), -42);
        // PRICE is a 64-bit integer with four implied decimals: 123456789012 / 10000 =
        // 12345678.9012, and -5 gives -0.0005 below.
        QCOMPARE(rows[0][2].toDouble(), 12345678.9012);
        QCOMPARE(rows[0][3].toDouble(), 2.5);
        QCOMPARE(rows[0][4].toString(), "2024-01-01 13:05:09");
        QCOMPARE(rows[1][1].toLongLong(), 7);
        QCOMPARE(rows[1][2].toDouble(), -0.0005);
        QVERIFY(rows[1][3].isNull()); // its _NullFlags bit
        QVERIFY(rows[1][4].isNull()); // an empty date and time
    }

    // What a file holds beyond its header's count, overflowed numbers and a code page that is
    // not named: all read, and each said in the result.
    void saysWhatCameInOtherwise_data() {
        QTest::addColumn<int>("counted");
        QTest::addColumn<QByteArray>("third");
        QTest::addColumn<int>("driver");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("notes");
        // counted goes into the header's record count while three records are always written. All
        // three are read, and the header's shortfall becomes a note.
        QTest::newRow("header counts one of three")
            << 1 << QByteArray("     30") << 0x57 << 3
            << QStringList{
                   "prices.dbf: its header counts 1 records, the file holds 3: all 3 were read."};
        QTest::newRow("header counts none")
            << 0 << QByteArray("     30") << 0x57 << 3
            << QStringList{"its header counts 0 records, the file holds 3"};
        // Seven asterisks fill the 7-wide PRICE of record 3. The value comes in null and is
        // reported by record number and column.
        QTest::newRow("overflowed number")
            << 3 << QByteArray("*******") << 0x57 << 3
            << QStringList{"1 numbers were too wide for their column in the older program "
                           "(shown there as ******) and came in empty: record 3, column PRICE."};
        // Driver 0 names no code page. With no prices.cpg beside the table the import still
        // succeeds, but adds a note.
        QTest::newRow("no code page") << 3 << QByteArray("     30") << 0 << 3
                                      << QStringList{"put a file prices.cpg beside it"};
    }

    void saysWhatCameInOtherwise() {
        QFETCH(int, counted);
        QFETCH(QByteArray, third);
        QFETCH(int, driver);
        QFETCH(int, rows);
        QFETCH(QStringList, notes);
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir folder;
        // Each record is 1 + 8 + 7 = 16 bytes. Only the third record's PRICE varies between rows.
        writeBytes(folder.filePath("prices.dbf"),
                   dbfBytes(0x03, {{"NAME", 'C', 8}, {"PRICE", 'N', 7, 2}},
                            {{padded("Cr\xE8me", 8), "  10.50"},
                             {padded("Zinc", 8), "   2.00"},
                             {padded("Gauze", 8), third}},
                            counted, driver));
        const DbfImport::Result result = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY2(result.ok, qPrintable(result.message));
        // Every row holds all three records, whatever the header counts.
        QCOMPARE(result.tables.constFirst().rows, rows);
        QCOMPARE(ws.db().value("select count(*) from prices").toInt(), rows);
        for (const QString& note : notes)
            QVERIFY2(result.message.contains(note), qPrintable(result.message));
        // Each case produces exactly one note, its own.
        QCOMPARE(result.notes.size(), notes.size());
        if (third.startsWith('*'))
            QVERIFY(ws.db().value("select PRICE from prices where NAME = 'Gauze'").isNull());
    }

    // A DOS table names no code page; the .cpg file beside it does, by number.
    void readsTheCodePageItsCpgFileNames() {
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir folder;
        writeBytes(folder.filePath("names.dbf"),
                   dbfBytes(0x03, {{"NAME", 'C', 6}}, {{padded("\x8F\xE0\xA8", 6)}}, -1, 0));
        // The file is named in capitals and ends with a line break; it is still found and read as
        // 866.
        writeBytes(folder.filePath("NAMES.CPG"), "866\r\n");
        const DbfImport::Result result = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(singleText(ws.db(), "select NAME from names"), QString::fromUtf8("При"));
        // A code page taken from a .cpg file adds no note, unlike the case where none is named.
        QVERIFY(result.notes.isEmpty());
    }

    // A kind it does not read, a header past what the file holds and bytes that are no
    // record after the count: refused naming the cause, nothing imported.
    void refusesWhatItCanNotRead() {
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir folder;
        // A readable city.dbf sits beside the refused file, which shows that one unreadable file
        // stops the whole folder.
        writeCityTable(folder.filePath("city.dbf"), 2);
        writeBytes(folder.filePath("notes.dbf"),
                   dbfBytes(0x32, {{"CODE", 'C', 4}, {"TEXT", 'V', 10}},
                            {{padded("1", 4), padded("a", 10)}}));
        DbfImport::Result result = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY(!result.ok);
        QVERIFY2(result.message.startsWith("notes.dbf: its column TEXT is of a kind the import "
                                           "does not read (type 'V')"),
                 qPrintable(result.message));
        // city.dbf is not imported either.
        QVERIFY(!tableExists(ws.db(), "city"));

        QByteArray file =
            dbfBytes(0x03, {{"CODE", 'C', 4}}, {{padded("1", 4)}, {padded("2", 4)}}, 1);
        // A 32-byte header, one 32-byte field descriptor and a terminator byte put the first
        // record at 65. Its flag and four CODE bytes end at 69, so the byte at 70 is overwritten.
        file[32 + 32 + 1 + 5] = 'X'; // the second record's flag
        writeBytes(folder.filePath("notes.dbf"), file);
        result = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY(!result.ok);
        // Bytes after the count that do not begin as a record refuse the file, unlike the extra
        // records in the note cases.
        QVERIFY2(result.message.contains("is not a record: the table is damaged"),
                 qPrintable(result.message));
    }

    // The older program's own STOCK.DBF is offered the transfer's name; a No leaves the folder
    // refused, saying which names the transfer reads.
    void offersTheTransfersNameForAClash() {
        TestWorkstation ws;
        ws.createShop();
        QTemporaryDir folder;
        writeStockTable(folder.filePath("STOCK.DBF"));
        writeCityTable(folder.filePath("city.dbf"), 2);
        // Only the clashing file is listed, mapped to the name it would be read under.
        QCOMPARE(DbfImport::transferNames(folder.path()),
                 (QHash<QString, QString>{{"STOCK.DBF", "stock1"}}));

        // The offer is answered No, so the folder is refused and the message says which name the
        // transfer reads.
        ws.prompter().queueAnswer(Prompter::Answer::No);
        const DbfImport::Result refused = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY(!refused.ok);
        QVERIFY2(refused.message.contains("reads the older program's stock as stock1"),
                 qPrintable(refused.message));

        // With Yes, the same folder imports and STOCK.DBF lands in stock1 with its three undeleted
        // rows.
        ws.prompter().queueAnswer(Prompter::Answer::Yes);
        const DbfImport::Result taken = DbfImport(ws.session()).importFolder(folder.path());
        QVERIFY2(taken.ok, qPrintable(taken.message));
        QCOMPARE(ws.db().value("select count(*) from stock1").toInt(), 3);
        QVERIFY2(taken.message.contains("STOCK.DBF came in as stock1"), qPrintable(taken.message));
    }

    void commandLineAsksForTheFolder() {
        QTemporaryDir home;
        QTemporaryDir folder;
        writeCityTable(folder.filePath("city.dbf"), 3);
        // With no folder argument, the command prompts for one. The folder path and a newline, fed
        // on standard input, answer that prompt.
        const ProgramRun asked = ProgramRun::withInput({"import-dbf", "--home", home.path()},
                                                       folder.path().toUtf8() + "\n");
        // The prompt goes to stderr and the summary to stdout.
        QVERIFY2(asked.code == 0, qPrintable(asked.out + asked.err));
        QVERIFY2(asked.err.contains("Folder of the older program's .dbf files:"),
                 qPrintable(asked.err));
        // 1, since the folder holds only city.dbf.
        QVERIFY2(asked.out.contains("1 tables imported from"), qPrintable(asked.out));

        // No folder argument and no input give exit code 2. The error names import-dbf, so the
        // command itself was recognised.
        const ProgramRun nothing = ProgramRun::of({"import-dbf", "--home", home.path()});
        QCOMPARE(nothing.code, 2);
        QVERIFY2(nothing.err.contains("import-dbf needs the folder"), qPrintable(nothing.err));
        QVERIFY(!nothing.err.contains("Unknown command"));
    }

    void commandLineImportsAFolder() {
        QTemporaryDir home;
        QTemporaryDir folder;
        writeStockTable(folder.filePath("Stock1.dbf"));
        writeCityTable(folder.filePath("city.dbf"), 3);
        // --home points the program at a fresh data folder, and the folder to import is given as
        // an argument.
        const ProgramRun run = ProgramRun::of({"import-dbf", folder.path(), "--home", home.path()});
        QVERIFY2(run.code == 0, qPrintable(run.out + run.err));
        // Names are padded so the count starts 13 characters in: 'city' plus 9 spaces, 'Stock1'
        // plus 7.
        QVERIFY2(run.out.contains("city         3 rows"), qPrintable(run.out));
        QVERIFY2(run.out.contains("Stock1       3 rows"), qPrintable(run.out));
        QVERIFY2(run.out.contains("2 tables imported from"), qPrintable(run.out));

        const QString connection = "dbf-import-command";
        // Opens the data file the command wrote under the home folder on a named connection of its
        // own, and closes it after the check.
        QVERIFY(DataConnection::open(connection, home.path() + "/Data/Voz.db").ok);
        QCOMPARE(Database(connection).value("select count(*) from Stock1").toInt(), 3);
        DataConnection::close(connection);

        // A city record is 1 + 4 + 20 = 25 bytes, so taking 12 off the end reaches into the last
        // record.
        cutShort(folder.filePath("city.dbf"), 12);
        const ProgramRun broken =
            ProgramRun::of({"import-dbf", folder.path(), "--home", home.path()});
        // A failed import exits with 1, unlike the 2 for a missing folder, and writes nothing to
        // stdout.
        QCOMPARE(broken.code, 1);
        QVERIFY2(broken.err.contains("city.dbf: "), qPrintable(broken.err));
        QVERIFY(broken.out.isEmpty());

        const ProgramRun help = ProgramRun::of({"--help"});
        // The help text lists the command with its folder as optional.
        QVERIFY(help.out.contains("import-dbf [FOLDER]"));
    }
};

QTEST_GUILESS_MAIN(DbfImportTest)
#include "tst_dbfimport.moc"
