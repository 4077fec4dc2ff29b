#pragma once

#include "invoicing/InvoicePosting.h"
#include "invoicing/StoredInvoice.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class Session;

// The invoice details view: one saved sale at a time, read back from its stored rows, with
// what is left of its lines, its totals and profit; stepping through the invoices by
// number, and taking goods back, one item or the whole invoice. Every question and message
// goes through the session's prompter; the postings are InvoicePosting's. The window shows
// what this holds and forwards keys.
class InvoiceView {
public:
    using Line = StoredInvoice::Line;
    static constexpr int RowCount = 11;

    explicit InvoiceView(Session& session);

    // Today's first and last invoice for the balance range, the last invoice, and that one shown.
    void open();
    // Shows invoice `number`; one with nothing left shows the nearest lower one that has
    // lines (invoices 1 to the last only). Throws SqlError when the rows cannot be read.
    void show(long long number);
    // A typed number: a whole number shows its invoice; anything else is refused with a message.
    bool showTyped(const QString& text);
    // The next invoice with lines left, up to the last; the previous with any lines, down to 1.
    void next();
    void previous();
    void clear();

    void moveDown();
    void moveUp();

    // R: one item of the cursor line; F9: every line left. Asked, posted in one transaction,
    // and the view read again from the stored rows.
    void returnItem();
    void returnWhole();

    long long number() const { return current; }
    long long lastNumber() const { return last; }
    long long account() const { return accno; }
    const QString& customerName() const { return name; }
    const QString& address() const { return addressText; }
    const QDate& date() const { return day; }
    const QList<Line>& lines() const { return viewLines; }
    int cursorLine() const { return cursor; }
    int cursorRow() const { return cursor - top; }
    int topLine() const { return top; }
    double gross() const;
    double extraDiscount() const;
    double net() const { return gross() - extraDiscount(); }
    // The lines' profit net of their shares of the over-all discount; the cursor line's.
    double profit() const;
    double itemProfit() const;
    long long fromNumber() const { return from; }
    long long toNumber() const { return to; }

    // What a typed number box holds: a whole number, or nothing.
    static std::optional<long long> wholeNumber(const QString& text);

    static QString wholeNumberText() { return "Please enter a whole number."; }
    static QString wholeNumberTitle() { return "Invalid"; }

    // Told of every return posted, with the day's profit and local sale it left, so the
    // open invoice sheets show them.
    void setOnReturned(std::function<void(const InvoiceSaved&)> call) {
        returned = std::move(call);
    }

    // The posting a return goes through; a test may fail it.
    InvoicePosting& posting() { return poster; }

private:
    // The money of a return to an account customer, settled once, as the answer says.
    SoldReturn::Settlement askSettlement() const;
    bool refusedOnOldData(const QString& text) const;
    // Posts and reads the invoice again; false (and said) when nothing was written.
    bool post(const SoldReturn& goods);

    Session& session;
    InvoicePosting poster;
    std::function<void(const InvoiceSaved&)> returned;
    long long current = 0;
    long long last = 0;
    long long accno = 1;
    QString name;
    QString addressText;
    QDate day;
    QList<Line> viewLines;
    int cursor = 0;
    int top = 0;
    long long from = 0;
    long long to = 0;
};
