#include "invoicing/RemotePrintQueue.h"

#include "base/Session.h"
#include "data/Database.h"
#include "data/OptionSwitches.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "invoicing/InvoicePrintout.h"
#include "invoicing/InvoiceReports.h"
#include "invoicing/StoredInvoice.h"
#include "printing/PrinterPort.h"
#include "widgets/ReportPreviewWindow.h"
#include "widgets/ScreenReportOutput.h"

#include <QSqlQuery>

namespace {
constexpr int WaitingInvoice = 1;
} // namespace

RemotePrintQueue::RemotePrintQueue(Session& session, PortFactory ports,
                                   InvoiceReportPrinter* reports, PagePrinter* pages)
    : session(session), ports(std::move(ports)), reports(reports), pages(pages) {}

void RemotePrintQueue::ensureTable(const Database& db) {
    db.tryRun("create table if not exists RemPrint (Sno INTEGER)");
    for (const char* column :
         {"Sno INTEGER", "LC INTEGER", "NBR INTEGER", "CRT TEXT(250)", "USR TEXT(50)"})
        db.tryRun(QString("alter table RemPrint add column ") + column);
}

bool RemotePrintQueue::enqueue(long long invoiceNumber) const {
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        const long long entry = SerialNumbers(db).nextNumber("RemPrint", "SNO");
        db.run("insert into RemPrint (sno, LC, NBR) values (?, ?, ?)",
               {entry, WaitingInvoice, invoiceNumber});
        transaction.commit();
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

std::optional<long long> RemotePrintQueue::serve() const {
    const Database db(session);
    ensureTable(db);
    if (OptionSwitches(session).checkedItem(OptionSwitches::PrintLocation) ==
        OptionSwitches::RemotePrinterItem)
        return std::nullopt;
    try {
        // A look without the write lock first: most ticks find nothing.
        if (!db.value("select 1 from RemPrint where lc=? limit 1", {WaitingInvoice}).isValid())
            return std::nullopt;
        WriteTransaction transaction(db);
        QSqlQuery first = db.run("select rowid, nbr from RemPrint where lc=? order by rowid "
                                 "limit 1",
                                 {WaitingInvoice});
        if (!first.next())
            return std::nullopt; // another workstation took it meanwhile
        const long long row = first.value(0).toLongLong();
        const long long invoice = first.value(1).toLongLong();
        first.finish();
        db.run("delete from RemPrint where rowid=?", {row});
        if (db.changes() != 1)
            return std::nullopt;
        // An entry for an invoice that is not in the file is dropped, not kept forever
        // at the head of the queue.
        const std::optional<StoredInvoice> stored = StoredInvoice::read(db, invoice);
        if (stored) {
            ScreenReportOutput screen(nullptr, session.kept().currentPrinter);
            InvoiceReports ownReports(session, screen);
            InvoicePrintout printout(session, ports, reports ? reports : &ownReports, pages);
            if (!printout.printHere(*stored))
                return std::nullopt; // the entry stays for the next tick
        }
        transaction.commit();
        return stored ? std::optional<long long>(invoice) : std::nullopt;
    } catch (const SqlError&) {
        return std::nullopt;
    }
}
