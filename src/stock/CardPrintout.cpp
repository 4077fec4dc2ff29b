/*
 * Prints a stored stock card or purchase return by one of three routes. print() reads the
 * InvoicePrinting option: any checked item other than direct printing builds the "Purchase Card"
 * report and hands it to the ReportOutput. Direct printing goes through printDirect(), which
 * counts the lines, asks the user, gathers the data, and then sends either raw text to a printer
 * port or a page to a page printer. The writing, reports and pages hooks must be set before
 * print() to take effect. Every failure ends in failed(), which gives one warning under
 * notPrintedTitle().
 */
#include "stock/CardPrintout.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/OptionSwitches.h"
#include "data/SqlError.h"
#include "data/SumFirstColumn.h"
#include "layouts/InvoiceLayouts.h"
#include "printing/PageText.h"
#include "printing/PrinterPort.h"
#include "printing/ReportBinding.h"
#include "printing/ReportDocument.h"
#include "printing/ReportOutput.h"
#include "printing/ReportRenderer.h"
#include "printing/SystemPagePrinter.h"
#include "stock/CardPageStyles.h"
#include "stock/CardTextStyles.h"

namespace {
// The checked item of the InvoicePrinting option that means direct printing; every other item
// takes the report route.
constexpr int DirectPrintingItem = 0;
} // namespace

CardPrintout::CardPrintout(Session& session, PortFactory ports)
    : session(session), ports(std::move(ports)) {}

void CardPrintout::print(long long number, CardPrintData::Origin origin) {
    if (OptionSwitches(session).checkedItem(OptionSwitches::InvoicePrinting) !=
        DirectPrintingItem) {
        // Without a ReportOutput from setReports() no document is built at all. A SqlError while
        // building one is reported, and nothing is shown.
        if (!reports) {
            failed("Printing through reports is not available.");
            return;
        }
        try {
            reports->show(purchaseCard(session, number, origin));
        } catch (const SqlError& error) {
            failed(FailureCause::of(error));
        }
        return;
    }
    printDirect(number, origin);
}

void CardPrintout::printDirect(long long number, CardPrintData::Origin origin) {
    std::optional<CardPrintData> data;
    try {
        // Only purchase returns opened from the view read StockReturn; every other origin reads
        // StCard. purchaseCard() makes the same choice.
        const QString table =
            origin == CardPrintData::Origin::ViewReturn ? "StockReturn" : "StCard";
        const long long lines =
            Database(session)
                .value("select count(*) from " + table + " where Nbr=?", {number})
                .toLongLong();
        // A card with no lines, or a "No" to the question, ends without any message.
        if (lines == 0)
            return;
        if (!session.prompter().askYesNo("Do you want to print these " + QString::number(lines) +
                                             " records?",
                                         "Print Ready"))
            return;
        data = CardPrintData::gather(session, number, origin);
    } catch (const SqlError& error) {
        // The message names where the card was read from, through Database::where(), and gives the
        // cause of the SqlError.
        failed(QString("The card could not be read from %1: %2.")
                   .arg(Database(session).where(), FailureCause::of(error)));
        return;
    }
    // gather() may give nothing, which also ends quietly.
    if (!data)
        return;
    const int style = session.kept().printStyle;
    // View data never goes to the port, even in a port style; it always prints as a page.
    if (!data->fromView() && CardTextStyles::onPort(style)) {
        // An empty factory and a factory that returns null both end in the same "No printer port
        // is set." message.
        PortPrintout printout{ports ? ports() : nullptr, CardTextStyles::write(style, *data)};
        if (!printout.port) {
            failed("No printer port is set.");
            return;
        }
        if (writing) {
            // Said when the writing is done, by then without this printout object.
            Session& said = session;
            // The callback captures only the Session, so it builds the failed() text itself rather
            // than calling the member.
            writing(std::move(printout), [&said](const std::optional<QString>& failure) {
                if (failure)
                    said.prompter().inform("The stock card could not be printed. " + *failure,
                                           notPrintedTitle(), Prompter::Icon::Warning);
            });
            return;
        }
        // Without a writing hook the bytes are written before print() returns; write() gives
        // failure text or nothing.
        if (const std::optional<QString> failure = printout.write())
            failed(*failure);
        return;
    }
    const PageText page =
        data->fromView() ? CardPageStyles::view(style, *data) : CardPageStyles::entry(style, *data);
    // The current printer is set up on every call, even when a PagePrinter from setPages() is used
    // instead.
    SystemPagePrinter current(session.kept().currentPrinter);
    PagePrinter& printer = pages ? *pages : current;
    if (!printer.print(page))
        failed(printer.error());
}

void CardPrintout::failed(const QString& reason) const {
    session.prompter().inform("The stock card could not be printed. " + reason, notPrintedTitle(),
                              Prompter::Icon::Warning);
}

// Reads through the report connection rather than the session's own database. The header takes its
// party and date from the lowest-sno row; with no rows these captions stay empty.
ReportDocument CardPrintout::purchaseCard(Session& session, long long number,
                                          CardPrintData::Origin origin) {
    using Id = ReportSectionId;
    const QString table = origin == CardPrintData::Origin::ViewReturn ? "StockReturn" : "StCard";
    const Database db(session.reportConnectionName());
    ReportLayout layout = InvoiceLayouts::rptFull();
    QString partyCode;
    QString partyName;
    QString date;
    if (const auto first = db.firstRow(
            "select Party, Name, dat from " + table + " where Nbr=? order by sno", {number})) {
        partyCode = first->at(0).toString();
        partyName = first->at(1).toString();
        date = IsoDateText::parse(first->at(2).toString()).date.toString("dd-MMM-yyyy");
    }
    layout.setCaption(Id::ReportHeader, "Label6", "Purchase Card");
    layout.setCaption(Id::ReportHeader, "Label20", partyCode);
    layout.setCaption(Id::ReportHeader, "Label23", partyName);
    layout.setCaption(Id::ReportHeader, "Label24", "");
    layout.setCaption(Id::ReportHeader, "Label2", "Card No :");
    layout.setCaption(Id::ReportHeader, "Label21", QString::number(number));
    layout.setCaption(Id::ReportHeader, "Label22", date);
    layout.setCaption(Id::ReportHeader, "Label29",
                      ReportRenderer::time(session.clock().now().time()));
    // Headings come from the database by label name, after the fixed captions are set.
    ReportBinding::setReportHeadingsByName(layout, db);
    // Of the footer, only Label14 stays in use; it shows the sum of Total over the card's rows.
    for (const char* hidden : {"Label15", "Label25", "Label26", "Label27", "Line6", "Line7"})
        layout.setVisible(Id::ReportFooter, hidden, false);
    layout.setCaption(
        Id::ReportFooter, "Label14",
        SumFirstColumn::of(db, "select Total from " + table + " where Nbr=?", {number}));
    // The detail rows are bound in sno order, the same order whose first row gave the header.
    ReportBinding::bindFromSql(layout, db,
                               "select ItemCode, ItemName, Stock, TP, Stax, Disc, Total from " +
                                   table + " where Nbr=? order by sno",
                               {number});
    return ReportRenderer::render(layout, session.clock());
}
