/*
 * Turns a DbfTable's records into rows of QVariants for import. The constructor walks the column
 * descriptors once. For each readable visible column it keeps an output column (name and declared
 * SQL type) and a matching source (descriptor, kind and whole-number flag), and it opens the memo
 * file only if a memo column is kept. values() converts one record through valueOf in that order,
 * while decoded() and the overflow counters gather what notes() reports, so notes() is complete
 * only after the records are read.
 */
#include "maintenance/DbfRecordReader.h"

#include "maintenance/DbfFault.h"

#include <QDate>
#include <QFileInfo>
#include <QSet>
#include <QTime>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// Overflowed numbers named one by one, up to this many; the rest counted.
constexpr int OverflowsNamed = 5;

// dBase 7 keeps a double big-endian with its sign bit flipped, so that bytes sort as numbers.
double dBase7Double(const char* at) {
    // A stored value with its top bit set was positive, so clearing that bit gives the double
    // back; otherwise every bit was inverted. For example, 1.0 (0x3FF0000000000000) lies as
    // 0xBFF0000000000000 and -1.0 (0xBFF0000000000000) as 0x400FFFFFFFFFFFFF.
    quint64 bits = qFromBigEndian<quint64>(at);
    bits = (bits & 0x8000000000000000ULL) != 0 ? bits & 0x7FFFFFFFFFFFFFFFULL : ~bits;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double littleEndianDouble(const char* at) {
    const quint64 bits = qFromLittleEndian<quint64>(at);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

DbfRecordReader::DbfRecordReader(const QString& path, const DbfTable& table)
    : table(table), codec(DbfTextCodec::forTable(path, table.languageDriver())),
      codePageFile(QFileInfo(path).completeBaseName() + ".cpg") {
    QSet<QString> seen;
    bool needsMemos = false;
    for (int i = 0; i < table.columns().size(); ++i) {
        const DbfTable::Column& column = table.columns()[i];
        if (column.hidden)
            continue;
        const QString name = codec.decode(column.name).trimmed();
        // The column number in the message counts every descriptor from 1, hidden ones included.
        if (name.isEmpty())
            throw DbfFault(QString("its column %1 has no name").arg(i + 1));
        if (seen.contains(name.toLower()))
            throw DbfFault(QString("two of its columns are named %1").arg(name));
        seen.insert(name.toLower());
        // Each binary kind has one fixed size, so any other width does not match the bytes valueOf
        // decodes and is refused as damage.
        const auto sized = [&](int width, Kind kind) {
            if (column.width != width)
                throw DbfFault(QString("its column %1 is %2 bytes wide where its kind takes %3: "
                                       "the table is damaged")
                                   .arg(name)
                                   .arg(column.width)
                                   .arg(width));
            return kind;
        };
        Kind kind = Kind::Text;
        switch (column.type) {
        case 'C':
            kind = Kind::Text;
            break;
        case 'M':
            kind = Kind::Memo;
            break;
        case 'N':
        case 'F':
            kind = Kind::Number;
            break;
        case 'L':
            kind = Kind::Logical;
            break;
        case 'D':
            kind = Kind::Date;
            break;
        case 'I':
            kind = sized(4, Kind::Integer32);
            break;
        case 'Y':
            kind = sized(8, Kind::Currency);
            break;
        case 'T':
            kind = sized(8, Kind::DateTime);
            break;
        case 'O':
            kind = sized(8, Kind::Double7);
            break;
        case '+':
            kind = sized(4, Kind::AutoNumber);
            break;
        // 'B' is an eight-byte double only in Visual FoxPro; elsewhere it is left out with the 'G'
        // and 'P' columns, with no output column and no source.
        case 'B':
            if (table.isVisualFoxPro()) {
                kind = sized(8, Kind::Double);
                break;
            }
            [[fallthrough]]; // dBase's binary memo
        case 'G':
        case 'P':
            left << name;
            continue;
        default:
            throw DbfFault(QString("its column %1 is of a kind the import does not read (type "
                                   "'%2'): save the table from the older program as a FoxPro 2 "
                                   "or dBase III table and import that")
                               .arg(name, QChar(column.type)));
        }
        needsMemos = needsMemos || kind == Kind::Memo;
        // Logicals go in as 1 or 0 and so are INTEGER; texts, memos and date-times stay TEXT.
        const bool whole = kind == Kind::Number && column.decimals == 0;
        const char* declared = "TEXT";
        if (kind == Kind::Number)
            declared = whole ? "INTEGER" : "REAL";
        else if (kind == Kind::Logical || kind == Kind::Integer32 || kind == Kind::AutoNumber)
            declared = "INTEGER";
        else if (kind == Kind::Currency || kind == Kind::Double || kind == Kind::Double7)
            declared = "REAL";
        else if (kind == Kind::Date)
            declared = "DATE";
        // taken and sources grow together, so the n-th value of values() belongs to the n-th entry
        // of columns(); each Source points into the table's own column list, so the table must
        // outlive the reader.
        taken << Column{name, declared};
        sources << Source{&column, name, kind, whole};
    }
    if (taken.isEmpty())
        throw DbfFault("it has no columns");
    if (needsMemos)
        memos.emplace(path, table.version());
}

QVariantList DbfRecordReader::values(int record) {
    QVariantList values;
    values.reserve(sources.size());
    for (const Source& source : sources)
        values << valueOf(record, source);
    return values;
}

// Only a codec that names no code page falls back to Windows-1252, so only then is a byte of 0x80
// or above a guess; once the flag is set it stays set, and later texts are not scanned.
QString DbfRecordReader::decoded(const QByteArray& bytes) {
    if (!codec.isNamed() && !guessedLetters)
        guessedLetters = std::any_of(bytes.cbegin(), bytes.cend(),
                                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return codec.decode(bytes);
}

QStringList DbfRecordReader::notes() const {
    QStringList said;
    if (guessedLetters)
        said << QString("it does not say its code page, so its letters were read as Windows-1252; "
                        "if they look wrong, put a file %1 beside it holding the code page's "
                        "number (437 or 850 for a DOS table, 866 for Cyrillic DOS) and import "
                        "again")
                    .arg(codePageFile);
    if (!left.isEmpty())
        said << QString("its picture and object columns %1 were left out").arg(left.join(", "));
    if (overflowCount > 0) {
        QString text = QString("%1 numbers were too wide for their column in the older program "
                               "(shown there as ******) and came in empty: %2")
                           .arg(overflowCount)
                           .arg(overflowed.join("; "));
        // Only the first OverflowsNamed are listed: with 8 overflows, five are named and " and 3
        // more" follows.
        if (overflowCount > overflowed.size())
            text += QString(" and %1 more").arg(overflowCount - overflowed.size());
        said << text;
    }
    return said;
}

QVariant DbfRecordReader::valueOf(int record, const Source& source) {
    const DbfTable::Column& column = *source.column;
    // A Visual FoxPro null flag wins over whatever bytes the field holds; the invalid QVariant
    // goes in as NULL.
    if (table.isNullFlagged(record, column))
        return {};
    const QByteArrayView raw = table.field(record, column);
    const char* at = raw.data();
    switch (source.kind) {
    case Kind::Integer32:
        return static_cast<qlonglong>(qFromLittleEndian<qint32>(at));
    case Kind::AutoNumber:
        // Stored big-endian with its sign bit flipped: 0x80000001 is 1 and 0x7FFFFFFF is -1.
        return static_cast<qlonglong>(
            static_cast<qint32>(qFromBigEndian<quint32>(at) ^ 0x80000000U));
    case Kind::Currency:
        // An eight-byte count of ten-thousandths: 12345 becomes 1.2345.
        return static_cast<double>(qFromLittleEndian<qint64>(at)) / 10000.0;
    case Kind::Double:
        return littleEndianDouble(at);
    case Kind::Double7:
        return dBase7Double(at);
    case Kind::DateTime: {
        // A Julian day number, then milliseconds since midnight; day 0 is an empty value.
        // Milliseconds are dropped from the text, so day 2451545 with 3600000 gives "2000-01-01
        // 01:00:00".
        const qint32 day = qFromLittleEndian<qint32>(at);
        if (day == 0)
            return {};
        const QDate date = QDate::fromJulianDay(day);
        const QTime time = QTime::fromMSecsSinceStartOfDay(qFromLittleEndian<qint32>(at + 4));
        return date.toString(Qt::ISODate) + ' ' + time.toString("HH:mm:ss");
    }
    case Kind::Memo: {
        qint64 block = 0;
        // A four-byte pointer is a binary little-endian block number. Any other width holds the
        // block as ASCII digits, where a blank field means block 0, the empty memo.
        if (column.width == 4) {
            block = qFromLittleEndian<quint32>(at);
        } else {
            const QByteArray digits = raw.toByteArray().trimmed();
            bool ok = digits.isEmpty();
            if (!ok)
                block = digits.toLongLong(&ok);
            if (!ok)
                throw DbfFault(QString("record %1, column %2: '%3' is not a memo's block")
                                   .arg(record + 1)
                                   .arg(source.name, codec.decode(digits)));
        }
        QByteArray text = memos->memo(block);
        // Trailing NUL and 0x1A bytes pad the memo's last block and are not text.
        while (text.endsWith('\0') || text.endsWith('\x1A'))
            text.chop(1);
        return decoded(text);
    }
    case Kind::Text:
    case Kind::Number:
    case Kind::Logical:
    case Kind::Date:
        break;
    }
    // trimmed() drops blanks on both sides, so a padded 'C' field loses its leading spaces as well
    // as its trailing ones.
    const QByteArray text = raw.toByteArray().trimmed();
    if (source.kind == Kind::Text) {
        // An empty text goes in as one, not as NULL: dBase keeps no empty text apart from blanks.
        const QString letters = decoded(text);
        return letters.isNull() ? QString("") : letters;
    }
    if (text.isEmpty())
        return {};
    const QString& name = source.name;
    const auto refuse = [&](const char* what) {
        return DbfFault(QString("record %1, column %2: '%3' is not %4")
                            .arg(record + 1)
                            .arg(name, codec.decode(text), what));
    };
    bool ok = false;
    switch (source.kind) {
    case Kind::Number: {
        // A field of nothing but asterisks is how the older program wrote a number too wide for
        // its column. It comes in as NULL and is counted, and only the first OverflowsNamed are
        // also named.
        if (text.count('*') == text.size()) {
            if (overflowed.size() < OverflowsNamed)
                overflowed << QString("record %1, column %2").arg(record + 1).arg(name);
            ++overflowCount;
            return {};
        }
        if (source.whole) {
            const qlonglong whole = text.toLongLong(&ok);
            if (ok)
                return whole;
            // A whole-number column written by a program that added a decimal point anyway.
            const double number = text.toDouble(&ok);
            // "12.0" comes in as 12, while "12.5" is refused because casting it to a whole number
            // changes it.
            if (!ok || number != static_cast<double>(static_cast<qlonglong>(number)))
                throw refuse("a whole number");
            return static_cast<qlonglong>(number);
        }
        const double number = text.toDouble(&ok);
        if (!ok)
            throw refuse("a number");
        return number;
    }
    case Kind::Logical: {
        // Only the first byte counts; "?" or any other flag is an unknown value and goes in as
        // NULL.
        const char flag = text.at(0);
        if (QByteArray("TtYy").contains(flag))
            return 1;
        if (QByteArray("FfNn").contains(flag))
            return 0;
        return {};
    }
    case Kind::Date: {
        // An empty date is written as zeros, some programs cutting them short.
        if (text.count('0') == text.size())
            return {};
        // Only the eight digits yyyyMMdd are read, and a valid date is written in ISO form, so
        // "19991231" becomes "1999-12-31"; an impossible date such as "19990231" is refused.
        const QDate date = QDate::fromString(QString::fromLatin1(text), "yyyyMMdd");
        if (!date.isValid())
            throw refuse("a date");
        return date.toString(Qt::ISODate);
    }
    default:
        break;
    }
    return {};
}
