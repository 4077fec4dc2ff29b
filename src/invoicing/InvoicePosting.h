#pragma once

#include "invoicing/InvoiceDraft.h"
#include "invoicing/InvoiceSaved.h"
#include "invoicing/PaymentChoice.h"
#include "invoicing/SoldReturn.h"

#include "data/UnansweredSave.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class Database;
class SqlError;
class Session;

// Saves an invoice draft with everything it posts (header, lines, stock, reorder list, year
// report, day profit, salesman's day sale, the customer's account and the cash book) and its
// payment, posts a later payment ("Save This"), and saves a return invoice. Each command
// writes in one transaction and returns what it wrote; it asks nothing and touches no
// screen. A failure leaves the data file as it was (the null repair then runs in a
// transaction of its own) and says why in the result.
class InvoicePosting {
public:
    // The "Accounts (Invoice Sale)" switch, its items in this order.
    enum class AccountsMode { OnPermission, AlwaysOnCredit, AlwaysOnDebit };

    explicit InvoicePosting(Session& session);

    // The salesman the sales count for; 0 until a window chooses another.
    void setSalesman(long long sid) { salesman = sid; }

    AccountsMode accountsMode() const;
    // Throws SqlError when the customers cannot be read.
    bool hasCustomer(long long accno) const;

    // A sale, new or amended. A draft without lines is refused before anything is written;
    // a new invoice's number is confirmed under the write lock and may differ from the draft's.
    InvoiceSaved save(InvoiceDraft draft, const PaymentChoice& payment);
    // "Save This": what was received on a saved account bill.
    InvoiceSaved postPayment(const InvoiceDraft& draft, const PaymentChoice& payment);
    // A return invoice under its own number below 0.
    InvoiceSaved saveReturn(const InvoiceDraft& draft);
    // Goods back from a saved sale: the return rows, the sale's lines net of them, the stock,
    // the day's profit (when the sale is of the working day), the salesman's sale and the
    // money, in one transaction. A line not found, or asked for more than is left of it (or
    // less than one unit), refuses the whole return before anything is written.
    InvoiceSaved returnSold(const SoldReturn& goods);

    // A save or return whose commit went unanswered on a server: what the sheet shows of it
    // once the server says it took.
    struct EarlierSave {
        QString what; // "The invoice", "The return"
        InvoiceDraft draft;
        PaymentChoice payment;
        InvoiceSaved result;
        double sale = 0; // what it adds to the workstation's local sale total
    };
    using Earlier = UnansweredSave<EarlierSave>::Earlier;
    // Before a save: whether the save kept after its answer was lost took. The sheet saves
    // only on None and DidNotTake.
    Earlier lookForEarlier();
    // Whether the kept save was of this draft (its lines and figures).
    bool earlierWasOf(const InvoiceDraft& draft) const {
        return unanswered.asked(requestOf(draft));
    }
    // The kept save that took, with the local sale total moved by it, as a save returns it.
    EarlierSave takeEarlier();
    // What is said while the server can not tell whether the kept save took.
    QString unansweredText() const;

    static QString notLeftText() { return "Return can not be greater then Sale"; }
    static QString errorTitle() { return "ErrorInformation"; }
    static QString noLinesText() { return "NOT Saved"; }
    static QString noLinesTitle() { return "Failed To Save"; }

private:
    // What the loaded invoice's save counted, taken back by its amendment: its net (the
    // bill, after the over-all discount) and profit, its received cash, and what is left
    // to take off a day summary row that the amended save makes. `paidOnBill` is what bill
    // payments received on it beyond its own payment: they stay as they are.
    struct LoadedPosting {
        double net = 0;
        double bill = 0; // the net with what came back from it before, as its bill counted it
        double profit = 0;
        double cash = 0;
        double summarySale = 0;
        double summaryCash = 0;
        double paidOnBill = 0;
        // What its lines held for the year report's month (`totsal`, `totprof`).
        double monthSale = 0;
        double monthProfit = 0;
    };
    // An invoice's lines' share of its month in the year report.
    static constexpr const char* MonthSums =
        "select total(totsal), total(totprof) from invoice where invno=?";

    long long nextReturnNumber(const Database& db) const;
    // What a return takes off the salesman's sale of today, and the totals after it.
    void takeOffSalesmanSale(const Database& db, double amount, const QDate& day) const;
    // The day's profit lowered by `profit`; returns what it became.
    double takeOffDayProfit(const Database& db, double profit) const;
    // One line of a sold return: its row, the stock; returns the amount and profit it takes back.
    struct ReturnedLine {
        double amount = 0;
        double profit = 0;
    };
    ReturnedLine returnSoldLine(const Database& db, const SoldReturn& goods,
                                const SoldReturn::Units& units, long long accno,
                                const QString& name) const;
    // The money of a sold return, settled once: paid out, or debited to the account.
    void settleSoldReturn(const Database& db, const SoldReturn& goods, long long accno,
                          double amount) const;
    LoadedPosting loadedPosting(const Database& db, const InvoiceDraft& draft) const;
    // What bill payments received on the bill beside the sheet's own payment: their receipts
    // in cash in hand, never below 0.
    static double paidOnBill(const Database& db, long long invno);
    // What the amended bill leaves to the sheet's own payment once the bill payments count:
    // the net amount without them, never below 0 (the net amount when there are none).
    static double restOfBill(const InvoiceDraft& draft, const LoadedPosting& undone);
    void undoLoaded(const Database& db, const InvoiceDraft& draft, LoadedPosting& undone) const;
    void undoLoadedAccount(const Database& db, const InvoiceDraft& draft,
                           LoadedPosting& undone) const;
    void writeAmendedSalesmanSale(const Database& db, const InvoiceDraft& draft,
                                  double loadedNet) const;
    // Brings what the cash book holds for the invoice's sale (its rows of kind 1) to
    // `amount`. With `inPlace`, the invoice's one row, when it is today's, takes the amount
    // (and goes when less than one unit is left); otherwise the difference is posted today
    // with `detail`, so that no earlier day's cash changes.
    void settleSaleCash(const Database& db, long long invno, const QString& detail, double amount,
                        bool inPlace) const;

    // Header, year report, lines and salesman's sale.
    void writeInvoice(const Database& db, const InvoiceDraft& draft,
                      const LoadedPosting& undone) const;
    void writeLines(const Database& db, const InvoiceDraft& draft) const;
    // The year report's row of `day`'s month (added when missing) moves by the sale and profit.
    void addToMonth(const Database& db, const QDate& day, double sale, double profit) const;
    // Returns the account's balance after the invoice's ledger line.
    double writeAccountRows(const Database& db, const InvoiceDraft& draft,
                            const LoadedPosting& undone) const;
    // After the commit: the workstation's local sale total moves by `sale`.
    double addToLocalSale(double sale) const;
    // The invoice's line in the customer's ledger, added or corrected, and the balances.
    // Returns the account's balance after it.
    double writeLedgerLine(const Database& db, long long accno, long long invno,
                           const QVariantList& ledger) const;
    // The payment with the customer's balance. It replaces what the sheet wrote before and
    // leaves what was paid on the bill meanwhile; `sheetBalance` is the balance the sheet
    // computed. Returns the balance written: the sheet's, less what was paid on the bill.
    double writePayment(const Database& db, const InvoiceDraft& draft, const PaymentChoice& payment,
                        double sheetBalance) const;
    // The customer's receivable on the balance sheet: `owed`, or no row when nothing is.
    void writeReceivable(const Database& db, const InvoiceDraft& draft, double owed) const;
    void writePaymentCash(const Database& db, const InvoiceDraft& draft, double received) const;
    double newBalanceOf(const InvoiceDraft& draft, double received) const;
    // After a failed save has rolled back: the null repair, and "<what> was not saved".
    InvoiceSaved failedSave(const QString& what, const Database& db, const SqlError& error) const;
    // The same for a save the sheet would repeat: kept as `earlier` when its outcome is unknown.
    InvoiceSaved failedSave(const Database& db, const SqlError& error, EarlierSave earlier);

    // What a draft asks to save, as text: a sheet saved again is the same request.
    static QString requestOf(const InvoiceDraft& draft);
    QString ledgerDetail(long long invno) const;
    QDate today() const;

    Session& session;
    long long salesman = 0;
    UnansweredSave<EarlierSave> unanswered;
};
