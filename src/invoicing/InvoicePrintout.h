#pragma once

#include "invoicing/InvoiceReportPrinter.h"
#include "printing/PortPrintout.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PagePrinter;
class PrinterPort;
class Session;
class SqlError;
struct InvoicePrintData;
struct StoredInvoice;

// Prints a saved invoice the way the option switches say: direct printing as raw text in the
// style of the printer settings (or queued for the remote printer), or one of the four report
// layouts. Whatever asks for it, the invoice is read back from its stored rows
// (StoredInvoice), so the sheet after a save, the remote queue and a reprint print it alike.
// The switches are read from where they are kept, not from a menu.
class InvoicePrintout {
public:
    using PortFactory = std::function<std::unique_ptr<PrinterPort>()>;
    // "Invoice Printing" items.
    enum Mode { DirectPrinting, ReportView, FullPageInvoice, ThermalPrinter, ThermalPrint2 };
    static constexpr int StyleCount = 7;

    // Without a report printer the report paths say that they are not available; without a
    // page printer style 6 goes to the program's current printer.
    InvoicePrintout(Session& session, PortFactory ports, InvoiceReportPrinter* reports,
                    PagePrinter* pages = nullptr);

    // Writes a text printout to its port and then calls `done` with why it did not print;
    // given one, a printout may be written on another thread (the sheet's window does so, so
    // a printer that blocks holds up no window). Without one it is written at once.
    using TextWriter = PortPrintout::Writing;
    void setTextWriter(TextWriter writer) { textWriter = std::move(writer); }

    // Whether the switches print directly (raw text, here or through the queue).
    bool directPrinting() const;
    // A stored invoice by its number. A printer that does not take it is said once. The
    // full-page layout refuses an invoice that is not `saved`.
    void print(long long invoiceNumber, bool saved = true);
    // What direct printing on this workstation made of a stored invoice.
    struct HerePrintout {
        bool stored = true;             // false: no invoice is stored under the number
        std::optional<QString> failure; // why it did not print
        // A text style's printout, made but not yet written to its port.
        std::optional<PortPrintout> text;
    };
    // Direct printing of a stored invoice on this workstation's own printer, whatever its
    // print location, saying nothing; the remote queue prints through it. A text style is
    // made here and handed back unwritten, for the caller to write (the queue does so on
    // another thread); styles 5 and 6 print here. An invoice that cannot be read, or a
    // printer (or the report path of style 5) that does not take it, gives the reason.
    HerePrintout printHere(long long invoiceNumber);

    static QString notAvailableText() { return "Printing through reports is not available."; }
    static QString notAvailableTitle() { return "Invoice Printing"; }
    static QString notSavedText() { return "Please Save The invoice First."; }
    static QString notSavedTitle() { return "Not Saved"; }
    // A printer that could not be reached; `reason` names where it tried to print.
    static QString notPrintedText(const QString& reason);
    static QString notPrintedTitle() { return "Invoice Printing"; }

    // The raw text of styles 0 to 4 (empty for 5 and 6, which print otherwise).
    static QByteArray textOf(int style, const InvoicePrintData& data);
    static int nameWidth(int style);

private:
    // Why a printout did not go out: the report paths are missing, or a printer refused.
    struct Failure {
        bool reportsMissing = false;
        QString reason;
    };
    using Outcome = std::optional<Failure>; // nothing when it printed

    // Direct printing made ready: a text style's printout still to write, or how a style
    // that prints at once went.
    struct Direct {
        Outcome outcome;
        std::optional<PortPrintout> text;
    };

    Outcome printDirect(const StoredInvoice& invoice);
    Direct makeDirect(const StoredInvoice& invoice);
    Outcome printPage(const InvoicePrintData& data);
    std::optional<PortPrintout> makeText(int style, const InvoicePrintData& data);
    QString readFailure(const SqlError& error) const;
    Outcome printReport(InvoiceReportLayout layout, const StoredInvoice& invoice, bool saved,
                        bool previousBlock);
    void say(const Failure& failure);

    Session& session;
    TextWriter textWriter;
    PortFactory ports;
    InvoiceReportPrinter* reports;
    PagePrinter* pages;
};
