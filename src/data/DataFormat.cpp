/*
 * Reads and writes the data's format number, kept in a one-column table, and compares it at each
 * start with `Current`. The outcome is one of three: leave the data alone, refuse every write, or
 * take a checked copy and then upgrade. `stored` gives 0 when the table is absent. `record` makes
 * the table in the engine's own dialect and keeps exactly one row. `bringUpToDate` takes the copy
 * through `ClosingArchive` before `DataFile::prepare` changes anything.
 */
#include "data/DataFormat.h"

#include "base/NoProgress.h"
#include "base/Session.h"
#include "data/ClosingArchive.h"
#include "data/DataFile.h"
#include "data/Database.h"
#include "data/TableColumns.h"

int DataFormat::stored(const Database& db) {
    // A table with no columns found means data from before formats were recorded, so it reads as
    // format 0 and any start upgrades it.
    if (TableColumns::of(db, Table).isEmpty())
        return 0;
    // An empty table gives a null max, which `toInt` turns into 0.
    return db.value(QString("select max(version) from %1").arg(Table)).toInt();
}

void DataFormat::record(const Database& db) {
    // Looked for first: a start changes the schema only when it lacks something.
    if (TableColumns::of(db, Table).isEmpty()) {
        // The server and the file spell the whole-number type differently: bigint on the server,
        // INTEGER on the file.
        if (db.isServer())
            db.runAsWritten(QString("create table if not exists %1 (version bigint)").arg(Table));
        else
            db.run(QString("create table if not exists %1 (version INTEGER)").arg(Table));
    }
    // Already current: nothing is written, so a routine start leaves the data untouched.
    if (stored(db) == Current)
        return;
    // Delete then insert keeps a single row, whatever rows an earlier record left.
    db.run(QString("delete from %1").arg(Table));
    db.run(QString("insert into %1 (version) values (?)").arg(Table), {Current});
}

DataFormat::Start DataFormat::bringUpToDate(Session& session) {
    const Database db(session);
    const int found = stored(db);
    // Set before anything else returns, so every later write of this session is refused. For
    // example, found 4 against Current 3 reads only and takes no copy.
    session.setProgramOlderThanData(found > Current);
    if (found > Current) {
        session.log().failure(QString("The data '%1' is of format %2, newer than this program's "
                                      "%3: the counter only reads.")
                                  .arg(db.where())
                                  .arg(found)
                                  .arg(Current));
        return {{}, true, {}};
    }
    if (found == Current)
        return {};
    NoProgress quiet;
    const ClosingArchive::Outcome copy =
        ClosingArchive(session, {session.folders().changeCopies(), "update of the data's format"})
            .take(quiet);
    // A failed copy returns before `prepare`, so the data stays exactly as found.
    if (!copy.ok())
        return {copy.failure, false, {}};
    DataFile::prepare(db);
    session.log().change(QString("The data '%1' was brought from format %2 to %3; the copy "
                                 "taken before: '%4'.")
                             .arg(db.where())
                             .arg(found)
                             .arg(Current)
                             .arg(copy.path));
    return {{}, false, copy.path};
}
