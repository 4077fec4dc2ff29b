#pragma once

#include "books/BooksIdentity.h"

#include <QList>
#include <QString>

#include "data/Database.h"

// What disagrees in the shop's books: every identity that must hold between the tables
// (accounts and their entries, day summaries, balance-sheet rows, the cash book and the movement
// tables it mirrors, bank balances, stock and its movements, bills and their ledger lines, the
// year report), each read as one statement that names the places where its two sides differ.
// It only reads; the data check and the recount keep the job of repairing.
class BooksCheck {
public:
    explicit BooksCheck(const Database& db) : database(db) {}

    // Every disagreement found, identity by identity in the order of `identities()`.
    QList<BooksFinding> run() const;
    // The same as one statement (for the report window), with the columns Identity, Place,
    // Stated, Counted, Difference and "Look at".
    static QString statement();

    static const QList<BooksIdentity>& identities();

private:
    Database database;
};
