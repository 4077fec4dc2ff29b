// The sales, amendments and returns of the random shop days, typed on the sheet and the
// invoice view as the shop keeper types them.
#include "RandomShopDays.h"

#include "RandomShopDesk.h"
#include "SheetTyping.h"

#include "base/Rounding.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/InvoiceSheet.h"
#include "invoicing/InvoiceView.h"
#include "invoicing/ItemLookup.h"
#include "invoicing/ItemRecord.h"

#include <algorithm>
#include <cmath>

namespace {
using Answer = Prompter::Answer;
} // namespace

namespace {

// The sheet's lines as "code x quantity", with the net amount.
QString sheetFigures(const InvoiceSheet& sheet) {
    QStringList lines;
    for (const SheetLine& line : sheet.lines())
        lines << QString("%1 x%2").arg(line.code).arg(line.quantity);
    return QString("%1; net %2")
        .arg(lines.join(", "), Rounding::formatted(sheet.figures().netAmount, 2));
}

} // namespace

// Types up to `lines` sale lines of distinct stocked items, each quantity capped by both `most`
// and the item's units; it stops early when the stocked items run out, so fewer lines, or none,
// may be typed.
void RandomShopDays::typeSale(InvoiceSheet& sheet, int lines, int most) {
    QList<Item> stocked = items(true);
    const ItemLookup lookup(db());
    int typed = 0;
    while (typed < lines && !stocked.isEmpty()) {
        // takeAt removes the item drawn, so no item is tried twice and the loop ends even when
        // every try is skipped.
        const Item item = stocked.takeAt(between(0, int(stocked.size()) - 1));
        const std::optional<ItemRecord> record = lookup.byCode(item.code);
        if (!record)
            continue;
        // Priced as the sheet prices a unit of the item, with the discount switch at "Zero".
        const std::optional<int> quantity =
            quantityOf(Rounding::formattedValue(record->unitPrice(), 2), 0,
                       record->packTax ? Rounding::formattedValue(record->unitTax(), 2) : 0.0,
                       int(std::min<long long>(item.units, most)));
        if (!quantity)
            continue;
        // typeLine may leave the sheet unchanged; the line count shows whether a line was added,
        // and if one was, its index is `before`.
        const int before = sheet.lineCount();
        typeLine(sheet, item.code, *quantity);
        if (sheet.lineCount() == before)
            continue;
        // A line the sheet priced otherwise than the item's unit price (a discount of the
        // customer's, say) goes again when it came to paise.
        const double net = sheet.line(before).net;
        if (options.wholeRupees && std::abs(net - std::round(net)) >= 0.001) {
            // moveUp steps back onto the line just typed, which deleteRow removes, and that item
            // is not tried again.
            sheet.moveUp();
            sheet.deleteRow();
            continue;
        }
        ++typed;
    }
}

// Collects each quantity from 1 to `most` whose net, as netOf works it out, lies within 0.001 of a
// whole rupee (every quantity outside whole-rupee mode) and picks one. If netOf gives price times
// quantity, a price of 12.50 allows only even quantities. With `most` below 1, or no quantity
// fitting, it returns nothing.
std::optional<int> RandomShopDays::quantityOf(double price, double discount, double tax, int most) {
    QList<int> quantities;
    for (int quantity = 1; quantity <= most; ++quantity) {
        const double net = SheetLine::netOf(price, quantity, discount, tax);
        if (!options.wholeRupees || std::abs(net - std::round(net)) < 0.001)
            quantities << quantity;
    }
    if (quantities.isEmpty())
        return std::nullopt;
    return pick(quantities);
}

RandomShopDays::Done RandomShopDays::counterSale(bool discounted) {
    InvoiceSheet sheet(desk->session);
    // The save flow prints to Desk::noPort, and the sheet is tied to it before anything is typed.
    InvoiceSaveFlow saving(desk->session, &Desk::noPort);
    sheet.setSaving(&saving);
    chooseCounterSale(sheet);
    typeSale(sheet, between(1, 4), 12);
    if (sheet.lineCount() == 0)
        return {false, "no item in stock"};
    QString discount;
    if (discounted) {
        // A percent comes to paise; in whole rupees the discount is typed in rupees.
        if (!options.wholeRupees && chance(50)) {
            sheet.chooseDiscount(OverallDiscount::Mode::Percent);
            discount = QString::number(between(1, 10));
            type(sheet, SheetBox::Percent, discount);
            sheet.leavePercent();
            discount = "; over-all discount " + discount + " %";
        } else {
            sheet.chooseDiscount(OverallDiscount::Mode::Rupees);
            // The rupee discount is capped at a tenth of the net, with a cap of at least 1, so a
            // net of 350 allows 1 to 35.
            discount = text(money(1, std::max(1.0, sheet.figures().netAmount / 10)));
            type(sheet, SheetBox::Amount, discount);
            sheet.leaveAmount();
            discount = "; over-all discount " + discount;
        }
    }
    const QString figures = sheetFigures(sheet) + discount;
    const bool saved = saving.save(sheet, false);
    return {saved, QString("invoice %1: %2").arg(sheet.invoiceNumber()).arg(figures)};
}

RandomShopDays::Done RandomShopDays::accountSale(bool partPayment) {
    const QList<Account> accounts = customers();
    if (accounts.isEmpty())
        return {false, "no customer"};
    const Account account = pick(accounts);
    InvoiceSheet sheet(desk->session);
    InvoiceSaveFlow saving(desk->session, &Desk::noPort);
    sheet.setSaving(&saving);
    chooseAccount(sheet, account.accno);
    typeSale(sheet, between(1, 4), 12);
    if (sheet.lineCount() == 0)
        return {false, "no item in stock"};
    // A percent discount is applied now and then, and only outside whole-rupee mode, where a
    // percent could leave paise.
    if (!options.wholeRupees && chance(20)) {
        sheet.chooseDiscount(OverallDiscount::Mode::Percent);
        type(sheet, SheetBox::Percent, QString::number(between(1, 10)));
        sheet.leavePercent();
    }
    const bool onCredit = partPayment || chance(50);
    // The answer to the credit question is queued before save, which is where that question comes.
    ScriptedPrompter& script = desk->prompter.current();
    script.queueAnswer(onCredit ? Answer::Yes : Answer::No); // "Is the bill in Credit?"
    QString figures = QString("account %1 (owes %2): %3, %4")
                          .arg(account.accno)
                          .arg(text(account.balance), sheetFigures(sheet),
                               onCredit ? "on credit" : "paid in full");
    if (!saving.save(sheet, false))
        return {false, figures};
    figures = QString("invoice %1, ").arg(sheet.invoiceNumber()) + figures;
    if (partPayment) {
        // "Save This" once or twice: the second replaces what the first received.
        const int payments = chance(30) ? 2 : 1;
        for (int i = 0; i < payments; ++i) {
            // Each amount runs from 0 to the net and is floored in whole-rupee mode, so 137.64 is
            // typed as 137.
            const double amount = money(0, sheet.figures().netAmount);
            const QString received = text(options.wholeRupees ? std::floor(amount) : amount);
            type(sheet, SheetBox::Recovery, received);
            sheet.enterRecovery();
            sheet.saveThis();
            figures += "; Save This " + received;
        }
    }
    return {true, figures};
}

RandomShopDays::Done RandomShopDays::amendment() {
    const QList<long long> invoices =
        numbers("select invno from invpar where invno > 0 order by invno");
    if (invoices.isEmpty())
        return {false, "no invoice"};
    const long long invno = pickRecent(invoices);
    InvoiceSheet sheet(desk->session);
    InvoiceSaveFlow saving(desk->session, &Desk::noPort);
    sheet.setSaving(&saving);
    loadInvoice(desk->session, sheet, invno);
    // An inactive loaded invoice means the load did not take, and nothing is changed.
    if (!sheet.loadedInvoice().active)
        return {false, QString("invoice %1 not loaded").arg(invno)};
    QString change;
    // One of three changes is made: 0 rewrites a line's quantity, 1 adds a line, and 2 sets an
    // over-all discount; a 0 on a sheet without lines falls through to the discount.
    const int how = between(0, 2);
    if (how == 0 && sheet.lineCount() > 0) {
        const int line = between(0, sheet.lineCount() - 1);
        // The cursor goes to the first line and then down `line` times, so it rests on the line
        // whose figures are read next.
        sheet.moveToFirstLine();
        for (int i = 0; i < line; ++i)
            sheet.moveDown();
        const SheetLine& typed = sheet.line(line);
        // The new quantity is 1 to 6 and must fit whole rupees at the line's own price, discount
        // and tax; when none fits, the typed quantity is kept.
        const int quantity =
            quantityOf(typed.price, typed.discount, typed.tax, 6).value_or(typed.quantity);
        type(sheet, SheetBox::Quantity, QString::number(quantity));
        // Entering the quantity and then the discount walks the cursor through both boxes, as a
        // keeper would.
        sheet.enterQuantity();
        sheet.enterDiscount();
        change = QString("line %1 to %2").arg(line + 1).arg(quantity);
    } else if (how == 1) {
        // Going to the last line first makes the added line land at index `before`.
        sheet.moveToLastLine();
        const int before = sheet.lineCount();
        typeSale(sheet, 1, 5);
        if (sheet.lineCount() > before)
            change = QString("added %1 x%2")
                         .arg(sheet.line(before).code)
                         .arg(sheet.line(before).quantity);
    } else if (options.wholeRupees) {
        sheet.chooseDiscount(OverallDiscount::Mode::Rupees);
        // In whole rupees the discount is a rupee amount from 1 to a tenth of the net, with a cap
        // of at least 1, so a net of 75 allows 1 to 7.
        const QString amount =
            QString::number(between(1, std::max(1, int(sheet.figures().netAmount / 10))));
        type(sheet, SheetBox::Amount, amount);
        sheet.leaveAmount();
        change = "over-all discount " + amount;
    } else {
        sheet.chooseDiscount(OverallDiscount::Mode::Percent);
        const QString percent = QString::number(between(1, 10));
        type(sheet, SheetBox::Percent, percent);
        sheet.leavePercent();
        change = "over-all discount " + percent + " %";
    }
    // The credit answer is queued for every amendment, yet the report names it only for invoices
    // that are not counter sales.
    const bool onCredit = chance(50);
    ScriptedPrompter& script = desk->prompter.current();
    script.queueAnswer(onCredit ? Answer::Yes : Answer::No); // "Is the bill in Credit?"
    const QString figures = QString("invoice %1 of account %2: %3; now %4%5")
                                .arg(invno)
                                .arg(sheet.accountNumber())
                                .arg(change, sheetFigures(sheet),
                                     sheet.counterSale() ? QString()
                                     : onCredit          ? "; on credit"
                                                         : "; paid in full");
    return {saving.save(sheet, false), figures};
}

RandomShopDays::Done RandomShopDays::returnInvoice() {
    // Item codes that appear on any sale with invno above 0, each listed once and in order.
    const QStringList sold = [this] {
        QStringList codes;
        for (const QVariantList& row :
             db().rows("select distinct Itemcode from invoice where invno > 0 order by Itemcode"))
            codes << row[0].toString();
        return codes;
    }();
    if (sold.isEmpty())
        return {false, "nothing sold"};
    InvoiceSheet sheet(desk->session);
    InvoiceSaveFlow saving(desk->session, &Desk::noPort);
    sheet.setSaving(&saving);
    const QList<Account> accounts = customers();
    // Under chance(40), and only when a customer exists, the return goes on a customer's account;
    // otherwise it is a counter return.
    if (!accounts.isEmpty() && chance(40))
        chooseAccount(sheet, pick(accounts).accno);
    else
        chooseCounterSale(sheet);
    sheet.toggleReturn();
    const int lines = between(1, 2);
    const ItemLookup lookup(db());
    // One or two tries, each on a randomly drawn sold code with 1 to 3 units fitting whole rupees;
    // the same code may be drawn twice, and a code with no item record or no fitting quantity adds
    // nothing.
    for (int i = 0; i < lines; ++i) {
        const QString code = pick(sold);
        const std::optional<ItemRecord> item = lookup.byCode(code);
        if (!item)
            continue;
        if (const std::optional<int> quantity =
                quantityOf(Rounding::formattedValue(item->unitPrice(), 2), 0,
                           item->packTax ? Rounding::formattedValue(item->unitTax(), 2) : 0.0, 3))
            typeLine(sheet, code, *quantity);
    }
    if (sheet.lineCount() == 0)
        return {false, "no line taken"};
    desk->prompter.current().queueAnswer(Answer::Yes); // "Do you want to return the invoice?"
    const QString figures =
        QString("account %1: %2").arg(sheet.accountNumber()).arg(sheetFigures(sheet));
    const bool saved = saving.save(sheet, false);
    return {saved, QString("return %1, ").arg(sheet.invoiceNumber()) + figures};
}

RandomShopDays::Done RandomShopDays::viewReturn(bool whole) {
    const QList<long long> invoices =
        numbers("select distinct invno from invoice where invno > 0 and Qty > 0 order by invno");
    if (invoices.isEmpty())
        return {false, "no invoice with goods left"};
    const long long invno = pickRecent(invoices);
    InvoiceView view(desk->session);
    view.show(invno);
    if (view.number() != invno || view.lines().isEmpty())
        return {false, QString("invoice %1 not shown").arg(invno)};
    // The total returned on the invoice is read both before and after; the step counts as done
    // only when that total changed, whatever the view did.
    const double returnedBefore =
        db().value("select coalesce(sum(Ret), 0) from invoice where invno=?", {invno}).toDouble();
    const bool direct = chance(50);
    ScriptedPrompter& script = desk->prompter.current();
    QString figures;
    if (whole) {
        // A whole return queues two answers: yes to the question, then the paid-out-or-debited
        // choice drawn above.
        script.queueAnswer(Answer::Yes); // "Do you want to return the whole invoice?"
        script.queueAnswer(direct ? Answer::Yes : Answer::No); // paid out or debited
        figures = QString("all of invoice %1 (account %2)").arg(invno).arg(view.account());
        view.returnWhole();
    } else {
        const int line = between(0, int(view.lines().size()) - 1);
        // The view's cursor is moved down `line` times, and the line read is the one at
        // cursorLine, wherever the moves ended.
        for (int i = 0; i < line; ++i)
            view.moveDown();
        const InvoiceView::Line& shown = view.lines()[view.cursorLine()];
        const std::optional<int> taken =
            quantityOf(shown.price, shown.discount, shown.tax, std::max(1, shown.quantity));
        if (!taken)
            return {false, QString("no quantity of %1 in whole rupees").arg(shown.code)};
        const int quantity = *taken;
        // Three replies are queued in turn: the confirmation, the quantity typed, then paid out or
        // debited.
        script.queueAnswer(Answer::Yes); // "Do you want to return the item ...?"
        script.queueInput(QString::number(quantity));
        script.queueAnswer(direct ? Answer::Yes : Answer::No);
        figures = QString("%1 of %2 (line %3) from invoice %4 (account %5)")
                      .arg(quantity)
                      .arg(shown.code)
                      .arg(shown.nbr)
                      .arg(invno)
                      .arg(view.account());
        view.returnItem();
    }
    if (view.account() > InvoiceDraft::LastCounterAccount)
        figures += direct ? ", paid out" : ", debited";
    const double returnedAfter =
        db().value("select coalesce(sum(Ret), 0) from invoice where invno=?", {invno}).toDouble();
    return {returnedAfter != returnedBefore, figures};
}
