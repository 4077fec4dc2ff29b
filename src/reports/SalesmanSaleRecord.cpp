/*
 * Backs the "Sale Record" frame: it fills the frame's opening dates and invoice range, loads the
 * area and company lists, and turns what was typed into SalesmanFilters for the report. Every read
 * opens a Database on the shared session. A failed read is told once through the session's
 * prompter under the Salesmen title and gives an empty or partial result instead of throwing. show
 * checks the boxes in a fixed order (salesman, invoices, area, company) and stops at the first
 * refusal, naming the field to focus. Only when all pass does it read the salesman's name.
 */
#include "reports/SalesmanSaleRecord.h"

#include "base/Clock.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "reports/SalesmanNumber.h"
#include "reports/Salesmen.h"

namespace {

// As the shop's two-column lists write a code and its name.
constexpr int SalesmanEntryGap = 6;

} // namespace

SalesmanSaleRecord::SalesmanSaleRecord(Session& session) : session(session) {}

// Warns with what was being read, where the database is and the error's cause. Callers then return
// their fallback value.
void SalesmanSaleRecord::readFailed(const QString& what, const SqlError& error) const {
    session.prompter().inform(QString("%1 could not be read from %2: %3")
                                  .arg(what, Database(session).where(), FailureCause::of(error)),
                              Salesmen::Title, Prompter::Icon::Warning);
}

// Dates run from the first of this month to today, and invoices from 1 to one below the next
// serial invoice number; e.g. a next number of 501 opens with "500".
SalesmanSaleRecord::Opening SalesmanSaleRecord::opening() const {
    const QDate today = session.clock().today();
    Opening shown{QDate(today.year(), today.month(), 1), today, "1", QString()};
    try {
        shown.invoiceTo =
            QString::number(SerialNumbers(Database(session)).nextNumber("invpar", "invno") - 1);
    } catch (const SqlError& error) {
        // On a failed read the last-invoice box stays empty, but the dates and the from-number
        // still open.
        readFailed("The last invoice number", error);
    }
    return shown;
}

// Expects the code in column 0 and the name in column 1. Each label is the code, six spaces and
// the name; e.g. code 3 and name North give "3      North". A failure partway drops the rows
// already read, so the caller gets an empty list and one message.
QList<SalesmanListEntry> SalesmanSaleRecord::entries(const QString& sql,
                                                     const QString& what) const {
    QList<SalesmanListEntry> found;
    try {
        for (const QVariantList& row : Database(session).rows(sql)) {
            // A row without a code can not be chosen: nothing would match it.
            if (row.value(0).isNull())
                continue;
            found.append({row.value(0).toLongLong(), row.value(0).toString() +
                                                         QString(SalesmanEntryGap, ' ') +
                                                         row.value(1).toString()});
        }
    } catch (const SqlError& error) {
        readFailed(what, error);
        return {};
    }
    return found;
}

QList<SalesmanListEntry> SalesmanSaleRecord::areas() const {
    return entries("select sno,Area from Terr  order by sno", "The areas");
}

QList<SalesmanListEntry> SalesmanSaleRecord::companies() const {
    return entries("select sno,Name from company  order by sno", "The companies");
}

QStringList SalesmanSaleRecord::groups() {
    QStringList letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters << QString(QChar(letter));
    return letters;
}

SalesmanSaleRecord::Shown SalesmanSaleRecord::show(const SalesmanSaleTyped& typed) const {
    Prompter& prompter = session.prompter();
    const std::optional<long long> salesman = SalesmanNumber::read(typed.salesman);
    // A salesman number that can't be read is refused before any filter is looked at, and the
    // cursor goes back to the salesman box.
    if (!salesman) {
        prompter.inform("SID Not valid. Can not show the report", QString(), Prompter::Icon::None);
        return {std::nullopt, Field::Salesman};
    }
    SalesmanFilters filters;
    filters.salesman = *salesman;
    if (typed.byDate)
        filters.dates = ReportPeriod::range(typed.dateFrom, typed.dateTo);
    if (typed.byInvoice) {
        const std::optional<long long> from = SalesmanNumber::read(typed.invoiceFrom);
        const std::optional<long long> to = SalesmanNumber::read(typed.invoiceTo);
        if (!from || !to) {
            prompter.inform("The invoice number is not valid", "Invoice Range",
                            Prompter::Icon::Warning);
            // If both invoice boxes are bad, focus goes to the from box; if only the to box is
            // bad, it goes to the to box.
            return {std::nullopt, from ? Field::InvoiceTo : Field::InvoiceFrom};
        }
        filters.invoices = SalesmanFilters::Numbers{*from, *to};
    }
    if (typed.byArea) {
        if (!typed.area) {
            prompter.inform("No area is chosen", "Area", Prompter::Icon::Warning);
            return {std::nullopt, Field::Area};
        }
        filters.area = typed.area;
    }
    if (typed.byCompany) {
        if (!typed.company) {
            prompter.inform("No company is chosen", "Company", Prompter::Icon::Warning);
            return {std::nullopt, Field::Company};
        }
        filters.company = typed.company;
    }
    if (typed.byGroup)
        filters.groups = SalesmanFilters::Letters{typed.groupFrom, typed.groupTo};
    try {
        // Ordered by rowid, so when several rows share the number the same one is read each time.
        filters.salesmanName =
            Database(session)
                .value("select Name from Salesman where SID=? order by rowid", {*salesman})
                .toString();
    } catch (const SqlError& error) {
        readFailed("The salesman", error);
        // A failed name read returns neither filters nor a focus field, so no report is shown and
        // the cursor is not moved.
        return {};
    }
    return {filters, std::nullopt};
}
