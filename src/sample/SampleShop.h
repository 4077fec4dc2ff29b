#pragma once

#include "books/CustomerDaySummary.h"
#include "data/Database.h"
#include "sample/SampleNames.h"
#include "sample/SampleShopOptions.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>

class Session;

// Fills an empty data file with a shop of realistic size for trying the program out and
// for benchmarks: areas, companies, items, customers and parties, then day after day up
// to the session's today, cash movements and account lines posted through the program's
// own routines. Each day is one transaction, and each account it touched is settled once at
// its end, as the credit and debt postings settle one: the balance, the day row and the
// balance sheet row from the recomputed account. Then the day's invoices are typed and saved as at
// the counter.
class SampleShop {
public:
    struct Summary {
        int companies = 0;
        int areas = 0;
        int items = 0;
        int customers = 0;
        int parties = 0;
        int days = 0;
        long long cashMovements = 0;
        long long customerLines = 0;
        long long partyLines = 0;
        long long expenses = 0;
        long long invoices = 0;
        long long invoiceLines = 0;
        long long stockCards = 0;
        long long stockCardLines = 0;

        QString text() const;
    };

    SampleShop(Session& session, const SampleShopOptions& options);

    // Whether the data file already holds items or cash movements: a sample shop is
    // only ever made on an empty one.
    static bool holdsShopData(const Database& db);

    // Makes the shop; once per object.
    Summary generate();

private:
    // What one day sold, and the accounts it touched, with what each customer's moved, for
    // the settling at its end.
    struct Day {
        QDate date;
        double sold = 0;
        QMap<long long, CustomerDaySummary::Movement> customers;
        QSet<long long> parties;
    };

    void addAreas();
    void addCompanies();
    void addItems();
    void addCustomers();
    void addParties();

    // One day's business, step by step; a new kind of business is one more step that adds
    // its rows and marks in `day` the accounts it touched.
    void addDay(const QDate& date, bool first);
    void counterSales(Day& day);
    void creditSales(Day& day);
    void customerReceipts(Day& day);
    void purchases(Day& day);
    void partyPayments(Day& day);
    void shopExpenses(Day& day);
    void closeDay(const Day& day);
    // After the day's commit: a few invoices typed on a sheet and saved by the program's
    // own save, each in its own transaction as at the counter, on the desk's connection.
    struct Desk;
    void saveInvoices(Desk& desk, const QDate& date);
    void saveInvoice(Desk& desk, long long accno);
    // Every few days a party's delivery, saved as a card by the stock card's own save.
    void saveStockCard(Desk& desk, const QDate& date);

    void postCash(int kind, long long invCard, const QString& detail, double in, double out,
                  const QDate& date);
    void addCustomerLine(Day& day, long long accno, const QString& detail, double credit,
                         double debit);
    void addPartyLine(Day& day, long long accno, const QString& detail, double debit,
                      double credit);
    // An amount between `low` and `high` in whole tens, or to two decimals.
    double amount(double low, double high, bool whole = true);
    long long anyCustomer();
    long long anyParty();
    // Of `accno` and two more accounts picked at random, the one with the highest balance:
    // the accounts that owe most are settled first.
    long long mostOwing(const QList<double>& balances, long long accno);

    Session& session;
    Database db;
    SampleShopOptions options;
    QRandomGenerator random;
    SampleNames names;
    Summary summary;
    QList<QString> itemCodes;
    QList<QString> customerNames;
    QList<QString> partyNames;
    // What each account stands at, so receipts and payments stay plausible.
    QList<double> customerOwes;
    QList<double> partyOwed;
};
