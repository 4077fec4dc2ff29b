#pragma once

#include "books/BooksCheck.h"
#include "data/Database.h"

#include <QStringList>

// What the books check finds, as texts a test compares with an empty list.
inline QStringList booksFindings(const Database& db) {
    QStringList found;
    for (const BooksFinding& finding : BooksCheck(db).run())
        found << finding.text();
    return found;
}

// What the books check finds at the places a test posted to ("Customer 7", "Party 5", "Cash
// book", "Invoice"), where a fixture's rows inserted elsewhere need not agree with the books.
inline QString booksFindingsAt(const Database& db, const QStringList& places) {
    QStringList found;
    for (const BooksFinding& finding : BooksCheck(db).run())
        for (const QString& place : places)
            if (finding.place == place || finding.place.startsWith(place + ' ') ||
                finding.place.startsWith(place + ',')) {
                found << finding.text();
                break;
            }
    return found.join('\n');
}
