/*
 * Builds lines of fixed-column text: at, rightAt and before place text over what a line holds
 * through place, while the append forms add to its end. A control code is recorded with the line's
 * length when it is added and merged into the bytes when the line is written, so it takes no
 * column. A page's bytes are its lines' bytes, each ended by CR LF.
 */
#include "printing/TextPage.h"

void TextPage::Line::place(int column, const QString& text) {
    // Column 0 or less is taken as 1; a shorter line is padded with spaces, and the text
    // overwrites as many characters as it has, e.g. "ab" at column 3 of "xxxxx" gives "xxabx".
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
    if (text.isEmpty())
        return *this; // an empty cell leaves the line as it is
    // Text longer than the end column keeps its last characters, e.g. "12345" ending at column 3
    // places "345" at column 1.
    const QString fitted = text.size() > endColumn ? text.right(endColumn) : text;
    place(endColumn - static_cast<int>(fitted.size()) + 1, fitted);
    return *this;
}

TextPage::Line& TextPage::Line::append(const QString& text) {
    content += text;
    return *this;
}

TextPage::Line& TextPage::Line::appendRight(int width, const QString& text) {
    return append(text.rightJustified(width));
}

TextPage::Line& TextPage::Line::appendLeft(int width, const QString& text) {
    return append(text.leftJustified(width));
}

TextPage::Line& TextPage::Line::fillTo(int column, QChar fill) {
    if (content.size() < column)
        content += QString(column - content.size(), fill);
    return *this;
}

TextPage::Line& TextPage::Line::control(const QByteArray& code) {
    codes.append({length(), code});
    return *this;
}

QByteArray TextPage::Line::bytes() const {
    QByteArray out;
    int printed = 0;
    for (const Code& c : codes) {
        // Each code is written after the characters the line held when it was added; codes go out
        // in the order they were added.
        const int upTo = qMin(c.position, length());
        out += content.mid(printed, upTo - printed).toLatin1();
        printed = qMax(printed, upTo);
        out += c.code;
    }
    out += content.mid(printed).toLatin1();
    return out;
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
        out += l.bytes() + "\r\n";
    return out;
}
