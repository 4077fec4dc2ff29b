#include "data/StockValueTotal.h"

#include "base/StockArithmetic.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

namespace {

// One item's value: its packs and its loose units at cost. A pack of no units (empty, or 0
// as some older cards wrote it, or below) counts as one unit, so the division never fails or drops
// the item. CASE rather than iif so that connections without the program's functions (repair,
// checks) run the triggers too.
QString share(const QString& row) {
    const QString price = QString("(coalesce(%1perpr, 0) + coalesce(%1stax, 0))").arg(row);
    return QString("(%2 * coalesce(%1Stock, 0) + %2 * coalesce(%1strp, 0) / %3)")
        .arg(row, price, StockArithmetic::unitsPerPackSql(row + "UNT"));
}

QString sumStatement() {
    return "select coalesce(sum(" + share(QString()) + "), 0) from stock";
}

// The file's three triggers, keyed by name.
QList<std::pair<QString, QString>> fileTriggers() {
    const QString add = "UPDATE StockValueTotal SET Total=Total+" + share("new.");
    const QString take = "UPDATE StockValueTotal SET Total=Total-" + share("old.");
    return {
        {"StockValueOnInsert",
         "CREATE TRIGGER StockValueOnInsert AFTER INSERT ON stock BEGIN " + add + "; END"},
        {"StockValueOnUpdate", "CREATE TRIGGER StockValueOnUpdate AFTER UPDATE OF Stock, perpr, "
                               "stax, strp, UNT ON stock BEGIN " +
                                   add + "-" + share("old.") + "; END"},
        {"StockValueOnDelete",
         "CREATE TRIGGER StockValueOnDelete AFTER DELETE ON stock BEGIN " + take + "; END"},
    };
}

// Files of earlier versions hold triggers that follow fewer columns: a trigger that differs
// from ours is made again; one that is already ours is left alone, so a start changes no
// schema that the other counters would have to read again.
void makeFileSchema(const Database& db) {
    db.run("CREATE TABLE IF NOT EXISTS StockValueTotal (Total REAL)");
    for (const auto& [name, statement] : fileTriggers()) {
        const QVariant held =
            db.value("select sql from sqlite_master where type='trigger' and name=?", {name});
        if (held.toString() == statement)
            continue;
        db.run("DROP TRIGGER IF EXISTS " + name);
        db.run(statement);
    }
}

// The same kept total on a server: one trigger function for the three changes.
QString serverFunctionBody() {
    return " declare delta double precision := 0; begin "
           "if tg_op <> 'DELETE' then delta := delta + " +
           share("new.") +
           "; end if; "
           "if tg_op <> 'INSERT' then delta := delta - " +
           share("old.") +
           "; end if; "
           "update StockValueTotal set Total=Total+delta; return null; end ";
}

const char* const ServerTrigger =
    "create or replace trigger StockValueOnChange after insert or delete or update of Stock, "
    "perpr, stax, strp, UNT on stock for each row execute function stock_value_change()";

// Each start comes here: only what a server shop lacks, or holds in an older form, is made.
// A schema change there waits for every open transaction on its table, and holds up every
// counter behind it. The trigger carries its own statement as its comment, to compare.
void makeServerSchema(const Database& db) {
    if (db.value("select count(*) from pg_class where oid = to_regclass(?)", {"stockvaluetotal"})
            .toInt() == 0)
        db.runAsWritten("create table StockValueTotal (rowid bigint, Total double precision)");
    const QVariant body =
        db.value("select prosrc from pg_proc where proname = ? and pronamespace = "
                 "(select oid from pg_namespace where nspname = current_schema())",
                 {"stock_value_change"});
    if (body.toString() != serverFunctionBody())
        db.runAsWritten("create or replace function stock_value_change() returns trigger "
                        "language plpgsql as $$" +
                        serverFunctionBody() + "$$");
    const QVariant trigger =
        db.value("select obj_description(oid, 'pg_trigger') from pg_trigger where tgname = ? and "
                 "tgrelid = to_regclass(?)",
                 {"stockvalueonchange", "stock"});
    if (trigger.toString() != ServerTrigger) {
        db.runAsWritten(ServerTrigger);
        QString comment = ServerTrigger;
        db.runAsWritten("comment on trigger StockValueOnChange on stock is '" +
                        comment.replace('\'', "''") + "'");
    }
}

} // namespace

void StockValueTotal::ensure(const Database& db) {
    try {
        WriteTransaction transaction(db);
        if (db.isServer()) {
            makeServerSchema(db);
        } else {
            makeFileSchema(db);
        }
        recount(db);
        transaction.commit();
    } catch (const SqlError&) {
        // A read-only file keeps what it has; total() falls back to the sum.
    }
}

double StockValueTotal::recount(const Database& db) {
    WriteTransaction transaction(db);
    const double total = sum(db);
    db.run("DELETE FROM StockValueTotal");
    db.run("INSERT INTO StockValueTotal (rowid, Total) VALUES (1, ?)", {total});
    transaction.commit();
    return total;
}

double StockValueTotal::total(const Database& db) {
    QVariant kept;
    try {
        kept = db.value("select Total from StockValueTotal where rowid=1");
    } catch (const SqlError& error) {
        // A file that was never prepared has no kept total ("no such table"); any other
        // failure belongs to the caller.
        if (error.engineCode() != 1)
            throw;
    }
    return kept.isValid() ? kept.toDouble() : sum(db);
}

double StockValueTotal::sum(const Database& db) {
    return db.value(sumStatement()).toDouble();
}
