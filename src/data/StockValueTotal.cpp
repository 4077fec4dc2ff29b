#include "data/StockValueTotal.h"

#include "data/Database.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

namespace {

// One item's share; CASE rather than iif so that connections without the program's
// functions (repair, checks) run the triggers too.
QString share(const char* row) {
    return QString("coalesce(case when %1.Stock>0 then %1.Stock*(%1.perpr+%1.stax) end, 0)")
        .arg(QLatin1String(row));
}

const char* const Sum = "select coalesce(sum((stock)*(perpr+stax)), 0) from stock where stock >0";

QStringList schemaStatements() {
    const QString add = "UPDATE StockValueTotal SET Total=Total+" + share("new");
    const QString take = "UPDATE StockValueTotal SET Total=Total-" + share("old");
    return {
        "CREATE TABLE IF NOT EXISTS StockValueTotal (Total REAL)",
        "CREATE TRIGGER IF NOT EXISTS StockValueOnInsert AFTER INSERT ON stock BEGIN " + add +
            "; END",
        "CREATE TRIGGER IF NOT EXISTS StockValueOnUpdate AFTER UPDATE OF Stock, perpr, stax "
        "ON stock BEGIN " +
            add + "-" + share("old") + "; END",
        "CREATE TRIGGER IF NOT EXISTS StockValueOnDelete AFTER DELETE ON stock BEGIN " + take +
            "; END",
    };
}

// The same kept total on a server: one trigger function for the three changes.
QStringList serverSchemaStatements() {
    return {
        "create table if not exists StockValueTotal (rowid bigint, Total double precision)",
        "create or replace function stock_value_change() returns trigger language plpgsql as $$ "
        "declare delta double precision := 0; begin "
        "if tg_op <> 'DELETE' then delta := delta + " +
            share("new") +
            "; end if; "
            "if tg_op <> 'INSERT' then delta := delta - " +
            share("old") +
            "; end if; "
            "update StockValueTotal set Total=Total+delta; return null; end $$",
        "create or replace trigger StockValueOnChange after insert or delete or update of Stock, "
        "perpr, stax on stock for each row execute function stock_value_change()",
    };
}

} // namespace

void StockValueTotal::ensure(const Database& db) {
    try {
        WriteTransaction transaction(db);
        if (db.isServer()) {
            for (const QString& statement : serverSchemaStatements())
                db.runAsWritten(statement);
        } else {
            for (const QString& statement : schemaStatements())
                db.run(statement);
        }
        recount(db);
        transaction.commit();
    } catch (const SqlError&) {
        // A read-only file keeps what it has; total() falls back to the sum.
    }
}

double StockValueTotal::recount(const Database& db) {
    WriteTransaction transaction(db);
    const double total = db.value(Sum).toDouble();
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
    return kept.isValid() ? kept.toDouble() : db.value(Sum).toDouble();
}
