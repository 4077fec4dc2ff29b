#include "data/WriteTransaction.h"

#include "base/Session.h"
#include "data/CommitMarks.h"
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
    if (!owner || done) {
        done = true;
        return;
    }
    // A session's commands only: a connection named alone fills or copies a shop, whose
    // tables may not hold the marks yet. On a data file a commit always says how it ended.
    const bool marked = database.session() != nullptr && database.isServer();
    const QString mark = marked ? CommitMarks::make() : QString();
    try {
        // The mark goes with the commit, in one message to the server.
        if (marked)
            CommitMarks::commitWith(database, mark);
        else
            database.run("COMMIT");
    } catch (const SqlError& error) {
        if (!marked || !error.meansServerGone())
            throw;
        // The connection is gone with the transaction: nothing is left to roll back.
        done = true;
        settleLostAnswer(error, mark);
    }
    done = true;
}

void WriteTransaction::settleLostAnswer(const SqlError& lost, const QString& mark) {
    EventLog& log = database.session()->log();
    switch (CommitMarks::lookFor(database, mark)) {
    case CommitMarks::Found::Yes:
        log.failure("The server's answer to a save was lost (" + lost.description() +
                    "); connected again, the save was found in " + database.where() + ".");
        return;
    case CommitMarks::Found::No:
        throw lost;
    case CommitMarks::Found::CannotTell:
        log.failure("The server's answer to a save was lost (" + lost.description() +
                    ") and the server can not be asked whether it was saved (mark " + mark + ", " +
                    database.where() + ").");
        throw SqlError::outcomeUnknownOf(lost, mark);
    }
}
