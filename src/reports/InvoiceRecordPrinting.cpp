/*
 * Carries out the two record printouts. Each reads the data, then either renders a report layout
 * to ReportOutput for the thermal printer or builds text bytes for a port from the factory. Each
 * print method catches SqlError and says it once through sayReadFailure. A printout that fails is
 * reported under Title. When setWriting has supplied a writing function, text printouts are handed
 * to it, and any failure is said only when the writing finishes.
 */
#include "reports/InvoiceRecordPrinting.h"

#include "base/Clock.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "printing/PrinterPort.h"
#include "printing/ReportOutput.h"
#include "printing/ReportRenderer.h"
#include "reports/CustomerDay.h"
#include "reports/InvoiceRecord.h"
#include "reports/InvoiceRecordReports.h"
#include "reports/InvoiceRecordText.h"
#include "reports/PrintoutHeadings.h"

namespace {

QString recordNotPrinted(const QString& reason) {
    return "The printout could not be printed. " + reason;
}

} // namespace

InvoiceRecordPrinting::InvoiceRecordPrinting(Session& session, PortFactory ports,
                                             ReportOutput& output)
    : session(session), ports(std::move(ports)), output(output) {}

bool InvoiceRecordPrinting::printCustomerDay(long long account, const QDate& date,
                                             Printer printer) {
    try {
        const std::optional<CustomerDay> day = CustomerDay::read(Database(session), account, date);
        if (!day) {
            Prompter& prompter = session.prompter();
            // Two messages are shown in turn, the first with the information icon and the second
            // with none.
            prompter.inform("Record does not exist", "No Record", Prompter::Icon::Information);
            prompter.inform("NO RECORD EXIST", "No Record", Prompter::Icon::None);
            return false;
        }
        if (printer == Printer::Thermal)
            return printReport(
                InvoiceRecordReports::customerDay(Database(session.reportConnectionName()), *day));
        return writeText(InvoiceRecordText::customerDay(*day, PrintoutHeadings::of(session),
                                                        session.clock().now().time()));
    } catch (const SqlError& error) {
        sayReadFailure(error);
        return false;
    }
}

bool InvoiceRecordPrinting::printOpenBalances(const QDate& date, Printer printer) {
    try {
        const InvoiceRecord record(session);
        if (printer == Printer::Thermal) {
            // On the thermal printer only whether anyone bought is checked here. The list is left
            // to the report, so it is not tested for emptiness as on the dot-matrix path.
            if (!record.anyBuyer(date))
                return false;
            return printReport(
                InvoiceRecordReports::openBalances(Database(session.reportConnectionName()), date));
        }
        const std::optional<QList<OpenBalance>> customers = record.openBalances(date);
        // nullopt means nobody bought and an empty list means nobody owes; neither prints.
        if (!customers || customers->isEmpty())
            return false;
        return writeText(
            InvoiceRecordText::openBalances(*customers, PrintoutHeadings::of(session)));
    } catch (const SqlError& error) {
        sayReadFailure(error);
        return false;
    }
}

bool InvoiceRecordPrinting::writeText(QByteArray bytes) {
    // When no factory was given, a null port goes into the printout.
    PortPrintout printout{ports ? ports() : nullptr, std::move(bytes)};
    if (writing) {
        // Said when the writing is done, by then without this object.
        Session& said = session;
        writing(std::move(printout), [&said](const std::optional<QString>& failure) {
            if (failure)
                said.prompter().inform(recordNotPrinted(*failure), Title, Prompter::Icon::Warning);
        });
        // True here means the printout was handed over, not that it was written; a later failure
        // is only said.
        return true;
    }
    // write gives back the failure text, or nothing when the bytes went out.
    if (const std::optional<QString> failure = printout.write()) {
        session.prompter().inform(recordNotPrinted(*failure), Title, Prompter::Icon::Warning);
        return false;
    }
    return true;
}

bool InvoiceRecordPrinting::printReport(const ReportLayout& layout) {
    if (output.print(ReportRenderer::render(layout, session.clock())))
        return true;
    // An empty current printer name is reported as the default printer.
    const QString& printer = session.kept().currentPrinter;
    session.prompter().inform(
        recordNotPrinted(printer.isEmpty()
                             ? QString("The default printer did not take the report.")
                             : "The printer " + printer + " did not take the report."),
        Title, Prompter::Icon::Warning);
    return false;
}

void InvoiceRecordPrinting::sayReadFailure(const SqlError& error) {
    // The message names the data location and the cause that FailureCause draws from the error.
    session.prompter().inform(QString("The day's invoices could not be read from %1: %2")
                                  .arg(session.dataLocation().describe(), FailureCause::of(error)),
                              Title, Prompter::Icon::Warning);
}
