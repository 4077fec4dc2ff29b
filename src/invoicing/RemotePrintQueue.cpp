#include "invoicing/RemotePrintQueue.h"

#include "base/Session.h"
#include "data/OptionSwitches.h"
#include "data/SqlError.h"
#include "invoicing/InvoicePrintout.h"
#include "invoicing/InvoiceReports.h"
#include "invoicing/PrintQueueRows.h"
#include "printing/PrinterPort.h"
#include "printing/PrinterReportOutput.h"

RemotePrintQueue::RemotePrintQueue(Session& session, PortFactory ports,
                                   InvoiceReportPrinter* reports, PagePrinter* pages)
    : session(session), rows(session), ports(std::move(ports)), reports(reports), pages(pages) {}

std::optional<RemotePrintQueue::Claim> RemotePrintQueue::claim() const {
    if (OptionSwitches(session).checkedItem(OptionSwitches::PrintLocation) ==
        OptionSwitches::RemotePrinterItem)
        return std::nullopt;
    const std::optional<Entry> taken = rows.take();
    if (!taken)
        return std::nullopt;
    // A queued invoice prints its report unseen: nobody waits at this counter for it.
    PrinterReportOutput printer(session.kept().currentPrinter);
    InvoiceReports ownReports(session, printer);
    InvoicePrintout printout(session, ports, reports ? reports : &ownReports, pages);
    std::optional<Claim> claim(std::in_place, Claim{*taken, {}, {}});
    try {
        InvoicePrintout::HerePrintout here = printout.printHere(taken->invoice);
        // An entry for an invoice that is not in the file is dropped, not kept forever at
        // the head of the queue.
        claim->entry.stored = here.stored;
        claim->failure = std::move(here.failure);
        claim->text = std::move(here.text);
    } catch (...) {
        // Put back for the next tick; where even that fails, the entry is taken again once
        // it counts as abandoned.
        try {
            rows.finish(*taken, false);
        } catch (const SqlError&) {
        }
        throw;
    }
    return claim;
}
