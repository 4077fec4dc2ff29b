#pragma once

#include "printing/ReportDescription.h"
#include "reports/InvoiceRange.h"

#include <optional>

class PagePrinter;
class Session;
struct PageText;

// The commands of the "Sale Reports" frame, without a screen: the three fields read as a range
// (all three filled, else the cursor goes to the first empty one), the reports that "Show
// Report" opens, and the three page printouts of "Print Report", printed at once on the
// workstation's printer. Every message goes through the session's prompter.
class InvoiceRangeCommands {
public:
    static constexpr const char* Title = "Sale Reports";

    enum class Field { Start, End, Area };

    // The fields as typed.
    struct Typed {
        QString start;
        QString end;
        QString area;
    };

    // A range read from the fields, or the field that gets the cursor.
    struct Checked {
        std::optional<InvoiceRange> range;
        Field focus = Field::Start;
    };

    // A report to show, or the field that gets the cursor.
    struct Shown {
        std::optional<ReportDescription> report;
        std::optional<Field> focus;
    };

    enum class Printed {
        Printed,
        NoRows,     // nothing to print
        NotPrinted, // the rows could not be read or the printer failed; said
        NotRun,     // a field was empty or not a number
    };
    struct PrintOutcome {
        Printed result = Printed::NotRun;
        std::optional<Field> focus;
    };

    explicit InvoiceRangeCommands(Session& session);

    // Where page printouts go: the workstation's printer unless a test sets a recording. The
    // setter keeps no ownership.
    void setPagePrinter(PagePrinter* printer) { pages = printer; }

    // The first empty field; else the first that is not a whole number, said; else the range.
    Checked check(const Typed& typed) const;

    Shown showPrs(const Typed& typed) const;
    Shown showPosting(const Typed& typed) const;
    // Its report is not made: says so.
    void showStockInvoiceSummary() const;

    // Nothing is printed without rows; the stock invoice summary says so and sends the cursor
    // to the starting number.
    PrintOutcome printPrs(const Typed& typed) const;
    PrintOutcome printPosting(const Typed& typed) const;
    PrintOutcome printStockInvoiceSummary(const Typed& typed) const;

private:
    template <typename Printout> PrintOutcome print(const Typed& typed, bool saysNoRows) const;
    bool send(const PageText& page) const;

    Session& session;
    PagePrinter* pages = nullptr;
};
