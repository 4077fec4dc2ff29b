/*
 * Recognizes identifier characters and turns `#...#` date literals into quoted ISO date texts for
 * the dialect translators.
 */
#include "data/StatementScan.h"

#include <QDate>
#include <QStringList>

bool StatementScan::isIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

QString StatementScan::isoDateOf(const QString& literal) {
    // Date literals are month first, as the engine they were written for reads them.
    static const QStringList formats{"M/d/yyyy", "M/d/yy", "yyyy-MM-dd", "d-MMM-yyyy", "yyyy/M/d"};
    // Surrounding spaces are trimmed, and the first format that gives a valid date wins.
    for (const QString& format : formats) {
        const QDate date = QDate::fromString(literal.trimmed(), format);
        if (date.isValid())
            return date.toString(Qt::ISODate);
    }
    return {};
}

qsizetype StatementScan::copyDateLiteral(const QString& sql, qsizetype i, QString& out) {
    const qsizetype end = sql.indexOf('#', i + 1);
    const QString iso = end > i ? isoDateOf(sql.mid(i + 1, end - i - 1)) : QString();
    // With no closing `#`, or a text that no format reads (including `##`), only this `#` is
    // copied and the scan resumes after it, so a later `#` may still open a literal.
    if (iso.isEmpty()) {
        out += sql[i];
        return i + 1;
    }
    out += '\'' + iso + '\'';
    return end + 1;
}
