#pragma once

#include "stock/NumberIssueEntry.h"
#include "stock/NumberIssuePeriod.h"
#include "stock/NumberIssueRow.h"

#include <QList>
#include <QString>
#include <optional>

class Database;
class PagePrinter;
class Session;
class SqlError;

// The numbers issued per doctor and day: the next free number, a number's row looked up, the
// save that issues, changes or frees a number, the list of a day or a period with its sum, and
// its page printout. Every message goes through the session's prompter.
class NumberIssue {
public:
    static constexpr const char* Title = "Number Issue";

    enum class Box { Number, Details, Amount };
    struct Saved {
        bool done = false;
        // The box the cursor goes to when the save was refused.
        std::optional<Box> focus;
        bool unlockNumber = false;
        // The number to put in the number box: the next free one after a save, or after
        // finding the number taken meanwhile by another counter.
        std::optional<long long> nextNumber;
    };
    struct Listed {
        QList<NumberIssueRow> rows;
        double sum = 0;
    };

    explicit NumberIssue(Session& session);

    // Where page printouts go: the workstation's printer unless a test sets a recording. The
    // setter keeps no ownership.
    void setPagePrinter(PagePrinter* printer) { pages = printer; }

    // The first number missing from the run 1, 2, 3 ... of the doctor's numbers that day.
    std::optional<long long> nextFree(long long doctor, const QDate& date) const;
    // The number's row that day, when it has one.
    std::optional<NumberIssueRow> lookUp(long long doctor, const QDate& date,
                                         const QString& number) const;
    Saved save(const NumberIssueEntry& entry);
    std::optional<Listed> list(long long doctor, const NumberIssuePeriod& period) const;
    // The list as the page printout prints it, headed by the doctor's entry; false when it
    // could not be read or printed (said).
    bool print(long long doctor, const QString& doctorEntry, const NumberIssuePeriod& period);

    static QString sumText(double sum);

private:
    static long long nextFreeIn(const Database& db, long long doctor, const QDate& date);
    void readFailed(const QString& what, const SqlError& error) const;

    Session& session;
    PagePrinter* pages = nullptr;
};
