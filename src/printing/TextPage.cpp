#include "printing/TextPage.h"

void TextPage::Line::place(int column, const QString& text) {
    const int start = qMax(1, column) - 1;
    if (content.size() < start)
        content += QString(start - content.size(), ' ');
    content = content.left(start) + text + content.mid(start + text.size());
}

TextPage::Line& TextPage::Line::at(int column, const QString& text, int width) {
    place(column, width >= 0 ? text.left(width) : text);
    return *this;
}

TextPage::Line& TextPage::Line::rightAt(int endColumn, const QString& text) {
    const QString fitted = text.size() > endColumn ? text.right(endColumn) : text;
    place(endColumn - static_cast<int>(fitted.size()) + 1, fitted);
    return *this;
}

TextPage::Line& TextPage::Line::control(char code) {
    // Control codes take no column: those before any text lead the line, later ones go
    // where the text so far ends.
    if (content.isEmpty())
        prefix += code;
    else
        content += QChar(code);
    return *this;
}

TextPage::Line& TextPage::line() {
    lines.append(Line());
    return lines.last();
}

void TextPage::blank(int count) {
    for (int i = 0; i < count; ++i)
        line();
}

void TextPage::rule(int width, QChar c) {
    line().at(1, QString(width, c));
}

QByteArray TextPage::bytes() const {
    QByteArray out;
    for (const Line& l : lines)
        out += l.prefix + l.content.toLatin1() + "\r\n";
    return out;
}
