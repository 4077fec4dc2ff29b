#pragma once

#include "accounts/LedgerEntry.h"
#include "accounts/LedgerNetPosition.h"
#include "base/PickList.h"
#include "printing/ReportDescription.h"

#include <optional>

class Session;

// The ledger: what happened, over a period, to one item (sales, purchases, customers'
// returns, its stock position), one customer (sales, returns, loans, cash paid in, the
// account position) or one party (purchases, cash paid out, loans received, the amount owed).
// It only reads. It holds what the window shows: the book (outer tab), the period, the code
// accepted by a look-up with its name, and the pick list of a look-up that found several.
// Every inner tab's rows are a report description, so the grid and any printout take one read.
class Ledger {
public:
    enum class Book { Item, Customer, Party };
    enum class Page {
        ItemSale,
        ItemPurchase,
        ItemReturn,
        ItemNet,
        CustomerSale,
        CustomerReturn,
        CustomerLoan,
        CustomerCashPaid,
        CustomerNet,
        PartyPurchase,
        PartyCashPaid,
        PartyLoanReceived,
        PartyNet,
    };
    enum class Found { Nothing, One, Several };

    static constexpr int CodeLength = 8;
    static constexpr int PickRows = 8;

    explicit Ledger(Session& session);

    // The tabs as the window shows them.
    static QStringList bookCaptions();
    static QList<Page> pages(Book book);
    static QString pageCaption(Page page);
    static bool isNetPosition(Page page);

    Book book() const { return currentBook; }
    // Another outer tab: the code, name and pick list cleared, "&Find" disabled.
    void setBook(Book book);

    // From the first day of the month to today.
    static ReportPeriod openingPeriod(const QDate& today);
    const ReportPeriod& period() const { return currentPeriod; }
    // Returns whether the shown page is to be read again ("&Find" runs on a date change once
    // a code is accepted).
    bool setPeriod(const QDate& from, const QDate& to);

    // Enter in the code field: looks the typed text up in the book's table, by the start of
    // a name or by the code. One entry is accepted; several open the pick list; none clears
    // the name and disables "&Find". An empty text looks nothing up and returns Nothing; a
    // look-up the data file refuses says why and finds nothing.
    Found lookUp(const QString& typed);
    const PickList<LedgerEntry>& pickList() const { return picks; }
    // The heading line of the pick list for the current book.
    QString pickHeading() const;
    void pickUp() { picks.moveUp(); }
    void pickDown() { picks.moveDown(); }
    // Enter in the pick list: its entry is accepted and the list closes.
    void takePick();
    void closePick() { picks.close(); }

    bool findEnabled() const { return accepted.has_value(); }
    // The accepted code as the code field shows it; empty before a look-up accepted one.
    QString codeText() const;
    QString name() const { return accepted ? accepted->name : QString(); }
    // What the pages read: the period, the accepted code and its name.
    ReportParameters parameters() const;

    // A page's rows for the current code and period; nullopt when the read failed: the item
    // and party pages stay as they were, the customer pages say so first.
    std::optional<ReportResult> read(Page page) const;
    // The "Total :" line under the item and customer grids; empty for the party's.
    static QString totalLine(Page page, const ReportResult& rows);
    // The book's net-position panel for the current code and period; with no code accepted,
    // every figure "0". nullopt when a read failed: the panel stays as it was (the customer's
    // says so first).
    std::optional<LedgerNetPosition> netPosition() const;
    static LedgerNetPosition emptyNetPosition(Book book);

    // Each inner tab's rows, and the party's account statement ("Show Details").
    static ReportDescription report(Page page);
    static ReportDescription partyDetail();
    // The balance a party's statement opens with: after the last entry dated before `from`,
    // in entry order; none when no entry is dated before it.
    static std::optional<double> partyOpeningBalance(const Database& db, const QVariant& accno,
                                                     const QDate& from);

private:
    LedgerNetPosition itemNetPosition(const Database& db) const;
    LedgerNetPosition customerNetPosition(const Database& db) const;
    LedgerNetPosition partyNetPosition(const Database& db) const;

    Session& session;
    Book currentBook = Book::Item;
    ReportPeriod currentPeriod;
    PickList<LedgerEntry> picks{PickRows};
    std::optional<LedgerEntry> accepted;
};
