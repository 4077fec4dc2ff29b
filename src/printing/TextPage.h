#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A raw text printout built line by line in fixed columns (counted from 1), so that no
// printout counts spaces by hand. Control codes go in as they are.
class TextPage {
public:
    class Line {
    public:
        // Text starting at `column`, cut at `width` characters when a width is given.
        Line& at(int column, const QString& text, int width = -1);
        // Text ending at `endColumn`, cut from the left when it does not fit.
        Line& rightAt(int endColumn, const QString& text);
        Line& control(char code);
        const QString& text() const { return content; }

    private:
        void place(int column, const QString& text);
        QByteArray prefix; // control codes met before any text
        QString content;
        friend class TextPage;
    };

    Line& line();
    void blank(int count = 1);
    void rule(int width, QChar c = '-');
    QByteArray bytes() const;

private:
    QList<Line> lines;
};
