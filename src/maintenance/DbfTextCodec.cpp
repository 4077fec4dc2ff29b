#include "maintenance/DbfTextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <array>

namespace {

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

// The Windows code pages; a number other than these names a DOS one (437, 850, 866).
bool windowsPage(int number) {
    return number == 874 || (number >= 1250 && number <= 1258);
}

} // namespace

DbfTextCodec::DbfTextCodec(const QByteArray& codePage) {
    const QByteArray page = codePage.trimmed();
    QByteArray name;
    if (page.startsWith("LDID/"))
        name = codePageOfDriver(page.mid(5).toInt());
    else if (page.compare("UTF-8", Qt::CaseInsensitive) == 0 ||
             page.compare("UTF8", Qt::CaseInsensitive) == 0)
        name = "UTF-8";
    else if (!page.isEmpty() && page.at(0) >= '0' && page.at(0) <= '9')
        name = windowsPage(page.toInt()) ? "windows-" + page : "IBM" + page;
    named = !name.isEmpty();
    if (!name.isEmpty() && name != "windows-1252") {
        QStringDecoder decoder(name.constData());
        if (decoder.isValid())
            other = name;
    }
}

DbfTextCodec DbfTextCodec::forTable(const QString& path, int driver) {
    const QFileInfo table(path);
    const QFileInfoList pages =
        table.dir().entryInfoList({table.completeBaseName() + ".cpg"}, QDir::Files);
    if (!pages.isEmpty()) {
        QFile file(pages.constFirst().absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            return DbfTextCodec(file.readLine());
    }
    return DbfTextCodec(driver > 0 ? "LDID/" + QByteArray::number(driver) : QByteArray());
}

QString DbfTextCodec::decode(QByteArrayView bytes) const {
    if (!other.isEmpty()) {
        QStringDecoder decoder(other.constData());
        return decoder.decode(bytes);
    }
    return windows1252(bytes);
}

// Windows-1252 is Latin-1 but for 0x80 to 0x9F; its table is kept here since Qt reads it only
// where it was built with ICU.
QString DbfTextCodec::windows1252(QByteArrayView bytes) {
    static constexpr std::array<char16_t, 32> high{
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
    }
    return text;
}
