#pragma once

#include "TestWorkstation.h"
#include "data/Database.h"

#include <QString>

// Makes every `event` ("insert", "update", "update of Valu2") on `table` fail with `message`,
// as a full disk or a refusing server would fail a command's statement halfway; `when`, a
// condition on the row written (`new.Nbr = 2`), limits it to some rows. A trigger named
// `name` on either engine: the data file's raises an abort, the server's an exception.
inline void refuseWrites(const Database& db, const QString& name, const QString& event,
                         const QString& table, const QString& message, const QString& when = {}) {
    if (TestWorkstation::onServer()) {
        db.runAsWritten(QString("create function %1() returns trigger language plpgsql as "
                                "$$ begin raise exception '%2'; end $$")
                            .arg(name, message));
        db.runAsWritten(
            QString("create trigger %1 before %2 on %3 for each row %4 "
                    "execute function %1()")
                .arg(name, event, table, when.isEmpty() ? QString() : "when (" + when + ")"));
        return;
    }
    db.run(QString("create trigger %1 before %2 on %3 %4 begin select raise(abort, '%5'); end")
               .arg(name, event, table, when.isEmpty() ? QString() : "when " + when, message));
}
