#pragma once

#include "maintenance/DbfMemoFile.h"
#include "maintenance/DbfTable.h"
#include "maintenance/DbfTextCodec.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

// A table's records as the data file keeps them: each column it can take with its declared
// type and values, its memos read from the memo file, the binary kinds of Visual FoxPro and
// dBase read as numbers and dates. Throws DbfFault naming the record and column it can not read
// (or the column of a kind it does not know); what it took otherwise than as written (an
// overflowed number, a picture column left out) it says in `notes`.
class DbfRecordReader {
public:
    struct Column {
        QString name;
        const char* declaredType = "TEXT";
    };

    DbfRecordReader(const QString& path, const DbfTable& table);

    const QList<Column>& columns() const { return taken; }
    QVariantList values(int record);
    QStringList notes() const;

private:
    enum class Kind {
        Text,
        Memo,
        Number,
        Logical,
        Date,
        Integer32,
        Currency,
        DateTime,
        Double,
        Double7,
        AutoNumber
    };
    struct Source {
        const DbfTable::Column* column;
        QString name;
        Kind kind;
        bool whole; // a number column without decimals
    };

    QVariant valueOf(int record, const Source& source);
    QString decoded(const QByteArray& bytes);

    const DbfTable& table;
    DbfTextCodec codec;
    std::optional<DbfMemoFile> memos;
    QList<Column> taken;
    QList<Source> sources;
    QString codePageFile;        // where a code page can be named, for a file that names none
    bool guessedLetters = false; // letters beyond ASCII read in a code page the file did not name
    QStringList left;            // columns left out
    QStringList overflowed;
    int overflowCount = 0;
};
