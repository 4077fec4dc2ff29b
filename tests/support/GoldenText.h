#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// A raw printout compared with a text file kept beside its test, so that the expected page is
// read as the printer prints it rather than restated from the layout's columns. Control codes
// show as <SO>, <SI>, <DC2>, <ESC>, other unprintable bytes as <xNN>. With
// SHOPDESK_UPDATE_GOLDEN=1 the test writes the files from what was printed, for a change that is
// meant to alter a printout; review the files' diff before committing it.
namespace GoldenText {

inline QString readable(const QByteArray& bytes) {
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case 14:
            text += "<SO>";
            break;
        case 15:
            text += "<SI>";
            break;
        case 18:
            text += "<DC2>";
            break;
        case 27:
            text += "<ESC>";
            break;
        default:
            if (byte == '\n' || (byte >= 32 && byte < 127))
                text += QChar(byte);
            else
                text += QString("<x%1>").arg(byte, 2, 16, QChar('0'));
        }
    }
    return text;
}

// The printout's lines in readable form; printer lines end in CR LF.
inline QStringList linesOf(const QByteArray& printed) {
    QByteArray unix = printed;
    unix.replace("\r\n", "\n");
    return readable(unix).split('\n');
}

// The lines of the kept file `path`, after writing it from `printed` when asked to.
inline QStringList kept(const QByteArray& printed, const QString& path) {
    QFile file(path);
    if (qEnvironmentVariableIntValue("SHOPDESK_UPDATE_GOLDEN") == 1 &&
        file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(linesOf(printed).join('\n').toLatin1());
    file.close();
    if (!file.open(QIODevice::ReadOnly))
        return {"<missing " + path + ">"};
    return QString::fromLatin1(file.readAll()).split('\n');
}

} // namespace GoldenText
