#pragma once

#include "printing/PortPrintout.h"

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
// invoices printed by one with a printer ("Local Printer"). The serving workstation prints a
// queued invoice as it prints its own (InvoicePrintout::printHere): in its direct printing
// style, from the stored rows. Serving goes in two steps, so that no transaction is open
// while a printer takes its time: claim() takes an entry in a short transaction and makes
// its printout; once the printout is written (RemotePrintServer writes it on a thread of its
// own), finish() removes the entry, or puts it back.
class RemotePrintQueue {
public:
    using PortFactory = std::function<std::unique_ptr<PrinterPort>()>;
    static constexpr int IntervalMs = 4000;
    // An entry taken this long ago by a workstation that never finished it (it was ended
    // while printing) is taken again.
    static constexpr int AbandonedAfterSecs = 300;

    // An entry this workstation has taken.
    struct Entry {
        long long row = 0;
        long long invoice = 0;
        bool stored = true; // false: its invoice is not in the file, there is nothing to print
    };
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

    // Queues an invoice for the printing workstation; false when it could not be written.
    bool enqueue(long long invoiceNumber) const;

    // On a "Local Printer" workstation, takes the first waiting entry (marked with this
    // workstation and the time in a short transaction of its own) and makes its printout.
    // Nothing when this workstation does not serve or nothing waits. Throws SqlError when
    // the data file refuses; a lock held by another counter is one too.
    std::optional<Claim> claim() const;
    // Ends a taken entry: removes it once printed (or when its invoice is not stored), puts
    // it back for the next tick of any serving workstation when not. Throws SqlError when
    // the data file refuses; the entry then stays taken, to be ended again.
    void finish(const Entry& entry, bool printed) const;
    // Marks a taken entry as still being printed, so that no other workstation takes it for
    // abandoned while a slow printer takes its time.
    void keepTaken(const Entry& entry) const;
    // What a serving workstation says of an entry that did not print.
    static QString notPrintedText(long long invoice, const QString& reason);

private:
    std::optional<Entry> take(const Database& db) const;

    Session& session;
    PortFactory ports;
    InvoiceReportPrinter* reports;
    PagePrinter* pages;
};
