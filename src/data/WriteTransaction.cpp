#include "data/WriteTransaction.h"

#include "data/SqlError.h"

WriteTransaction::WriteTransaction(const Database& db) : database(db) {
    if (!database.inTransaction()) {
        database.beginWrite();
        owner = true;
    }
}

WriteTransaction::~WriteTransaction() {
    if (!owner || done)
        return;
    // Run as it stands: a server's transaction that a failed statement has spoilt takes
    // nothing but the rollback. A transaction the engine already ended makes it fail,
    // which leaves nothing to undo.
    try {
        database.run("ROLLBACK");
    } catch (const SqlError&) {
    }
}

void WriteTransaction::commit() {
    if (owner && !done)
        database.run("COMMIT");
    done = true;
}
