#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A raw text printout built line by line in fixed columns (counted from 1), so that no
// printout counts spaces by hand. Control codes go in as they are and take no column.
class TextPage {
public:
    class Line {
    public:
        // Text starting at `column`, cut at `width` characters when a width is given.
        Line& at(int column, const QString& text, int width = -1);
        // Text ending at `endColumn`, cut from the left when it does not fit; an empty text
        // places nothing.
        Line& rightAt(int endColumn, const QString& text);
        // Text placed before `column`: it ends at column - 1.
        Line& before(int column, const QString& text) { return rightAt(column - 1, text); }
        // Text right after what the line holds.
        Line& append(const QString& text);
        // Appended and padded to `width`: on the left (right-aligned) or on the right.
        Line& appendRight(int width, const QString& text);
        Line& appendLeft(int width, const QString& text);
        // Repeats `fill` up to and including `column` (a leader); nothing when already there.
        Line& fillTo(int column, QChar fill);
        Line& control(char code) { return control(QByteArray(1, code)); }
        Line& control(const QByteArray& code);
        // The printed characters, without control codes.
        const QString& text() const { return content; }
        int length() const { return static_cast<int>(content.size()); }
        QByteArray bytes() const;

    private:
        struct Code {
            int position; // characters printed before it
            QByteArray code;
        };
        void place(int column, const QString& text);
        QString content;
        QList<Code> codes;
    };

    Line& line();
    void blank(int count = 1);
    void rule(int width, QChar c = '-');
    int lineCount() const { return static_cast<int>(lines.size()); }
    const Line& lineAt(int index) const { return lines.at(index); }
    QByteArray bytes() const;

private:
    QList<Line> lines;
};
