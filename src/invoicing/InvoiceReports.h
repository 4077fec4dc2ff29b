#pragma once

#include "invoicing/InvoiceReportPrinter.h"
#include "printing/ReportDocument.h"
#include "printing/ReportLayout.h"

class Database;
class ReportOutput;
class Session;

// The invoice's report paths: the invoice report ("Report View", `RptInv`), thermal
// reports 1 (`RptThermal`) and 2 (`RptInvThrm2`) and the full page invoice (`rptFull`).
// Each reads the stored invoice through the report connection, fills the layout's heading,
// header and footer labels, binds the detail fields in order to the invoice's lines and
// sends the report to the output: the invoice and thermal reports are printed at once
// without a dialog (every page); the full page invoice is shown, and only for a saved
// invoice ("Please Save The invoice First." / "Not Saved" otherwise). A failing step is
// skipped and the report goes out with what it has.
//
// The request says whether the previous-reference block prints; the dispatcher decides that
// from the switches. Amounts without a form of their own are printed "0.00"; "as a whole number" is
// formatted without decimals (halves away from zero).
class InvoiceReports final : public InvoiceReportPrinter {
public:
    InvoiceReports(Session& session, ReportOutput& output);

    bool print(InvoiceReportLayout layout, const InvoiceReportRequest& request) override;

    // The layout filled and bound for a request, as `print` sends it out.
    ReportLayout layoutFor(InvoiceReportLayout layout, const InvoiceReportRequest& request) const;

    // The figures of the totals query, each 0 unless the query gives exactly one row.
    struct Totals {
        double tot = 0;    // sum of the lines' `Net`
        double dsc = 0;    // the invoice's over-all discount
        double gTotal = 0; // sum of price x quantity (thermal reports)
        double gDisc = 0;  // sum of the lines' discounts (thermal reports)
    };
    static Totals totalsOf(const Database& db, long invoiceNumber, bool thermal);

    static QString notSavedText() { return QStringLiteral("Please Save The invoice First."); }
    static QString notSavedTitle() { return QStringLiteral("Not Saved"); }

private:
    Session& session;
    ReportOutput& output;
};
