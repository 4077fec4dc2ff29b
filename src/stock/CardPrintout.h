#pragma once

#include "printing/PortPrintout.h"
#include "stock/CardPrintData.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class PagePrinter;
class PrinterPort;
class ReportOutput;
class Session;
struct ReportDocument;

// The one way a stored stock card (or purchase return) is printed, from the stock entry
// form and from the card view alike. Without "Direct Printing" it is shown as the "Purchase
// Card" report; with it, after the question, the card's `PrintInv` rows are written for
// this workstation and printed in the style of the printer settings: the form's styles 0,
// 1, 3, 4 and 5 as raw text to the printer port, its styles 2 and 6 and every view style on
// the page printer. A printer or port that does not take the card is said once.
class CardPrintout {
public:
    using PortFactory = std::function<std::unique_ptr<PrinterPort>()>;

    CardPrintout(Session& session, PortFactory ports);

    // How the page reaches its port; written at once when none is given.
    void setWriting(PortPrintout::Writing how) { writing = std::move(how); }
    // Where the report is shown; without one, the report path says it is not available.
    void setReports(ReportOutput* output) { reports = output; }
    // Where page printouts go; without one, the program's current printer.
    void setPages(PagePrinter* printer) { pages = printer; }

    void print(long long number, CardPrintData::Origin origin = CardPrintData::Origin::EntryForm);
    // The "Purchase Card" report of stored card `number` (empty when it has no lines); the
    // view's purchase returns read their own rows.
    static ReportDocument
    purchaseCard(Session& session, long long number,
                 CardPrintData::Origin origin = CardPrintData::Origin::EntryForm);

    static QString notPrintedTitle() { return "Stock Card Printing"; }

private:
    void printDirect(long long number, CardPrintData::Origin origin);
    void failed(const QString& reason) const;

    Session& session;
    PortFactory ports;
    PortPrintout::Writing writing;
    ReportOutput* reports = nullptr;
    PagePrinter* pages = nullptr;
};
