/*
 * Holds the invoice report window's rules apart from its widgets. It reads the opening values from
 * the clock and the invoice tables, leaves its checks to SaleReportCommands, builds paged SQL for
 * the grid, and makes a ReportDescription for the printed report. listPage and reportRows share
 * one statement from invoiceLines and differ only in how the date and the net are formatted, so
 * the grid and the printout hold the same rows in the same order. Read failures in opening and
 * page are told to the user through the session's prompter; they are not thrown.
 */
#include "reports/InvoiceReportCommands.h"

#include "base/Clock.h"
#include "base/FormatPattern.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/GridFill.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "layouts/InvoiceReportLayout.h"
#include "printing/ReportBinding.h"
#include "printing/ReportPeriod.h"
#include "reports/SaleReportCommands.h"
#include "reports/SaleReportStatements.h"

namespace {

// "1=1" lets the filter's condition follow straight after the where, whether or not it adds
// anything.
constexpr const char* InvoiceLines =
    " from invpar inner join invoice on invpar.invno=invoice.invno where 1=1";
// Each invoice's lines together, in the order they were written, whatever page is read.
constexpr const char* InvoiceLineOrder =
    " order by invpar.invno, invpar.dat, invoice.Nbr, invoice.rowid";

// The caller's date and net expressions are spliced in as given. The filter's values keep the
// order of its SQL, ahead of anything a caller appends.
ReportStatement invoiceLines(const QString& dated, const QString& net,
                             const SaleReportFilter& filter) {
    const ReportStatement condition = filter.condition();
    return {"select invpar.invno as InvNo, " + dated +
                ", invpar.Accno as AccNo, invpar.Name as Name, invpar.Address as Address, " + net +
                " as Net" + InvoiceLines + condition.sql + InvoiceLineOrder,
            condition.values};
}

QString invoiceRangeDate(const QDate& date) {
    return FormatPattern::apply(date, "dd-mmm-yyyy");
}

} // namespace

InvoiceReportCommands::InvoiceReportCommands(Session& session) : session(session) {}

InvoiceReportCommands::Opening InvoiceReportCommands::opening() const {
    const Database db(session);
    const QDate today = session.clock().today();
    Opening made;
    // Any day of the month gives day 1 of that same month.
    made.from = QDate(today.year(), today.month(), 1);
    made.to = today;
    const ReportPeriod day = ReportPeriod::today(today);
    try {
        // nextNumber gives the number a new invoice would take, so one less is the latest one
        // used.
        made.lastInvoice = SerialNumbers(db).nextNumber("invpar", "invno") - 1;
        // The lowest of today's invoice numbers, leaving out invoice 0. With no invoice today the
        // value is null and invoiceFrom keeps its default of 1.
        const QVariant first =
            db.value("select min(invno) from invpar where dat>=? and dat<? and invno>0",
                     {day.fromText(), day.endText()});
        if (!first.isNull())
            made.invoiceFrom = first.toLongLong();
    } catch (const SqlError& error) {
        session.prompter().inform(QString("The invoice numbers could not be read: %1 (%2).")
                                      .arg(FailureCause::of(error), db.where()),
                                  Title, Prompter::Icon::Warning);
    }
    return made;
}

InvoiceReportCommands::Checked InvoiceReportCommands::check(const Typed& typed) const {
    // The typed fields are copied into SaleReportCommands' form, so this window shares the sale
    // report's checks.
    SaleReportCommands::Typed asked;
    asked.byDate = typed.byDate;
    asked.from = typed.from;
    asked.to = typed.to;
    asked.byInvoice = typed.byInvoice;
    asked.invoiceFrom = typed.invoiceFrom;
    asked.invoiceTo = typed.invoiceTo;
    const SaleReportCommands::Checked checked = SaleReportCommands(session).check(asked);
    if (checked.request)
        return {checked.request->filter, Focus::None};
    // On failure, focus goes to InvoiceTo only when the sale check named it; any other focus
    // becomes InvoiceFrom.
    return {std::nullopt, checked.focus == SaleReportCommands::Focus::InvoiceTo
                              ? Focus::InvoiceTo
                              : Focus::InvoiceFrom};
}

ReportStatement InvoiceReportCommands::listPage(const SaleReportFilter& filter, int rows,
                                                int offset) {
    // The grid gets the date and the net already formatted as text by SQL; the printed report
    // reads raw values through reportRows.
    ReportStatement made =
        invoiceLines("format(invpar.dat,'dd-MMM-yyyy') as Dated",
                     "format(" + SaleReportStatements::signedNet() + ",'0.00')", filter);
    // Limit and offset go last, after the filter's values, to match their placeholders at the end
    // of the statement.
    made.sql += " limit ? offset ?";
    made.values << rows << offset;
    return made;
}

ReportStatement InvoiceReportCommands::reportRows(const SaleReportFilter& filter) {
    return invoiceLines("invpar.dat as Dat", SaleReportStatements::signedNet(), filter);
}

GridContent InvoiceReportCommands::page(const SaleReportFilter& filter, int offset) const {
    const ReportStatement statement = listPage(filter, PageRows, offset);
    const Database db(session);
    try {
        // GridFill receives the 1-based position of the page's first row, e.g. 201 for offset 200.
        return GridFill::content(db, statement.sql, statement.values, offset + 1);
    } catch (const SqlError& error) {
        session.prompter().inform(QString("The invoice list could not be read: %1 (%2).")
                                      .arg(FailureCause::of(error), db.where()),
                                  Title, Prompter::Icon::Warning);
        return {};
    }
}

QString InvoiceReportCommands::rangeLine(const SaleReportFilter& filter) {
    // A missing part becomes a single space, so with neither filter the line is two spaces.
    const QString dates = filter.dates ? "From Date :" + invoiceRangeDate(filter.dates->from) +
                                             "  To Date: " + invoiceRangeDate(filter.dates->to)
                                       : QStringLiteral(" ");
    const QString invoices =
        filter.invoices
            ? QString(", From Inv #%1 To :%2").arg(filter.invoices->from).arg(filter.invoices->to)
            : QStringLiteral(" ");
    return dates + invoices;
}

ReportDescription InvoiceReportCommands::report(const SaleReportFilter& filter) {
    ReportDescription made;
    made.name = InvoiceReportLayout::Name;
    made.title = [](const ReportParameters&) { return QString(InvoiceReportLayout::Title); };
    made.columns = {
        ReportColumn::number("Inv#", "InvNo", 900),
        ReportColumn::date("Date", "Dat", 1300, "dd-mmm-yyyy"),
        ReportColumn::text("Customer", "Name", 3000),
        ReportColumn::text("Address", "Address", 2800),
        ReportColumn::money("Inv Total", "Net", 1400, true),
    };
    // The filter is captured by copy, and the statement is rebuilt from it each time the report
    // runs.
    made.statement = [filter](const ReportParameters&) { return reportRows(filter); };
    // The range line is worked out once, when the description is made, and captured by value.
    made.layout = [line = rangeLine(filter)](const Database& db, const ReportParameters&,
                                             const ReportResult& rows) {
        ReportLayout layout = InvoiceReportLayout::make(rows.columns);
        ReportBinding::setReportHeadingsByName(layout, db);
        layout.setCaption(ReportSectionId::ReportHeader, InvoiceReportLayout::RangeLabel, line);
        return layout;
    };
    return made;
}
