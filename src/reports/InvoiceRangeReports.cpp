/*
 * Builds the PRS and Posting report descriptions for an invoice range. rangeReport sets the name,
 * the title and a layout function that both reports share. Each public function then adds its
 * columns, plus a statement from InvoiceRangeStatements over the same range. The layout is made
 * anew each time the report is laid out, so the territory heading is looked up in the database
 * passed in at that moment.
 */
#include "reports/InvoiceRangeReports.h"

#include "base/FormatPattern.h"
#include "layouts/InvoiceRangeLayout.h"
#include "printing/ReportBinding.h"
#include "reports/InvoiceRangeHeading.h"
#include "reports/InvoiceRangeStatements.h"

namespace {

using RangeLayoutMaker = ReportLayout (*)();

// The range and date are captured by value, so the description stays usable after the caller's
// values are gone.
ReportDescription rangeReport(const QString& name, const QString& title, RangeLayoutMaker make,
                              const InvoiceRange& range, const QDate& today) {
    ReportDescription report;
    report.name = name;
    report.title = [title](const ReportParameters&) { return title; };
    report.layout = [make, range, today](const Database& db, const ReportParameters&,
                                         const ReportResult&) {
        ReportLayout layout = make();
        // Headings are set by position first; then the territory, range and date captions are set
        // in the report header.
        ReportBinding::setReportHeadingsByPosition(layout, db);
        using Id = ReportSectionId;
        layout.setCaption(
            Id::ReportHeader, InvoiceRangeLayout::TerritoryLabel,
            InvoiceRangeHeading::territoryLine(InvoiceRangeHeading::territoryOf(db, range.area)));
        layout.setCaption(Id::ReportHeader, InvoiceRangeLayout::RangeLabel,
                          InvoiceRangeReports::rangeCaption(range));
        layout.setCaption(Id::ReportHeader, InvoiceRangeLayout::DateLabel,
                          InvoiceRangeReports::dateCaption(today));
        return layout;
    };
    return report;
}

} // namespace

ReportDescription InvoiceRangeReports::prs(const InvoiceRange& range, const QDate& today) {
    ReportDescription report =
        rangeReport(InvoiceRangeLayout::PrsName, InvoiceRangeLayout::PrsTitle,
                    &InvoiceRangeLayout::prs, range, today);
    // Each column's field name must match an alias in the PRS statement, such as InvNo, Gross or
    // Net.
    report.columns = {
        ReportColumn::number("InvNo:", "InvNo", 900),
        ReportColumn::text("Name:", "Name", 2900),
        ReportColumn::number("Acc No", "AccNo", 900),
        ReportColumn::number("Terr:", "Terr", 700),
        ReportColumn::money("Gross:", "Gross", 1400, true),
        ReportColumn::money("Disc:", "Disc", 1300, true),
        ReportColumn::money("Net:", "Net", 1400, true),
        ReportColumn::text("Remarks", "Remarks", 1400),
    };
    report.statement = [range](const ReportParameters&) {
        return InvoiceRangeStatements::prs(range);
    };
    return report;
}

ReportDescription InvoiceRangeReports::posting(const InvoiceRange& range, const QDate& today) {
    ReportDescription report =
        rangeReport(InvoiceRangeLayout::PostingName, InvoiceRangeLayout::PostingTitle,
                    &InvoiceRangeLayout::posting, range, today);
    // The net column reads NetS, the alias the posting statement gives it. The statement's bonus
    // sums BS, BR and BN are selected but get no column here.
    report.columns = {
        ReportColumn::text("Code", "ItemCode", 1000),
        ReportColumn::text("Name:", "ItemName", 3000),
        ReportColumn::number("T.Q S", "QS", 800),
        ReportColumn::number("QRet", "QR", 800),
        ReportColumn::number("N.Q.S", "NS", 800),
        ReportColumn::money("Gross:", "Gross", 1400, true),
        ReportColumn::money("Disc:", "Disc", 1300, true),
        ReportColumn::money("Net:", "NetS", 1400, true),
    };
    report.statement = [range](const ReportParameters&) {
        return InvoiceRangeStatements::posting(range);
    };
    return report;
}

QString InvoiceRangeReports::rangeCaption(const InvoiceRange& range) {
    // A range of 1 to 9 gives "Starting Inv.# : 1   Ending Inv. # : 9".
    return "Starting Inv.# : " + QString::number(range.start) +
           "   Ending Inv. # : " + QString::number(range.end);
}

QString InvoiceRangeReports::dateCaption(const QDate& today) {
    return "Date : " + FormatPattern::apply(today, "dd / mm / yyyy");
}
