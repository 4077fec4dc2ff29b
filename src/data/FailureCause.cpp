/*
 * Turns a failed statement's SqlError into words for the shop keeper. of() maps the engine code to
 * a cause: the embedded engine's primary result codes and SqlError's own codes share one switch,
 * and any other code falls back to the engine's description. notSaved() and unanswered() build
 * whole messages around of() and Database::where(). When the server stopped answering mid-commit,
 * both go through mayBeSaved().
 */
#include "data/FailureCause.h"

#include "data/Database.h"
#include "data/SqlError.h"

#include <sqlite3.h>

QString FailureCause::of(const SqlError& error) {
    // Extended result codes match these cases only once they are cut to their primary low byte, as
    // FileEngine does when it builds an SqlError.
    switch (error.engineCode()) {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "there is no permission to change it";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "it is in use by another counter";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "it is damaged";
    case SQLITE_CANTOPEN:
        return "it can not be opened";
    case SQLITE_IOERR:
        return "the disk could not be read or written";
    case SqlError::ServerUnreachable:
        return "the server can not be reached";
    case SqlError::OldData:
        return "you are working on an old closing's data, which can not be changed";
    case SqlError::ServerTimeLimit:
        // Whole seconds, rounded down: a limit of 2500 ms reads as "2 seconds".
        return QString("the server did not finish it within %1 seconds")
            .arg(SqlError::ServerTimeLimitMs / 1000);
    case SqlError::KnownDamaged:
        return "the check of the data file found it damaged, and nothing more is saved into it "
               "until it is repaired or a checked copy is restored";
    case SqlError::OlderProgram:
        return "this counter's program is older than the shop's data: update it";
    case SqlError::OutcomeUnknown:
        return "the server stopped answering before it said whether it was saved";
    default:
        return error.description();
    }
}

// These are the same two codes that of() reports as another counter using the file.
bool FailureCause::inUseElsewhere(const SqlError& error) {
    return error.engineCode() == SQLITE_BUSY || error.engineCode() == SQLITE_LOCKED;
}

QString FailureCause::notSaved(const QString& what, const Database& db, const SqlError& error) {
    // Checked before the cause is read, so a commit that may have gone through is never reported
    // as not saved.
    if (error.outcomeUnknown())
        return mayBeSaved(what, db) +
               " Once it can, look whether it is there before you save it again.";
    return what + " was not saved: " + of(error) + " (" + db.where() + ").";
}

QString FailureCause::unanswered(const QString& what, const Database& db) {
    return mayBeSaved(what, db) +
           " Once it can, save again: the save first looks whether this one was saved, and "
           "saves it only if it was not.";
}

QString FailureCause::mayBeSaved(const QString& what, const Database& db) {
    return what +
           " may or may not have been saved: the server stopped answering as it was "
           "being saved (" +
           db.where() + "). Do not save it again until this counter can reach the server.";
}
