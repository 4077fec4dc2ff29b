// The amended save's undoing of the loaded invoice and its salesman's day sale.
#include "invoicing/InvoicePosting.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/StockArithmetic.h"
#include "books/AccountBalances.h"
#include "books/AccountSheetRow.h"
#include "books/BatchStock.h"
#include "books/CashKind.h"
#include "books/SalesmanTotals.h"
#include "data/Database.h"
#include "data/RecordAccess.h"

#include <QSqlQuery>
#include <algorithm>

InvoicePosting::LoadedPosting InvoicePosting::loadedPosting(const Database& db,
                                                            const InvoiceDraft& draft) const {
    const LoadedInvoice& loaded = draft.loaded;
    LoadedPosting posted;
    posted.profit = loaded.profit;
    // The lines as loaded: their nets less their shares of the over-all discount make the
    // net amount that the save counted, each sum shown with two decimals as the sheet does.
    if (const auto sums = db.firstRow("select total(Net), total(sepd) from invoice "
                                      "where invno=? and qty-ret>0",
                                      {loaded.number}))
        posted.net =
            Rounding::formattedValue(Rounding::formattedValue(sums->at(0).toDouble(), 2) -
                                         Rounding::formattedValue(sums->at(1).toDouble(), 2),
                                     2);
    posted.bill = posted.net + loaded.returnedAmount;
    if (const auto month = db.firstRow(MonthSums, {loaded.number})) {
        posted.monthSale = month->at(0).toDouble();
        posted.monthProfit = month->at(1).toDouble();
    }
    // Bill payments add to the bill's Rec beside its own payment, each with its receipt in
    // cash in hand; a correction of the bill's own ledger line moves neither, so the ledger
    // line can not tell them. Kept for the same account only: their entries are that account's.
    if (loaded.account > InvoiceDraft::LastCounterAccount && draft.account == loaded.account)
        posted.paidOnBill = paidOnBill(db, loaded.number);
    return posted;
}

double InvoicePosting::paidOnBill(const Database& db, long long invno) {
    return std::max(0.0, db.value("select total(INC)-total(Out) from CashinHand where Loc=? and "
                                  "Inv_Card=?",
                                  {CashKind::ReceivedOnAccount, invno})
                             .toDouble());
}

double InvoicePosting::restOfBill(const InvoiceDraft& draft, const LoadedPosting& undone) {
    if (undone.paidOnBill <= 0)
        return draft.bill();
    return std::max(0.0, draft.bill() - undone.paidOnBill);
}

void InvoicePosting::undoLoaded(const Database& db, const InvoiceDraft& draft,
                                LoadedPosting& undone) const {
    const LoadedInvoice& loaded = draft.loaded;
    // Every saved line comes back, those deleted from the sheet too; the sheet's lines are
    // then taken again as for a new invoice.
    for (const QList<LoadedInvoice::SavedLine>* list : {&loaded.savedLines, &loaded.removedLines})
        for (const LoadedInvoice::SavedLine& saved : *list) {
            if (const auto stock = db.firstRow(
                    "select rowid, Stock, strp, UNT from stock where itemcode=?", {saved.code})) {
                const StockArithmetic::Level level = StockArithmetic::giveBack(
                    {stock->at(1).toLongLong(), stock->at(2).toLongLong()},
                    StockArithmetic::unitsPerPack(stock->at(3)), saved.quantity);
                db.run("update stock set Stock=?, strp=? where rowid=?",
                       {level.stock, level.strp, stock->at(0)});
                BatchStock(db).giveBack(loaded.number, saved.nbr, saved.code, saved.quantity);
            }
            // The sheet's lines are counted into the reorder list again.
            db.run("update Perorder set Qty=coalesce(Qty,0)-? where itemcode=?",
                   {saved.quantity, saved.code});
        }
    // Every unit is back in its batch; the sheet's lines take theirs afresh.
    BatchStock(db).forgetTakes(loaded.number);
    // A deleted line that had units returned keeps them: its row becomes the returned part
    // alone, as a line that came back whole.
    for (const LoadedInvoice::SavedLine& removed : loaded.removedLines)
        if (removed.returned > 0)
            db.run("update invoice set Qty=Ret, Net=0, Profit=0, sepd=0, totsal=?, totprof=? "
                   "where invno=? and Nbr=? and Itemcode=? and qty-ret>0",
                   {removed.returnedSale, removed.returnedProfit, loaded.number, removed.nbr,
                    removed.code});
    // Only the lines that were loaded are written again. A line with nothing left (all of it
    // came back) stays with its return, numbered after the sheet's lines.
    db.run("delete from invoice where invno=? and qty-ret>0", {loaded.number});
    long long nbr = draft.lines.size();
    for (const QVariantList& kept :
         db.rows("select rowid from invoice where invno=? order by Nbr, rowid", {loaded.number}))
        db.run("update invoice set Nbr=? where rowid=?", {++nbr, kept.first()});
    if (loaded.account > InvoiceDraft::LastCounterAccount)
        undoLoadedAccount(db, draft, undone);
}

void InvoicePosting::undoLoadedAccount(const Database& db, const InvoiceDraft& draft,
                                       LoadedPosting& undone) const {
    const LoadedInvoice& loaded = draft.loaded;
    const long long invno = loaded.number;
    QList<qlonglong> cashRows;
    double cashAmount = 0;
    QSqlQuery rows =
        db.run("select rowid, Amount from cash where accno=? and invno=?", {loaded.account, invno});
    while (rows.next()) {
        cashRows.append(rows.value(0).toLongLong());
        cashAmount = rows.value(1).toDouble();
    }
    rows.finish();
    if (undone.paidOnBill > 0) {
        // The invoice's own receipt is its first; the save writes it again in place, and the
        // bill payments' receipts after it stay.
        cashAmount =
            db.value("select Amount from cash where invno=? order by rowid limit 1", {invno})
                .toDouble();
    } else if (cashRows.size() == 1) {
        db.run("delete from cash where rowid=?", {cashRows.first()});
    } else {
        cashAmount = 0;
    }
    undone.cash = cashAmount;
    // The day summary counted what the ledger line holds as paid, corrections included.
    const double counted =
        db.firstRow("select Debit from AccDet where invno=? and accno=?", {invno, loaded.account})
            .value_or(QVariantList{cashAmount})
            .at(0)
            .toDouble();
    const double credit = undone.bill - counted;

    // Today's summary loses what the loaded invoice added (its net as sale, what it
    // received as cash); the save adds the new figures. Without a row of today, the row
    // the save makes for the same account takes off what the earlier rows carry.
    if (const auto row =
            RecordAccess::firstNumber(db, "select rowid from custNet where Accno=? and Dat=?",
                                      {loaded.account, IsoDateText::of(today())})) {
        db.run("update custNet set Net=coalesce(Net,0)-?, Sale=coalesce(Sale,0)-?, "
               "Cash=coalesce(Cash,0)-? where rowid=?",
               {credit, undone.bill, counted, *row});
    } else if (draft.account == loaded.account &&
               RecordAccess::firstNumber(db, "select rowid from custNet where Accno=? limit 1",
                                         {loaded.account})) {
        undone.summarySale = undone.bill;
        undone.summaryCash = counted;
    }

    if (draft.account == loaded.account)
        return;
    // Another customer: the credit part leaves the loaded account with its ledger line. The
    // line first moves nothing, so the lines after it drop what it held, then it goes.
    AccountSheetRow::move(db, "assets", loaded.account, -credit);
    const QList<QVariantList> lines =
        db.rows("select rowid from AccDet where invno=? and accno=?", {invno, loaded.account});
    const AccountBalances balances(db);
    if (lines.size() == 1) {
        db.run("update AccDet set Curramt=0, Credit=0, Debit=0 where rowid=?",
               {lines.first().first()});
        balances.recalcCustomerAccountFrom(loaded.account, lines.first().first().toLongLong());
    }
    db.run("delete from AccDet where invno=? and accno=?", {invno, loaded.account});
    if (lines.size() > 1)
        balances.recalcCustomerAccount(loaded.account);
}

void InvoicePosting::writeAmendedSalesmanSale(const Database& db, const InvoiceDraft& draft,
                                              double loadedNet) const {
    const LoadedInvoice& loaded = draft.loaded;
    const double net = draft.figures.netAmount;
    const QDate loadedDay = loaded.date.isValid() ? loaded.date : today();
    // A larger bill counts its increase today; a smaller one lowers the invoice's own day.
    const QDate day = net >= loadedNet ? today() : loadedDay;
    db.run("update salemansale set Sal=coalesce(Sal,0)+? where dat=? and sid=?",
           {net - loadedNet, IsoDateText::of(day), salesman});
    SalesmanTotals(db).recalcSalesmanTotalsFrom(salesman, std::min(day, today()), today());
}
