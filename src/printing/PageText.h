#pragma once

#include <QList>
#include <QString>

// A printout for a page printer: lines of fixed-pitch text, each in its font, one line
// height apart, on pages of a given size in twips (1/1440 inch). A printout of several pages
// says where each page after the first begins.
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
    QList<int> pageStarts; // the index of each later page's first line, in order

    void add(const QString& text, const QString& font, int pointSize) {
        lines.append({text, font, pointSize});
    }
    // The lines added from here on go on a new page.
    void newPage() { pageStarts.append(static_cast<int>(lines.size())); }
    int pageCount() const { return static_cast<int>(pageStarts.size()) + 1; }
    // The lines of page `index` (0 the first).
    QList<Line> page(int index) const {
        const int from =
            index == 0 ? 0 : pageStarts.value(index - 1, static_cast<int>(lines.size()));
        const int to =
            index < pageStarts.size() ? pageStarts[index] : static_cast<int>(lines.size());
        return lines.mid(from, to - from);
    }
};
