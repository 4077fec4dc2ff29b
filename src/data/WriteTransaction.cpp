#include "data/WriteTransaction.h"

WriteTransaction::WriteTransaction(const Database& db) : database(db) {
    if (!database.inTransaction()) {
        database.beginWrite();
        owner = true;
    }
}

WriteTransaction::~WriteTransaction() {
    if (owner && !done)
        database.tryRun("ROLLBACK");
}

void WriteTransaction::commit() {
    if (owner && !done)
        database.run("COMMIT");
    done = true;
}
