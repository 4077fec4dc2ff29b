#pragma once

#include <QString>

// The pieces of reading a statement's text that both dialects share.
namespace StatementScan {
bool isIdentifierChar(QChar c);
// A `#...#` date literal's text as an ISO date; empty when it is not a date.
QString isoDateOf(const QString& literal);
// At a `#` at `i`: a date literal is written to `out` as a quoted ISO text and the index past
// it returned; anything else leaves the `#` and returns `i + 1`.
qsizetype copyDateLiteral(const QString& sql, qsizetype i, QString& out);
} // namespace StatementScan
