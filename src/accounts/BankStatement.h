#pragma once

#include "accounts/BankAccount.h"
#include "accounts/BankMovement.h"
#include "data/GridContent.h"

#include <QList>
#include <QStringList>
#include <optional>

class Database;
class Session;
class SqlError;

// The shop's bank accounts (`Bank`) and their movements (`BStat`): the banks with their
// balances, the chosen bank's deposits and withdrawals, the entry of a movement and its
// correction, the summary of all banks and the upkeep of the bank list. It holds what the
// window shows, read again by `refresh` after every change; every message goes through the
// session's prompter, and a read or write that fails is said once, naming the data file and
// the cause. Running balances are never typed: over one bank's movements in number order,
// from 0, a deposit adds and anything else subtracts.
class BankStatement {
public:
    using Kind = BankMovement::Kind;
    // Where the cursor goes after a command.
    enum class Box { Stay, BankList, Number, Details, Amount, Save };

    // What the entry line holds, as typed.
    struct Entry {
        QString number;
        QString details;
        QString amount;
    };
    struct Outcome {
        bool done = false;
        Box focus = Box::Stay;
        bool numberEditable = false; // an empty No is made editable for typing
    };

    explicit BankStatement(Session& session);

    // Reads the banks, the chosen bank's movements and the next number again. The chosen bank
    // stays chosen while it exists, else the first bank is. False when the read failed.
    bool refresh();

    const QList<BankAccount>& banks() const { return bankList; }
    // The bank list's entry: its number, two spaces and its name.
    static QString listEntry(const BankAccount& bank);
    std::optional<BankAccount> chosenBank() const;
    // Chooses the bank and reads its movements; an unknown number chooses none.
    void chooseBank(long long number);
    double currentBalance() const;
    // The number the entry proposes for a new movement: the largest so far + 1. A save takes
    // the number afresh under the write lock, so two counters never share one.
    long long nextNumber() const { return proposed; }

    const QList<BankMovement>& movements(Kind kind) const;
    // The grid of the chosen bank's movements of one kind, as the tab shows it.
    GridContent movementGrid(Kind kind) const;

    // The "&Summary" tab: the heading, one line per bank and its separator, and the total.
    QStringList summaryLines() const;
    QString totalLine() const;
    double totalOfBanks() const;

    // All banks' current balances added up, for the balance sheet. Errors pass to the caller
    // as SqlError.
    static double totalBalance(const Database& db);
    static double balanceOf(const Database& db, long long bank);

    // Enter in No: the chosen bank's movement of this kind and number, for correction.
    // Anything else is said and gives nothing.
    std::optional<Entry> lookUp(Kind kind, const QString& number);
    // Enter in Amount: a withdrawal may not exceed the balance it draws on.
    Outcome checkAmount(Kind kind, const Entry& entry);
    // "&Save": a new movement, or the correction of the one the No names; one transaction
    // with the recomputed balances. Refused, saying why, when the No is another bank's or
    // the other kind's, or a withdrawal exceeds the balance.
    Outcome save(Kind kind, const Entry& entry);

    // The bank list's upkeep, refused while working on the data of an old closing. A new
    // bank takes the largest number + 1 under the write lock.
    bool banksEditable() const;
    std::optional<long long> addBank(const QString& name, const QString& accountNumber);
    bool changeBank(long long number, const QString& name, const QString& accountNumber);
    // Asks first; a bank with movements is kept, saying so.
    bool removeBank(long long number);

private:
    struct Target;

    void readBanks(const Database& db);
    void readMovements(const Database& db);
    bool refusedForOldData() const;
    // Says what the entry lacks before anything is read or written.
    std::optional<Outcome> incomplete(const Entry& entry) const;
    std::optional<Target> targetOf(const Database& db, long long number, long long bank,
                                   Kind kind) const;
    bool withdrawalFits(double amount, double available) const;
    void sayReadFailure(const SqlError& error) const;
    void sayWriteFailure(const QString& what, const SqlError& error) const;

    Session& session;
    QList<BankAccount> bankList;
    std::optional<long long> chosen;
    QList<BankMovement> deposits;
    QList<BankMovement> withdrawals;
    long long proposed = 1;
    // The movement Enter in No found, until the next save or bank.
    struct LookedUp {
        Kind kind;
        long long number;
        double amount;
    };
    std::optional<LookedUp> lookedUp;
};
