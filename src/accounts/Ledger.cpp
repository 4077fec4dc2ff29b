/*
 * Looks up a code in the current book and reads that code's pages. Typed text becomes a
 * book-specific statement that matches a name by its start or the code exactly. One hit becomes
 * the accepted entry, several fill the pick list, and takePick later accepts the highlighted one.
 * Switching books, finding nothing or a failed look-up clears the accepted entry. That entry gates
 * findEnabled, parameters and read, and read binds it with the current period into a page's report
 * description, turning a SQL failure into nullopt.
 */
#include "accounts/Ledger.h"

#include "base/Clock.h"
#include "base/FormatPattern.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/LikePattern.h"
#include "data/SqlError.h"

namespace {

// One book's look-up: the statement binds a name pattern and a code, and heading is the pick
// list's column line.
struct LookupStatement {
    QString sql;   // a name pattern, then the code
    bool numbered; // customers and parties are found by account number
    QString heading;
};

// Each statement orders by lower-cased name and then code, so equal names still come back in a
// fixed order; the escape clause lets LikePattern's escaped text match literally.
LookupStatement lookupStatement(Ledger::Book book) {
    switch (book) {
    case Ledger::Book::Item:
        return {"select Itemcode, itemname, TradePrice, Stock from stock where itemname like ?" +
                    QString(LikePattern::Escape) +
                    " or Itemcode = ? order by lower(itemname), Itemcode",
                false,
                " Code         Item Name                                                         "
                "Trade Price                Stock"};
    case Ledger::Book::Customer:
        return {"select accno, Name, Address, Balance from customer where Name like ?" +
                    QString(LikePattern::Escape) + " or accno = ? order by lower(Name), accno",
                true,
                "AccNo              Name                                                         "
                "Address                Balance"};
    case Ledger::Book::Party:
        return {"select accno, Name, Amt from topay where Name like ?" +
                    QString(LikePattern::Escape) + " or accno = ? order by lower(Name), accno",
                true,
                "AccNo              Name                                                         "
                "                                    To Pay"};
    }
    return {};
}

// Formats a figure for a pick row: null shows as "0", or "0.00" for money; anything else goes
// through FormatPattern as a double.
QString pickValue(const QVariant& value, bool money) {
    if (value.isNull())
        return money ? QStringLiteral("0.00") : QStringLiteral("0");
    return FormatPattern::apply(value.toDouble(), money ? "0.00" : "");
}

} // namespace

// The window opens on the current month so far, taken from the session clock.
Ledger::Ledger(Session& session)
    : session(session), currentPeriod(openingPeriod(session.clock().today())) {}

QStringList Ledger::bookCaptions() {
    return {"&Item Ledger", " &Customer Leager", "Part&y Leager"};
}

QList<Ledger::Page> Ledger::pages(Book book) {
    switch (book) {
    case Book::Item:
        return {Page::ItemSale, Page::ItemPurchase, Page::ItemReturn, Page::ItemNet};
    case Book::Customer:
        return {Page::CustomerSale, Page::CustomerReturn, Page::CustomerLoan,
                Page::CustomerCashPaid, Page::CustomerNet};
    case Book::Party:
        return {Page::PartyPurchase, Page::PartyCashPaid, Page::PartyLoanReceived, Page::PartyNet};
    }
    return {};
}

QString Ledger::pageCaption(Page page) {
    switch (page) {
    case Page::ItemSale:
        return "&1-Sale";
    case Page::ItemPurchase:
        return "&2-Perchase";
    case Page::ItemReturn:
        return "&3-Return";
    case Page::ItemNet:
        return "&4-Net Position";
    case Page::CustomerSale:
        return "&5-Sale";
    case Page::CustomerReturn:
        return "&6-Return";
    case Page::CustomerLoan:
        return "&7-Loan";
    case Page::CustomerCashPaid:
        return "&8-Cash Paid";
    case Page::CustomerNet:
        return "&9-Net Position";
    case Page::PartyPurchase:
        return "&Perchase";
    case Page::PartyCashPaid:
        return "Cas&h Paid";
    case Page::PartyLoanReceived:
        return "Loan &Received";
    case Page::PartyNet:
        return "&Net Position";
    }
    return {};
}

bool Ledger::isNetPosition(Page page) {
    return page == Page::ItemNet || page == Page::CustomerNet || page == Page::PartyNet;
}

// Dropping the accepted entry here keeps a code found in one table from being read against another
// book's pages.
void Ledger::setBook(Book book) {
    currentBook = book;
    picks.close();
    accepted.reset();
}

// On the 17th of a month this gives the 1st through the 17th of that month.
ReportPeriod Ledger::openingPeriod(const QDate& today) {
    return ReportPeriod::range(QDate(today.year(), today.month(), 1), today);
}

// The period is stored even when nothing is accepted; the return value only tells the caller
// whether a re-read is worthwhile.
bool Ledger::setPeriod(const QDate& from, const QDate& to) {
    currentPeriod = ReportPeriod::range(from, to);
    return accepted.has_value();
}

Ledger::Found Ledger::lookUp(const QString& typed) {
    const QString text = typed.trimmed();
    // Empty text leaves both the accepted entry and any open pick list as they were.
    if (text.isEmpty())
        return Found::Nothing;
    // The old pick list closes first, so a failed search never leaves stale choices open.
    picks.close();
    const LookupStatement statement = lookupStatement(currentBook);
    QVariant code = text;
    // Typing "42" binds 42 and also matches names starting with "42". Typing letters binds null,
    // which compares equal to no accno.
    if (statement.numbered) {
        bool number = false;
        const long long accno = text.toLongLong(&number);
        // A name's letters match no account number.
        code = number ? QVariant(accno) : QVariant();
    }
    QList<LedgerEntry> found;
    const Database db(session);
    QList<QVariantList> rows;
    try {
        rows = db.rows(statement.sql, {LikePattern::startingWith(text), code});
    } catch (const SqlError& error) {
        accepted.reset();
        session.prompter().inform(QString("\"%1\" could not be looked up: %2 (%3).")
                                      .arg(text, FailureCause::of(error), db.where()),
                                  "Ledger", Prompter::Icon::Warning);
        return Found::Nothing;
    }
    // Column 0 is the code and column 1 the name, but texts keeps every column for display. For
    // items, trade price shows as money and stock as a plain figure; for customers and parties,
    // only the last column is money. An item row (A1, Soap, 12.5, null) shows "A1", "Soap",
    // "12.50", "0".
    for (const QVariantList& row : std::as_const(rows)) {
        LedgerEntry entry;
        entry.code = row.value(0);
        entry.name = row.value(1).toString();
        for (int i = 0; i < row.size(); ++i) {
            const bool last = i + 1 == row.size();
            if (currentBook == Book::Item && i >= 2)
                entry.texts << pickValue(row[i], i == 2);
            else if (currentBook != Book::Item && last)
                entry.texts << pickValue(row[i], true);
            else
                entry.texts << row[i].toString();
        }
        found << entry;
    }
    if (found.isEmpty()) {
        accepted.reset();
        return Found::Nothing;
    }
    if (found.size() == 1) {
        accepted = found.first();
        return Found::One;
    }
    // With several hits nothing is accepted until takePick runs.
    accepted.reset();
    picks.open(found);
    return Found::Several;
}

QString Ledger::pickHeading() const {
    return lookupStatement(currentBook).heading;
}

// With no highlighted choice the list stays open and the acceptance is unchanged.
void Ledger::takePick() {
    if (!picks.hasChoice())
        return;
    accepted = picks.chosen();
    picks.close();
}

QString Ledger::codeText() const {
    return accepted ? accepted->code.toString() : QString();
}

ReportParameters Ledger::parameters() const {
    ReportParameters made;
    made.period = currentPeriod;
    if (accepted) {
        made.code = accepted->code;
        made.codeName = accepted->name;
    }
    return made;
}

std::optional<ReportResult> Ledger::read(Page page) const {
    // Net-position pages have no report; their panel comes from netPosition instead.
    if (!accepted || isNetPosition(page))
        return std::nullopt;
    try {
        return report(page).read(Database(session), parameters());
    } catch (const SqlError&) {
        if (currentBook == Book::Customer)
            session.prompter().inform("Your Sale - Return gives 0", "Wait");
        return std::nullopt;
    }
}
