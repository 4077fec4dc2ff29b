/*
 * Keeps each workstation's reserved invoice number in NWLog, under its tag, with SNO giving the
 * order in which the rows were registered. reserve reuses a held number that no invoice carries,
 * or else takes the next serial number past invpar and past every NWLog number. check and confirm
 * step past numbers held by a workstation with a lower SNO. The reads and writes of each method
 * run inside a WriteTransaction.
 */
#include "invoicing/InvoiceNumbers.h"

#include "base/Session.h"
#include "data/Database.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QSqlQuery>

InvoiceNumbers::InvoiceNumbers(Session& session) : session(session) {}

long long InvoiceNumbers::reserve() {
    const Database db(session);
    const QString tag = session.workstationTag();
    try {
        // One transaction: a second workstation waits for the write lock and then sees
        // this reservation.
        WriteTransaction transaction(db);
        // The tag's first row by SNO, in case it holds more than one.
        const QVariant held = db.value("select InvNo from NWLog where compN=? order by SNO", {tag});
        if (held.isValid() && !held.isNull() &&
            db.value("select count(*) from invpar where invno=?", {held}).toLongLong() == 0) {
            transaction.commit();
            return held.toLongLong();
        }
        // This workstation's old rows go before the new one is inserted, so afterwards it holds
        // one.
        db.run("delete from NWLog where compN=?", {tag});
        long long number = SerialNumbers(db).nextNumber("invpar", "invno");
        // Steps past every number any other workstation holds, since this workstation's own rows
        // were just deleted.
        while (db.value("select count(*) from NWLog where InvNo=?", {number}).toLongLong() > 0)
            ++number;
        db.run("insert into NWLog (InvNo, compN) values (?, ?)", {number, tag});
        transaction.commit();
        return number;
    } catch (const SqlError&) {
        // The sheet still needs a number to show; the number check corrects it later.
        try {
            // Outside any transaction and not recorded; 0 when even this read fails.
            return SerialNumbers(db).nextNumber("invpar", "invno");
        } catch (const SqlError&) {
            return 0;
        }
    }
}

long long InvoiceNumbers::check(long long current) {
    const Database db(session);
    const QString tag = session.workstationTag();
    WriteTransaction transaction(db);
    const QVariant mine = db.value("select SNO from NWLog where compN=? order by SNO", {tag});
    if (!mine.isValid() || mine.isNull())
        return current;
    long long number = current;
    QSqlQuery rows = db.run("select SNO, InvNo from NWLog order by SNO");
    // One pass in SNO order, where each earlier row holding the number so far moves it up by one:
    // current 40, with earlier rows holding 40 and then 41, ends at 42.
    while (rows.next()) {
        if (rows.value(0).toLongLong() < mine.toLongLong() && rows.value(1).toLongLong() == number)
            ++number;
    }
    if (number != current)
        db.run("update NWLog set InvNo=? where compN=?", {number, tag});
    transaction.commit();
    return number;
}

long long InvoiceNumbers::confirm(long long number) {
    const Database db(session);
    const QString tag = session.workstationTag();
    WriteTransaction transaction(db);
    const QVariant mine = db.value("select SNO from NWLog where compN=? order by SNO", {tag});
    const bool takenByInvoice =
        db.value("select count(*) from invpar where invno=?", {number}).toLongLong() > 0;
    const bool heldEarlier =
        mine.isValid() && !mine.isNull() &&
        db.value("select count(*) from NWLog where InvNo=? and SNO<?", {number, mine})
                .toLongLong() > 0;
    // Zero, a number already on an invoice, or one held by an earlier-registered workstation is
    // replaced.
    if (number > 0 && !takenByInvoice && !heldEarlier) {
        transaction.commit();
        return number;
    }
    long long next = SerialNumbers(db).nextNumber("invpar", "invno");
    // Only other workstations' reservations are stepped past; this workstation's own row is
    // replaced below.
    while (db.value("select count(*) from NWLog where InvNo=? and compN<>?", {next, tag})
               .toLongLong() > 0)
        ++next;
    db.run("delete from NWLog where compN=?", {tag});
    db.run("insert into NWLog (InvNo, compN) values (?, ?)", {next, tag});
    transaction.commit();
    return next;
}
