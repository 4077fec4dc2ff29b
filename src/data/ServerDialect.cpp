#include "data/ServerDialect.h"

#include "data/StatementScan.h"

#include <QDate>
#include <QStringList>
#include <tuple>
#include <utility>

using StatementScan::isIdentifierChar;

namespace {
namespace scan {

// The index just past a quoted stretch that opens at `i`.
qsizetype pastQuoted(const QString& sql, qsizetype i, QChar close) {
    ++i;
    while (i < sql.size()) {
        if (sql[i] == close) {
            if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// The index of the parenthesis that closes the one at `open`, or -1.
qsizetype closingParen(const QString& sql, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < sql.size();) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"' || c == '[') {
            i = pastQuoted(sql, i, c == '[' ? QChar(']') : c);
            continue;
        }
        if (c == '(')
            ++depth;
        else if (c == ')' && --depth == 0)
            return i;
        ++i;
    }
    return -1;
}

// The top-level arguments of a call's inside text.
QStringList argumentsOf(const QString& inside) {
    QStringList arguments;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < inside.size();) {
        const QChar c = inside[i];
        if (c == '\'' || c == '"' || c == '[') {
            i = pastQuoted(inside, i, c == '[' ? QChar(']') : c);
            continue;
        }
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (c == ',' && depth == 0) {
            arguments << inside.mid(start, i - start);
            start = i + 1;
        }
        ++i;
    }
    arguments << inside.mid(start);
    return arguments;
}

QString quotedName(QStringView name) {
    QString folded = name.toString().toLower();
    folded.replace('"', "\"\"");
    return '"' + folded + '"';
}

// A call the server reads differently, rewritten; empty when it reads it as written.
QString rewrittenCall(const QString& lower, const QStringList& arguments) {
    if (lower == "ifnull" && arguments.size() == 2)
        return "coalesce(" + arguments.join(',') + ')';
    if (lower == "total" && arguments.size() == 1)
        return "cast(coalesce(sum(" + arguments[0] + "),0) as double precision)";
    if (lower == "iif" && arguments.size() == 3)
        return "(case when " + arguments[0] + " then " + arguments[1] + " else " + arguments[2] +
               " end)";
    if (lower == "max" && arguments.size() > 1)
        return "greatest(" + arguments.join(',') + ')';
    if (lower == "min" && arguments.size() > 1)
        return "least(" + arguments.join(',') + ')';
    return {};
}

// The word that starts at `from` after any spaces: its start and end, equal when none.
std::pair<qsizetype, qsizetype> nextWord(const QString& sql, qsizetype from) {
    while (from < sql.size() && sql[from].isSpace())
        ++from;
    qsizetype end = from;
    while (end < sql.size() && isIdentifierChar(sql[end]))
        ++end;
    return {from, end};
}

// SQLite's `a is b` and `a is not b` compare values with NULL as one of them; the server
// reads `is [not] distinct from` so. `is [not] null`, `true` and `false` read the same.
qsizetype rewriteIs(const QString& sql, qsizetype end, QString& out) {
    auto [start, stop] = nextWord(sql, end);
    const bool negated = sql.mid(start, stop - start).toLower() == "not";
    if (negated)
        std::tie(start, stop) = nextWord(sql, stop);
    const QString following = sql.mid(start, stop - start).toLower();
    static const QStringList keywords{"null", "distinct", "true", "false", "unknown"};
    if (keywords.contains(following)) {
        out += sql.mid(end - 2, stop - end + 2);
        return stop;
    }
    out += negated ? "is distinct from" : "is not distinct from";
    return negated ? nextWord(sql, end).second : end;
}

} // namespace scan
} // namespace

QString ServerDialect::functionName(const QString& name) {
    const QString lower = name.toLower();
    if (lower == "left" || lower == "right" || lower == "format" || lower == "strftime")
        return "shop_" + lower;
    if (lower == "date")
        return "shop_date_text";
    return name;
}

QString ServerDialect::translate(const QString& sql) {
    using namespace scan;
    QString out;
    out.reserve(sql.size() + 16);
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == '\'') {
            const qsizetype end = pastQuoted(sql, i, c);
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == '"' || c == '[') {
            const QChar close = c == '[' ? QChar(']') : c;
            const qsizetype end = pastQuoted(sql, i, close);
            QString name = sql.mid(i + 1, end - i - 2);
            if (c == '"')
                name.replace("\"\"", "\"");
            out += quotedName(name);
            i = end;
        } else if (c == '#') {
            i = StatementScan::copyDateLiteral(sql, i, out);
        } else if (isIdentifierChar(c) && (i == 0 || !isIdentifierChar(sql[i - 1]))) {
            qsizetype end = i;
            while (end < sql.size() && isIdentifierChar(sql[end]))
                ++end;
            const QString word = sql.mid(i, end - i);
            const QString lower = word.toLower();
            qsizetype next = end;
            while (next < sql.size() && sql[next].isSpace())
                ++next;
            const bool qualified = i > 0 && sql[i - 1] == '.';
            const qsizetype close =
                next < sql.size() && sql[next] == '(' && !qualified ? closingParen(sql, next) : -1;
            if (close > 0) {
                QStringList arguments = argumentsOf(sql.mid(next + 1, close - next - 1));
                for (QString& argument : arguments)
                    argument = translate(argument);
                const QString call = rewrittenCall(lower, arguments);
                out += call.isEmpty() ? functionName(word) + sql.mid(end, next - end) + '(' +
                                            arguments.join(',') + ')'
                                      : call;
                i = close + 1;
                continue;
            }
            if (lower == "is" && !qualified) {
                i = rewriteIs(sql, end, out);
                continue;
            }
            if (lower == "true" && !qualified)
                out += '1';
            else if (lower == "false" && !qualified)
                out += '0';
            else
                out += word;
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}
