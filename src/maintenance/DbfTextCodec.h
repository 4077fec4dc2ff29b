#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Decodes a dBase file's texts in its code page: the code page file beside it (.cpg), else
// its language driver byte; Windows-1252 when neither names one that can be read.
class DbfTextCodec {
public:
    // `codePage` as a .cpg file spells it ("1251", "866", "UTF-8"), or "LDID/87" for a driver byte.
    explicit DbfTextCodec(const QByteArray& codePage);
    // The codec of the table at `path` whose header holds language driver `driver` (0: none).
    static DbfTextCodec forTable(const QString& path, int driver);

    QString decode(QByteArrayView bytes) const;
    // Whether the file named its code page at all: a DOS table often does not.
    bool isNamed() const { return named; }

private:
    static QString windows1252(QByteArrayView bytes);

    QByteArray other;
    bool named = false;
};
