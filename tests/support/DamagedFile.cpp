/*
 * Overwrites the page holding a table's root with filler bytes. It first opens the file through
 * SQLite to fold the write-ahead log into the file and to read the root page and page size. Then
 * it closes that connection and writes the bytes straight into the file with QFile.
 */
#include "DamagedFile.h"

#include "data/RawConnection.h"

#include <QFile>
#include <sqlite3.h>

void damageTablePage(const QString& path, const QString& table) {
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        RawConnection file;
        if (!file.open(path, SQLITE_OPEN_READWRITE))
            qFatal("%s", qPrintable(file.errorText()));
        // The log folded in, so the page on the disk is the page the engine reads.
        file.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        // Leaves no log file beside the data file, so the engine later reads only the damaged
        // file.
        file.exec("PRAGMA journal_mode=DELETE");
        page =
            file.integer(QString("select rootpage from sqlite_master where name='%1'").arg(table))
                .value_or(0);
        pageSize = file.integer("PRAGMA page_size").value_or(0);
    }
    // Page 1 holds the schema, so a root page below 2 means the table was not found.
    if (page < 2 || pageSize <= 0)
        qFatal("No page of %s in %s", qPrintable(table), qPrintable(path));
    QFile file(path);
    // Page n starts at byte (n-1)*pageSize; for example, page 3 of 4096-byte pages starts at byte
    // 8192.
    if (!file.open(QIODevice::ReadWrite) || !file.seek((page - 1) * pageSize) ||
        file.write(QByteArray(int(pageSize), char(0x55))) != pageSize)
        qFatal("Could not damage %s", qPrintable(path));
}
