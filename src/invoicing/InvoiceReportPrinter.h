#pragma once

// The four report layouts an invoice can be printed through, besides the raw text styles.
enum class InvoiceReportLayout { ReportView, FullPage, ThermalOne, ThermalTwo };

// What an invoice report needs beyond the stored invoice itself.
struct InvoiceReportRequest {
    long invoiceNumber = 0;
    int accountNumber = 0;
    bool previousBlock = false; // print the previous balance and received amount
    double previousBalance = 0;
    double received = 0;
    bool headings = false; // the "Invoice &Headings" switch is at "&Print"
    bool saved = false;    // the invoice on the sheet is saved
};

// Prints a saved invoice through one of its report layouts. The invoice printing
// dispatcher calls it; the report engine implements it.
class InvoiceReportPrinter {
public:
    virtual ~InvoiceReportPrinter() = default;
    // False when the printer did not take the report; a report only shown, or refused with
    // a message of its own, is true.
    virtual bool print(InvoiceReportLayout layout, const InvoiceReportRequest& request) = 0;
};
