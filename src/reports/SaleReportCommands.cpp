/*
 * Runs the sale report window's work against the session's database. opening() fills the start
 * dates, the last invoice number and the three pick lists. check() turns the window's boxes into a
 * SaleReportRequest, or names the box to focus. page(), totals() and the two report builders then
 * take that request or its filter. A read that fails with SqlError is reported through sayFailure
 * and leaves a default value, so each call still returns something the window can show.
 */
#include "reports/SaleReportCommands.h"

#include "base/Clock.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/GridFill.h"
#include "data/RecordAccess.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "reports/SaleReportReports.h"
#include "reports/SaleReportStatements.h"

namespace {

// Trims, then needs toLongLong to accept the whole text: "12" gives 12, while "12.5", "" or "abc"
// give nothing.
std::optional<long long> wholeNumber(const QString& typed) {
    bool ok = false;
    const long long number = typed.trimmed().toLongLong(&ok);
    return ok ? std::optional<long long>(number) : std::nullopt;
}

} // namespace

SaleReportCommands::SaleReportCommands(Session& session) : session(session) {}

SaleReportCommands::Opening SaleReportCommands::opening() const {
    const Database db(session);
    const QDate today = session.clock().today();
    Opening made;
    made.from = QDate(today.year(), today.month(), 1);
    made.to = today;
    try {
        // The next serial number less one is the last invoice issued. If that read fails,
        // lastInvoice stays 0 and the lists below are still read.
        made.lastInvoice = SerialNumbers(db).nextNumber("invpar", "invno") - 1;
    } catch (const SqlError& error) {
        sayFailure("The last invoice number", FailureCause::of(error));
    }
    // Each list is read on its own, so one failing list is reported and left empty without
    // stopping the others.
    const auto read = [&](const QString& what, const QString& sql, QList<SaleReportEntry>& into) {
        try {
            into = SaleReportEntry::read(db, sql);
        } catch (const SqlError& error) {
            sayFailure(what, FailureCause::of(error));
        }
    };
    read("The areas", "select sno, Area from Terr order by sno", made.areas);
    read("The companies", "select sno, Name from company order by sno", made.companies);
    // Customers are sorted by name, while areas and companies are sorted by their number.
    read("The customers", "select Accno, Name from customer order by Name", made.customers);
    return made;
}

QString SaleReportCommands::itemName(const QString& code) const {
    return RecordAccess::lookupField(Database(session), "stock", "ItemName", "itemcode=?", {code})
        .toString();
}

SaleReportCommands::Checked SaleReportCommands::check(const Typed& typed) const {
    SaleReportRequest made;
    made.withProfit = typed.withProfit;
    SaleReportFilter& filter = made.filter;
    if (typed.byDate)
        filter.dates = SaleReportFilter::Dates{typed.from, typed.to};
    if (typed.byInvoice) {
        const auto from = wholeNumber(typed.invoiceFrom);
        const auto to = wholeNumber(typed.invoiceTo);
        // Both numbers are parsed before either is checked, so the message can point at the first
        // bad box.
        if (!from || !to) {
            session.prompter().inform("Type the invoice numbers as whole numbers.", Title,
                                      Prompter::Icon::Warning);
            // With from "12" and to "x", focus goes to InvoiceTo. When both are bad, focus goes to
            // InvoiceFrom.
            return {std::nullopt, from ? Focus::InvoiceTo : Focus::InvoiceFrom};
        }
        filter.invoices = SaleReportFilter::Invoices{*from, *to};
    }
    // An unticked list passes and leaves its filter part unset. A ticked list with no entry fails.
    // A chosen entry's code goes into the filter, and its text goes into the request for the
    // heading.
    const auto chosen = [&](bool ticked, const std::optional<SaleReportEntry>& entry,
                            std::optional<long long>& code, QString& text) {
        if (!ticked)
            return true;
        if (!entry)
            return false;
        code = entry->code;
        text = entry->text;
        return true;
    };
    const auto nothingChosen = [&](const QString& what, Focus focus) {
        session.prompter().inform("Choose " + what + " from the list.", Title,
                                  Prompter::Icon::Warning);
        return Checked{std::nullopt, focus};
    };
    // The lists are checked in the order area, company, customer, so only the first one missing is
    // reported.
    if (!chosen(typed.byArea, typed.area, filter.area, made.areaEntry))
        return nothingChosen("an area", Focus::Area);
    if (!chosen(typed.byCompany, typed.company, filter.company, made.companyEntry))
        return nothingChosen("a company", Focus::Company);
    if (!chosen(typed.byCustomer, typed.customer, filter.customer, made.customerEntry))
        return nothingChosen("a customer", Focus::Customer);
    // The item code is taken as typed. A code that no stock row has still filters, and its name
    // stays empty.
    if (typed.byItem) {
        filter.itemCode = typed.itemCode;
        made.itemName = itemName(typed.itemCode);
    }
    return {made, Focus::None};
}

GridContent SaleReportCommands::page(const SaleReportRequest& request, int offset) const {
    const ReportStatement statement =
        SaleReportStatements::listPage(request.filter, request.withProfit, PageRows, offset);
    try {
        return GridFill::content(Database(session), statement.sql, statement.values, offset + 1);
    } catch (const SqlError& error) {
        sayFailure("The sale list", FailureCause::of(error));
        // A failed page gives empty content, so the window shows no rows rather than stale ones.
        return {};
    }
}

SaleReportCommands::Totals SaleReportCommands::totals(const SaleReportFilter& filter) const {
    const ReportDescription read = totalsRead(filter);
    try {
        // The totals go through the same one-row report description that a threaded read uses, so
        // both paths give the same figures.
        return totalsOf(read.read(Database(session), read.defaults));
    } catch (const SqlError& error) {
        sayFailure("The totals", FailureCause::of(error));
        // On failure, the Totals defaults ("0.00" for both) are returned.
        return {};
    }
}

ReportDescription SaleReportCommands::totalsRead(const SaleReportFilter& filter) {
    ReportDescription made;
    made.name = "SaleTotals";
    made.title = [](const ReportParameters&) { return QString(Title); };
    made.columns = {ReportColumn::money("Net Amount Total :", "NetAmt", 1500, true),
                    ReportColumn::money("Net Profit :", "Prof", 1500, true)};
    made.statement = [filter](const ReportParameters&) {
        return SaleReportStatements::totals(filter);
    };
    return made;
}

SaleReportCommands::Totals SaleReportCommands::totalsOf(const ReportResult& rows) {
    // Totals are taken by column position: 0 is NetAmt and 1 is Prof, in the order totalsRead
    // lists its columns.
    return {Rounding::formatted(rows.totals.value(0), 2),
            Rounding::formatted(rows.totals.value(1), 2)};
}

ReportDescription SaleReportCommands::firstReport(const SaleReportRequest& request) const {
    return SaleReportReports::first(request, session.clock().today());
}

ReportDescription SaleReportCommands::secondReport(const SaleReportRequest& request) const {
    return SaleReportReports::second(request, session.clock().today());
}

void SaleReportCommands::sayFailure(const QString& what, const QString& cause) const {
    // This gives, for example, "The areas could not be read: <cause> (<where the database is>)".
    session.prompter().inform(
        QString("%1 could not be read: %2 (%3).").arg(what, cause, Database(session).where()),
        Title, Prompter::Icon::Warning);
}
