#pragma once

#include "data/Database.h"

class SqlError;

// One command's writes as one transaction. It takes the write lock at its start, so two
// workstations queue for it instead of failing halfway; it rolls back unless committed.
// Inside a transaction that a caller already holds it joins that one and leaves
// commit and rollback to the owner.
// On a server a session's transaction commits with a mark of its own (CommitMarks): when the
// answer to its COMMIT is lost with the connection, the commit connects again and looks for
// the mark. Found, the commit took and returns as usual; not found, it throws the lost
// connection's error (nothing was saved); when the server still can not be asked, it throws
// SqlError::OutcomeUnknown with the mark, for the window to look for before its next save.
class WriteTransaction {
public:
    explicit WriteTransaction(const Database& db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit();

private:
    // After the COMMIT's answer was lost: returns when the mark shows it took, else throws.
    void settleLostAnswer(const SqlError& lost, const QString& mark);

    Database database;
    bool owner = false;
    bool done = false;
};
