/*
 * Reads and writes the two batch options as "1"/"0" text in the `info` settings rows 81 and 82. A
 * missing or other value reads as off, and set makes the row when an update finds none, all inside
 * one write transaction.
 */
#include "data/BatchOptions.h"

#include "data/Database.h"
#include "data/WriteTransaction.h"

bool BatchOptions::refuseExpired(const Database& db) {
    return isOn(db, RefuseExpiredRow);
}

bool BatchOptions::printSoldBatch(const Database& db) {
    return isOn(db, PrintSoldBatchRow);
}

void BatchOptions::setRefuseExpired(const Database& db, bool on) {
    set(db, RefuseExpiredRow, on);
}

void BatchOptions::setPrintSoldBatch(const Database& db, bool on) {
    set(db, PrintSoldBatchRow, on);
}

bool BatchOptions::isOn(const Database& db, int row) {
    // Only the first row by rowid counts; a value like " 1 " is trimmed and reads as on.
    return db.value("select valu from info where Nbr=? order by rowid limit 1", {row})
               .toString()
               .trimmed() == "1";
}

void BatchOptions::set(const Database& db, int row, bool on) {
    WriteTransaction transaction(db);
    db.run("update info set valu=? where Nbr=?", {on ? "1" : "0", row});
    // No row changed means the row is missing, so it is inserted within the same transaction.
    if (db.changes() == 0)
        db.run("insert into info (Nbr, valu) values (?, ?)", {row, on ? "1" : "0"});
    transaction.commit();
}
