/*
 * Keeps the lines of an unsaved invoice in `LastInv` rows tagged with the workstation, and puts
 * them back on request. The host's timer calls take at the interval intervalFor gives. take writes
 * only while the sheet's snapshot flag is clear, then sets the flag, so a sheet that has not
 * changed is not rewritten on every tick. restore reads the rows in `sn` order, starts a new
 * invoice on the sheet, and looks up the first row's account as its customer.
 */
#include "invoicing/UnsavedSnapshot.h"

#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/WriteTransaction.h"
#include "invoicing/CustomerRecord.h"
#include "invoicing/InvoiceSheet.h"

#include <QSqlQuery>

namespace {

// A snapshot whose customer has gone is restored as a counter sale.
const CustomerRecord CounterSale{1, "Counter Sale", "XYZ", 0};

} // namespace

UnsavedSnapshot::UnsavedSnapshot(Session& session) : session(session) {}

int UnsavedSnapshot::intervalFor(const InvoiceSheet& sheet) {
    // Exactly 50 lines still gives 10000 ms; 51 lines gives 20000 ms.
    return sheet.lineCount() > LongInvoiceLines ? LongIntervalMs : ShortIntervalMs;
}

bool UnsavedSnapshot::take(InvoiceSheet& sheet) const {
    // An amended invoice never replaces the snapshot, and the flag is left as it is in that case.
    if (sheet.snapshotCurrent() || sheet.loadedInvoice().active)
        return false;
    bool written = false;
    // An empty or saved sheet deletes nothing, so rows from an earlier snapshot stay restorable.
    if (sheet.lineCount() > 0 && !sheet.saved()) {
        const Database db(session);
        const QString tag = session.workstationTag();
        const auto account =
            static_cast<long long>(TypedNumber::valueOf(sheet.text(SheetBox::Account)));
        // The delete and every insert are committed together at the end, so the workstation's rows
        // are replaced as one set.
        WriteTransaction transaction(db);
        db.run("delete from LastInv where compN=?", {tag});
        const auto lines = sheet.lines();
        // `sn` is the line's index from 0, and restore orders by it. Every row carries the same
        // account.
        for (size_t index = 0; index < lines.size(); ++index) {
            const SheetLine& line = lines[index];
            db.run("insert into LastInv (sn, Accno, Profit, code, Name, Stock, stp, Net, Disc, "
                   "stax, Retail, PerP, compN) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {qlonglong(index), account, line.profit, line.code, line.name, line.quantity,
                    line.price, line.net, line.discount, line.tax, line.retail, line.unitCost,
                    tag});
        }
        transaction.commit();
        written = true;
    }
    // The flag is set even when nothing was written, so an empty or saved sheet is not checked
    // again until the flag is cleared.
    sheet.setSnapshotCurrent(true);
    return written;
}

bool UnsavedSnapshot::available() const {
    return Database(session)
               .value("select count(*) from LastInv where compN=?", {session.workstationTag()})
               .toInt() > 0;
}

bool UnsavedSnapshot::restore(InvoiceSheet& sheet) const {
    const Database db(session);
    QSqlQuery rows = db.run("select Accno, code, Name, Stock, stp, Net, Disc, Profit, stax, "
                            "Retail, PerP from LastInv where compN=? order by sn",
                            {session.workstationTag()});
    QList<SheetLine> lines;
    QVariant account;
    while (rows.next()) {
        // Only the first row's account is kept; restore treats it as the account of the whole
        // snapshot.
        if (lines.isEmpty())
            account = rows.value(0);
        SheetLine line;
        line.code = rows.value(1).toString();
        line.name = rows.value(2).toString();
        line.quantity = rows.value(3).toInt();
        line.price = rows.value(4).toDouble();
        line.net = rows.value(5).toDouble();
        line.discount = rows.value(6).toDouble();
        line.profit = rows.value(7).toDouble();
        line.tax = rows.value(8).toDouble();
        line.retail = rows.value(9).toDouble();
        line.unitCost = rows.value(10).toDouble();
        lines << line;
    }
    // With no rows the sheet is left alone: newInvoice is asked only when there is something to
    // restore.
    if (lines.isEmpty() || !sheet.newInvoice())
        return false;

    QSqlQuery found =
        db.run("select accno, Name, Address, Balance from customer where accno=?", {account});
    // An account with no customer row, for example 0, restores as the counter sale.
    if (found.next()) {
        const CustomerRecord customer{found.value(0).toLongLong(), found.value(1).toString(),
                                      found.value(2).toString(), found.value(3).toDouble()};
        sheet.setCustomer(customer);
        // The balance the sheet now holds for the customer is shown again under its caption.
        sheet.setPreviousBalance("Prev Balance :", sheet.previousBalance());
    } else {
        sheet.setCustomer(CounterSale);
    }
    sheet.restoreLines(lines);
    return true;
}
