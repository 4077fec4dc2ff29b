#pragma once

#include "invoicing/InvoiceReportPrinter.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class InvoiceSheet;
class PagePrinter;
class PrinterPort;
class Session;
struct InvoicePrintData;

// Prints the invoice on a sheet the way the option switches say: direct printing as raw
// text in the style of the printer settings (or queued for the remote printer), or one of the
// four report layouts. The switches are read from where they are kept, not from a menu.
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

    void print(InvoiceSheet& sheet);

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
    void printDirect(InvoiceSheet& sheet);
    void printPage(const InvoicePrintData& data);
    void printText(int style, const InvoicePrintData& data);
    void printReport(InvoiceReportLayout layout, const InvoiceSheet& sheet, bool previousBlock);
    void reportNotPrinted(const QString& reason);

    Session& session;
    PortFactory ports;
    InvoiceReportPrinter* reports;
    PagePrinter* pages;
};
