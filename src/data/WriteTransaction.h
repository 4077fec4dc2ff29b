#pragma once

#include "data/Database.h"

// One command's writes as one transaction. It takes the write lock at its start, so two
// workstations queue for it instead of failing halfway; it rolls back unless committed.
// Inside a transaction that a caller already holds it joins that one and leaves
// commit and rollback to the owner.
class WriteTransaction {
public:
    explicit WriteTransaction(const Database& db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit();

private:
    Database database;
    bool owner = false;
    bool done = false;
};
