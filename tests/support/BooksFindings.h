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
