#pragma once

#include "invoicing/InvoicePosting.h"
#include "invoicing/InvoicePrintout.h"
#include "invoicing/InvoiceSaving.h"

#include <functional>
#include <memory>
#include <optional>

class InvoiceReportPrinter;
class PagePrinter;
class PrinterPort;
class Session;

// The sheet's save keys as the shop keeper meets them: the questions first (return, loss,
// credit, a customer to make), then the save of the sheet's draft (InvoicePosting), then
// what the result shows on the sheet, then the printout of the stored invoice.
class InvoiceSaveFlow : public InvoiceSaving {
public:
    using PortFactory = std::function<std::unique_ptr<PrinterPort>()>;

    explicit InvoiceSaveFlow(Session& session);
    InvoiceSaveFlow(Session& session, PortFactory ports);

    // Where the report printing modes go; without one they say they are not available.
    void setReportPrinter(InvoiceReportPrinter* printer) { reports = printer; }
    // How a text printout reaches its port (see InvoicePrintout::setTextWriter).
    void setTextWriter(InvoicePrintout::TextWriter writer) { textWriter = std::move(writer); }
    // Where the full-page style prints; without one, the program's current printer.
    void setPagePrinter(PagePrinter* printer) { pages = printer; }
    void setSalesman(long long sid) { posting.setSalesman(sid); }

    bool save(InvoiceSheet& sheet, bool print) override;
    void postRecovery(InvoiceSheet& sheet) override;
    // The sheet's saved invoice, as the printing switches say.
    void print(InvoiceSheet& sheet);

private:
    // Before a save: the save whose answer was lost, when there is one and the server can say
    // whether it took: shown as saved when it did (true), said when the server still can
    // not tell (false); nothing when the sheet may save.
    std::optional<bool> showEarlier(InvoiceSheet& sheet, bool print);
    // The sheet after its save (or return) went through.
    bool showSaved(InvoiceSheet& sheet, const InvoiceDraft& draft, const PaymentChoice& payment,
                   const InvoiceSaved& result, bool print);
    bool showReturned(InvoiceSheet& sheet, const InvoiceSaved& result, bool print);
    bool saveReturn(InvoiceSheet& sheet, bool print);
    // The payment the accounts switch gives, with its questions; nothing when an answer
    // abandons the save.
    std::optional<PaymentChoice> askPayment(const InvoiceDraft& draft);
    // The questions about an account without a `customer` row; nothing when an empty answer
    // abandons the posting.
    std::optional<PaymentChoice::NewCustomer> askNewCustomer(long long accno);
    void showDayFigures(InvoiceSheet& sheet, const InvoiceSaved& result) const;
    // After a payment posted with the customer's balance.
    void showPayment(InvoiceSheet& sheet, const InvoiceSaved& result,
                     const PaymentChoice::NewCustomer& customer);
    void sayFailure(const InvoiceSaved& result) const;

    Session& session;
    InvoicePosting posting;
    PortFactory ports;
    InvoiceReportPrinter* reports = nullptr;
    PagePrinter* pages = nullptr;
    InvoicePrintout::TextWriter textWriter;
};
