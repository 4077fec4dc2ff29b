#pragma once

#include "data/GridContent.h"

#include <QList>
#include <QString>
#include <optional>

class Session;
class SqlError;

// The daily report's company tab: the companies by name (all, or those whose name starts with
// what was typed), a company's items, the number proposed for a new company, adding and
// renaming by number, and deleting. Writes are refused on an old closing's data. A failing
// statement is said through the session's prompter with its cause; reads then give nothing.
class CompanyRegister {
public:
    enum class Outcome {
        Added,
        Renamed,
        Declined, // the shop keeper said No
        Invalid,  // a number or name that can not be taken
        Deleted,
        Kept,    // nothing to delete, or still in use: said why
        Refused, // old data
        Failed,
    };
    struct Company {
        long long number = 0;
        QString name;
    };

    static constexpr int MinimumNameLength = 3;
    static constexpr int ListNumberWidth = 9;

    explicit CompanyRegister(Session& session);

    // Number and name of every company whose name starts with `nameStart`, by name.
    QList<Company> companies(const QString& nameStart = {}) const;
    // The grid's texts: "S.No" and the name.
    static GridContent grid(const QList<Company>& companies);
    // An entry of the company list: the number padded to nine places, then the name.
    static QString listEntry(const Company& company);
    // Code, name and company number of the company's items, by name.
    GridContent items(long long company) const;
    // The smallest number from 0 up that no company has; 1 while there is none.
    long long proposedNumber() const;
    // The stored name of the company with that number.
    std::optional<QString> nameOf(long long number) const;

    // "Add &New": a new number adds the company; a number in use renames that company once the
    // shop keeper agrees.
    Outcome add(const QString& numberText, const QString& name);
    // "Delete Company": after the question, deletes the company when exactly one has the
    // number and no item is of it.
    Outcome remove(const QString& numberText);

    // A typed company number; nothing unless it is a whole number from 0 up.
    static std::optional<long long> numberOf(const QString& text);

private:
    bool refusedOnOldData() const;
    void failed(const SqlError& error, const QString& what) const;

    Session& session;
};
