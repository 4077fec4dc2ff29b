#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// An expected printed line, written the way a layout states it: text at a column, text
// ending at a column, text after what is there, control codes (which take no column).
// Columns must grow from left to right; a field that would overwrite one before it marks
// the line, so that a wrong expectation can not pass unnoticed.
class PrintedLine {
public:
    PrintedLine() = default;
    explicit PrintedLine(const QString& text) { then(text); }

    PrintedLine& at(int column, const QString& text) {
        if (printed > column - 1)
            out += "<<OVERLAP>>";
        while (printed < column - 1)
            then(" ");
        return then(text);
    }
    PrintedLine& endsAt(int column, const QString& text) {
        return at(column - static_cast<int>(text.size()) + 1, text);
    }
    PrintedLine& then(const QString& text) {
        out += text.toLatin1();
        printed += static_cast<int>(text.size());
        return *this;
    }
    PrintedLine& code(char c) {
        out += c;
        return *this;
    }
    PrintedLine& code(const QByteArray& codes) {
        out += codes;
        return *this;
    }
    const QByteArray& bytes() const { return out; }
    const QString text() const { return QString::fromLatin1(out); }

private:
    QByteArray out;
    int printed = 0;
};

inline QString spaces(int count) {
    return QString(count, ' ');
}

inline QString repeated(int count, char c) {
    return QString(count, QChar(c));
}

// The lines as the printer port receives them.
inline QByteArray printout(const QList<PrintedLine>& lines) {
    QByteArray bytes;
    for (const PrintedLine& line : lines)
        bytes += line.bytes() + "\r\n";
    return bytes;
}
