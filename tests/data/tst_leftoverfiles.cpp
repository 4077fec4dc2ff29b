// What interrupted work leaves under the home, cleared at the next start: unfinished copies
// nothing writes any more, and the archives of closings that were never saved.
#include "TestWorkstation.h"

#include "base/NoProgress.h"
#include "data/ClosingArchive.h"
#include "data/DataCopies.h"
#include "data/LeftoverFiles.h"
#include "data/WriteTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// A file of some bytes at `path`, last written `minutesAgo`.
void leave(const QString& path, int minutesAgo) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Written out before its time is set, or the write would set it again.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(4096, 'x')) != 4096 ||
        !file.flush() ||
        !file.setFileTime(QDateTime::currentDateTime().addSecs(-60LL * minutesAgo),
                          QFileDevice::FileModificationTime))
        qFatal("could not leave %s", qPrintable(path));
}

// A closing cut after its archive: the archive taken, marked unfinished, and no closing saved.
QString archiveOfACutClosing(TestWorkstation& ws) {
    NoProgress progress;
    const ClosingArchive::Outcome taken = ClosingArchive(ws.session()).take(progress);
    if (!taken.ok())
        qFatal("%s", qPrintable(taken.failure));
    return taken.path;
}

} // namespace

class LeftoverFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An unfinished copy goes with its journals once nothing has written any of them for an
    // hour; one still being written, and every finished copy, stay.
    void clearsUnfinishedCopiesNothingWrites() {
        TestWorkstation ws;
        ws.createShop();
        const QString home = ws.home();
        const int old = LeftoverFiles::QuietMinutes + 5;
        const QStringList gone{home + "/Backups/Daily/Voz.db.0a1b2c3d.part",
                               home + "/Backups/Daily/Voz.db.0a1b2c3d.part-journal",
                               home + "/Closing/2024-05-31-1/Voz.db.4e5f6a7b.part",
                               home + "/Before changes/2024-05-31-1/Voz.db.1c2d3e4f.part"};
        const QStringList kept{home + "/Backups/Daily/Voz.db",
                               home + "/Backups/Daily/Voz.db.verified",
                               home + "/Backups/Manual/Voz.db.5a6b7c8d.part",
                               home + "/Backups/Evening/Voz.db.9e8d7c6b.part",
                               home + "/Backups/Evening/Voz.db.9e8d7c6b.part-wal"};
        for (const QString& path : gone)
            leave(path, old);
        leave(kept[0], old);
        leave(kept[1], old);
        leave(kept[2], 1);   // another counter's copy, being written
        leave(kept[3], old); // its journal still grows
        leave(kept[4], 1);
        QStringList besideGone;
        QStringList besideKept;
        if (!TestWorkstation::onServer()) {
            besideGone << ws.dataFile() + ".restore-2b3c4d5e.part"
                       << ws.dataFile() + ".6f7a8b9c.part-journal";
            besideKept << ws.dataFile() + DataCopies::KeptMark + "20240531-100000"
                       << QFileInfo(ws.dataFile()).absolutePath() + "/other.db.3d4e5f6a.part";
            for (const QString& path : besideGone + besideKept)
                leave(path, old);
        }

        QStringList removed = LeftoverFiles(ws.session()).clear();
        removed.sort();
        QStringList expected = gone + besideGone;
        expected.sort();
        QCOMPARE(removed, expected);
        for (const QString& path : kept + besideKept)
            QVERIFY2(QFile::exists(path), qPrintable(path));
        if (!TestWorkstation::onServer())
            QCOMPARE(ws.db().value("select count(*) from info").toInt(), 80);
    }

    // The archive of a closing that was cut is listed as not made, never offered as the newest
    // checked copy, and goes at the next start; a saved closing's archive that kept its mark
    // (cut after the commit) loses only the mark.
    void clearsTheArchivesOfClosingsNotMade() {
        TestWorkstation ws;
        ws.createShop();
        ws.clock().set(QDateTime(QDate(2024, 5, 31), QTime(18, 0)));
        const QString cut = archiveOfACutClosing(ws);
        const QString saved = archiveOfACutClosing(ws);
        ws.db().run("insert into closing (sno, DatStart, DatEnd, Address) values (1, ?, ?, ?)",
                    {"2024-05-01", "2024-05-31", "Closing/2024-05-31-2/Voz.db"});
        QCOMPARE(QFileInfo(saved).absolutePath(), ws.home() + "/Closing/2024-05-31-2");

        const DataCopies copies(ws.session().folders(), ws.dataFile());
        QStringList kinds;
        for (const DataCopies::Copy& copy : copies.list())
            kinds << copy.kind;
        QCOMPARE(kinds,
                 (QStringList{DataCopies::UnfinishedClosing, DataCopies::UnfinishedClosing}));
        QVERIFY(!copies.newestVerified().has_value());

        // While another counter holds the write lock, a closing may be making its archive.
        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);
        {
            WriteTransaction writing(other.db());
            QVERIFY(LeftoverFiles(ws.session()).clear().isEmpty());
        }
        QVERIFY(QFileInfo::exists(cut));

        QCOMPARE(LeftoverFiles(ws.session()).clear(), QStringList{QFileInfo(cut).absolutePath()});
        QVERIFY(!QFileInfo::exists(QFileInfo(cut).absolutePath()));
        QVERIFY(QFileInfo::exists(saved));
        QVERIFY(!ClosingArchive::isUnfinished(QFileInfo(saved).absolutePath()));
        const auto newest = copies.newestVerified();
        QVERIFY(newest.has_value());
        QCOMPARE(newest->path, saved);
        QCOMPARE(newest->kind, QString("Closing"));
    }
};

QTEST_GUILESS_MAIN(LeftoverFilesTest)
#include "tst_leftoverfiles.moc"
