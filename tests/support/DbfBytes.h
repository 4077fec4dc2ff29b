#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QList>
#include <QTest>
#include <QtEndian>
#include <cstring>

// dBase tables written byte by byte from the published layout, as an older program left them.

// A column of a hand-made table: name, kind, width, decimals and Visual FoxPro's flags.
struct DbfField {
    QByteArray name;
    char type;
    int width;
    int decimals = 0;
    int flags = 0;
};

// A record's field as the file holds it: text padded with blanks to its width.
inline QByteArray padded(const QByteArray& text, int width) {
    return text.leftJustified(width, ' ', true);
}

template <typename T> QByteArray littleEndian(T value) {
    QByteArray bytes(sizeof value, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The header, the column descriptors, each record's deletion flag and fields (given whole,
// each as wide as its column), the end mark. `counted` is the record count its header claims
// (-1: the records given); `deleted` the records marked deleted.
inline QByteArray dbfBytes(int version, const QList<DbfField>& fields,
                           const QList<QByteArrayList>& records, int counted = -1,
                           int driver = 0x57, const QList<int>& deleted = {}) {
    const bool visual = version >= 0x30 && version <= 0x32;
    const int headerLength = 32 + 32 * static_cast<int>(fields.size()) + 1 + (visual ? 263 : 0);
    int recordLength = 1;
    for (const DbfField& field : fields)
        recordLength += field.width;
    QByteArray header(32, '\0');
    header[0] = static_cast<char>(version);
    header[1] = 124;
    header[2] = 1;
    header[3] = 31;
    qToLittleEndian<quint32>(counted < 0 ? records.size() : counted, header.data() + 4);
    qToLittleEndian<quint16>(headerLength, header.data() + 8);
    qToLittleEndian<quint16>(recordLength, header.data() + 10);
    header[29] = static_cast<char>(driver);
    QByteArray file = header;
    int offset = 1;
    for (const DbfField& field : fields) {
        QByteArray descriptor(32, '\0');
        std::memcpy(descriptor.data(), field.name.constData(), field.name.size());
        descriptor[11] = field.type;
        qToLittleEndian<quint32>(offset, descriptor.data() + 12);
        descriptor[16] = static_cast<char>(field.width);
        descriptor[17] = static_cast<char>(field.decimals);
        descriptor[18] = static_cast<char>(field.flags);
        offset += field.width;
        file += descriptor;
    }
    file += '\x0D';
    if (visual)
        file += QByteArray(263, '\0');
    for (int r = 0; r < records.size(); ++r) {
        QByteArray record(1, deleted.contains(r) ? '*' : ' ');
        for (const QByteArray& value : records[r])
            record += value;
        Q_ASSERT(record.size() == recordLength);
        file += record;
    }
    file += '\x1A';
    return file;
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}
