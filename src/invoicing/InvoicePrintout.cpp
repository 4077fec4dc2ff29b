#include "invoicing/InvoicePrintout.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/OptionSwitches.h"
#include "invoicing/InvoicePrintData.h"
#include "invoicing/InvoiceSheet.h"
#include "invoicing/InvoiceStyleBoxed.h"
#include "invoicing/InvoiceStyleCells.h"
#include "invoicing/InvoiceStyleDashLeaders.h"
#include "invoicing/InvoiceStyleHalfPaper.h"
#include "invoicing/InvoiceStylePage.h"
#include "invoicing/InvoiceStyleSmallFont.h"
#include "invoicing/RemotePrintQueue.h"
#include "printing/PageText.h"
#include "printing/PrinterPort.h"
#include "printing/SystemPagePrinter.h"
#include "printing/TextPage.h"

namespace {
enum Style { SmallFont, HalfPaper, DashLeaders, Boxed, Cells, Thermal, Page };
constexpr int UntrimmedName = 1000;
} // namespace

InvoicePrintout::InvoicePrintout(Session& session, PortFactory ports, InvoiceReportPrinter* reports,
                                 PagePrinter* pages)
    : session(session), ports(std::move(ports)), reports(reports), pages(pages) {}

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

void InvoicePrintout::print(InvoiceSheet& sheet) {
    const OptionSwitches switches(session);
    const bool previousRef = switches.isOn(OptionSwitches::PreviousRef);
    const bool accountCustomer = sheet.accountNumber() > InvoiceSheet::LastCounterAccount;
    switch (switches.checkedItem(OptionSwitches::InvoicePrinting)) {
    case DirectPrinting:
        printDirect(sheet);
        break;
    case FullPageInvoice:
        if (!sheet.saved()) {
            session.prompter().message(notSavedText(), notSavedTitle(), Prompter::Icon::None,
                                       Prompter::Buttons::Ok);
            break;
        }
        printReport(InvoiceReportLayout::FullPage, sheet, false);
        break;
    case ReportView:
        printReport(InvoiceReportLayout::ReportView, sheet, previousRef && accountCustomer);
        break;
    case ThermalPrinter:
        printReport(InvoiceReportLayout::ThermalOne, sheet, sheet.saved());
        break;
    case ThermalPrint2:
        printReport(InvoiceReportLayout::ThermalTwo, sheet, true);
        break;
    default:
        break;
    }
}

void InvoicePrintout::printDirect(InvoiceSheet& sheet) {
    sheet.setPrintRequested(false);
    if (OptionSwitches(session).checkedItem(OptionSwitches::PrintLocation) ==
        OptionSwitches::RemotePrinterItem) {
        RemotePrintQueue(session, ports).enqueue(sheet.invoiceNumber());
        return;
    }
    const int style = session.kept().printStyle;
    const InvoicePrintData data = InvoicePrintData::gather(session, sheet, nameWidth(style));
    if (style == Thermal) {
        printReport(InvoiceReportLayout::ThermalOne, sheet,
                    data.previousRef && data.account > InvoiceSheet::LastCounterAccount);
        return;
    }
    if (style == Page)
        printPage(data);
    else
        printText(style, data);
}

// The invoice is saved before it prints, so a printer that cannot be reached loses nothing;
// it is still said once, so that a missing paper is not taken for a printed one.
void InvoicePrintout::printPage(const InvoicePrintData& data) {
    const PageText page = InvoiceStylePage::write(data);
    SystemPagePrinter current(session.kept().currentPrinter);
    PagePrinter& printer = pages ? *pages : current;
    if (!printer.print(page))
        reportNotPrinted(printer.error());
}

void InvoicePrintout::printText(int style, const InvoicePrintData& data) {
    const QByteArray bytes = textOf(style, data);
    if (bytes.isEmpty())
        return;
    const std::unique_ptr<PrinterPort> port = ports ? ports() : nullptr;
    if (!port)
        reportNotPrinted("There is no printer port to print to.");
    else if (!port->print(bytes))
        reportNotPrinted(port->error());
}

QString InvoicePrintout::notPrintedText(const QString& reason) {
    return "The invoice could not be printed. " + reason +
           "\nThe invoice is saved and can be printed again.";
}

void InvoicePrintout::reportNotPrinted(const QString& reason) {
    session.prompter().inform(notPrintedText(reason), notPrintedTitle(), Prompter::Icon::Warning);
}

void InvoicePrintout::printReport(InvoiceReportLayout layout, const InvoiceSheet& sheet,
                                  bool previousBlock) {
    if (!reports) {
        session.prompter().message(notAvailableText(), notAvailableTitle(),
                                   Prompter::Icon::Information, Prompter::Buttons::Ok);
        return;
    }
    InvoiceReportRequest request;
    request.invoiceNumber = sheet.invoiceNumber();
    request.accountNumber = static_cast<int>(sheet.accountNumber());
    request.previousBlock = previousBlock;
    request.previousBalance = sheet.printPreviousBalance();
    request.received = sheet.printReceived();
    request.headings = OptionSwitches(session).isOn(OptionSwitches::InvoiceHeadings);
    request.saved = sheet.saved();
    if (reports->print(layout, request))
        return;
    const QString& printer = session.kept().currentPrinter;
    reportNotPrinted(printer.isEmpty() ? QString("The default printer did not take the report.")
                                       : "The printer " + printer + " did not take the report.");
}
