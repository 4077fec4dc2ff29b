/*
 * Holds one saved invoice read back from its stored rows, along with the day's invoice number
 * range, the highest invoice number, and a cursor over the lines. open sets the range and the last
 * number and then shows the last invoice. show, next and previous replace the header and lines,
 * and the totals are summed from those lines on each call. returnItem and returnWhole ask through
 * the prompter, build a SoldReturn, post it through poster, tell the returned callback, and then
 * read the invoice again or clear the view.
 */
#include "invoicing/InvoiceView.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"

#include <QRegularExpression>

namespace {

const char* const SettleQuestion = "Is the amount Returned directly OR Adjusted in the Debit?\n"
                                   "Yes For Direct Return\n"
                                   "No  For Using Debiit";

// An aggregate over no rows comes back as NULL, which maps to the fallback here.
long long numberOr(const QVariant& value, long long otherwise) {
    return value.isNull() ? otherwise : value.toLongLong();
}

} // namespace

InvoiceView::InvoiceView(Session& session) : session(session), poster(session) {
    poster.setSalesman(session.salesmanNumber());
}

void InvoiceView::open() {
    const Database db(session);
    const QString today = IsoDateText::of(session.clock().today());
    // When no invoice carries today's date, min and max are NULL and both bounds become 0.
    if (const auto range =
            db.firstRow("select min(invno), max(invno) from invpar where dat=?", {today})) {
        from = numberOr(range->at(0), 0);
        to = numberOr(range->at(1), 0);
    }
    // last is the highest invoice number of all; it bounds next and the fallback in show.
    last = numberOr(db.value("select max(invno) from invpar"), 0);
    day = session.clock().today();
    show(last);
}

// Resets account, texts, lines and cursor only; current, last and day keep their values.
void InvoiceView::clear() {
    accno = 1;
    name.clear();
    addressText.clear();
    viewLines.clear();
    cursor = 0;
    top = 0;
}

void InvoiceView::show(long long number) {
    clear();
    const Database db(session);
    // A return invoice's lines came back already: nothing of them is left to take back.
    QList<Line> lines = number > 0 ? StoredInvoice::readLines(db, number) : QList<Line>();
    // A sale with nothing left gives way to the nearest lower one that has lines.
    if (lines.isEmpty() && number > 0 && number < last) {
        number = numberOr(db.value("select max(invno) from invoice where invno<? and invno>0 "
                                   "and Qty-Ret>0",
                                   {number}),
                          0);
        if (number > 0)
            lines = StoredInvoice::readLines(db, number);
    }
    const QList<QVariantList> headers =
        db.rows("select Accno, Name, Address, dat from invpar where invno=?", {number});
    // Only a single header row fills account, name, address and date; otherwise the account stays
    // 1 from clear and day keeps its previous value.
    if (headers.size() == 1) {
        const QVariantList& header = headers.first();
        accno = header.at(0).toLongLong();
        name = header.at(1).toString();
        addressText = header.at(2).toString();
        // A blank stored name is shown as a counter sale with a placeholder address.
        if (name.trimmed().isEmpty()) {
            name = "counter sale";
            addressText = "XXXXXXXXXXXXX";
        }
        day = IsoDateText::parse(header.at(3).toString()).date;
    } else {
        name = "Counter Sale";
    }
    // current takes the number actually shown, which may be the lower invoice the fallback chose.
    current = number;
    viewLines = lines;
}

std::optional<long long> InvoiceView::wholeNumber(const QString& text) {
    // Allows surrounding spaces, an optional minus and at most 15 digits, which always fits in a
    // long long; a negative number is accepted and shows with no lines.
    static const QRegularExpression whole("^\\s*-?\\d{1,15}\\s*$");
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toLongLong();
}

bool InvoiceView::showTyped(const QString& text) {
    const std::optional<long long> number = wholeNumber(text);
    if (!number) {
        session.prompter().inform(wholeNumberText(), wholeNumberTitle(), Prompter::Icon::Warning);
        return false;
    }
    show(*number);
    return true;
}

void InvoiceView::next() {
    // Only invoices that still have quantity left count, up to and including the last.
    const QVariant found =
        Database(session).value("select min(invno) from invoice where invno>? and invno<=? "
                                "and Qty-Ret>0",
                                {current, last});
    if (!found.isNull())
        show(found.toLongLong());
}

void InvoiceView::previous() {
    // Previous does not check what is left, so show may move further down to an invoice that still
    // has lines.
    const QVariant found = Database(session).value(
        "select max(invno) from invoice where invno<? and invno>=1", {current});
    if (!found.isNull())
        show(found.toLongLong());
}

void InvoiceView::moveDown() {
    if (cursor + 1 >= viewLines.size())
        return;
    ++cursor;
    // Keeps the cursor inside an 11-row window: stepping from 10 to 11 with top 0 moves top to 1.
    if (cursor - top >= RowCount)
        top = cursor - RowCount + 1;
}

void InvoiceView::moveUp() {
    if (cursor == 0)
        return;
    --cursor;
    if (cursor < top)
        top = cursor;
}

double InvoiceView::gross() const {
    double sum = 0;
    for (const Line& line : viewLines)
        sum += line.net;
    return sum;
}

double InvoiceView::extraDiscount() const {
    double sum = 0;
    for (const Line& line : viewLines)
        sum += line.share;
    return sum;
}

// Each line's share of the over-all discount is taken off its profit.
double InvoiceView::profit() const {
    double sum = 0;
    for (const Line& line : viewLines)
        sum += line.profit - line.share;
    return sum;
}

double InvoiceView::itemProfit() const {
    // With no lines the cursor is past the end, so 0 is returned.
    if (cursor >= viewLines.size())
        return 0;
    const Line& line = viewLines[cursor];
    return line.profit - line.share;
}

bool InvoiceView::refusedOnOldData(const QString& text) const {
    if (!session.oldDataMode())
        return false;
    session.prompter().inform(text, "Sorry! Old Data", Prompter::Icon::Warning);
    return true;
}

SoldReturn::Settlement InvoiceView::askSettlement() const {
    // A counter sale has no account to debit: its money is always paid out.
    if (accno <= InvoiceDraft::LastCounterAccount)
        return SoldReturn::Settlement::CashPaidOut;
    return session.prompter().askYesNo(SettleQuestion, "Direct Return OR Debit",
                                       Prompter::Icon::Question, Prompter::Answer::No)
               ? SoldReturn::Settlement::CashPaidOut
               : SoldReturn::Settlement::DebitOnAccount;
}

bool InvoiceView::post(const SoldReturn& goods) {
    const InvoiceSaved result = poster.returnSold(goods);
    if (!result.saved) {
        // The not-left failure gets a warning titled Invalid; any other failure is shown as
        // critical under the posting's error title.
        const bool notLeft = result.failure == InvoicePosting::notLeftText();
        session.prompter().message(
            result.failure, notLeft ? QString("Invalid") : InvoicePosting::errorTitle(),
            notLeft ? Prompter::Icon::Warning : Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return false;
    }
    // The callback is optional; a successful post goes ahead without it.
    if (returned)
        returned(result);
    return true;
}

void InvoiceView::returnItem() {
    if (refusedOnOldData("You can not return an item of old data closing"))
        return;
    if (cursor >= viewLines.size())
        return;
    // A copy, since show replaces viewLines after posting.
    const Line line = viewLines[cursor];
    if (line.quantity <= 0)
        return;
    Prompter& prompter = session.prompter();
    if (!prompter.askYesNo("Do you want to return the item " + line.name + " ?", "Return",
                           Prompter::Icon::Question, Prompter::Answer::No))
        return;
    const std::optional<QString> typed = prompter.input(
        "How many items do you want to return", "Return", QString::number(line.quantity), false);
    if (!typed)
        return;
    const std::optional<long long> quantity = wholeNumber(*typed);
    // The typed quantity must lie from 1 to the line's remaining quantity; more than that gets the
    // same not-left text the posting uses.
    if (!quantity || *quantity < 1) {
        prompter.inform("Please enter how many items come back, from 1 to " +
                            QString::number(line.quantity) + ".",
                        "Invalid", Prompter::Icon::Warning);
        return;
    }
    if (*quantity > line.quantity) {
        prompter.inform(InvoicePosting::notLeftText(), "Invalid", Prompter::Icon::Warning);
        return;
    }
    SoldReturn goods;
    goods.invno = current;
    goods.lines.append({line.nbr, line.code, static_cast<int>(*quantity)});
    goods.settlement = askSettlement();
    if (!post(goods))
        return;
    // After the reread, the cursor steps down again toward its old line and stops at the last line
    // when fewer lines are left; moveDown keeps top in step.
    const int keep = cursor;
    show(current);
    while (cursor < keep && cursor + 1 < viewLines.size())
        moveDown();
}

void InvoiceView::returnWhole() {
    if (refusedOnOldData("You can not return an invoice of old data closing"))
        return;
    Prompter& prompter = session.prompter();
    if (!prompter.askYesNo("Do you want to return the whole invoice?", "Return Invoice",
                           Prompter::Icon::Question, Prompter::Answer::No))
        return;
    // Checked only after the question is answered, so an empty view asks and then posts nothing.
    if (viewLines.isEmpty())
        return;
    SoldReturn goods;
    goods.invno = current;
    // Each line goes back with all of its remaining quantity.
    for (const Line& line : std::as_const(viewLines))
        goods.lines.append({line.nbr, line.code, line.quantity});
    goods.settlement = askSettlement();
    if (!post(goods))
        return;
    prompter.inform("Invoice Returned", "Return");
    // After a whole return the view is emptied, but current still holds the returned invoice's
    // number.
    clear();
}
