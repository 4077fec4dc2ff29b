#pragma once

#include <QString>
#include <QStringList>

class Database;
class Session;

// "Data Update 1", "2" and "3": bring a data file of an older layout up to the current one.
// Every statement runs even when it fails (a column or table that is there already), so a
// file that has them is left as it is and a second run changes nothing: columns and tables
// are added only where missing, with the types of a fresh file; values are copied with one
// statement per table over the rows that differ; texts that a pass appends or derives are
// made only where they are not made yet. Each pass runs in one transaction, after the
// administrator password.
class DatabaseUpgrades {
public:
    explicit DatabaseUpgrades(Session& session);

    // The commands, with their questions and messages. False when stopped before writing.
    bool update1() const;
    bool update2() const;
    bool update3() const;

    // The passes alone, inside the caller's transaction.
    void runUpdate1(const Database& db) const;
    void runUpdate2(const Database& db) const;
    void runUpdate3(const Database& db) const;

    // "1-Mar-27" of a date, the expiry text of the older layout, which kept the year's last
    // two digits in the day.
    static QString olderExpiryText(const QString& storedDate);
    // The first day of the month that an expiry text ("1-Mar-27", "1-Mar-2027") names;
    // empty when it names none.
    static QString expiryTextDate(const QString& text);

private:
    bool runPass(const QString& name, void (DatabaseUpgrades::*pass)(const Database&) const,
                 const QString& done, const QString& doneTitle) const;

    Session& session;
};
