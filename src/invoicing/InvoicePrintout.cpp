/*
 * Routes the printing of a saved invoice by the InvoicePrinting switch. It either queues the
 * number for the remote printer, prints directly in the kept print style, or goes through an
 * InvoiceReportPrinter layout. Apart from the queue path, the invoice is first read back with
 * StoredInvoice::read. Direct printing gathers InvoicePrintData, then renders a text style into a
 * PortPrintout, prints style Page on a PagePrinter, or sends style Thermal to the thermal report
 * layout. Failures travel back as an Outcome; print says each one through the session's prompter,
 * while printHere hands it back to its caller. With a text writer set, text is written by it and
 * failures are said from its callback.
 */
#include "invoicing/InvoicePrintout.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/OptionSwitches.h"
#include "data/SqlError.h"
#include "invoicing/InvoicePrintData.h"
#include "invoicing/InvoiceSheet.h"
#include "invoicing/InvoiceStyleBoxed.h"
#include "invoicing/InvoiceStyleCells.h"
#include "invoicing/InvoiceStyleDashLeaders.h"
#include "invoicing/InvoiceStyleHalfPaper.h"
#include "invoicing/InvoiceStylePage.h"
#include "invoicing/InvoiceStyleSmallFont.h"
#include "invoicing/PrintQueueRows.h"
#include "invoicing/StoredInvoice.h"
#include "printing/PageText.h"
#include "printing/PrinterPort.h"
#include "printing/SystemPagePrinter.h"
#include "printing/TextPage.h"

namespace {
// These values are the kept printStyle numbers 0 to 6, so their order must match the stored
// integers.
enum Style { SmallFont, HalfPaper, DashLeaders, Boxed, Cells, Thermal, Page };
// A width large enough that names are not cut in practice, for styles that set no width.
constexpr int UntrimmedName = 1000;
} // namespace

InvoicePrintout::InvoicePrintout(Session& session, PortFactory ports, InvoiceReportPrinter* reports,
                                 PagePrinter* pages)
    : session(session), ports(std::move(ports)), reports(reports), pages(pages) {}

// Thermal and any out-of-range style fall to the default and keep their names uncut.
int InvoicePrintout::nameWidth(int style) {
    switch (style) {
    case SmallFont:
        return InvoiceStyleSmallFont::NameWidth;
    case HalfPaper:
        return InvoiceStyleHalfPaper::NameWidth;
    case DashLeaders:
        return InvoiceStyleDashLeaders::NameWidth;
    case Boxed:
        return InvoiceStyleBoxed::NameWidth;
    case Cells:
        return InvoiceStyleCells::NameWidth;
    case Page:
        return InvoiceStylePage::NameWidth;
    default:
        return UntrimmedName;
    }
}

// Only styles 0 to 4 produce text. Thermal, Page and unknown styles give an empty array, which
// makeText treats as nothing to print.
QByteArray InvoicePrintout::textOf(int style, const InvoicePrintData& data) {
    TextPage page;
    switch (style) {
    case SmallFont:
        InvoiceStyleSmallFont::write(page, data);
        break;
    case HalfPaper:
        InvoiceStyleHalfPaper::write(page, data);
        break;
    case DashLeaders:
        InvoiceStyleDashLeaders::write(page, data);
        break;
    case Boxed:
        InvoiceStyleBoxed::write(page, data);
        break;
    case Cells:
        InvoiceStyleCells::write(page, data);
        break;
    default:
        return {};
    }
    return page.bytes();
}

bool InvoicePrintout::directPrinting() const {
    return OptionSwitches(session).checkedItem(OptionSwitches::InvoicePrinting) == DirectPrinting;
}

void InvoicePrintout::print(long long invoiceNumber, bool saved) {
    const OptionSwitches switches(session);
    const int mode = switches.checkedItem(OptionSwitches::InvoicePrinting);
    // The queue takes only the number; no invoice is read or gathered here, and the printing is
    // done later through printHere.
    if (mode == DirectPrinting &&
        switches.checkedItem(OptionSwitches::PrintLocation) == OptionSwitches::RemotePrinterItem) {
        PrintQueueRows(session).enqueue(invoiceNumber);
        return;
    }
    // The full-page refusal comes before any read, so an unsaved invoice costs no database access.
    if (mode == FullPageInvoice && !saved) {
        session.prompter().message(notSavedText(), notSavedTitle(), Prompter::Icon::None,
                                   Prompter::Buttons::Ok);
        return;
    }
    std::optional<StoredInvoice> invoice;
    try {
        invoice = StoredInvoice::read(Database(session), invoiceNumber);
    } catch (const SqlError& error) {
        say({false, readFailure(error)});
        return;
    }
    // A number with no stored invoice ends the call without a message.
    if (!invoice)
        return; // nothing stored under the number: nothing to print
    const bool previousRef = switches.isOn(OptionSwitches::PreviousRef);
    // Only accounts above LastCounterAccount count as account customers, so counter sales never
    // get the previous-balance block in ReportView.
    const bool accountCustomer = invoice->account > InvoiceSheet::LastCounterAccount;
    Outcome outcome;
    switch (mode) {
    case DirectPrinting:
        outcome = printDirect(*invoice);
        break;
    case FullPageInvoice:
        outcome = printReport(InvoiceReportLayout::FullPage, *invoice, saved, false);
        break;
    case ReportView:
        outcome = printReport(InvoiceReportLayout::ReportView, *invoice, saved,
                              previousRef && accountCustomer);
        break;
    case ThermalPrinter:
        // ThermalOne shows the previous block only for a saved invoice, while ThermalTwo always
        // passes true.
        outcome = printReport(InvoiceReportLayout::ThermalOne, *invoice, saved, saved);
        break;
    case ThermalPrint2:
        outcome = printReport(InvoiceReportLayout::ThermalTwo, *invoice, saved, true);
        break;
    // An unknown mode leaves the outcome empty, so nothing prints and nothing is said.
    default:
        break;
    }
    if (outcome)
        say(*outcome);
}

InvoicePrintout::HerePrintout InvoicePrintout::printHere(long long invoiceNumber) {
    HerePrintout here;
    std::optional<StoredInvoice> invoice;
    try {
        invoice = StoredInvoice::read(Database(session), invoiceNumber);
    } catch (const SqlError& error) {
        here.failure = readFailure(error);
        return here;
    }
    if (!invoice) {
        here.stored = false;
        return here;
    }
    Direct direct = makeDirect(*invoice);
    // A missing report path is turned into readable text, so the caller receives a message rather
    // than a flag.
    if (direct.outcome)
        here.failure = direct.outcome->reportsMissing ? notAvailableText() : direct.outcome->reason;
    here.text = std::move(direct.text);
    return here;
}

InvoicePrintout::Outcome InvoicePrintout::printDirect(const StoredInvoice& invoice) {
    Direct direct = makeDirect(invoice);
    if (!direct.text)
        return direct.outcome;
    if (textWriter) {
        // Said when the writing is done, by then without this printout object.
        Session& said = session;
        // The callback captures the Session, not this object, because writing may finish after the
        // printout is gone. Returning nullopt keeps print from saying anything now, and a failure
        // arrives later as a warning.
        textWriter(std::move(*direct.text), [&said](const std::optional<QString>& failure) {
            if (failure)
                said.prompter().inform(notPrintedText(*failure), notPrintedTitle(),
                                       Prompter::Icon::Warning);
        });
        return std::nullopt;
    }
    // Without a writer, the text is written synchronously and its failure text becomes the
    // outcome.
    if (const std::optional<QString> failure = direct.text->write())
        return Failure{false, *failure};
    return std::nullopt;
}

InvoicePrintout::Direct InvoicePrintout::makeDirect(const StoredInvoice& invoice) {
    // The style comes from the session's kept settings, not from the switches.
    const int style = session.kept().printStyle;
    std::optional<InvoicePrintData> gathered;
    try {
        // The style's name width is applied at gathering, so PrintInv also holds the cut names.
        gathered = InvoicePrintData::gather(session, invoice, nameWidth(style));
    } catch (const SqlError& error) {
        return {Failure{false, readFailure(error)}, std::nullopt};
    }
    const InvoicePrintData& data = *gathered;
    // Thermal passes saved as true because makeDirect only ever sees invoices read back from
    // storage.
    if (style == Thermal)
        return {printReport(InvoiceReportLayout::ThermalOne, invoice, true,
                            data.previousRef && data.account > InvoiceSheet::LastCounterAccount),
                std::nullopt};
    if (style == Page)
        return {printPage(data), std::nullopt};
    // Text styles return unwritten; printDirect or printHere's caller does the writing.
    return {std::nullopt, makeText(style, data)};
}

// The invoice is saved before it prints, so a printer that cannot be reached loses nothing;
// it is still said once, so that a missing paper is not taken for a printed one.
InvoicePrintout::Outcome InvoicePrintout::printPage(const InvoicePrintData& data) {
    const PageText page = InvoiceStylePage::write(data);
    SystemPagePrinter current(session.kept().currentPrinter);
    // An injected printer takes precedence. Otherwise a SystemPagePrinter on the kept current
    // printer is used, living only for this call.
    PagePrinter& printer = pages ? *pages : current;
    if (!printer.print(page))
        return Failure{false, printer.error()};
    return std::nullopt;
}

std::optional<PortPrintout> InvoicePrintout::makeText(int style, const InvoicePrintData& data) {
    QByteArray bytes = textOf(style, data);
    if (bytes.isEmpty())
        return std::nullopt;
    // Without a port factory, a null port is handed to the PortPrintout.
    return PortPrintout{ports ? ports() : nullptr, std::move(bytes)};
}

// A stored invoice that cannot be read whole is not printed in part.
QString InvoicePrintout::readFailure(const SqlError& error) const {
    // The message names the database's location and the cause taken from the error.
    return QString("The saved invoice could not be read from %1: %2.")
        .arg(Database(session).where(), FailureCause::of(error));
}

QString InvoicePrintout::notPrintedText(const QString& reason) {
    return "The invoice could not be printed. " + reason +
           "\nThe invoice is saved and can be printed again.";
}

void InvoicePrintout::say(const Failure& failure) {
    // Missing reports is shown as information with an Ok button; any other failure is shown as a
    // warning.
    if (failure.reportsMissing)
        session.prompter().message(notAvailableText(), notAvailableTitle(),
                                   Prompter::Icon::Information, Prompter::Buttons::Ok);
    else
        session.prompter().inform(notPrintedText(failure.reason), notPrintedTitle(),
                                  Prompter::Icon::Warning);
}

InvoicePrintout::Outcome InvoicePrintout::printReport(InvoiceReportLayout layout,
                                                      const StoredInvoice& invoice, bool saved,
                                                      bool previousBlock) {
    // No report printer gives a reportsMissing failure with an empty reason, which say turns into
    // the not-available message.
    if (!reports)
        return Failure{true, {}};
    InvoiceReportRequest request;
    request.invoiceNumber = static_cast<long>(invoice.number);
    request.accountNumber = static_cast<int>(invoice.account);
    request.previousBlock = previousBlock;
    request.previousBalance = invoice.previousBalance;
    request.received = invoice.received;
    // The headings switch is read at the moment of printing, not taken from the stored invoice.
    request.headings = OptionSwitches(session).isOn(OptionSwitches::InvoiceHeadings);
    request.saved = saved;
    if (reports->print(layout, request))
        return std::nullopt;
    const QString& printer = session.kept().currentPrinter;
    // The reason names the kept printer, or the default printer when none is kept.
    return Failure{false, printer.isEmpty()
                              ? QString("The default printer did not take the report.")
                              : "The printer " + printer + " did not take the report."};
}
