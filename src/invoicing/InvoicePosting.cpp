// The save of an invoice and its payment.
#include "invoicing/InvoicePosting.h"

#include "invoicing/InvoiceNumbers.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/MachineFolder.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/StockArithmetic.h"
#include "books/AccountBalances.h"
#include "books/BatchStock.h"
#include "books/CashBook.h"
#include "books/CashKind.h"
#include "books/CustomerDaySummary.h"
#include "books/SalesmanTotals.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/OptionSwitches.h"
#include "data/RecordAccess.h"
#include "data/SerialNumbers.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "invoicing/DataCheck.h"
#include "invoicing/StockValue.h"

#include <QHash>
#include <algorithm>

namespace {

// An item's row as the save reads it before taking the sold units off.
struct SoldItem {
    qlonglong rowid = 0;
    StockArithmetic::Level level;
    double packCost = 0;
    long long perPack = 1;
    long long packSale = 0;
    QVariant company;
};

// A code as the case-blind column compares it: ASCII letters folded, as both engines fold.
QString foldedCode(const QString& code) {
    QString folded = code;
    for (QChar& c : folded)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return folded;
}

// The rows of every item the lines sell, in one read: one wait on a server instead of one a
// line. A code held by two rows is the first row's, as a look-up by the code finds. Sorted
// here, not by the statement: an order by rowid could make the engine scan every item.
QHash<QString, SoldItem> soldItemsOf(const Database& db, const QList<SheetLine>& lines) {
    QVariantList codes;
    QStringList marks;
    for (const SheetLine& line : lines) {
        codes << line.code;
        marks << "?";
    }
    QHash<QString, SoldItem> items;
    if (codes.isEmpty())
        return items;
    const QList<QVariantList> rows =
        db.rows("select Itemcode, rowid, Stock, perpr, UNT, UNTSale, strp, cmp from stock "
                "where itemcode in (" +
                    marks.join(", ") + ")",
                codes);
    for (const QVariantList& row : rows) {
        const QString code = foldedCode(row.at(0).toString());
        const auto found = items.constFind(code);
        if (found != items.constEnd() && found->rowid < row.at(1).toLongLong())
            continue;
        SoldItem& item = items[code];
        item.rowid = row.at(1).toLongLong();
        item.level = {row.at(2).toLongLong(), row.at(6).toLongLong()};
        item.packCost = row.at(3).toDouble();
        item.perPack = StockArithmetic::unitsPerPack(row.at(4));
        item.packSale = row.at(5).toLongLong();
        item.company = row.at(7);
    }
    return items;
}

} // namespace

InvoicePosting::InvoicePosting(Session& session) : session(session) {}

InvoicePosting::AccountsMode InvoicePosting::accountsMode() const {
    // The switch's items in the order of the modes.
    return static_cast<AccountsMode>(
        OptionSwitches(session).checkedItem(OptionSwitches::AccountsInvoiceSale));
}

bool InvoicePosting::hasCustomer(long long accno) const {
    // A failed read throws: an account is never taken for a new one because of it.
    return Database(session)
               .value("select count(*) from customer where accno=?", {accno})
               .toLongLong() > 0;
}

QDate InvoicePosting::today() const {
    return session.clock().today();
}

QString InvoicePosting::ledgerDetail(long long invno) const {
    return "Invoice No : " + QString::number(invno) + " ( By " + QString::number(salesman) + " : " +
           session.workstationTag() + " )";
}

InvoiceSaved InvoicePosting::failedSave(const QString& what, const Database& db,
                                        const SqlError& error) const {
    // The failed transaction has rolled back; the short repair of the three tables the
    // save writes most runs on its own, and its own failure changes nothing here. A file
    // another counter holds has nothing to repair, and the repair would only wait again.
    if (!FailureCause::inUseElsewhere(error)) {
        try {
            WriteTransaction transaction(db);
            DataCheck(session).nullRepair();
            transaction.commit();
        } catch (const SqlError&) {
        }
    }
    return InvoiceSaved::failed(FailureCause::notSaved(what, db, error));
}

InvoiceSaved InvoicePosting::failedSave(const Database& db, const SqlError& error,
                                        EarlierSave earlier) {
    // The server could not be asked whether it took: there is nothing to repair it with.
    if (error.outcomeUnknown()) {
        const QString what = earlier.what;
        const QString request = requestOf(earlier.draft);
        return InvoiceSaved::failed(
            unanswered.failure(what, db, error, std::move(earlier), request));
    }
    return failedSave(earlier.what, db, error);
}

QString InvoicePosting::requestOf(const InvoiceDraft& draft) {
    QStringList parts{draft.returnInvoice ? "return" : "sale",
                      QString::number(draft.amends() ? draft.number : 0),
                      QString::number(draft.figures.netAmount, 'f', 2)};
    for (const SheetLine& line : draft.lines)
        parts << line.code + ':' + QString::number(line.quantity) + ':' +
                     QString::number(line.net, 'f', 2);
    return parts.join('|');
}

InvoicePosting::Earlier InvoicePosting::lookForEarlier() {
    return unanswered.lookFor(Database(session));
}

InvoicePosting::EarlierSave InvoicePosting::takeEarlier() {
    EarlierSave earlier = unanswered.take();
    earlier.result.saved = true;
    earlier.result.localSale = addToLocalSale(earlier.sale);
    return earlier;
}

QString InvoicePosting::unansweredText() const {
    const EarlierSave* earlier = unanswered.waiting();
    return FailureCause::unanswered(earlier ? earlier->what : QString("The invoice"),
                                    Database(session));
}

InvoiceSaved InvoicePosting::save(InvoiceDraft draft, const PaymentChoice& payment) {
    if (draft.returnInvoice)
        return saveReturn(draft);
    // A header is never written without its lines.
    if (draft.lines.isEmpty() || draft.lines.first().isEmpty())
        return InvoiceSaved::failed(noLinesText());

    const Database db(session);
    const InvoiceTotals::Figures& figures = draft.figures;
    const bool accountSale = !draft.counterSale();
    // An account bill paid in full counts as paid in its ledger line; any other payment
    // posts the customer's balance with it.
    const bool postsPayment = accountSale && payment.kind != PaymentChoice::Kind::PaidInFull;
    double received = draft.bill();
    if (postsPayment)
        received = payment.receivedNow();

    InvoiceSaved result;
    LoadedPosting undone;
    try {
        WriteTransaction transaction(db);
        // The number is confirmed under the write lock, so two counters that reserved
        // the same number at one instant never save two invoices under it.
        if (draft.amends()) {
            undone = loadedPosting(db, draft);
            undoLoaded(db, draft, undone);
        } else {
            draft.number = InvoiceNumbers(session).confirm(draft.number);
        }
        const long long invno = draft.number;
        // "In credit" on an amended bill leaves its payment to "Save This": until then what
        // was received for it stays received.
        if (draft.amends() && payment.kind == PaymentChoice::Kind::OnCredit &&
            draft.account == draft.loaded.account)
            received = undone.cash;
        // What bill payments received stays: the sheet's payment covers at most the rest.
        if (undone.paidOnBill > 0)
            received = std::min(received, restOfBill(draft, undone));
        writeInvoice(db, draft, undone);
        const double profit = Rounding::formattedValue(
            SettingsStore(db).number(SettingsRow::DayProfit) + figures.profit - undone.profit, 2);
        SettingsStore(db).write(SettingsRow::DayProfit, Rounding::formatted(profit, 2));
        result.dayProfit = profit;
        StockValue::post(db);
        if (accountSale) {
            const double balance = writeAccountRows(db, draft, undone);
            // The amended bill can change what is owed; a payment posted below writes it.
            if (draft.amends() && !postsPayment)
                writeReceivable(db, draft, balance);
        }
        if (draft.amends()) {
            // The cash book moves by the difference to what it holds for the invoice, in a
            // row of today: the invoice's first day keeps its closing cash.
            const QString amendment =
                (accountSale ? "Amendment in Invoice No :" : "Amendment in Invoive No :") +
                QString::number(invno);
            settleSaleCash(db, invno, amendment, received, false);
        } else {
            const QString detail =
                accountSale && !postsPayment ? "Sale invoice No :" : "Sale Invoive No :";
            // Nothing received posts no row.
            CashBook(db).postCash(CashKind::Sale, invno, detail + QString::number(invno), received,
                                  0, today());
        }
        if (postsPayment) {
            // What is received now, as settled above (an amended bill's kept payment too).
            PaymentChoice paid = payment;
            paid.kind = PaymentChoice::Kind::Received;
            paid.received = received;
            result.newBalance = writePayment(db, draft, paid, newBalanceOf(draft, received));
            result.customerKnown = payment.customer.create || hasCustomer(draft.account);
        }
        result.number = invno;
        transaction.commit();
    } catch (const SqlError& error) {
        return failedSave(db, error,
                          {"The invoice", draft, payment, result, figures.netAmount - undone.net});
    }

    result.saved = true;
    // Written once the invoice is in the data file: a failed save leaves the total alone.
    result.localSale = addToLocalSale(figures.netAmount - undone.net);
    return result;
}

double InvoicePosting::addToLocalSale(double sale) const {
    const MachineFolder folder(session.folders().machine());
    const double localSale =
        SettingsStore::toNumber(folder.firstLine(MachineFolder::LocalSale)) + sale;
    folder.writeLine(MachineFolder::LocalSale, Rounding::formatted(localSale, 0));
    return localSale;
}

void InvoicePosting::writeInvoice(const Database& db, const InvoiceDraft& draft,
                                  const LoadedPosting& undone) const {
    const InvoiceTotals::Figures& figures = draft.figures;
    const QDate date = draft.date;
    const long long invno = draft.number;
    // The bill keeps its amounts to the paisa, as the account does.
    const double billed = draft.bill();
    // Counted as paid, as a new bill is: with bill payments, by them and the sheet's payment.
    const double received =
        undone.paidOnBill > 0 ? restOfBill(draft, undone) + undone.paidOnBill : billed;
    // A rupee discount is kept whole: the units that came back took their share with them.
    QVariant amount = draft.discount.amount();
    if (draft.amends() && draft.discount.mode == OverallDiscount::Mode::Rupees)
        amount = Rounding::formattedValue(draft.discount.amount() + draft.loaded.returnedShare, 2);
    // An amended invoice's header is written again under its number and first date.
    if (draft.amends())
        db.run("delete from invpar where invno=?", {invno});
    db.run("insert into invpar (dat, invno, srl, Frm, Name, City, Accno, Address, d4, d5, DSC, "
           "BillTot, Rec, Sid, compN) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {IsoDateText::of(date), invno, date.toString("dd - MMMM - yyyy"), draft.form,
            draft.customerName.trimmed(),
            RecordAccess::lookupField(db, "customer", "city", "accno=?", {draft.account}),
            draft.account, draft.address, draft.discount.percent(), amount,
            Rounding::formattedValue(draft.billDiscount(), 2), billed, received, salesman,
            session.workstationTag()});

    writeLines(db, draft);
    // The month moves by what the lines add to it, as the month recomputed from them counts.
    if (const auto month = db.firstRow(MonthSums, {invno}))
        addToMonth(db, date, month->at(0).toDouble() - undone.monthSale,
                   month->at(1).toDouble() - undone.monthProfit);

    if (draft.amends()) {
        writeAmendedSalesmanSale(db, draft, undone.net);
    } else {
        db.run("update salemansale set Sal=coalesce(Sal,0)+? where dat=? and sid=?",
               {figures.netAmount, IsoDateText::of(today()), salesman});
        SalesmanTotals(db).recalcSalesmanTotalsFrom(salesman, today(), today());
    }
    db.run("delete from LastInv where compN=?", {session.workstationTag()});
}

void InvoicePosting::addToMonth(const Database& db, const QDate& day, double sale,
                                double profit) const {
    const char* const add = "update YearRep set Profit=coalesce(Profit,0)+?, "
                            "Sale=coalesce(Sale,0)+? where rowid=(select rowid from YearRep "
                            "where Yr=? and mont=?)";
    const QVariantList values = {profit, sale, day.year(), day.month()};
    // The month's row is there but for its first sale: the update alone finds it.
    db.run(add, values);
    if (db.changes() > 0)
        return;
    db.run("insert into YearRep (mont, Yr, Sale, Profit, csale, cprofit, Assets, Liab, Exp) "
           "values (?, ?, 0, 0, 0, 0, 0, 0, 0)",
           {day.month(), day.year()});
    db.run(add, values);
}

void InvoicePosting::writeLines(const Database& db, const InvoiceDraft& draft) const {
    const long long invno = draft.number;
    const LoadedInvoice& loaded = draft.loaded;
    QHash<QString, SoldItem> items = soldItemsOf(db, draft.lines);
    for (int index = 0; index < draft.lines.size(); ++index) {
        const SheetLine& line = draft.lines[index];
        // The sheet shows an amended line net of what came back; the row keeps both.
        int returned = 0;
        double returnedSale = 0;
        double returnedProfit = 0;
        if (loaded.isSavedLine(index) && loaded.savedLines[index].code == line.code) {
            const LoadedInvoice::SavedLine& saved = loaded.savedLines[index];
            returned = saved.returned;
            returnedSale = saved.returnedSale;
            returnedProfit = saved.returnedProfit;
        }
        QVariant unitCost;
        QVariant company;
        const auto found = items.find(foldedCode(line.code));
        if (found != items.end()) {
            SoldItem& item = *found;
            company = item.company;
            item.level = StockArithmetic::remove(item.level, item.perPack, line.quantity);
            // A second line of the same item takes off from what this one left.
            item.packSale = (item.packSale + line.quantity) % item.perPack;
            db.run("update stock set Stock=?, strp=?, UNTSale=?, Track=1 where rowid=?",
                   {item.level.stock, item.level.strp, item.packSale, item.rowid});
            BatchStock(db).sell(invno, index + 1, line.code, line.quantity);
            unitCost = item.packCost / double(item.perPack);
        }
        db.run("insert into invoice (Nbr, stax, Retail, itemname, Profit, sepd, Itemcode, "
               "TradePrice, Disc, Net, invno, totsal, totprof, Qty, Ret, per, cmp) "
               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {index + 1, line.tax, line.retail, line.name, line.profit, line.share, line.code,
                line.price, line.discount, line.net, invno, line.net - line.share + returnedSale,
                line.profit - line.share + returnedProfit, line.quantity + returned, returned,
                DataCheck::checkedMoney(unitCost), company});
        // The item's first reorder row takes the quantity; one is added when it has none.
        db.run("update Perorder set Qty=coalesce(Qty,0)+? where rowid=(select rowid from "
               "Perorder where itemcode=? limit 1)",
               {line.quantity, line.code});
        if (db.changes() == 0)
            db.run("insert into Perorder (Itemcode, itemname, Qty, per) values (?, ?, ?, 0)",
                   {line.code, line.name, line.quantity});
    }
}

double InvoicePosting::writeAccountRows(const Database& db, const InvoiceDraft& draft,
                                        const LoadedPosting& undone) const {
    const long long invno = draft.number;
    const long long accno = draft.account;
    const double net = draft.bill();
    // What the sheet's payment counts as paid: all of it, but for what bill payments paid.
    const double paid = restOfBill(draft, undone);
    const QString day = IsoDateText::of(today());

    if (undone.paidOnBill > 0)
        // Only the invoice's own receipt, its first, is written again.
        db.run("update Cash set dat=?, Accno=?, Name=?, Amount=? where rowid=(select rowid from "
               "Cash where invno=? order by rowid limit 1)",
               {IsoDateText::of(draft.date), accno, draft.customerName, paid, invno});
    else if (db.value("select count(*) from Cash where invno=?", {invno}).toLongLong() == 1)
        db.run("update Cash set dat=?, Accno=?, Name=?, Amount=? where invno=?",
               {IsoDateText::of(draft.date), accno, draft.customerName, net, invno});
    else
        db.run("insert into Cash (dat, Accno, Name, invno, Amount) values (?, ?, ?, ?, ?)",
               {IsoDateText::of(draft.date), accno, draft.customerName, invno, net});

    // The invoice first counts as paid; a payment posted with it turns the unpaid part into
    // credit.
    const QVariantList ledger = {day, accno, net, invno, ledgerDetail(invno), net - paid, paid};
    const double balance = writeLedgerLine(db, accno, invno, ledger);

    // Counted as paid: the sale and the cash alike. An amended invoice of this account takes
    // off here what the earlier rows held of the loaded one.
    CustomerDaySummary(db).post(accno, today(), balance,
                                {net - undone.summarySale, 0, 0, paid - undone.summaryCash});
    return balance;
}

double InvoicePosting::writeLedgerLine(const Database& db, long long accno, long long invno,
                                       const QVariantList& ledger) const {
    long long line = 0;
    if (const auto row =
            RecordAccess::firstNumber(db, "select rowid from AccDet where invno=?", {invno})) {
        db.run("update AccDet set Dat=?, accno=?, Curramt=?, invno=?, Detail=?, Credit=?, "
               "Debit=? where rowid=?",
               ledger + QVariantList{*row});
        line = *row;
    } else {
        db.run("insert into AccDet (Dat, accno, Curramt, invno, Detail, Credit, Debit, nbr) "
               "values (?, ?, ?, ?, ?, ?, ?, ?)",
               ledger + QVariantList{SerialNumbers(db).nextAccDetNbr(accno)});
        line = db.lastInsertId();
    }
    // Only this invoice's line and those after it can change.
    return AccountBalances(db).recalcCustomerAccountFrom(accno, line);
}
