#include "data/ServerDialect.h"

#include "data/DataFileTables.h"
#include "data/StatementScan.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <tuple>
#include <utility>

using StatementScan::isIdentifierChar;

namespace {
namespace scan {

// Lower-case names that a top-level ORDER BY or GROUP BY may use for a result column's
// alias, with the alias as the server's statement spells it.
using Aliases = QHash<QString, QString>;

QString translateTokens(const QString& sql, const Aliases* aliases);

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

bool opensQuote(QChar c) {
    return c == '\'' || c == '"' || c == '[';
}

qsizetype pastQuoted(const QString& sql, qsizetype i) {
    return pastQuoted(sql, i, sql[i] == '[' ? QChar(']') : sql[i]);
}

// The index of the parenthesis that closes the one at `open`, or -1.
qsizetype closingParen(const QString& sql, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < sql.size();) {
        const QChar c = sql[i];
        if (opensQuote(c)) {
            i = pastQuoted(sql, i);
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

// The top-level arguments of a call's inside text (or the items of a select list).
QStringList argumentsOf(const QString& inside) {
    QStringList arguments;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < inside.size();) {
        const QChar c = inside[i];
        if (opensQuote(c)) {
            i = pastQuoted(inside, i);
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

// A statement's pieces outside any parenthesis; a parenthesised stretch is one piece.
struct Token {
    enum Kind { Word, Name, Text, Group, Other };
    Kind kind;
    qsizetype start;
    qsizetype end;
};

QList<Token> topTokens(const QString& sql) {
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token token{Token::Other, i, i + 1};
        if (c == '\'') {
            token = {Token::Text, i, pastQuoted(sql, i)};
        } else if (c == '"' || c == '[') {
            token = {Token::Name, i, pastQuoted(sql, i)};
        } else if (c == '(') {
            const qsizetype close = closingParen(sql, i);
            token = {Token::Group, i, close < 0 ? sql.size() : close + 1};
        } else if (isIdentifierChar(c)) {
            qsizetype end = i;
            while (end < sql.size() && isIdentifierChar(sql[end]))
                ++end;
            token = {Token::Word, i, end};
        }
        tokens << token;
        i = token.end;
    }
    return tokens;
}

QString textOf(const QString& sql, const Token& token) {
    return sql.mid(token.start, token.end - token.start);
}

// A word's, quoted name's or quoted text's own text.
QString nameOf(const QString& sql, const Token& token) {
    QString text = textOf(sql, token);
    if (token.kind == Token::Word)
        return text;
    const QChar open = text[0];
    text = text.mid(1, text.size() - 2);
    if (open != '[')
        text.replace(QString(2, open), QString(open));
    return text;
}

bool isWord(const QString& sql, const Token& token, QLatin1StringView word) {
    return token.kind == Token::Word && QStringView(sql)
                                                .mid(token.start, token.end - token.start)
                                                .compare(word, Qt::CaseInsensitive) == 0;
}

QString lowerWord(const QString& sql, const Token& token) {
    return token.kind == Token::Word ? textOf(sql, token).toLower() : QString();
}

// Words of the grammar that are never a column's alias, nor end the expression before one.
const QSet<QString>& grammarWords() {
    static const QSet<QString> words{"and",          "or",           "not",
                                     "is",           "in",           "like",
                                     "glob",         "regexp",       "match",
                                     "between",      "escape",       "collate",
                                     "case",         "when",         "then",
                                     "else",         "end",          "null",
                                     "distinct",     "all",          "exists",
                                     "as",           "true",         "false",
                                     "current_date", "current_time", "current_timestamp",
                                     "asc",          "desc",         "select",
                                     "from",         "cast"};
    return words;
}

// Words that a name followed by a parenthesis may be without being a call.
const QSet<QString>& notCalls() {
    static const QSet<QString> words{
        "from",   "in",     "exists", "join",     "on",     "and",       "or",        "not",
        "as",     "when",   "then",   "else",     "select", "where",     "values",    "over",
        "using",  "into",   "union",  "all",      "by",     "is",        "like",      "between",
        "case",   "having", "set",    "with",     "except", "intersect", "returning", "filter",
        "window", "limit",  "offset", "distinct", "any",    "some",      "table",     "if"};
    return words;
}

// Clause words that end a select list, a FROM list, an ORDER BY or a GROUP BY.
const QSet<QString>& clauseWords() {
    static const QSet<QString> words{"from",   "where",  "group",    "having", "order",
                                     "limit",  "offset", "union",    "except", "intersect",
                                     "window", "fetch",  "returning"};
    return words;
}

QString quotedName(QStringView name) {
    QString folded = name.toString().toLower();
    folded.replace('"', "\"\"");
    return '"' + folded + '"';
}

// A result column's name as SQLite gives it, kept whole by quoting; cut to what the server
// keeps of a name (63 bytes) so that it never warns about a long one.
QString quotedAlias(const QString& name) {
    QString kept = name;
    while (kept.toUtf8().size() > 63)
        kept.chop(1);
    kept.replace('"', "\"\"");
    return '"' + kept + '"';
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
    // The server rounds a double's halves to even; the two-argument form is the program's
    // own, which rounds them away from zero as SQLite does (see ServerFunctions).
    if (lower == "round" && arguments.size() == 1)
        return "round(" + arguments[0] + ",0)";
    // Each value as SQLite writes it into the list (a double as "100.0").
    if (lower == "group_concat" && (arguments.size() == 1 || arguments.size() == 2))
        return "string_agg(shop_text(" + arguments[0] + ")," +
               (arguments.size() == 2 ? arguments[1] : QString("','")) + ')';
    // The server's functions take no list of values of mixed kinds: one call per value,
    // each with its kind, as the data check's function looks at them one after another.
    const QString kinds = arguments.value(0).trimmed();
    if (lower == "datacheck_suspect" && kinds.size() >= 2 && kinds.startsWith('\'') &&
        kinds.endsWith('\'') && !kinds.contains("''")) {
        QStringList calls;
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            calls << (i < kinds.size() - 1
                          ? QString("datacheck_suspect_one('%1',%2)").arg(kinds[i], arguments[i])
                          : QString("true"));
        }
        return '(' + (calls.isEmpty() ? QString("false") : calls.join(" or ")) + ')';
    }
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

// One term of an ORDER BY or GROUP BY: a term that names a result column's alias names it
// as the server spells it; an ORDER BY term puts NULLs where SQLite does, first going up and
// last going down (rowid is never NULL: its term stays as it is, so that the key's index
// still gives the order).
QString translateTerm(const QString& term, bool ordering, const Aliases* aliases) {
    const QList<Token> tokens = topTokens(term);
    if (tokens.isEmpty())
        return term;
    const QString last = lowerWord(term, tokens.last());
    qsizetype count = tokens.size();
    if (last == "asc" || last == "desc")
        --count;
    if (count >= 3 && isWord(term, tokens[count - 2], QLatin1StringView("collate")))
        count -= 2;
    const Token& first = tokens[0];
    const bool oneName =
        count == 1 &&
        (first.kind == Token::Name || (first.kind == Token::Word && !term[first.start].isDigit()));
    QString translated;
    const QString alias =
        oneName && aliases ? aliases->value(nameOf(term, first).toLower()) : QString();
    if (!alias.isEmpty())
        translated = term.left(first.start) + alias + translateTokens(term.mid(first.end), nullptr);
    else
        translated = translateTokens(term, nullptr);
    bool hasNulls = false;
    for (const Token& token : tokens)
        hasNulls = hasNulls || isWord(term, token, QLatin1StringView("nulls"));
    const bool rowid = count >= 1 && isWord(term, tokens[count - 1], QLatin1StringView("rowid")) &&
                       (count == 1 || (count == 3 && textOf(term, tokens[1]) == "."));
    if (!ordering || hasNulls || rowid)
        return translated;
    qsizetype end = translated.size();
    while (end > 0 && translated[end - 1].isSpace())
        --end;
    return translated.left(end) + (last == "desc" ? " nulls last" : " nulls first") +
           translated.mid(end);
}

// At an `order by` or `group by` whose `by` ends at `byEnd`: its terms to `out`, and the
// index where the clause ends.
qsizetype translateByClause(const QString& sql, qsizetype byEnd, bool ordering,
                            const Aliases* aliases, QString& out) {
    static const QSet<QString> ends = [] {
        QSet<QString> words = clauseWords();
        words.remove("from");
        words.remove("where");
        // A window's frame follows its ORDER BY.
        words.unite({"rows", "range", "groups"});
        return words;
    }();
    qsizetype i = byEnd;
    int depth = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (opensQuote(c)) {
            i = pastQuoted(sql, i);
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 0)
                break;
            --depth;
        } else if (c == ';' && depth == 0) {
            break;
        } else if (isIdentifierChar(c) && !isIdentifierChar(sql[i - 1])) {
            qsizetype end = i;
            while (end < sql.size() && isIdentifierChar(sql[end]))
                ++end;
            if (depth == 0 && ends.contains(sql.mid(i, end - i).toLower()))
                break;
            i = end;
            continue;
        }
        ++i;
    }
    QStringList terms;
    for (const QString& term : argumentsOf(sql.mid(byEnd, i - byEnd)))
        terms << translateTerm(term, ordering, aliases);
    out += terms.join(',');
    return i;
}

// SQLite's `+name`, which keeps the engine from an index (the name's ordering and
// collation stay): the server has no unary plus on a text, and needs none.
bool unaryPlusOnName(const QString& sql, qsizetype at, const QString& before) {
    qsizetype next = at + 1;
    while (next < sql.size() && sql[next].isSpace())
        ++next;
    if (next >= sql.size() ||
        !(sql[next].isLetter() || sql[next] == '_' || sql[next] == '"' || sql[next] == '['))
        return false;
    qsizetype end = before.size();
    while (end > 0 && before[end - 1].isSpace())
        --end;
    if (end == 0 || QStringLiteral("(,=<>!+-*/|").contains(before[end - 1]))
        return true;
    qsizetype start = end;
    while (start > 0 && isIdentifierChar(before[start - 1]))
        --start;
    static const QSet<QString> operators{"by",   "select", "where", "and", "or",     "not",
                                         "when", "then",   "else",  "on",  "having", "distinct",
                                         "case", "in",     "like",  "is",  "between"};
    return start < end && operators.contains(before.mid(start, end - start).toLower());
}

// The statement forms, token by token. `aliases`: the result columns' aliases that the
// clauses outside any parenthesis may name.
QString translateTokens(const QString& sql, const Aliases* aliases) {
    QString out;
    out.reserve(sql.size() + 16);
    int depth = 0;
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
        } else if (c == '?' && i + 1 < sql.size() && sql[i + 1].isDigit()) {
            // A numbered placeholder, which may stand in several places.
            out += '$';
            ++i;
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
            const bool call =
                next < sql.size() && sql[next] == '(' && !qualified && !notCalls().contains(lower);
            const qsizetype close = call ? closingParen(sql, next) : -1;
            if (close > 0) {
                QStringList arguments = argumentsOf(sql.mid(next + 1, close - next - 1));
                for (QString& argument : arguments)
                    argument = translateTokens(argument, nullptr);
                const QString rewritten = rewrittenCall(lower, arguments);
                out += rewritten.isEmpty()
                           ? ServerDialect::functionName(word) + sql.mid(end, next - end) + '(' +
                                 arguments.join(',') + ')'
                           : rewritten;
                i = close + 1;
                continue;
            }
            if (qualified) {
                out += word;
                i = end;
                continue;
            }
            if (lower == "is") {
                i = rewriteIs(sql, end, out);
                continue;
            }
            const auto [byStart, byEnd] = nextWord(sql, end);
            if ((lower == "order" || lower == "group") &&
                sql.mid(byStart, byEnd - byStart).toLower() == "by") {
                out += sql.mid(i, byEnd - i);
                i = translateByClause(sql, byEnd, lower == "order", depth == 0 ? aliases : nullptr,
                                      out);
                continue;
            }
            // The texts of the columns are case-blind already; "binary" has no meaning on a
            // value of another kind (see the header).
            static const QStringList collations{"nocase", "binary", "rtrim"};
            if (lower == "collate" &&
                collations.contains(sql.mid(byStart, byEnd - byStart).toLower())) {
                i = byEnd;
                continue;
            }
            if (end < sql.size() && sql[end] == '.' && (lower == "temp" || lower == "main"))
                out += lower == "temp" ? "pg_temp" : "public";
            else if (lower == "true")
                out += '1';
            else if (lower == "false")
                out += '0';
            else
                out += word;
            i = end;
        } else if (c == '+' && unaryPlusOnName(sql, i, out)) {
            ++i;
        } else {
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            out += c;
            ++i;
        }
    }
    return out;
}

// Column names as the data file's tables declare them, by table, all in lower case.
const QHash<QString, QHash<QString, QString>>& declaredColumns() {
    static const QHash<QString, QHash<QString, QString>> tables = [] {
        QHash<QString, QHash<QString, QString>> all;
        for (const DataFileTables::Table& table : DataFileTables::tables()) {
            QHash<QString, QString>& columns = all[QString::fromLatin1(table.name).toLower()];
            for (const QString& column : QString::fromLatin1(table.columns).split(", ")) {
                const QString name = column.section(' ', 0, 0);
                columns.insert(name.toLower(), name);
            }
        }
        return all;
    }();
    return tables;
}

// The tables a select reads, from the tokens after its `from` at `from`: each table, and
// what names it (its own name, or the alias the statement gives it), in lower case.
struct Sources {
    QStringList tables;
    QStringList references; // the name each table goes by in the statement, as written
    QHash<QString, QString> names;
};

Sources sourcesOf(const QString& sql, const QList<Token>& tokens, qsizetype from) {
    static const QSet<QString> notAliases{"join",  "left",    "right", "inner", "outer",
                                          "cross", "natural", "on",    "using", "full"};
    Sources sources;
    if (from >= tokens.size() || !isWord(sql, tokens[from], QLatin1StringView("from")))
        return sources;
    bool expectTable = true;
    for (qsizetype k = from + 1; k < tokens.size(); ++k) {
        const Token& token = tokens[k];
        const QString lower = lowerWord(sql, token);
        if (clauseWords().contains(lower))
            break;
        if (lower == "join" || textOf(sql, token) == ",") {
            expectTable = true;
            continue;
        }
        if (!expectTable || (token.kind != Token::Word && token.kind != Token::Name))
            continue;
        expectTable = false;
        // schema.table
        qsizetype at = k;
        if (at + 2 < tokens.size() && textOf(sql, tokens[at + 1]) == ".")
            at += 2;
        const QString table = nameOf(sql, tokens[at]).toLower();
        sources.tables << table;
        sources.references << table;
        sources.names.insert(table, table);
        k = at;
        qsizetype aliasAt = k + 1;
        if (aliasAt < tokens.size() && isWord(sql, tokens[aliasAt], QLatin1StringView("as")))
            ++aliasAt;
        if (aliasAt < tokens.size() &&
            (tokens[aliasAt].kind == Token::Name ||
             (tokens[aliasAt].kind == Token::Word &&
              !notAliases.contains(lowerWord(sql, tokens[aliasAt])) &&
              !clauseWords().contains(lowerWord(sql, tokens[aliasAt]))))) {
            sources.names.insert(nameOf(sql, tokens[aliasAt]).toLower(), table);
            sources.references.last() = nameOf(sql, tokens[aliasAt]).toLower();
            k = aliasAt;
        }
    }
    return sources;
}

QString declaredIn(const QString& table, const QString& column) {
    const auto found = declaredColumns().find(table.toLower());
    return found == declaredColumns().end() ? QString() : found->value(column.toLower());
}

// The heading SQLite gives a bare column: its name as its table declares it, or as written.
QString columnHeading(const QString& item, const QList<Token>& tokens, const Sources& sources) {
    const QString written = nameOf(item, tokens.last());
    const QString column = written.toLower();
    QStringList tables = sources.tables;
    if (tokens.size() >= 3) {
        const QString qualifier = nameOf(item, tokens[tokens.size() - 3]).toLower();
        tables = {sources.names.value(qualifier, qualifier)};
    }
    for (const QString& table : tables) {
        const QString declared = declaredIn(table, column);
        if (!declared.isEmpty())
            return declared;
    }
    return written;
}

// An alias the later clauses may name; one in lower case reads the same unquoted.
void noteAlias(Aliases& aliases, const QString& alias) {
    if (alias != alias.toLower() && !aliases.contains(alias.toLower()))
        aliases.insert(alias.toLower(), quotedAlias(alias));
}

bool isBareColumn(const QString& item, const QList<Token>& tokens) {
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const Token& token = tokens[k];
        if (k % 2 == 1) {
            if (textOf(item, token) != ".")
                return false;
        } else if (token.kind == Token::Word) {
            if (item[token.start].isDigit() || grammarWords().contains(lowerWord(item, token)))
                return false;
        } else if (token.kind != Token::Name) {
            return false;
        }
    }
    return tokens.size() % 2 == 1;
}

// One item of a top-level select list, with its result column named as SQLite names it:
// an alias keeps its case, a bare column takes its declared name, an expression its text.
// `*` or `t.*` as the columns of the tables, named as SQLite names them and without the
// server's own rowid column; as written when a table's columns are not known.
QString expandedStar(const QString& item, const QList<Token>& tokens, const Sources& sources,
                     const ServerDialect::ColumnsOf* columnsOf) {
    if (!columnsOf || sources.tables.isEmpty())
        return translateTokens(item, nullptr);
    QString only;
    if (tokens.size() == 3 && textOf(item, tokens[1]) == ".")
        only = nameOf(item, tokens[0]).toLower();
    else if (tokens.size() != 1)
        return translateTokens(item, nullptr);
    QStringList columns;
    for (qsizetype t = 0; t < sources.tables.size(); ++t) {
        const QString& reference = sources.references[t];
        if (!only.isEmpty() && reference != only)
            continue;
        const QStringList names = (*columnsOf)(sources.tables[t]);
        if (names.isEmpty())
            return translateTokens(item, nullptr);
        for (const QString& name : names) {
            const QString declared = declaredIn(sources.tables[t], name);
            columns << quotedName(reference) + '.' + quotedName(name) + " as " +
                           quotedAlias(declared.isEmpty() ? name : declared);
        }
    }
    if (columns.isEmpty())
        return translateTokens(item, nullptr);
    return item.left(tokens[0].start) + columns.join(", ") + item.mid(tokens.last().end);
}

QString aliasedItem(const QString& item, const Sources& sources, Aliases& aliases,
                    const ServerDialect::ColumnsOf* columnsOf) {
    const QList<Token> tokens = topTokens(item);
    if (tokens.isEmpty())
        return item;
    if (textOf(item, tokens.last()) == "*")
        return expandedStar(item, tokens, sources, columnsOf);
    const qsizetype n = tokens.size();
    const Token& last = tokens.last();
    const QString tail = item.mid(last.end);
    const auto named = [&](qsizetype aliasStart, const QString& alias) {
        const QString quoted = quotedAlias(alias);
        noteAlias(aliases, alias);
        return translateTokens(item.left(aliasStart), nullptr) + quoted + tail;
    };
    if (n >= 3 && isWord(item, tokens[n - 2], QLatin1StringView("as")) &&
        last.kind != Token::Group && last.kind != Token::Other)
        return named(last.start, nameOf(item, last));
    const auto endsExpression = [&](const Token& token) {
        return token.kind == Token::Name || token.kind == Token::Text ||
               token.kind == Token::Group ||
               (token.kind == Token::Word && !grammarWords().contains(lowerWord(item, token)));
    };
    const bool implicitAlias = n >= 2 && endsExpression(tokens[n - 2]) &&
                               tokens[n - 2].end < last.start &&
                               (last.kind == Token::Name || last.kind == Token::Text ||
                                (last.kind == Token::Word && !item[last.start].isDigit() &&
                                 !grammarWords().contains(lowerWord(item, last))));
    if (implicitAlias)
        return named(last.start, nameOf(item, last));
    if (isBareColumn(item, tokens)) {
        // A union's ORDER BY can name its result columns only.
        const QString heading = columnHeading(item, tokens, sources);
        noteAlias(aliases, heading);
        return translateTokens(item.left(last.end), nullptr) + " as " + quotedAlias(heading) + tail;
    }
    const QString heading = item.mid(tokens[0].start, last.end - tokens[0].start);
    return translateTokens(item.left(last.end), nullptr) + " as " + quotedAlias(heading) + tail;
}

// A column's type as SQLite reads its declared name (by its affinity), in the server
// schema's types; empty for a name it does not know.
QString serverType(const QString& declared) {
    const QString type = declared.toLower();
    if (type.contains("int") || type.startsWith("bool") || type == "bit" || type == "byte" ||
        type == "long")
        return "bigint";
    if (type.contains("char") || type.contains("clob") || type.contains("text") ||
        type == "string" || type == "memo")
        return "citext collate \"C\"";
    if (type.contains("real") || type.contains("floa") || type.contains("doub") ||
        type == "numeric" || type == "decimal" || type == "number" || type == "currency")
        return "double precision";
    if (type.startsWith("date") || type == "time" || type == "timestamp")
        return "text";
    if (type == "blob")
        return "bytea";
    return {};
}

// One column's definition with its type as the server schema has it.
QString withServerType(const QString& definition) {
    static const QSet<QString> constraints{"primary",    "not",       "null",    "default",
                                           "unique",     "check",     "collate", "references",
                                           "constraint", "generated", "as"};
    const QList<Token> tokens = topTokens(definition);
    if (tokens.size() < 2 || tokens[1].kind != Token::Word ||
        constraints.contains(lowerWord(definition, tokens[1])))
        return definition;
    const QString type = serverType(textOf(definition, tokens[1]));
    if (type.isEmpty())
        return definition;
    qsizetype end = tokens[1].end;
    qsizetype next = 2;
    if (next < tokens.size() && (isWord(definition, tokens[next], QLatin1StringView("precision")) ||
                                 isWord(definition, tokens[next], QLatin1StringView("varying"))))
        end = tokens[next++].end;
    if (next < tokens.size() && tokens[next].kind == Token::Group)
        end = tokens[next].end;
    return definition.left(tokens[1].start) + type + definition.mid(end);
}

// A table made or given a column in SQLite's type names: the server's types for them, as
// the server schema has them (a server's "real" would be single precision, its "text" not
// case-blind, and it takes no length on a text).
QString withServerTypes(const QString& sql) {
    const QList<Token> tokens = topTokens(sql);
    if (tokens.size() < 3)
        return sql;
    if (isWord(sql, tokens[0], QLatin1StringView("alter"))) {
        for (qsizetype k = 1; k + 1 < tokens.size(); ++k) {
            if (!isWord(sql, tokens[k], QLatin1StringView("add")))
                continue;
            qsizetype from = k + 1;
            if (isWord(sql, tokens[from], QLatin1StringView("column")))
                ++from;
            return sql.left(tokens[from].start) + withServerType(sql.mid(tokens[from].start));
        }
        return sql;
    }
    if (!isWord(sql, tokens[0], QLatin1StringView("create")))
        return sql;
    qsizetype k = 1;
    while (k < tokens.size() && !isWord(sql, tokens[k], QLatin1StringView("table"))) {
        const QString word = lowerWord(sql, tokens[k]);
        if (word != "temp" && word != "temporary")
            return sql;
        ++k;
    }
    // The first parenthesis after the table's name holds the columns.
    while (k < tokens.size() && tokens[k].kind != Token::Group) {
        if (isWord(sql, tokens[k], QLatin1StringView("as")))
            return sql;
        ++k;
    }
    if (k >= tokens.size())
        return sql;
    const Token& columns = tokens[k];
    QStringList definitions;
    for (const QString& definition :
         argumentsOf(sql.mid(columns.start + 1, columns.end - columns.start - 2)))
        definitions << withServerType(definition);
    return sql.left(columns.start + 1) + definitions.join(',') + sql.mid(columns.end - 1);
}

} // namespace scan
} // namespace

QString ServerDialect::functionName(const QString& name) {
    const QString lower = name.toLower();
    if (lower == "left" || lower == "right" || lower == "format" || lower == "strftime" ||
        lower == "substr")
        return "shop_" + lower;
    if (lower == "substring")
        return "shop_substr";
    if (lower == "date")
        return "shop_date_text";
    return name;
}

QString ServerDialect::declaredName(const QString& table, const QString& column) {
    const QString declared = scan::declaredIn(table, column);
    return declared.isEmpty() ? column : declared;
}

QString ServerDialect::translate(const QString& sql, const ColumnsOf* columnsOf) {
    using namespace scan;
    const QList<Token> tokens = topTokens(sql);
    const QString first = tokens.isEmpty() ? QString() : lowerWord(sql, tokens[0]);
    if (first == "create" || first == "alter")
        return withServerTypes(translateTokens(sql, nullptr));
    if (first != "select" && first != "with")
        return translateTokens(sql, nullptr);
    // A query: its result columns named as SQLite names them (the server folds unquoted
    // names to lower case), each select list of the statement itself in turn; the
    // clauses after a list may name its aliases.
    Aliases aliases;
    QString out;
    qsizetype done = 0;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        if (!isWord(sql, tokens[k], QLatin1StringView("select")))
            continue;
        qsizetype listStart = tokens[k].end;
        if (k + 1 < tokens.size() && (isWord(sql, tokens[k + 1], QLatin1StringView("distinct")) ||
                                      isWord(sql, tokens[k + 1], QLatin1StringView("all"))))
            listStart = tokens[++k].end;
        qsizetype m = k + 1;
        while (m < tokens.size() && !clauseWords().contains(lowerWord(sql, tokens[m])) &&
               textOf(sql, tokens[m]) != ";")
            ++m;
        const qsizetype listEnd = m < tokens.size() ? tokens[m].start : sql.size();
        out += translateTokens(sql.mid(done, listStart - done), &aliases);
        const Sources sources = sourcesOf(sql, tokens, m);
        QStringList items;
        for (const QString& item : argumentsOf(sql.mid(listStart, listEnd - listStart)))
            items << aliasedItem(item, sources, aliases, columnsOf);
        out += items.join(',');
        done = listEnd;
        k = m - 1;
    }
    out += translateTokens(sql.mid(done), &aliases);
    return out;
}
