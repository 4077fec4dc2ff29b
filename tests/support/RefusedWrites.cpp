/*
 * Installs and removes a before-trigger named refuse that aborts every write of the given event on
 * a table. On the data file the trigger raises an abort with the message. On the server a shared
 * plpgsql function raises it from the trigger's argument.
 */
#include "RefusedWrites.h"

void refuseWrites(const Database& db, const QString& table, const QString& event,
                  const QString& message) {
    QString quoted = message;
    // Doubling single quotes keeps the message one SQL string literal.
    quoted.replace('\'', "''");
    if (!db.isServer()) {
        db.run(QString("create trigger refuse before %1 on %2 begin select raise(abort, '%3'); end")
                   .arg(event, table, quoted));
        return;
    }
    db.runAsWritten("create or replace function refuse_writes() returns trigger "
                    "language plpgsql as $$ begin raise exception '%', tg_argv[0]; end $$");
    db.runAsWritten(QString("create trigger refuse before %1 on %2 for each row "
                            "execute function refuse_writes('%3')")
                        .arg(event, table.toLower(), quoted));
}

void allowWrites(const Database& db, const QString& table) {
    if (db.isServer())
        db.runAsWritten(QString("drop trigger if exists refuse on %1").arg(table.toLower()));
    else
        db.run("drop trigger if exists refuse");
}
