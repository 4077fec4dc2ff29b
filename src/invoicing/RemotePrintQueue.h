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

    // Without a report printer, style 5 prints its report on the current printer; without a
    // page printer, style 6 prints there too.
    RemotePrintQueue(Session& session, PortFactory ports, InvoiceReportPrinter* reports = nullptr,
                     PagePrinter* pages = nullptr);

    // Makes the table, or the columns it lacks; each step fails harmlessly once done.
    static void ensureTable(const Database& db);

    // Queues an invoice for the printing workstation; false when it could not be written.
    bool enqueue(long long invoiceNumber) const;

    // One tick: on a "Local Printer" workstation, prints the first waiting invoice and
    // removes its entry. The entry is taken inside a write transaction, so two serving
    // workstations never print one entry twice; a printer that refuses the printout leaves
    // the entry for the next tick. Gives the invoice number printed; errors end the tick.
    std::optional<long long> serve() const;

private:
    Session& session;
    PortFactory ports;
    InvoiceReportPrinter* reports;
    PagePrinter* pages;
};
