#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One dBase or FoxPro table file read from its published layout: the header, the column
// descriptors and the records as they lie on disk. Throws DbfFault for a file it can not take.
class DbfTable {
public:
    struct Column {
        QByteArray name;
        char type = 'C';
        int width = 0;
        int decimals = 0;
        int offset = 0;      // within a record, after its deletion flag
        bool hidden = false; // Visual FoxPro's own columns (_NullFlags)
        int nullBit = -1;    // its bit in _NullFlags, for a column that may be empty
    };

    explicit DbfTable(const QString& path);

    int version() const { return versionByte; }
    bool isVisualFoxPro() const { return versionByte >= 0x30 && versionByte <= 0x32; }
    int languageDriver() const { return driver; }
    const QList<Column>& columns() const { return fields; }
    // The records the header counts, and those the file's size holds.
    int headerRecords() const { return counted; }
    int recordsOnDisk() const { return onDisk; }

    // A record's first byte: ' ' kept, '*' deleted, anything else not a record.
    char flagOf(int record) const { return recordAt(record)[0]; }
    bool isDeleted(int record) const { return flagOf(record) == '*'; }
    QByteArrayView field(int record, const Column& column) const;
    bool isNullFlagged(int record, const Column& column) const;

private:
    const char* recordAt(int record) const;

    QByteArray bytes;
    int versionByte = 0;
    int driver = 0;
    int counted = 0;
    int onDisk = 0;
    int headerLength = 0;
    int recordLength = 0;
    int nullFlagsColumn = -1;
    QList<Column> fields;
};
