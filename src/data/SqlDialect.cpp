/*
 * Rewrites a statement in one left-to-right pass that copies quoted stretches untouched, turns
 * `#...#` date literals into quoted ISO texts through StatementScan, and quotes bare
 * `left`/`right` calls. A single anchored pattern then turns a leading "alter table T delete
 * column" into "drop column". A quick text check returns the statement unchanged when it holds
 * none of the trigger words.
 */
#include "data/SqlDialect.h"

#include "data/StatementScan.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

using StatementScan::isIdentifierChar;

namespace {

// Copies a quoted stretch starting at `i` (quote char at sql[i]) and returns the index
// just past it.
qsizetype copyQuoted(const QString& sql, qsizetype i, QChar close, QString& out) {
    // `start` keeps the opening quote so the copy includes it, and an unclosed quote copies to the
    // end of the text; brackets have no doubling, so the first `]` always ends a bracketed name.
    const qsizetype start = i++;
    while (i < sql.size()) {
        if (sql[i] == close) {
            // A doubled quote stays inside the text.
            if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        ++i;
    }
    out += QStringView(sql).mid(start, i - start);
    return i;
}

} // namespace

QString SqlDialect::translate(const QString& sql) {
    // Most statements hold nothing to translate; scanning them costs more than running them.
    if (!sql.contains('#') && !sql.contains(QLatin1String("left"), Qt::CaseInsensitive) &&
        !sql.contains(QLatin1String("right"), Qt::CaseInsensitive) &&
        !sql.contains(QLatin1String("alter"), Qt::CaseInsensitive))
        return sql;
    QString out;
    out.reserve(sql.size() + 8);
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"') {
            i = copyQuoted(sql, i, c, out);
        } else if (c == '[') {
            i = copyQuoted(sql, i, ']', out);
        } else if (c == '#') {
            i = StatementScan::copyDateLiteral(sql, i, out);
        } else if (isIdentifierChar(c) && (i == 0 || !isIdentifierChar(sql[i - 1]))) {
            qsizetype end = i;
            while (end < sql.size() && isIdentifierChar(sql[end]))
                ++end;
            const QString word = sql.mid(i, end - i);
            qsizetype next = end;
            while (next < sql.size() && sql[next].isSpace())
                ++next;
            const bool call = next < sql.size() && sql[next] == '(';
            const bool qualified = i > 0 && sql[i - 1] == '.';
            const QString lower = word.toLower();
            if (call && !qualified && (lower == "left" || lower == "right"))
                out += '"' + lower + '"';
            else
                out += word;
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    // Anchored at the start, it only touches a statement that begins with alter table; the table
    // name is any run of non-spaces.
    static const QRegularExpression deleteColumn(
        "^(\\s*alter\\s+table\\s+\\S+\\s+)delete(\\s+column\\b)",
        QRegularExpression::CaseInsensitiveOption);
    out.replace(deleteColumn, "\\1drop\\2");
    return out;
}
