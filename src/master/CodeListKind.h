#pragma once

#include <QList>
#include <QString>

// What tells the company, party and area lists apart: their table and columns, the
// records that refer to an entry, and their texts. Table and column names are code,
// never input.
struct CodeListKind {
    // A column of another table that holds this list's codes.
    struct Reference {
        QString table;
        QString column;
    };

    QString table;
    QString codeColumn; // as the search list heads it
    QString nameColumn;
    QString insertSql; // code and name bound, in that order
    QString noun;      // "Company": "Company exists with the name ...", "Company Code is invalid"
    QString existsTitle;
    QList<Reference> references;
    QString referencedText;
    QString confirmText;
    QString printTitle;
    QString printHeading;
    QString emptyPrintLine; // printed after the title when the list is empty, if any

    static CodeListKind company();
    static CodeListKind party();
    static CodeListKind area();
};
