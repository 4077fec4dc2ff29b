/*
 * Loads a whole table file into memory and parses it once: the 32-byte header, then one 32-byte
 * descriptor per column up to the 0x0D terminator or the header's end. Each column gets its offset
 * after the record's one-byte deletion flag and, in Visual FoxPro, its bit in _NullFlags. The
 * accessors then index straight into the kept bytes, so the views field() returns live only as
 * long as the table, and record numbers are 0-based and below recordsOnDisk().
 */
#include "maintenance/DbfTable.h"

#include "maintenance/DbfFault.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr int HeaderSize = 32;
constexpr int DescriptorSize = 32;
constexpr char EndOfDescriptors = 0x0D;
constexpr char EndOfFile = 0x1A;

int lowEndian16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}
qint64 lowEndian32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}

} // namespace

DbfTable::DbfTable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbfFault("it can not be read: " + file.errorString());
    bytes = file.readAll();
    const char* data = bytes.constData();
    const auto notATable = [] {
        return DbfFault("it is not a dBase table, or it can not be read");
    };
    if (bytes.size() < HeaderSize + 1)
        throw notATable();
    versionByte = static_cast<unsigned char>(data[0]);
    const qint64 headerCount = lowEndian32(data + 4);
    headerLength = lowEndian16(data + 8);
    recordLength = lowEndian16(data + 10);
    driver = static_cast<unsigned char>(data[29]);
    // dBase II and below, or a header that does not hold its own descriptors.
    if (versionByte == 0x02 || headerLength < HeaderSize + 1 || headerLength > bytes.size() ||
        recordLength < 1 || headerCount > INT_MAX)
        throw notATable();
    counted = static_cast<int>(headerCount);

    // Offsets start at 1 because byte 0 of each record is its deletion flag.
    int offset = 1;
    int nullable = 0;
    for (int at = HeaderSize; at + DescriptorSize <= headerLength && data[at] != EndOfDescriptors;
         at += DescriptorSize) {
        const char* d = data + at;
        Column column;
        column.name = QByteArray(d, qstrnlen(d, 11));
        column.type = static_cast<char>(QChar::toUpper(static_cast<unsigned char>(d[11])));
        column.width = static_cast<unsigned char>(d[16]);
        column.decimals = static_cast<unsigned char>(d[17]);
        // Clipper and FoxPro keep a long text's width in two bytes.
        if (column.type == 'C' && column.decimals > 0) {
            // For example, a width byte of 16 with a decimals byte of 1 gives a text 272 bytes
            // wide.
            column.width += column.decimals * 256;
            column.decimals = 0;
        }
        const int flags = isVisualFoxPro() ? static_cast<unsigned char>(d[18]) : 0;
        // Flag 0x01 marks a system column, and type '0' is _NullFlags itself; neither is a data
        // column.
        column.hidden = (flags & 0x01) != 0 || column.type == '0';
        // Nullable columns are numbered in descriptor order, the first taking bit 0.
        if ((flags & 0x02) != 0 && !column.hidden)
            column.nullBit = nullable++;
        column.offset = offset;
        offset += column.width;
        if (column.type == '0')
            nullFlagsColumn = static_cast<int>(fields.size());
        fields << column;
    }
    if (fields.isEmpty())
        throw DbfFault("it has no columns");
    // For example, columns of 10 and 8 bytes need a record length of 19, the flag byte included.
    if (offset != recordLength)
        throw DbfFault(QString("its columns take %1 bytes of a record of %2: the table is damaged")
                           .arg(offset)
                           .arg(recordLength));
    if (nullable > 0 && (nullFlagsColumn < 0 || fields[nullFlagsColumn].width * 8 < nullable))
        throw DbfFault("its columns that may be empty have no _NullFlags to say which are");

    qint64 body = bytes.size() - headerLength;
    // The trailing 0x1A end marker is dropped only when the body is not a whole number of records.
    // With a header of 97 bytes, records of 20 and a file of 158 bytes, 60 body bytes remain,
    // which makes 3 records; any partial record left over is not counted.
    if (body % recordLength != 0 && bytes.endsWith(EndOfFile))
        --body;
    onDisk = static_cast<int>(std::min<qint64>(body / recordLength, INT_MAX));
}

const char* DbfTable::recordAt(int record) const {
    return bytes.constData() + headerLength + static_cast<qint64>(record) * recordLength;
}

QByteArrayView DbfTable::field(int record, const Column& column) const {
    return {recordAt(record) + column.offset, column.width};
}

bool DbfTable::isNullFlagged(int record, const Column& column) const {
    if (column.nullBit < 0)
        return false;
    const QByteArrayView flags = field(record, fields[nullFlagsColumn]);
    // Bits run from the low bit of the first byte, so nullBit 10 is bit 2 of byte 1.
    return (static_cast<unsigned char>(flags[column.nullBit / 8]) >> (column.nullBit % 8) & 1) != 0;
}
