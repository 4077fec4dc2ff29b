#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class Database;
class Session;

// "Data Setting": a shop's books started afresh. The password box opens the window's frames
// to the login password typed twice. "Make Changes" then takes a checked copy of the data,
// asks with what it will empty, and in one transaction empties the movement tables, keeps or
// deletes the masters the boxes say, clears balances or stock as asked, carries the stock
// forward as the opening stock (loose units too), keeps each party's payable as an opening
// entry and makes the areas again from the customers. A failing statement rolls everything
// back and is named; nothing is said done before the commit.
class DataSetting {
public:
    static constexpr const char* Title = "Data Changes";
    static constexpr const char* Done = "Task completed successfully";
    static constexpr const char* PasswordWrong = "Password Invalid. Can Not Allow changes";
    static constexpr const char* PasswordTitle = "Passwrod";

    // The window's boxes as it opens them.
    struct Choices {
        // "Keep the following tables unchanged"
        bool keepStock = true;
        bool keepCompany = true;
        bool keepCustomers = true;
        bool keepParty = true;
        bool keepSalesman = true; // the salesman tables are kept whatever it says
        // "Table Values"
        bool clearCustomerBalances = false;
        bool clearPartyBalances = false;
        bool zeroStock = false;
    };

    // One statement of the reset, named for the message when it fails.
    struct Step {
        QString what;
        std::function<void(const Database&)> run;
    };

    struct Outcome {
        QString failedStep; // empty when every step ran and was committed
        QString cause;
        bool ok() const { return failedStep.isEmpty(); }
    };

    explicit DataSetting(Session& session);

    // Told true while the copy or the reset holds the program, false when it asks or is done
    // (the window's busy pointer).
    void onBusy(std::function<void(bool)> show) { busy = std::move(show); }

    // Whether `typed`, in capitals, is the login password written twice in a row (an empty
    // login password takes an empty entry).
    bool passwordPasses(const QString& typed) const;
    // The password box's Enter: opens the changes, or closes them and says why.
    bool unlock(const QString& typed);
    bool unlocked() const { return open; }

    // "Make Changes": refused in old data; after the administrator password, the checked
    // copy and the question, the reset; says how it went. True when the data was changed.
    bool makeChanges(const Choices& choices);

    // The reset alone, in one transaction; nothing of it stays when a step fails.
    Outcome reset(const Choices& choices) const;

    // Every statement of the reset, in order, for `today`.
    static QList<Step> steps(const Choices& choices, const QDate& today);
    // The question asked before the reset: what will be emptied and changed, and where the
    // copy of the data is kept.
    static QString confirmation(const Choices& choices, const QString& copyFolder);
    // The movement tables emptied, in the order they are emptied.
    static QStringList emptiedTables();

private:
    void showBusy(bool on) const {
        if (busy)
            busy(on);
    }

    Session& session;
    std::function<void(bool)> busy;
    bool open = false;
};
