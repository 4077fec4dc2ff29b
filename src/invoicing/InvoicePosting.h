#pragma once

#include "invoicing/InvoiceSaving.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class Database;
class PrinterPort;
class Session;

// Saves a new invoice with everything it posts (header, lines, stock, reorder list, year
// report, day profit, salesman's day sale, the customer's account and the cash book), runs
// the payment step, posts "Save This" and prints the invoice. Every question is asked
// before anything is written, and each command writes in one transaction: a failure
// leaves the data file as it was and the sheet unsaved, and says once what failed.
class InvoiceReportPrinter;

class InvoicePosting : public InvoiceSaving {
public:
    using PortFactory = std::function<std::unique_ptr<PrinterPort>()>;

    // The "Accounts (Invoice Sale)" switch, its items in this order.
    enum class AccountsMode { OnPermission, AlwaysOnCredit, AlwaysOnDebit };

    explicit InvoicePosting(Session& session);
    InvoicePosting(Session& session, PortFactory ports);

    // Where the report printing modes go; without one they say they are not available.
    void setReportPrinter(InvoiceReportPrinter* printer) { reports = printer; }

    // The salesman the sales count for; 0 until a window chooses another.
    void setSalesman(long long sid) { salesman = sid; }

    bool save(InvoiceSheet& sheet, bool print) override;
    void print(InvoiceSheet& sheet) override;
    void postRecovery(InvoiceSheet& sheet) override;

    static QString errorTitle() { return "ErrorInformation"; }

private:
    // What "Save This" does about an account without a `customer` row, decided before
    // anything is written.
    struct CustomerPlan {
        bool exists = false;
        bool create = false;
        bool abandoned = false; // an empty answer: the posting ends before it writes
        QString name;
        QString address;
        QString city;
    };
    // The amounts of one recovery posting.
    struct Recovery {
        double received = 0;
        double newBalance = 0;
        CustomerPlan customer;
    };

    // Asks about an account without a `customer` row.
    CustomerPlan planCustomer(long long accno) const;
    Recovery recoveryOf(const InvoiceSheet& sheet, double received) const;

    // A return invoice: its own number below 0, the refund and the stock taken back.
    bool saveReturn(InvoiceSheet& sheet);
    long long nextReturnNumber(const Database& db) const;
    // What the loaded invoice's save counted, taken back by its amendment: its net (the
    // bill, after the over-all discount) and profit, its received cash, and what is left
    // to take off a day summary row that the amended save makes.
    struct LoadedPosting {
        double net = 0;
        double profit = 0;
        double cash = 0;
        double summarySale = 0;
        double summaryCash = 0;
    };

    // An amended invoice: what the loaded invoice posted is taken back before it is
    // written again under its number.
    LoadedPosting loadedPosting(const Database& db, const InvoiceSheet& sheet) const;
    void undoLoaded(const Database& db, const InvoiceSheet& sheet, LoadedPosting& undone) const;
    void undoLoadedAccount(const Database& db, const InvoiceSheet& sheet,
                           LoadedPosting& undone) const;
    void writeAmendedSalesmanSale(const Database& db, const InvoiceSheet& sheet,
                                  double loadedNet) const;
    // Brings what the cash book holds for the invoice's sale (its rows of kind 1) to
    // `amount`. With `inPlace`, the invoice's one row, when it is today's, takes the amount
    // (and goes when less than one unit is left); otherwise the difference is posted today
    // with `detail`, so that no earlier day's cash changes.
    void settleSaleCash(const Database& db, long long invno, const QString& detail, double amount,
                        bool inPlace) const;

    // The header and, with an account box, the year report, lines and salesman's sale.
    void writeInvoice(const Database& db, const InvoiceSheet& sheet,
                      const LoadedPosting& undone) const;
    void writeLines(const Database& db, const InvoiceSheet& sheet) const;
    void writeAccountRows(const Database& db, const InvoiceSheet& sheet,
                          const LoadedPosting& undone) const;
    // After the commit: the workstation's local sale total moves by `sale` and the sheet
    // shows it with the day's profit.
    void addToDayFigures(InvoiceSheet& sheet, double sale, double dayProfit) const;
    // The invoice's line in the customer's ledger, added or corrected, and the balances.
    void writeLedgerLine(const Database& db, long long accno, long long invno,
                         const QVariantList& ledger) const;
    void writeRecovery(const Database& db, const InvoiceSheet& sheet,
                       const Recovery& recovery) const;
    void writeRecoveryDaySummary(const Database& db, const InvoiceSheet& sheet,
                                 const Recovery& recovery) const;
    void writeRecoveryCash(const Database& db, const InvoiceSheet& sheet,
                           const Recovery& recovery) const;
    // After the commit: the sheet shows what "Save This" wrote.
    void showRecovery(InvoiceSheet& sheet, const Recovery& recovery);

    AccountsMode accountsMode() const;
    QString ledgerDetail(long long invno) const;
    QDate today() const;
    void reportFailure(const QString& description) const;
    void message(const QString& text, const QString& title) const;

    Session& session;
    PortFactory ports;
    InvoiceReportPrinter* reports = nullptr;
    long long salesman = 0;
};
