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
    // Run as it stands: a failed statement leaves a server's transaction refusing anything
    // but its end, so it can not be tried inside a savepoint as tryRun does.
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
