#pragma once

#include "data/Database.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <random>

class StockCard;

class InvoiceSheet;
class Session;

// Days of a shop, made at random from one seed: each day some postings, each one a real
// command of the program through its logic classes, answered as a shop keeper would answer
// (sales at the counter and on account with their payments, amendments, returns, stock cards
// with their payments and amendments, purchase returns, stock changes, the accounts of
// customers and parties, expenses, the banks, bill payments, entry and cash corrections),
// a day start between the days and one closing in the middle. After every step the books
// are checked; the first step after which they disagree ends the run and is described with
// the seed and every finding. A step the program refuses (too little stock, nothing owed) is
// the program answering: it counts as skipped.
//
// It works on a session of its own on the shop's data, with a clock of its own that starts
// at the shop's and moves a day on at each day start; one seed always makes the same days.
class RandomShopDays {
public:
    enum class Kind {
        CounterSale,
        DiscountedSale,
        AccountSale,
        PartPayment,
        Amendment,
        ReturnInvoice,
        ViewReturnItem,
        ViewReturnWhole,
        CardOnCredit,
        CardOnCash,
        CardPayment,
        CardAmendment,
        PurchaseReturn,
        StockChange,
        CustomerReceipt,
        CustomerLoan,
        PartyPayment,
        PartyReceipt,
        Expense,
        ExpenseCorrection,
        BankDeposit,
        BankWithdrawal,
        BankCorrection,
        BillPayment,
        EntryCorrection,
        CashCorrection,
        DayStart,
        Closing,
        // No posting: the shop as the run finds it.
        Start,
    };
    static QString nameOf(Kind kind);
    static std::optional<Kind> kindNamed(const QString& name);
    static QList<Kind> randomKinds();

    // The books' disagreements after a step, one text each; none when they agree.
    using Check = std::function<QStringList(const Database&)>;
    // BooksCheck's findings, as texts.
    static QStringList booksFindings(const Database& db);

    struct Options {
        quint32 seed = 1;
        int days = 30;
        int fewestPostings = 10;
        int mostPostings = 30;
        // The day whose end closes the period; 0 for none.
        int closingDay = 15;
        // Kinds never drawn, to look past a fault already known.
        QList<Kind> leftOut;
        // Money in whole rupees only: sales and their returns, stock cards, what is paid and
        // received. While bills, receivables and the parties' day rows and payables keep whole
        // rupees (known faults) every amount with paise would disagree with the books before
        // any other posting is looked at. Off once those are mended.
        bool wholeRupees = false;
        // Told every step as it is checked, for a developer following a run.
        std::function<void(const QString&)> trace;
    };

    struct Outcome {
        bool kept = true;
        // Seed, step, what the step did and every finding; empty while the books agree.
        QString failure;
        std::optional<Kind> failedKind;
        int steps = 0;
        int posted = 0;
        int skipped = 0;
        QMap<QString, int> postedKinds;
        QMap<QString, int> skippedKinds;
        QString summary() const;
    };

    // What a run starts from: items, customers and parties with nothing posted, so every
    // figure of the books comes from the run; or a small sample shop with days of business
    // made by the sample shop's own routines.
    enum class Start { Master, Sample };
    static void fill(Session& shop, Start start);

    RandomShopDays(const Session& shop, const Options& options, Check check = booksFindings);
    ~RandomShopDays();
    RandomShopDays(const RandomShopDays&) = delete;
    RandomShopDays& operator=(const RandomShopDays&) = delete;

    Outcome run();

private:
    // What a step did, in figures, and whether the program posted it.
    struct Done {
        Done() = default;
        Done(bool posted, QString figures, QString thrown = {})
            : posted(posted), figures(std::move(figures)), thrown(std::move(thrown)) {}
        bool posted = false;
        QString figures;
        // What a command let escape: always a fault, never the program's answer.
        QString thrown;
    };
    struct Desk;
    struct Item {
        QString code;
        double trade = 0;
        long long unitsPerPack = 1;
        long long packs = 0;
        long long units = 0;
    };
    struct Account {
        long long accno = 0;
        QString name;
        double balance = 0;
    };

    // The step's own prompter script, and what escaped its command.
    Done step(Kind kind);
    Done posting(Kind kind);
    bool checked(Outcome& outcome, int number, Kind kind, const Done& done);

    // Types up to `lines` lines of items in stock, up to `most` units each.
    void typeSale(InvoiceSheet& sheet, int lines, int most);
    // A quantity from 1 to `most` of a line at these figures, in whole rupees when asked for.
    std::optional<int> quantityOf(double price, double discount, double tax, int most);
    Done counterSale(bool discounted);
    Done accountSale(bool partPayment);
    Done amendment();
    Done returnInvoice();
    Done viewReturn(bool whole);
    Done stockCard(Kind kind);
    Done cardAmendment();
    Done purchaseReturn();
    Done stockChange();
    Done customerMoney(bool loan);
    Done partyMoney(bool paid);
    Done expense();
    Done expenseCorrection();
    Done bank(Kind kind);
    Done billPayment();
    Done entryCorrection();
    Done cashCorrection();
    Done dayStart();
    Done closing();

    Database db() const;
    QList<Item> items(bool stockedOnly) const;
    QList<Account> customers() const;
    QList<Account> parties() const;
    QList<long long> numbers(const QString& sql) const;

    int between(int low, int high);
    bool chance(int percent);
    // An amount of money between the two, in whole rupees or (now and then) with paisa.
    double money(double low, double high);
    static QString text(double amount);
    // Pays some of a saved card on its "Paid:" box, as the form takes it; what was paid.
    QString payCard(StockCard& card);
    template <typename T> const T& pick(const QList<T>& list) {
        return list[between(0, int(list.size()) - 1)];
    }
    // From the last `recent` of a list in number order.
    long long pickRecent(const QList<long long>& list, int recent = 25);

    Options options;
    Check check;
    std::mt19937 random;
    std::unique_ptr<Desk> desk;
    QList<Kind> drawn;
    QDate today;
};
