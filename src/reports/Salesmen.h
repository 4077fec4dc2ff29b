#pragma once

#include "data/GridContent.h"
#include "reports/SalesmanRecord.h"

#include <QString>
#include <optional>

class Session;
class SqlError;

// The salesman list of the "Sale Man" window (`Salesman`): the next free number, finding one
// by number, saving (added or changed) and deleting with its refusals. Every message goes
// through the session's prompter; a failing statement is said once with its cause, and a
// save or delete that fails leaves the list as it was.
class Salesmen {
public:
    enum class Saved {
        Nothing,   // a box was empty: nothing done, nothing said
        BadNumber, // the number is no whole number
        Saved,
        Failed,
    };
    enum class Deleted {
        BadNumber,  // no whole number, or no salesman of that number
        Referenced, // invoices carry the number
        Deleted,
        Failed,
    };

    static constexpr const char* Title = "Sale Man";

    explicit Salesmen(Session& session);

    // The highest number plus 1 (1 on an empty list); nothing when the read failed.
    std::optional<long long> nextNumber() const;
    // The salesman of the typed number, when exactly one row has it.
    std::optional<SalesmanRecord> find(const QString& typedNumber) const;
    // Number, name and address of every salesman by number, as the grid shows them (the
    // serial first); nothing when the read failed.
    std::optional<GridContent> list() const;

    // Adds the salesman, or changes the name (in capitals) and address of the number's row.
    Saved save(const QString& typedNumber, const QString& name, const QString& address);
    Deleted remove(const QString& typedNumber);

private:
    void readFailed(const QString& what, const SqlError& error) const;

    Session& session;
};
