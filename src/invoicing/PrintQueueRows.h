#pragma once

#include <QString>
#include <optional>

class Session;

// The rows of the print queue `RemPrint`, through which a workstation without a printer has
// its invoices printed by one with a printer ("Local Printer"): an invoice queued, an entry
// taken by a serving workstation in a short transaction of its own, and ended. What is printed
// for an entry is the serving counter's (RemotePrintQueue).
class PrintQueueRows {
public:
    // An entry taken this long ago by a workstation that never finished it (it was ended
    // while printing) is taken again.
    static constexpr int AbandonedAfterSecs = 300;

    // An entry this workstation has taken.
    struct Entry {
        long long row = 0;
        long long invoice = 0;
        bool stored = true; // false: its invoice is not in the file, there is nothing to print
    };

    explicit PrintQueueRows(Session& session) : session(session) {}

    // Queues an invoice for the printing workstation; false when it could not be written.
    bool enqueue(long long invoiceNumber) const;
    // Takes the first waiting entry, marked with this workstation and the time. Nothing when
    // nothing waits. Throws SqlError when the data file refuses; a lock held by another
    // counter is one too.
    std::optional<Entry> take() const;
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
    Session& session;
};
