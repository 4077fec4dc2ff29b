#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Database;
class InvoiceReportPrinter;
class PagePrinter;
class PrinterPort;
class Session;

// The print queue `RemPrint` through which a workstation without a printer has its
// invoices printed by one with a printer ("Local Printer"). The main window's timer calls
// serve() every few seconds. The serving workstation prints a queued invoice as it prints
// its own (InvoicePrintout::printHere): in its direct printing style, from the stored rows.
class RemotePrintQueue {
public:
    using PortFactory = std::function<std::unique_ptr<PrinterPort>()>;
    static constexpr int IntervalMs = 4000;
    // An entry taken this long ago by a workstation that never finished it (it was ended
    // while printing) is taken again.
    static constexpr int AbandonedAfterSecs = 300;

    // Without a report printer, style 5 prints its report on the current printer; without a
    // page printer, style 6 prints there too.
    RemotePrintQueue(Session& session, PortFactory ports, InvoiceReportPrinter* reports = nullptr,
                     PagePrinter* pages = nullptr);

    // Queues an invoice for the printing workstation; false when it could not be written.
    bool enqueue(long long invoiceNumber) const;

    // One tick: on a "Local Printer" workstation, takes the first waiting entry (marked with
    // this workstation and the time in a short transaction of its own), prints it outside
    // any transaction and then removes it, so a printer that blocks locks no counter out.
    // A refused printout puts the entry back and throws with the printer's reason; errors
    // of the data file throw too, for the timer to say. Gives the invoice number printed.
    std::optional<long long> serve() const;

private:
    struct Taken {
        long long row = 0;
        long long invoice = 0;
    };
    std::optional<Taken> take(const Database& db) const;

    Session& session;
    PortFactory ports;
    InvoiceReportPrinter* reports;
    PagePrinter* pages;
};
