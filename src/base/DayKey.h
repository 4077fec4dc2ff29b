#pragma once

#include <QDate>
#include <QString>

// Day, month and four-digit year written together without padding: 9 May 2004 is "952004".
// Ambiguous on purpose (1 November and 11 January share a key); stored keys rely on it.
inline QString dayKey(const QDate& date) {
    return QString::number(date.day()) + QString::number(date.month()) +
           QString::number(date.year());
}
