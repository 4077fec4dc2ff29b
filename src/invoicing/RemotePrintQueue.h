#pragma once

#include "invoicing/PrintQueueRows.h"
#include "printing/PortPrintout.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class InvoiceReportPrinter;
class PagePrinter;
class PrinterPort;
class Session;

// The counter that serves the print queue (PrintQueueRows) on a "Local Printer" workstation:
// it prints a queued invoice as it prints its own (InvoicePrintout::printHere), in its direct
// printing style, from the stored rows. Serving goes in two steps, so that no transaction is
// open while a printer takes its time: claim() takes an entry in a short transaction and
// makes its printout; once the printout is written (RemotePrintServer writes it on a thread
// of its own), finish() removes the entry, or puts it back.
class RemotePrintQueue {
public:
    using PortFactory = std::function<std::unique_ptr<PrinterPort>()>;
    using Entry = PrintQueueRows::Entry;
    static constexpr int IntervalMs = 4000;
    static constexpr int AbandonedAfterSecs = PrintQueueRows::AbandonedAfterSecs;

    // A taken entry and its printout: a text printout still to write, or how printing went
    // where it printed at once (styles 5 and 6) or could not start (the invoice unreadable).
    struct Claim {
        Entry entry;
        std::optional<QString> failure;
        std::optional<PortPrintout> text;
    };

    // Without a report printer, style 5 prints its report on the current printer; without a
    // page printer, style 6 prints there too.
    RemotePrintQueue(Session& session, PortFactory ports, InvoiceReportPrinter* reports = nullptr,
                     PagePrinter* pages = nullptr);

    // Queues an invoice, as a workstation without a printer does (PrintQueueRows::enqueue).
    bool enqueue(long long invoiceNumber) const { return rows.enqueue(invoiceNumber); }

    // On a "Local Printer" workstation, takes the first waiting entry (PrintQueueRows::take)
    // and makes its printout. Nothing when this workstation does not serve or nothing waits.
    // Throws SqlError when the data file refuses; a lock held by another counter is one too.
    std::optional<Claim> claim() const;
    // Ends or marks a taken entry (PrintQueueRows::finish, keepTaken).
    void finish(const Entry& entry, bool printed) const { rows.finish(entry, printed); }
    void keepTaken(const Entry& entry) const { rows.keepTaken(entry); }
    static QString notPrintedText(long long invoice, const QString& reason) {
        return PrintQueueRows::notPrintedText(invoice, reason);
    }

private:
    Session& session;
    PrintQueueRows rows;
    PortFactory ports;
    InvoiceReportPrinter* reports;
    PagePrinter* pages;
};
