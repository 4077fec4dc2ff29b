#pragma once

#include <QByteArray>
#include <QString>

// The memo file beside a dBase or FoxPro table (.dbt or .fpt), whose blocks hold the long
// texts that a memo column only points at. Throws DbfFault for a block it can not find.
class DbfMemoFile {
public:
    // The memo file of `tablePath` for a table of this version byte; throws when it is missing.
    DbfMemoFile(const QString& tablePath, int version);

    QString fileName() const { return name; }
    // The bytes of the memo in `block`; block 0 is an empty memo.
    QByteArray memo(qint64 block) const;

private:
    enum class Kind { DBase3, DBase4, FoxPro };

    QByteArray bytes;
    QString name;
    Kind kind = Kind::DBase3;
    qint64 blockSize = 512;
};
