#include "maintenance/DbfImport.h"

#include "base/Session.h"
#include "data/DataFileTables.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <array>
#include <shapefil.h>
#include <stdexcept>

namespace {

// A file that can not be imported: the cause, in words, without the file's name.
class DbfFault : public std::runtime_error {
public:
    explicit DbfFault(const QString& cause)
        : std::runtime_error(cause.toStdString()), text(cause) {}
    const QString& cause() const { return text; }

private:
    QString text;
};

// The code page a dBase language driver byte names (the common ones of dBase, FoxPro and
// their successors); empty for one it does not name.
QByteArray codePageOfDriver(int driver) {
    static const QHash<int, QByteArray> pages{
        {0x01, "IBM437"},       {0x02, "IBM850"},       {0x03, "windows-1252"},
        {0x57, "windows-1252"}, {0x58, "windows-1252"}, {0x59, "windows-1252"},
        {0x64, "IBM852"},       {0x65, "IBM866"},       {0x26, "IBM866"},
        {0x66, "IBM865"},       {0x6A, "IBM737"},       {0x6B, "IBM857"},
        {0x7C, "windows-874"},  {0x7D, "windows-1255"}, {0x7E, "windows-1256"},
        {0xC8, "windows-1250"}, {0xC9, "windows-1251"}, {0xCA, "windows-1254"},
        {0xCB, "windows-1253"}, {0x13, "Shift_JIS"},    {0x4D, "GBK"},
        {0x4F, "Big5"}};
    return pages.value(driver);
}

// Decodes a file's texts in its code page: the language driver byte, or the code page file
// beside it; Windows-1252 when neither names one that can be read.
class DbfTextCodec {
public:
    explicit DbfTextCodec(const char* codePage) {
        const QByteArray page = QByteArray(codePage ? codePage : "").trimmed();
        QByteArray name;
        if (page.startsWith("LDID/"))
            name = codePageOfDriver(page.mid(5).toInt());
        else if (page.compare("UTF-8", Qt::CaseInsensitive) == 0 ||
                 page.compare("UTF8", Qt::CaseInsensitive) == 0)
            name = "UTF-8";
        else if (!page.isEmpty() && page.at(0) >= '0' && page.at(0) <= '9')
            name = "windows-" + page;
        if (!name.isEmpty() && name != "windows-1252") {
            QStringDecoder decoder(name.constData());
            if (decoder.isValid())
                other = name;
        }
    }

    QString decode(const char* bytes) const {
        if (!other.isEmpty()) {
            QStringDecoder decoder(other.constData());
            return decoder.decode(QByteArrayView(bytes));
        }
        return windows1252(bytes);
    }

private:
    // Windows-1252 is Latin-1 but for 0x80 to 0x9F; its table is kept here since Qt reads it
    // only where it was built with ICU.
    static QString windows1252(const char* bytes) {
        static constexpr std::array<char16_t, 32> high{
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        QString text;
        for (const char* p = bytes; *p; ++p) {
            const auto byte = static_cast<unsigned char>(*p);
            text += byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
        }
        return text;
    }

    QByteArray other;
};

// How a dBase column is kept: its declared type in the data file.
enum class DbfKind { Text, Integer, Real, Logical, Date };

struct DbfColumn {
    QString name;
    DbfKind kind = DbfKind::Text;
};

const char* declaredType(DbfKind kind) {
    switch (kind) {
    case DbfKind::Integer:
    case DbfKind::Logical:
        return "INTEGER";
    case DbfKind::Real:
        return "REAL";
    case DbfKind::Date:
        return "DATE";
    case DbfKind::Text:
        break;
    }
    return "TEXT";
}

QString quotedIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

// The tables a file may not be imported as: the program's own and the engines' own.
bool isReservedTable(const QString& name) {
    static const QSet<QString> own = [] {
        QSet<QString> names{"stockvaluetotal"};
        for (const DataFileTables::Table& table : DataFileTables::tables())
            names.insert(QString::fromLatin1(table.name).toLower());
        return names;
    }();
    const QString lower = name.toLower();
    return own.contains(lower) || lower.startsWith("sqlite_") || lower.startsWith("pg_");
}

void ignoreDbfMessage(const char*) {}

// One open .dbf file, closed when done.
class DbfFile {
public:
    explicit DbfFile(const QString& path) {
        SAHooks hooks;
        SASetupDefaultHooks(&hooks);
        // Its failures come back as results and are said with the file's name.
        hooks.Error = ignoreDbfMessage;
        handle = DBFOpenLL(QFile::encodeName(path).constData(), "rb", &hooks);
        if (!handle)
            throw DbfFault("it is not a dBase table, or it can not be read");
    }
    ~DbfFile() { DBFClose(handle); }
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;

    DBFHandle get() const { return handle; }

private:
    DBFHandle handle = nullptr;
};

QList<DbfColumn> columnsOf(DBFHandle dbf, const DbfTextCodec& codec) {
    QList<DbfColumn> columns;
    QSet<QString> seen;
    const int count = DBFGetFieldCount(dbf);
    if (count <= 0)
        throw DbfFault("it has no columns");
    for (int i = 0; i < count; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(dbf, i, name, &width, &decimals);
        DbfColumn column;
        column.name = codec.decode(name).trimmed();
        if (column.name.isEmpty())
            throw DbfFault(QString("its column %1 has no name").arg(i + 1));
        if (seen.contains(column.name.toLower()))
            throw DbfFault(QString("two of its columns are named %1").arg(column.name));
        seen.insert(column.name.toLower());
        switch (DBFGetNativeFieldType(dbf, i)) {
        case 'N':
        case 'F':
            column.kind = decimals > 0 ? DbfKind::Real : DbfKind::Integer;
            break;
        case 'L':
            column.kind = DbfKind::Logical;
            break;
        case 'D':
            column.kind = DbfKind::Date;
            break;
        default:
            column.kind = DbfKind::Text;
            break;
        }
        columns << column;
    }
    return columns;
}

QVariant valueOf(DBFHandle dbf, int record, int field, const DbfColumn& column,
                 const DbfTextCodec& codec) {
    // dBase keeps no empty text apart from blanks: an empty text stays a text.
    if (column.kind != DbfKind::Text && DBFIsAttributeNULL(dbf, record, field))
        return {};
    const char* raw = DBFReadStringAttribute(dbf, record, field);
    if (!raw)
        throw DbfFault(QString("record %1 can not be read").arg(record + 1));
    const QByteArray text = QByteArray(raw).trimmed();
    const auto refuse = [&](const char* what) {
        return DbfFault(QString("record %1, column %2: '%3' is not %4")
                            .arg(record + 1)
                            .arg(column.name, codec.decode(text.constData()), what));
    };
    bool ok = false;
    switch (column.kind) {
    case DbfKind::Integer: {
        const qlonglong whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        // A whole-number column written by a program that added a decimal point anyway.
        const double number = text.toDouble(&ok);
        if (!ok || number != static_cast<double>(static_cast<qlonglong>(number)))
            throw refuse("a whole number");
        return static_cast<qlonglong>(number);
    }
    case DbfKind::Real: {
        const double number = text.toDouble(&ok);
        if (!ok)
            throw refuse("a number");
        return number;
    }
    case DbfKind::Logical: {
        const char flag = text.isEmpty() ? ' ' : text.at(0);
        if (QByteArray("TtYy").contains(flag))
            return 1;
        if (QByteArray("FfNn").contains(flag))
            return 0;
        return {};
    }
    case DbfKind::Date: {
        // An empty date is written as zeros, some programs cutting them short.
        if (text.count('0') == text.size())
            return {};
        const QDate date = QDate::fromString(QString::fromLatin1(text), "yyyyMMdd");
        if (!date.isValid())
            throw refuse("a date");
        return date.toString(Qt::ISODate);
    }
    case DbfKind::Text:
        break;
    }
    const QString decoded = codec.decode(raw);
    // An empty text goes in as one, not as NULL.
    return decoded.isNull() ? QString("") : decoded;
}

// Reads one file into a table made afresh under `table`; returns the rows written.
int importFile(const Database& db, const QString& path, const QString& table) {
    const DbfFile file(path);
    DBFHandle dbf = file.get();
    const DbfTextCodec codec(DBFGetCodePage(dbf));
    const QList<DbfColumn> columns = columnsOf(dbf, codec);

    QStringList definitions;
    QStringList names;
    QStringList places;
    for (const DbfColumn& column : columns) {
        definitions << quotedIdentifier(column.name) + ' ' + declaredType(column.kind);
        names << quotedIdentifier(column.name);
        places << "?";
    }
    db.run("drop table if exists " + quotedIdentifier(table));
    db.run(QString("create table %1 (%2)").arg(quotedIdentifier(table), definitions.join(", ")));
    const QString insert = QString("insert into %1 (%2) values (%3)")
                               .arg(quotedIdentifier(table), names.join(", "), places.join(", "));

    int written = 0;
    const int records = DBFGetRecordCount(dbf);
    for (int record = 0; record < records; ++record) {
        // A record past the end of a cut-short file can not be loaded.
        if (!DBFReadTuple(dbf, record))
            throw DbfFault(QString("record %1 of %2 can not be read: the file ends early")
                               .arg(record + 1)
                               .arg(records));
        if (DBFIsRecordDeleted(dbf, record))
            continue;
        QVariantList values;
        for (int field = 0; field < columns.size(); ++field)
            values << valueOf(dbf, record, field, columns[field], codec);
        db.run(insert, values);
        ++written;
    }
    return written;
}

} // namespace

DbfImport::DbfImport(const Session& session) : session(session) {}

DbfImport::Result DbfImport::importFolder(const QString& folder) const {
    Result result;
    const QDir dir(folder);
    const QString shown = QDir::toNativeSeparators(dir.absolutePath());
    if (!dir.exists()) {
        result.message = QString("There is no folder %1.").arg(shown);
        return result;
    }
    // QDir's name filters ignore case: STOCK1.DBF and stock1.dbf alike.
    const QFileInfoList files =
        dir.entryInfoList({"*.dbf"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty()) {
        result.message = QString("There are no .dbf files in %1.").arg(shown);
        return result;
    }
    QStringList refused;
    QHash<QString, QString> fileOfTable;
    for (const QFileInfo& info : files) {
        const QString table = info.completeBaseName();
        if (table.isEmpty() || isReservedTable(table))
            refused << info.fileName();
        else if (fileOfTable.contains(table.toLower())) {
            result.message = QString("%1 and %2 would both be the table %3: nothing was "
                                     "imported.")
                                 .arg(fileOfTable.value(table.toLower()), info.fileName(), table);
            return result;
        }
        fileOfTable.insert(table.toLower(), info.fileName());
    }
    if (!refused.isEmpty()) {
        result.message = QString("%1 would replace the program's own tables: rename them "
                                 "first. Nothing was imported.")
                             .arg(refused.join(", "));
        return result;
    }

    const Database db(session);
    QString current;
    try {
        WriteTransaction transaction(db);
        for (const QFileInfo& info : files) {
            current = info.fileName();
            const QString table = info.completeBaseName();
            result.tables << Table{table, importFile(db, info.absoluteFilePath(), table)};
        }
        current.clear();
        transaction.commit();
    } catch (const DbfFault& fault) {
        result.tables.clear();
        result.message = QString("%1: %2. Nothing was imported.").arg(current, fault.cause());
        return result;
    } catch (const SqlError& error) {
        result.tables.clear();
        const QString where = current.isEmpty() ? QString() : current + ": ";
        result.message = QString("%1%2. Nothing was imported.").arg(where, FailureCause::of(error));
        return result;
    }
    result.ok = true;
    result.message = QString("%1 tables imported from %2.").arg(result.tables.size()).arg(shown);
    return result;
}
