/*
 * Loads the memo file that belongs to a dBase or FoxPro table and returns the text stored at a
 * given block. The constructor picks the FoxPro (.fpt) or dBase (.dbt) layout from the table's
 * version byte, finds the file beside the table, reads it whole into memory and takes the block
 * size from its header. memo then slices that buffer according to the layout, throwing DbfFault
 * whenever the block lies outside the file or is unterminated.
 */
#include "maintenance/DbfMemoFile.h"

#include "maintenance/DbfFault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr char EndOfText = 0x1A;

// The file beside `tablePath` with the same base name and one of these suffixes, whatever
// their case.
QString besideTable(const QString& tablePath, const QStringList& suffixes) {
    const QFileInfo table(tablePath);
    QStringList patterns;
    for (const QString& suffix : suffixes)
        patterns << table.completeBaseName() + '.' + suffix;
    // With more than one match, the first one listed is used.
    const QFileInfoList found = table.dir().entryInfoList(patterns, QDir::Files);
    return found.isEmpty() ? QString() : found.constFirst().absoluteFilePath();
}

} // namespace

DbfMemoFile::DbfMemoFile(const QString& tablePath, int version) {
    // Version bytes 0x30 to 0x32 and 0xF5 are taken as FoxPro; every other version uses the dBase
    // layout.
    const bool fox = (version >= 0x30 && version <= 0x32) || version == 0xF5;
    const QString suffix = fox ? "fpt" : "dbt";
    const QString path = besideTable(tablePath, {suffix});
    // The expected name, in upper case, is set first so the missing-file message can name it. It
    // is replaced below by the name found on disk.
    name = QFileInfo(tablePath).completeBaseName() + '.' + suffix.toUpper();
    if (path.isEmpty())
        throw DbfFault(QString("its memo file %1, which holds its long texts, is not beside it: "
                               "copy it from the older program's folder too")
                           .arg(name));
    name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbfFault(
            QString("its memo file %1 can not be read: %2").arg(name, file.errorString()));
    bytes = file.readAll();
    // A dBase memo file must hold at least its 512-byte header. A FoxPro one is checked only for
    // its first eight bytes, which include the block size at offset 6.
    if (bytes.size() < 512 && !fox)
        throw DbfFault(QString("its memo file %1 is cut short").arg(name));
    if (fox) {
        kind = Kind::FoxPro;
        if (bytes.size() < 8)
            throw DbfFault(QString("its memo file %1 is cut short").arg(name));
        // FoxPro writes the block size big-endian at offset 6 and dBase IV little-endian at offset
        // 20; for other dBase versions it is not read here.
        blockSize = qFromBigEndian<quint16>(bytes.constData() + 6);
    } else if ((version & 0x0F) == 0x0B) {
        kind = Kind::DBase4;
        blockSize = qFromLittleEndian<quint16>(bytes.constData() + 20);
    }
    // A zero block size would put every block at offset 0, so it falls back to 64 for FoxPro and
    // 512 otherwise.
    if (blockSize <= 0)
        blockSize = kind == Kind::FoxPro ? 64 : 512;
}

QByteArray DbfMemoFile::memo(qint64 block) const {
    // Block 0 or below means the field holds no memo.
    if (block <= 0)
        return {};
    // Blocks are counted from the start of the file: block 3 with 64-byte blocks begins at byte
    // 192.
    const qint64 start = block * blockSize;
    const auto missing = [&] {
        return DbfFault(QString("its memo in block %1 is not in %2, which is cut short or belongs "
                                "to another table")
                            .arg(block)
                            .arg(name));
    };
    if (start >= bytes.size())
        throw missing();
    const char* at = bytes.constData() + start;
    const qint64 left = bytes.size() - start;
    if (kind == Kind::FoxPro) {
        if (left < 8)
            throw missing();
        // FoxPro keeps the text's length big-endian after four leading bytes, so a length of 10
        // needs 18 bytes left from the block start.
        const qint64 length = qFromBigEndian<quint32>(at + 4);
        if (length > left - 8)
            throw missing();
        return QByteArray(at + 8, length);
    }
    // dBase IV marks a block it wrote with its length, the eight marking bytes included.
    if (kind == Kind::DBase4 && left >= 8 &&
        QByteArray(at, 4) == QByteArray("\xFF\xFF\x08\x00", 4)) {
        // A length of 20 gives 12 bytes of text; one below 8 or past the file's end is refused.
        const qint64 length = qFromLittleEndian<quint32>(at + 4);
        if (length < 8 || length > left)
            throw missing();
        return QByteArray(at + 8, length - 8);
    }
    // dBase III ends a memo with its mark; a file that ends first was cut short.
    const qint64 end = bytes.indexOf(EndOfText, start);
    if (end < 0)
        throw missing();
    return bytes.mid(start, end - start);
}
