/*
 * Rewrites the `*` items of a statement's SELECT lists as the shop tables' column names and leaves
 * the rest of the text as written. tokensOf splits the SQL into words, quoted texts and symbols,
 * each with its offsets and parenthesis depth. For each SELECT, expand finds the FROM at the same
 * depth, sourcesAfter reads that clause's tables and aliases, and columnsOf lists the columns from
 * knownTables. Each change is kept as an offset range and applied to a copy from the last to the
 * first. A star stays as written when a table it covers isn't one of the shop's.
 */
#include "data/ServerSelectStar.h"

#include "data/DataFileTables.h"
#include "data/StatementScan.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace {

// One piece of the statement; [start, end) are its offsets in the statement, the quotes included,
// so replacing that range swaps exactly this piece.
struct Token {
    enum class Kind { Word, Text, Symbol };
    Kind kind;
    QString text; // a word as written, without its quotes
    qsizetype start;
    qsizetype end;
    // An opening parenthesis carries the depth outside it, and so does its closing one, so a pair
    // sits at the same depth as the tokens around it.
    int depth; // parentheses around it
};

QList<Token> tokensOf(const QString& sql) {
    QList<Token> tokens;
    int depth = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == '\'' || c == '"' || c == '[') {
            const QChar close = c == '[' ? QChar(']') : c;
            qsizetype end = i + 1;
            while (end < sql.size()) {
                if (sql[end] == close) {
                    // A doubled quote stands for itself inside the quotes.
                    if (close != ']' && end + 1 < sql.size() && sql[end + 1] == close) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // Moves end past the closing mark, so the token's range covers both marks.
            end = qMin(end + 1, sql.size());
            tokens << Token{c == '\'' ? Token::Kind::Text : Token::Kind::Word,
                            sql.mid(i + 1, end - i - 2), i, end, depth};
            i = end;
        } else if (StatementScan::isIdentifierChar(c)) {
            qsizetype end = i;
            while (end < sql.size() && StatementScan::isIdentifierChar(sql[end]))
                ++end;
            tokens << Token{Token::Kind::Word, sql.mid(i, end - i), i, end, depth};
            i = end;
        } else {
            // Decremented before the token is recorded so that ')' gets the same depth as its '('.
            if (c == ')')
                --depth;
            tokens << Token{Token::Kind::Symbol, QString(c), i, i + 1, depth};
            if (c == '(')
                ++depth;
            ++i;
        }
    }
    return tokens;
}

bool isWord(const Token& token, const char* word) {
    return token.kind == Token::Kind::Word &&
           token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token& token, char symbol) {
    return token.kind == Token::Kind::Symbol && token.text == QChar(symbol);
}

// The shop's tables by lower-case name, with their columns in order.
const QHash<QString, QStringList>& knownTables() {
    // Built once, on first use. The key is lower case so that a statement's table name matches in
    // any case, while the column names keep their declared case.
    static const QHash<QString, QStringList> tables = [] {
        QHash<QString, QStringList> all;
        for (const DataFileTables::Table& table : DataFileTables::tables()) {
            QStringList columns;
            for (const QString& column : QString::fromLatin1(table.columns).split(", "))
                columns << column.section(' ', 0, 0);
            all.insert(QString::fromLatin1(table.name).toLower(), columns);
        }
        return all;
    }();
    return tables;
}

// One table of a FROM clause: its name and what the statement calls it.
struct Source {
    QString table;
    QString name;
    // Set only for a table in knownTables; a sub-query's source has an empty table and is never
    // known.
    bool known = false;
};

bool endsFromClause(const Token& token) {
    for (const char* word : {"where", "group", "order", "limit", "having", "union", "except",
                             "intersect", "offset", "window"})
        if (isWord(token, word))
            return true;
    return false;
}

bool startsJoin(const Token& token) {
    for (const char* word : {"join", "left", "right", "inner", "outer", "cross", "natural", "full"})
        if (isWord(token, word))
            return true;
    return false;
}

// The tables of the FROM clause that starts after token `from`, at that token's depth.
QList<Source> sourcesAfter(const QList<Token>& tokens, qsizetype from) {
    QList<Source> sources;
    const int depth = tokens[from].depth;
    bool expectTable = true;
    for (qsizetype i = from + 1; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // The clause ends at a lower depth (the closing parenthesis of an enclosing query) or at a
        // clause word or ';' at its own depth; deeper tokens, such as sub-queries and
        // parenthesised conditions, are passed over.
        if (token.depth < depth ||
            (token.depth == depth && (endsFromClause(token) || isSymbol(token, ';'))))
            break;
        if (token.depth > depth)
            continue;
        if (isSymbol(token, ',') || isWord(token, "join")) {
            expectTable = true;
        } else if (expectTable && !startsJoin(token)) {
            expectTable = false;
            if (isSymbol(token, '(')) {
                // The sub-query's own tokens are deeper and skipped; the next bare word after its
                // ')' becomes this source's name.
                sources << Source{};
                // The sub-query's alias is read below like a table's.
                continue;
            }
            Source source{token.text.toLower(), token.text,
                          knownTables().contains(token.text.toLower())};
            sources << source;
            qsizetype next = i + 1;
            if (next < tokens.size() && isWord(tokens[next], "as"))
                ++next;
            // An alias is a plain word at the same depth, after an optional AS, that isn't a
            // clause, join, ON or USING word; with no alias the name stays the table as written.
            if (next < tokens.size() && tokens[next].depth == depth &&
                tokens[next].kind == Token::Kind::Word && !endsFromClause(tokens[next]) &&
                !startsJoin(tokens[next]) && !isWord(tokens[next], "on") &&
                !isWord(tokens[next], "using")) {
                sources.last().name = tokens[next].text;
                i = next;
            }
        } else if (!sources.isEmpty() && sources.last().table.isEmpty() &&
                   sources.last().name.isEmpty() && token.kind == Token::Kind::Word &&
                   !isWord(token, "as")) {
            sources.last().name = token.text;
        }
    }
    return sources;
}

QString columnsOf(const Source& source, bool qualified) {
    QStringList columns;
    for (const QString& column : knownTables().value(source.table))
        columns << (qualified ? source.name + '.' + column : column);
    return columns.join(", ");
}

} // namespace

QString ServerSelectStar::expand(const QString& sql) {
    // With no star anywhere there is nothing to expand, so the text comes back untouched.
    if (!sql.contains('*'))
        return sql;
    const QList<Token> tokens = tokensOf(sql);
    struct Replacement {
        qsizetype start;
        qsizetype end;
        QString text;
    };
    QList<Replacement> replacements;
    for (qsizetype s = 0; s < tokens.size(); ++s) {
        if (!isWord(tokens[s], "select"))
            continue;
        const int depth = tokens[s].depth;
        qsizetype from = s + 1;
        // Stopping once the depth falls below the SELECT's own keeps a sub-query from using its
        // outer query's FROM; a SELECT with no FROM is skipped.
        while (from < tokens.size() &&
               !(tokens[from].depth == depth && isWord(tokens[from], "from")) &&
               tokens[from].depth >= depth)
            ++from;
        if (from >= tokens.size() || !isWord(tokens[from], "from"))
            continue;
        const QList<Source> sources = sourcesAfter(tokens, from);
        for (qsizetype i = s + 1; i < from; ++i) {
            // Stars deeper than the list, as in count(*), are left alone.
            if (tokens[i].depth != depth || !isSymbol(tokens[i], '*'))
                continue;
            const Token& before = tokens[i - 1];
            // "s.*" becomes "s.a, s.b, ..." over the range from s through the star; the match
            // ignores case and needs a known source.
            if (isSymbol(before, '.') && i >= 2) {
                // name.* : that one table's columns
                const Token& owner = tokens[i - 2];
                for (const Source& source : sources)
                    if (source.known && source.name.compare(owner.text, Qt::CaseInsensitive) == 0)
                        replacements
                            << Replacement{owner.start, tokens[i].end, columnsOf(source, true)};
            } else if (i == s + 1 || isSymbol(before, ',') || isWord(before, "distinct") ||
                       isWord(before, "all")) {
                // One unknown source, a sub-query included, leaves the bare star as written.
                const bool allKnown =
                    !sources.isEmpty() &&
                    std::all_of(sources.begin(), sources.end(),
                                [](const Source& source) { return source.known; });
                if (!allKnown)
                    continue;
                QStringList lists;
                // With several sources each column is prefixed by its source's name, so "select *
                // from stock s, AccDet d" lists s.… then d.….
                for (const Source& source : sources)
                    lists << columnsOf(source, sources.size() > 1);
                replacements << Replacement{tokens[i].start, tokens[i].end, lists.join(", ")};
            }
        }
    }
    QString out = sql;
    // Applying the last range first keeps every earlier range's offsets valid in the changed copy.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.start > b.start; });
    for (const Replacement& replacement : replacements)
        out.replace(replacement.start, replacement.end - replacement.start, replacement.text);
    return out;
}
