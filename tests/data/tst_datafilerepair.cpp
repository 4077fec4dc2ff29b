/*
 * Tests repair of the shop's data file against real page damage. makeShopFile builds a WAL-mode
 * file holding a table that gained a column, an index, an AUTOINCREMENT log with its top numbers
 * deleted, a large table and a view. Each case then damages the file by overwriting bytes, either
 * one whole leaf page of Big that leafOf finds through the dbstat table, or the header or schema
 * page. The cases check what isIntact reports and what repair returns and leaves on disk.
 * Damaged-page cases expect every readable row, the schema objects and the log's numbering to
 * survive, with a byte-exact copy of the damaged file kept. Unreadable and missing files must fail
 * with nothing written. cleanup closes the fixture connection after every case, so a case that
 * stops early cannot leave it open for the next.
 */
#include "data/DataConnection.h"
#include "data/DataFileRepair.h"
#include "data/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

namespace {

// 3000 rows of 200-character notes make Big far larger than a few pages, so leafOf finds more than
// two leaves and first, middle and last are distinct pages.
constexpr int BigRows = 3000;
constexpr int SmallRows = 40;
const QString Fixture = "repair-fixture";

QString noteFor(qint64 id) {
    // Pads to exactly 200 characters, so each note follows from its id and can be checked after
    // repair: id 7 gives "note 7 " followed by 193 'x'.
    return QString("note %1 ").arg(id).leftJustified(200, 'x');
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened yields an empty array, so comparing it with real contents fails
    // instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY or QCOMPARE here returns from this helper and records the failure; the calling
// test carries on past the call.
void overwrite(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(offset));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A small shop file in WAL mode: a table that gained a column, with an index; an
// AUTOINCREMENT log whose highest numbers were deleted; a big table of 200-character rows,
// written last; a view on it.
void makeShopFile(const QString& path) {
    // create makes the file and registers the connection named Fixture, which Database below looks
    // up by that name.
    QVERIFY(DataConnection::create(Fixture, path).ok);
    {
        // Scoped so the Database is gone before close runs below.
        const Database db(Fixture);
        db.run("CREATE TABLE Small (id INTEGER PRIMARY KEY, name TEXT)");
        // The column is added after creation, so repair must carry a table whose stored definition
        // was altered; city is checked for all 40 original rows afterwards.
        db.run("ALTER TABLE Small ADD COLUMN city TEXT");
        db.run("CREATE INDEX SmallName ON Small (name)");
        db.run("CREATE TABLE Log (SNO INTEGER PRIMARY KEY AUTOINCREMENT, txt TEXT)");
        db.run("CREATE TABLE Big (id INTEGER PRIMARY KEY, note TEXT)");
        db.run("CREATE VIEW BigIds AS SELECT id FROM Big");
        db.run("BEGIN");
        for (int id = 1; id <= SmallRows; ++id)
            db.run("INSERT INTO Small (id, name, city) VALUES (?, ?, ?)",
                   {id, QString("name %1").arg(id), "Lahore"});
        for (int i = 0; i < 5; ++i)
            db.run("INSERT INTO Log (txt) VALUES (?)", {"entry"});
        // Removing SNO 4 and 5 leaves the sequence counter at 5, so an intact copy hands out 6
        // next; the repair case checks exactly that.
        db.run("DELETE FROM Log WHERE SNO > 3");
        for (int id = 1; id <= BigRows; ++id)
            db.run("INSERT INTO Big (id, note) VALUES (?, ?)", {id, noteFor(id)});
        // One transaction around every insert gives a single commit instead of one per row.
        db.run("COMMIT");
    }
    DataConnection::close(Fixture);
    // The main file alone must hold every row before it is damaged or copied; a leftover WAL would
    // mask the damage.
    QVERIFY(!QFile::exists(path + "-wal")); // checkpointed on close
}

// Adds rows to Small and leaves them in the WAL only, as a crash would.
void crashWithRowsInWal(const QString& path, const QString& crashed, int rows) {
    QVERIFY(DataConnection::open(Fixture, path).ok);
    {
        const Database db(Fixture);
        // With automatic checkpoints off, the inserted rows stay in the WAL and never reach the
        // main file.
        db.run("PRAGMA wal_autocheckpoint = 0");
        for (int i = 1; i <= rows; ++i)
            db.run("INSERT INTO Small (id, name) VALUES (?, ?)", {SmallRows + i, "late"});
        // Both copies are taken while the connection is still open, so Crashed.db has the new rows
        // only in its WAL, as after a crash; the original then closes normally.
        QVERIFY(QFile::copy(path, crashed));
        QVERIFY(QFile::copy(path + "-wal", crashed + "-wal"));
    }
    DataConnection::close(Fixture);
}

// A leaf page of a table: number counts from 1, size is the page size in bytes, rows is the cell
// count on that leaf.
struct Page {
    qint64 number = 0;
    int size = 0;
    int rows = 0;
};

// A leaf page of `table` in tree order: 0 the first, -1 the last, 1 the middle one.
Page leafOf(const QString& path, const QString& table, int where) {
    // Stays all zero unless the table has more than two leaves; the caller's page.number > 0 check
    // then fails.
    Page page;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* size = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &size, nullptr);
    if (sqlite3_step(size) == SQLITE_ROW)
        page.size = sqlite3_column_int(size, 0);
    sqlite3_finalize(size);
    sqlite3_stmt* leaves = nullptr;
    // Ordering dbstat by path lists the leaves in tree order, so the first leaf holds the lowest
    // ids and the last the highest.
    sqlite3_prepare_v2(db,
                       "SELECT pageno, ncell FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
                       "ORDER BY path",
                       -1, &leaves, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(leaves, 1, name.constData(), -1, SQLITE_TRANSIENT);
    QList<std::pair<qint64, int>> pages;
    while (sqlite3_step(leaves) == SQLITE_ROW)
        pages.append({sqlite3_column_int64(leaves, 0), sqlite3_column_int(leaves, 1)});
    sqlite3_finalize(leaves);
    sqlite3_close(db);
    // More than two leaves keeps first, middle and last distinct; with 9 leaves, where 1 picks
    // index 4.
    if (pages.size() > 2) {
        const auto& leaf = where == 0  ? pages.first()
                           : where < 0 ? pages.last()
                                       : pages.at(pages.size() / 2);
        page.number = leaf.first;
        page.rows = leaf.second;
    }
    return page;
}

// Reads column 0 of every result row as a 64-bit integer, in the query's order.
QList<qint64> integers(const Database& db, const QString& sql) {
    QSqlQuery query = db.run(sql);
    QList<qint64> values;
    while (query.next())
        values << query.value(0).toLongLong();
    return values;
}

// Names of plain files in folder that match one wildcard pattern, such as "*.rebuild*".
QStringList leftovers(const QString& folder, const QString& pattern) {
    return QDir(folder).entryList({pattern}, QDir::Files);
}

} // namespace

class DataFileRepairTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { DataConnection::close(Fixture); }

    void intactFileIsRebuiltWithEveryRow() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Voz.db");
        makeShopFile(path);
        // Filled with text first, so the isEmpty check proves isIntact clears it when the file is
        // sound.
        QString problem = "untouched";
        QVERIFY(DataFileRepair::isIntact(path, &problem));
        QVERIFY(problem.isEmpty());

        const auto result = DataFileRepair::repair(path);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.message, QString("Repaired: 3 tables copied."));
        QVERIFY(DataConnection::open(Fixture, path).ok);
        const Database db(Fixture);
        QCOMPARE(db.value("SELECT count(*) FROM Big").toInt(), BigRows);
        QCOMPARE(db.value("SELECT count(*) FROM Small").toInt(), SmallRows);
    }

    void damagedTableKeepsWhatCanBeRead_data() {
        QTest::addColumn<int>("leaf");
        QTest::addColumn<int>("rowsOnlyInWal");
        // The first column is passed to leafOf as where: 1 the middle leaf, 0 the first, -1 the
        // last.
        QTest::newRow("middle page") << 1 << 0;
        QTest::newRow("first page") << 0 << 0;
        QTest::newRow("last page") << -1 << 0;
        QTest::newRow("committed rows still in the WAL") << 1 << 5;
    }

    void damagedTableKeepsWhatCanBeRead() {
        QFETCH(int, leaf);
        QFETCH(int, rowsOnlyInWal);
        QTemporaryDir dir;
        QString path = dir.filePath("Voz.db");
        makeShopFile(path);
        const Page page = leafOf(path, "Big", leaf);
        QVERIFY2(page.number > 0, "dbstat lists the pages of Big");
        // Here the damage goes into the crashed copy, whose WAL still holds 5 committed Small rows
        // that repair must keep.
        if (rowsOnlyInWal > 0) {
            const QString crashed = dir.filePath("Crashed.db");
            crashWithRowsInWal(path, crashed, rowsOnlyInWal);
            path = crashed;
        }
        // Page n starts at byte (n - 1) * size, because pages count from 1; page 3 of 4096-byte
        // pages starts at 8192. The whole page is filled with one repeated byte.
        overwrite(path, (page.number - 1) * page.size, QByteArray(page.size, char(0xa5)));
        // Snapshot of the damaged file, to compare with the copy repair keeps.
        const QByteArray damagedBytes = bytesOf(path);
        QString problem;
        QVERIFY(!DataFileRepair::isIntact(path, &problem));
        QVERIFY(!problem.isEmpty());

        const auto result = DataFileRepair::repair(path);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.message,
                 QString("Repaired: 3 tables copied; rows of Big past a damaged page were lost."));
        // The damaged file is kept byte for byte, with its WAL beside it only when there was one.
        QCOMPARE(bytesOf(result.damagedCopy), damagedBytes);
        QCOMPARE(QFileInfo::exists(result.damagedCopy + "-wal"), rowsOnlyInWal > 0);
        // No WAL is left beside the repaired file and no rebuild files remain in the folder.
        QVERIFY(!QFile::exists(path + "-wal"));
        QVERIFY(leftovers(dir.path(), "*.rebuild*").isEmpty());
        // With the user bits masked out, the owner may read and write and group and others get
        // nothing.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(DataFileRepair::isIntact(path, &problem));

        QVERIFY(DataConnection::open(Fixture, path).ok);
        const Database db(Fixture);
        QCOMPARE(db.value("SELECT count(*) FROM Small WHERE city = 'Lahore'").toInt(), SmallRows);
        // The crash case counts the 5 WAL-only rows: 40 + 5 = 45.
        QCOMPARE(db.value("SELECT count(*) FROM Small").toInt(), SmallRows + rowsOnlyInWal);
        // The index and the view are made again in the repaired file.
        QCOMPARE(db.value("SELECT count(*) FROM sqlite_master WHERE name IN "
                          "('SmallName', 'BigIds')")
                     .toInt(),
                 2);
        db.run("INSERT INTO Log (txt) VALUES ('after repair')");
        QCOMPARE(db.value("SELECT max(SNO) FROM Log").toInt(), 6); // numbers 4 and 5 stay used

        // Only the rows of the damaged page are gone: one unbroken stretch of ids.
        const QList<qint64> ids = integers(db, "SELECT id FROM BigIds ORDER BY id");
        QList<qint64> missing;
        // Walks 1..BigRows against the sorted ids with a second cursor at; ids 1, 2, 5 give
        // missing 3, 4.
        for (qint64 id = 1, at = 0; id <= BigRows; ++id) {
            if (at < ids.size() && ids.at(at) == id)
                ++at;
            else
                missing << id;
        }
        // Exactly one leaf's rows are gone, and they form one run; only the first leaf loses id 1
        // and only the last loses id BigRows.
        QCOMPARE(missing.size(), page.rows);
        QCOMPARE(missing.last() - missing.first() + 1, qint64(missing.size()));
        QCOMPARE(missing.first() == 1, leaf == 0);
        QCOMPARE(missing.last() == BigRows, leaf == -1);
        // Every surviving note equals noteFor(id), so no row came back with garbled text.
        QSqlQuery rows = db.run("SELECT id, note FROM Big");
        while (rows.next())
            QCOMPARE(rows.value(1).toString(), noteFor(rows.value(0).toLongLong()));
    }

    void unreadableFileIsLeftAsItWas_data() {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("says");
        // The first 100 bytes are the file header; bytes 100 up to 4096 are the rest of the first
        // page, where the table list starts.
        QTest::newRow("header is garbage") << qint64(0) << 100 << "not a data file";
        QTest::newRow("schema page is garbage") << qint64(100) << 3996 << "list of tables";
    }

    void unreadableFileIsLeftAsItWas() {
        QFETCH(qint64, offset);
        QFETCH(int, length);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString path = dir.filePath("Voz.db");
        makeShopFile(path);
        overwrite(path, offset, QByteArray(length, 'x'));
        const QByteArray damagedBytes = bytesOf(path);

        QVERIFY(!DataFileRepair::isIntact(path));
        const auto result = DataFileRepair::repair(path);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(says), qPrintable(result.message));
        // A failed repair leaves the damaged file unchanged and creates no other file in the
        // folder.
        QCOMPARE(bytesOf(path), damagedBytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Voz.db"});
    }

    void missingFileFailsWithoutMakingOne() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Voz.db");
        QString problem;
        QVERIFY(!DataFileRepair::isIntact(path, &problem));
        // Both isIntact and repair must name the missing path, and neither may create it.
        QVERIFY(problem.contains(path));

        const auto result = DataFileRepair::repair(path);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(path), qPrintable(result.message));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(DataFileRepairTest)
#include "tst_datafilerepair.moc"
