/*
 * Backs the invoice-range report commands. `check` turns the three typed fields into an
 * InvoiceRange or names the field to focus. The show commands pair that range with the session
 * clock's date to build a report description. The print commands share the `print` template: it
 * reads the Printout's rows, lays them out under an InvoiceRangeHeading and hands the page text to
 * `send`. Each outcome carries either a result or the field that should get the cursor.
 */
#include "reports/InvoiceRangeCommands.h"

#include "base/Clock.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "printing/PagePrinter.h"
#include "printing/SystemPagePrinter.h"
#include "reports/InvoiceRangeReports.h"
#include "reports/PagedPrintout.h"
#include "reports/PostingSummaryPrintout.h"
#include "reports/PrsPrintout.h"
#include "reports/StockInvoiceSummaryPrintout.h"

#include <type_traits>

namespace {

using RangeField = InvoiceRangeCommands::Field;

// The field's name as it opens the "must be a whole number" warning.
QString rangeFieldName(RangeField field) {
    switch (field) {
    case RangeField::Start:
        return QStringLiteral("The starting invoice number");
    case RangeField::End:
        return QStringLiteral("The ending invoice number");
    case RangeField::Area:
        return QStringLiteral("The area code");
    }
    return {};
}

// Each printout's page: the P R S's from the settings row, the others the printer's paper.
template <typename Printout> int pageHeightOf(const Database& db) {
    // Chosen at compile time, so PrsPrintout::pageHeight is instantiated only for PrsPrintout, and
    // the other printouts never touch the database for their height.
    if constexpr (std::is_same_v<Printout, PrsPrintout>)
        return PrsPrintout::pageHeight(db);
    else
        return PagedPrintout::PaperTwips;
}

} // namespace

InvoiceRangeCommands::InvoiceRangeCommands(Session& session) : session(session) {}

InvoiceRangeCommands::Checked InvoiceRangeCommands::check(const Typed& typed) const {
    // The order here sets which empty field gets the cursor: with start "12", end "" and area "",
    // the focus goes to End.
    const std::pair<Field, QString> fields[] = {
        {Field::Start, typed.start}, {Field::End, typed.end}, {Field::Area, typed.area}};
    for (const auto& [field, text] : fields)
        if (text.trimmed().isEmpty())
            return {std::nullopt, field};
    // Every field is checked for emptiness before any is parsed, so with start "abc" and area ""
    // the focus goes to Area and no warning is shown.
    long long values[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool whole = false;
        // Trimmed first, so " 15 " reads as 15, while "1.5", "12a" or a value beyond long long
        // leaves `whole` false.
        values[i] = fields[i].second.trimmed().toLongLong(&whole);
        if (!whole) {
            session.prompter().inform(rangeFieldName(fields[i].first) + " must be a whole number.",
                                      Title, Prompter::Icon::Warning);
            return {std::nullopt, fields[i].first};
        }
    }
    // When a range is returned, the focus is not used by callers.
    return {InvoiceRange{values[0], values[1], values[2]}, Field::Start};
}

InvoiceRangeCommands::Shown InvoiceRangeCommands::showPrs(const Typed& typed) const {
    const Checked checked = check(typed);
    if (!checked.range)
        return {std::nullopt, checked.focus};
    return {InvoiceRangeReports::prs(*checked.range, session.clock().today()), std::nullopt};
}

InvoiceRangeCommands::Shown InvoiceRangeCommands::showPosting(const Typed& typed) const {
    const Checked checked = check(typed);
    if (!checked.range)
        return {std::nullopt, checked.focus};
    return {InvoiceRangeReports::posting(*checked.range, session.clock().today()), std::nullopt};
}

void InvoiceRangeCommands::showStockInvoiceSummary() const {
    session.prompter().inform("The required report is not yet set", "Report");
}

InvoiceRangeCommands::PrintOutcome InvoiceRangeCommands::printPrs(const Typed& typed) const {
    return print<PrsPrintout>(typed, false);
}

InvoiceRangeCommands::PrintOutcome InvoiceRangeCommands::printPosting(const Typed& typed) const {
    return print<PostingSummaryPrintout>(typed, false);
}

InvoiceRangeCommands::PrintOutcome
InvoiceRangeCommands::printStockInvoiceSummary(const Typed& typed) const {
    // Only this printout tells the shop keeper that no rows were found.
    return print<StockInvoiceSummaryPrintout>(typed, true);
}

template <typename Printout>
InvoiceRangeCommands::PrintOutcome InvoiceRangeCommands::print(const Typed& typed,
                                                               bool saysNoRows) const {
    const Checked checked = check(typed);
    if (!checked.range)
        return {Printed::NotRun, checked.focus};
    // Built outside the try so its where() can name the data file in the failure message.
    const Database db(session);
    PageText page;
    try {
        const auto rows = Printout::read(db, *checked.range);
        // Without saysNoRows an empty read returns quietly with no focus; with it a message is
        // shown and the cursor goes to the starting number.
        if (rows.isEmpty()) {
            if (!saysNoRows)
                return {Printed::NoRows, std::nullopt};
            session.prompter().inform("No record found", "No record");
            return {Printed::NoRows, Field::Start};
        }
        // The heading is read inside the try, because it queries the settings and the area table
        // as well.
        page = Printout::write(InvoiceRangeHeading::read(db, *checked.range), rows,
                               pageHeightOf<Printout>(db));
    } catch (const SqlError& error) {
        session.prompter().inform(QString("The report could not be read: %1 (%2).")
                                      .arg(FailureCause::of(error), db.where()),
                                  Title, Prompter::Icon::Warning);
        return {Printed::NotPrinted, std::nullopt};
    }
    // `send` reports a printer failure itself, so only the outcome is returned here.
    return {send(page) ? Printed::Printed : Printed::NotPrinted, std::nullopt};
}

bool InvoiceRangeCommands::send(const PageText& page) const {
    SystemPagePrinter current(session.kept().currentPrinter);
    // A printer set through setPagePrinter takes precedence, and the system printer is built from
    // the kept current printer on every call.
    PagePrinter& printer = pages ? *pages : current;
    if (printer.print(page))
        return true;
    session.prompter().inform("The report was not printed: " + printer.error(), Title,
                              Prompter::Icon::Warning);
    return false;
}
