/*
 * Keeps a cached picture of the shop's banks and the chosen bank's movements, read from `Bank` and
 * `BStat`, and writes movements inside a write transaction. `refresh` reads the banks first, which
 * settles the chosen bank, then that bank's deposits and withdrawals, then the proposed next
 * number. `lookUp` keeps the movement a typed No found in `lookedUp`; `checkAmount` and `save` use
 * it to treat that No as a correction, drawing on the balance before its old amount. `save` checks
 * the entry with `incomplete`, then, under the lock, either updates a movement and recomputes
 * every running balance or inserts one after the bank's last balance. A refusal skips the commit
 * and is said only after the transaction has ended.
 */
#include "accounts/BankStatement.h"

#include "base/Clock.h"
#include "base/FormatPattern.h"
#include "base/IsoDateText.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <algorithm>

namespace {

constexpr const char* NotValid = "Either Record is associated to another Bank or it is invalid";
constexpr const char* LessBalance = "Bank Balance is less tha supposed with drawal";

// Movement numbers run over all banks.
constexpr const char* NextNumber = "select coalesce(max(nbr), 0) + 1 from BStat";
// A bank's last movement in number order; rows of one number keep their writing order.
constexpr const char* LastBalance =
    "select Bal from BStat where BSNo=? order by nbr desc, rowid desc limit 1";

// Two decimals, as the grids and the deposit message show money.
QString bankMoney(double value) {
    return Rounding::formatted(value, 2);
}

// A balance as the summary writes it: 1000 as "1000", 700.6 as "700.6".
QString plainBalance(double value) {
    return FormatPattern::apply(Rounding::formattedValue(value, 2), QString());
}

// Any status other than the exact deposit text counts as a withdrawal, matching the recompute,
// where anything but a deposit subtracts.
BankMovement::Kind kindOfStatus(const QString& status) {
    return status == BankMovement::status(BankMovement::Kind::Deposit)
               ? BankMovement::Kind::Deposit
               : BankMovement::Kind::Withdrawal;
}

QString kindWord(BankMovement::Kind kind) {
    return kind == BankMovement::Kind::Deposit ? QStringLiteral("deposit")
                                               : QStringLiteral("withdrawal");
}

// Every bank's running balances at once, in one pass: each movement's balance is the running
// sum of its bank's movements in number order. Only changed balances are written.
void recomputeBalances(const Database& db) {
    // A window sum per bank in number, then rowid, order; a null amount counts as 0. `is not` also
    // rewrites null balances and skips rows already right. For example, bank 2 with deposit 500
    // (No 3), withdrawal 200 (No 5) and deposit 100 (No 9) gets balances 500, 300 and 400.
    db.run("with running as ("
           "  select rowid as rid,"
           "         sum(case when w_D = ? then coalesce(Amount, 0) else -coalesce(Amount, 0) end)"
           "           over (partition by BSNo order by nbr, rowid rows unbounded preceding) as bal"
           "  from BStat)"
           " update BStat set Bal = running.bal from running"
           " where BStat.rowid = running.rid and BStat.Bal is not running.bal",
           {BankMovement::status(BankMovement::Kind::Deposit)});
}

// The bank's lowest running balance from one movement on: what a lowered deposit may take off.
double lowestBalanceFrom(const Database& db, long long bank, long long number, long long rowid) {
    // Counts the movement itself (same No, rowid at or after its own) and every later one of the
    // bank. For example, deposit 1000 at No 4 followed by a withdrawal of 700 gives balances 1000
    // and 300, so the lowest is 300: the deposit may come down to 700 but not to 600.
    return db
        .value("select coalesce(min(Bal), 0) from BStat where BSNo=? and (nbr>? or (nbr=? and "
               "rowid>=?))",
               {bank, number, number, rowid})
        .toDouble();
}

// A negative lowest balance is shown as 0.
QString depositTooLow(double lowest) {
    return QString("The bank's balance would fall below zero: this deposit can come down by "
                   "%1 at most.")
        .arg(bankMoney(std::max(0.0, lowest)));
}

} // namespace

// The row a typed No names, read under the write lock.
struct BankStatement::Target {
    // The exact row found, since one number may be written on several rows.
    long long rowid = 0;
    // -1 when the number is written on more than one movement of the chosen bank and kind.
    long long bank = 0;
    Kind kind = Kind::Deposit;
    double amount = 0;
};

BankStatement::BankStatement(Session& session) : session(session) {}

QString BankStatement::listEntry(const BankAccount& bank) {
    return QString::number(bank.number) + "  " + bank.name;
}

// The order matters: `readBanks` settles `chosen`, which `readMovements` filters by. If a later
// read throws, the bank list may already be new while the movements are not.
bool BankStatement::refresh() {
    const Database db(session);
    try {
        readBanks(db);
        readMovements(db);
        proposed = db.value(NextNumber).toLongLong();
        return true;
    } catch (const SqlError& error) {
        sayReadFailure(error);
        return false;
    }
}

void BankStatement::readBanks(const Database& db) {
    QList<BankAccount> read;
    // The subquery takes each bank's last movement in number order; a bank with none gets null,
    // which reads as 0.
    for (const QVariantList& row : db.rows("select sno, Name, Accno,"
                                           " (select Bal from BStat where BStat.BSNo = Bank.sno"
                                           "  order by nbr desc, BStat.rowid desc limit 1)"
                                           " from Bank order by sno")) {
        read << BankAccount{row[0].toLongLong(), row[1].toString(), row[2].toString(),
                            row[3].toDouble()};
    }
    bankList = read;
    const bool stillThere =
        chosen && std::any_of(bankList.cbegin(), bankList.cend(),
                              [&](const BankAccount& bank) { return bank.number == *chosen; });
    // A chosen bank that has gone is replaced by the first bank, or by none when there are no
    // banks.
    if (!stillThere)
        chosen = bankList.isEmpty() ? std::nullopt : std::optional(bankList.first().number);
}

void BankStatement::readMovements(const Database& db) {
    // Cleared first, so with no bank chosen both lists are empty.
    deposits.clear();
    withdrawals.clear();
    if (!chosen)
        return;
    for (Kind kind : {Kind::Deposit, Kind::Withdrawal}) {
        QList<BankMovement>& list = kind == Kind::Deposit ? deposits : withdrawals;
        for (const QVariantList& row :
             db.rows("select nbr, dat, Amount, Detail, Bal from BStat where BSNo=? and w_D=?"
                     " order by nbr, rowid",
                     {*chosen, BankMovement::status(kind)})) {
            // `dat` is stored as ISO date text and parsed back here.
            list << BankMovement{row[0].toLongLong(), IsoDateText::parse(row[1].toString()).date,
                                 row[2].toDouble(), row[3].toString(), row[4].toDouble()};
        }
    }
}

std::optional<BankAccount> BankStatement::chosenBank() const {
    // Searches the cached list, so a chosen number missing from it gives none.
    for (const BankAccount& bank : bankList)
        if (chosen && bank.number == *chosen)
            return bank;
    return std::nullopt;
}

void BankStatement::chooseBank(long long number) {
    chosen = number;
    // A movement looked up under the previous bank must not make the next save a correction.
    lookedUp.reset();
    // `refresh` replaces a number that names no bank with the first bank in the list.
    refresh();
}

double BankStatement::currentBalance() const {
    const std::optional<BankAccount> bank = chosenBank();
    // The cached balance as of the last refresh; 0 with no bank chosen.
    return bank ? bank->balance : 0;
}

const QList<BankMovement>& BankStatement::movements(Kind kind) const {
    return kind == Kind::Deposit ? deposits : withdrawals;
}

GridContent BankStatement::movementGrid(Kind kind) const {
    GridContent grid;
    grid.headings = {"No", "Dated", kind == Kind::Deposit ? "Deposit" : "WithDrawal", "Detail",
                     "Balance"};
    for (const BankMovement& movement : movements(kind))
        grid.rows << QStringList{QString::number(movement.number),
                                 FormatPattern::apply(movement.dated, "dd - mmm - yyyy"),
                                 bankMoney(movement.amount), movement.detail,
                                 bankMoney(movement.balance)};
    return grid;
}

QStringList BankStatement::summaryLines() const {
    // A heading line, then a rule of 60 '=' signs; each bank adds its line and a rule of 60 '-'
    // signs.
    QStringList lines{"ACC NO\t\tBALANCE\t    BANK NAME", QString(60, '=')};
    for (const BankAccount& bank : bankList) {
        lines << bank.accountNumber + "\t\t" + plainBalance(bank.balance) + "\t    " +
                     bank.name.toUpper();
        lines << QString(60, '-');
    }
    return lines;
}

// Adds the cached balances, unlike `totalBalance`, which reads the tables.
double BankStatement::totalOfBanks() const {
    double total = 0;
    for (const BankAccount& bank : bankList)
        total += bank.balance;
    return total;
}

QString BankStatement::totalLine() const {
    return "TOTAL BALANCE :   " + plainBalance(totalOfBanks());
}

double BankStatement::totalBalance(const Database& db) {
    // Each bank's last balance, picked as in `readBanks`; `sum` skips banks with no movement, and
    // `coalesce` gives 0 when there are no banks.
    return db
        .value("select coalesce(sum(bal), 0) from ("
               " select (select Bal from BStat where BStat.BSNo = Bank.sno"
               "         order by nbr desc, BStat.rowid desc limit 1) as bal"
               " from Bank) as balances")
        .toDouble();
}

double BankStatement::balanceOf(const Database& db, long long bank) {
    // Null when the bank has no movement, which reads as 0.
    return db.value(LastBalance, {bank}).toDouble();
}

std::optional<BankStatement::Entry> BankStatement::lookUp(Kind kind, const QString& number) {
    bool whole = false;
    const long long typed = number.trimmed().toLongLong(&whole);
    // A No that is not a whole number, or no bank chosen, falls through to the "Not Valid"
    // message.
    if (whole && chosen) {
        try {
            const QList<QVariantList> rows =
                Database(session).rows("select nbr, Detail, Amount from BStat"
                                       " where nbr=? and BSNo=? and w_D=?",
                                       {typed, *chosen, BankMovement::status(kind)});
            // Exactly one row is needed: no match, or a number written twice for this bank and
            // kind, is said as not valid.
            if (rows.size() == 1) {
                // The amount kept here lets `checkAmount` add it back when the same withdrawal is
                // corrected.
                lookedUp = LookedUp{kind, typed, rows[0][2].toDouble()};
                return Entry{QString::number(typed), rows[0][1].toString(),
                             plainBalance(rows[0][2].toDouble())};
            }
        } catch (const SqlError& error) {
            sayReadFailure(error);
            return std::nullopt;
        }
    }
    session.prompter().inform(NotValid, "Not Valid");
    return std::nullopt;
}

bool BankStatement::withdrawalFits(double amount, double available) const {
    // Both sides are rounded to two places first: 300.001 against a balance of 300 fits, since
    // both round to 300.00.
    return Rounding::rounded(amount, 2) <= Rounding::rounded(available, 2);
}

BankStatement::Outcome BankStatement::checkAmount(Kind kind, const Entry& entry) {
    if (!NumberRule(NumberRule::Kind::Money, "Amount").check(entry.amount, session.prompter()))
        return {false, Box::Amount};
    if (kind == Kind::Withdrawal) {
        // The cached balance; `save` checks again against the balance read under the write lock.
        double available = currentBalance();
        // A withdrawal being corrected draws on the balance before it was taken.
        if (lookedUp && lookedUp->kind == kind &&
            entry.number.trimmed() == QString::number(lookedUp->number))
            available += lookedUp->amount;
        if (!withdrawalFits(TypedNumber::valueOf(entry.amount), available)) {
            session.prompter().inform(LessBalance, "Less Balance");
            return {false, Box::Amount};
        }
    }
    return {true, Box::Save};
}

bool BankStatement::refusedForOldData() const {
    if (!session.oldDataMode())
        return false;
    session.prompter().inform("Not valid for closed data", "Sorry");
    return true;
}

std::optional<BankStatement::Target> BankStatement::targetOf(const Database& db, long long number,
                                                             long long bank, Kind kind) const {
    const QList<QVariantList> rows =
        db.rows("select rowid, BSNo, w_D, Amount from BStat where nbr=? order by rowid", {number});
    if (rows.isEmpty())
        return std::nullopt;
    QList<Target> found;
    for (const QVariantList& row : rows)
        found << Target{row[0].toLongLong(), row[1].toLongLong(), kindOfStatus(row[2].toString()),
                        row[3].toDouble()};
    QList<Target> ours;
    for (const Target& target : found)
        if (target.bank == bank && target.kind == kind)
            ours << target;
    // Exactly one row of this bank and kind is the movement to correct.
    if (ours.size() == 1)
        return ours.first();
    // Otherwise the first row is returned, which `save` refuses: either it is another bank's or
    // kind's, or it carries the -1 bank of a number used twice here. No row at all gives none, and
    // `save` then writes a new movement.
    Target other = found.first();
    other.bank = ours.size() > 1 ? -1 : other.bank; // a number written twice is no one's
    return other;
}

std::optional<BankStatement::Outcome> BankStatement::incomplete(const Entry& entry) const {
    Prompter& prompter = session.prompter();
    // The checks run in this order, and the first one that fails decides the box the cursor goes
    // to.
    if (refusedForOldData())
        return Outcome{false, Box::Stay};
    if (entry.number.trimmed().isEmpty()) {
        prompter.inform("Fill the box please", "Null Value");
        return Outcome{false, Box::Number, true};
    }
    if (entry.details.trimmed().isEmpty()) {
        prompter.inform("Fill the box please", "Null Value");
        return Outcome{false, Box::Details};
    }
    // A zero amount is refused with its own message before the money rule is asked.
    if (entry.amount.trimmed().isEmpty() || TypedNumber::valueOf(entry.amount) == 0) {
        prompter.inform("Enter the amount, please", "Null Value");
        return Outcome{false, Box::Amount};
    }
    if (!NumberRule(NumberRule::Kind::Money, "Amount").check(entry.amount, prompter))
        return Outcome{false, Box::Amount};
    if (!chosenBank()) {
        prompter.inform("Bank does not exist. Enter the Bank Name, please", "Bank ?");
        return Outcome{false, Box::BankList};
    }
    bool whole = false;
    const long long typed = entry.number.trimmed().toLongLong(&whole);
    // A No of 0, a negative one, or one that is not whole is refused.
    if (!whole || typed <= 0) {
        prompter.inform(NotValid, "Not Valid");
        return Outcome{false, Box::Number};
    }
    return std::nullopt;
}

BankStatement::Outcome BankStatement::save(Kind kind, const Entry& entry) {
    if (const std::optional<Outcome> refused = incomplete(entry))
        return *refused;
    Prompter& prompter = session.prompter();
    // `incomplete` has already made sure this is a positive whole number and that `chosen` names a
    // listed bank.
    const long long typed = entry.number.trimmed().toLongLong();
    const long long bank = *chosen;
    const double amount = TypedNumber::valueOf(entry.amount);
    const QString details = entry.details.trimmed();
    // The proposed number saves a new movement even when another counter has taken it
    // meanwhile: only a number looked up or typed names a movement to correct.
    const bool lookedUpNow = lookedUp && lookedUp->kind == kind && lookedUp->number == typed;
    // For example, with 42 proposed and not looked up, typing 42 writes a new movement whose
    // number is read again under the lock; it becomes 43 if another counter has taken 42.
    const bool fresh = typed == proposed && !lookedUpNow;

    // The refusal is only decided inside the transaction and said after it has ended.
    enum class Refusal { None, OtherMovement, LessBalance, DepositTooLow } refusal = Refusal::None;
    double lowest = 0;
    std::optional<Target> target;
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        // An unused number other than the proposed one finds no target, so it also saves a new
        // movement, under the next number.
        if (!fresh)
            target = targetOf(db, typed, bank, kind);
        if (target && (target->bank != bank || target->kind != kind)) {
            refusal = Refusal::OtherMovement;
        } else {
            // Read under the write lock, so another counter's movement saved meanwhile counts.
            const double balance = balanceOf(db, bank);
            if (kind == Kind::Deposit && target && amount < target->amount)
                lowest = lowestBalanceFrom(db, bank, typed, target->rowid);
            // A corrected withdrawal draws on the balance plus its old amount. For example,
            // balance 500 and a withdrawal of 200 being corrected: up to 700 fits, 750 is refused.
            if (kind == Kind::Withdrawal &&
                !withdrawalFits(amount, balance + (target ? target->amount : 0)))
                refusal = Refusal::LessBalance;
            else if (kind == Kind::Deposit && target && amount < target->amount &&
                     !withdrawalFits(target->amount - amount, lowest))
                // A deposit lowered is money drawn back: never beyond what the bank held.
                refusal = Refusal::DepositTooLow;
            else if (target) {
                // Only detail and amount change; the date, number and kind stay. Every later
                // balance shifts, so all balances are recomputed.
                db.run("update BStat set Detail=?, Amount=? where rowid=?",
                       {details, amount, target->rowid});
                recomputeBalances(db);
            } else {
                // The number is taken afresh under the lock, and the new balance follows the
                // bank's last one.
                const long long number = db.value(NextNumber).toLongLong();
                const double after = kind == Kind::Deposit ? balance + amount : balance - amount;
                db.run("insert into BStat (nbr,BSNo,dat,Detail,Amount,w_D,Bal)"
                       " values(?,?,?,?,?,?,?)",
                       {number, bank, IsoDateText::of(session.clock().today()), details, amount,
                        BankMovement::status(kind), after});
            }
            // Without the commit, nothing written in this transaction is kept.
            if (refusal == Refusal::None)
                transaction.commit();
        }
    } catch (const SqlError& error) {
        // On a write failure, `lookedUp` and the figures shown are left as they were.
        sayWriteFailure("The bank movement", error);
        return {false, Box::Stay};
    }
    // Said after the transaction has ended, so no other counter waits on a message box; the
    // figures shown are read again, since another counter's save may be the cause.
    if (refusal != Refusal::None)
        refresh();
    if (refusal == Refusal::OtherMovement) {
        const QString text =
            target->bank < 0
                ? QString("Number %1 is written on more than one movement of this bank: it can "
                          "not be changed here.")
                      .arg(typed)
                : QString("Number %1 is a %2 of %3, not a %4 of this bank: it can not be changed "
                          "here.")
                      .arg(typed)
                      .arg(kindWord(target->kind),
                           target->bank == bank ? QStringLiteral("this bank")
                                                : "bank " + QString::number(target->bank),
                           kindWord(kind));
        prompter.inform(text, "Not Valid");
        return {false, Box::Number};
    }
    if (refusal == Refusal::LessBalance) {
        prompter.inform(LessBalance, "Less Balance");
        return {false, Box::Amount};
    }
    if (refusal == Refusal::DepositTooLow) {
        prompter.inform(depositTooLow(lowest), "Less Balance");
        return {false, Box::Amount};
    }
    // Forgotten after a save, so the next save of that number starts from a fresh lookup;
    // `refresh` then brings in the new balance and the next proposed number.
    lookedUp.reset();
    refresh();
    return {true, Box::Details};
}

void BankStatement::sayReadFailure(const SqlError& error) const {
    // Opened only so `where` can name the data file in the message.
    const Database db(session);
    session.prompter().inform(QString("The bank statement could not be read: %1 (%2).")
                                  .arg(FailureCause::of(error), db.where()),
                              "Bank Statement", Prompter::Icon::Warning);
}

void BankStatement::sayWriteFailure(const QString& what, const SqlError& error) const {
    session.prompter().inform(FailureCause::notSaved(what, Database(session), error), "Not Valid",
                              Prompter::Icon::Warning);
}
