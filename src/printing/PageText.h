#pragma once

#include <QList>
#include <QString>

// A printout for a page printer: lines of fixed-pitch text, each in its font, one line
// height apart, on a page of a given size in twips (1/1440 inch).
struct PageText {
    struct Line {
        QString text;
        QString font;
        int pointSize = 10;
    };

    int widthTwips = 12000;
    int heightTwips = 0;
    int lineTwips = 200;
    QList<Line> lines;

    void add(const QString& text, const QString& font, int pointSize) {
        lines.append({text, font, pointSize});
    }
};
