// Goods back from a saved sale, as the invoice view takes them: one line or every line left.
#include "invoicing/InvoicePosting.h"

#include "base/DayKey.h"
#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/StockArithmetic.h"
#include "books/AccountBalances.h"
#include "books/BatchStock.h"
#include "books/CashBook.h"
#include "books/CashKind.h"
#include "books/CustomerDaySummary.h"
#include "books/CustomerPosting.h"
#include "data/Database.h"
#include "data/RecordAccess.h"
#include "data/SerialNumbers.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

namespace {

const char* const SoldLine = "select rowid, Qty, Ret, Net, sepd, Profit, stax, TradePrice, Disc, "
                             "itemname from invoice where invno=? and Nbr=? and Itemcode=? "
                             "order by rowid limit 1";

double soldMoney(double value) {
    return Rounding::formattedValue(value, 2);
}

} // namespace

InvoiceSaved InvoicePosting::returnSold(const SoldReturn& goods) {
    if (goods.lines.isEmpty())
        return InvoiceSaved::failed(noLinesText());
    const Database db(session);
    const QDate day = today();
    InvoiceSaved result;
    double amount = 0;
    try {
        WriteTransaction transaction(db);
        // Read again under the write lock: another counter may have taken some back since
        // the view showed the line, and a return is priced on what is left.
        for (const SoldReturn::Units& units : goods.lines) {
            const auto row = db.firstRow(SoldLine, {goods.invno, units.nbr, units.code});
            const int left = row ? row->at(1).toInt() - row->at(2).toInt() : 0;
            if (units.quantity < 1 || units.quantity > left)
                return InvoiceSaved::failed(notLeftText());
        }
        long long accno = 1;
        QString name = "Counter Sale";
        QDate sold = day;
        if (const auto header =
                db.firstRow("select Accno, Name, dat from invpar where invno=?", {goods.invno})) {
            accno = header->at(0).toLongLong();
            name = header->at(1).toString();
            sold = IsoDateText::parse(header->at(2).toString()).date;
        }
        double profit = 0;
        for (const SoldReturn::Units& units : goods.lines) {
            const ReturnedLine back = returnSoldLine(db, goods, units, accno, name);
            amount += back.amount;
            profit += back.profit;
        }
        amount = soldMoney(amount);
        profit = soldMoney(profit);
        // The profit counted for the working day only comes off when the sale was of that day.
        const SettingsStore settings(db);
        if (settings.text(SettingsRow::WorkingDay) == dayKey(sold))
            result.dayProfit = takeOffDayProfit(db, profit);
        // The month of the return counts its sale net of what came back, as the month
        // recomputed from the rows does.
        addToMonth(db, day, -amount, -profit);
        takeOffSalesmanSale(db, amount, day);
        settleSoldReturn(db, goods, accno, amount);
        transaction.commit();
        result.number = goods.invno;
    } catch (const SqlError& error) {
        return failedSave("The return", db, error);
    }
    // Written once the return is in the data file: a failed return leaves the total alone.
    result.saved = true;
    result.localSale = addToLocalSale(-amount);
    return result;
}

InvoicePosting::ReturnedLine InvoicePosting::returnSoldLine(const Database& db,
                                                            const SoldReturn& goods,
                                                            const SoldReturn::Units& units,
                                                            long long accno,
                                                            const QString& name) const {
    const QVariantList row = *db.firstRow(SoldLine, {goods.invno, units.nbr, units.code});
    const int left = row.at(1).toInt() - row.at(2).toInt();
    const int quantity = units.quantity;
    const double net = row.at(3).toDouble();
    const double share = row.at(4).toDouble();
    const double profit = row.at(5).toDouble();
    // What comes back is the part of what is left, net of its share of the over-all
    // discount; the row keeps the rest at the same rates.
    const double part = double(quantity) / double(left);
    ReturnedLine back;
    back.amount = soldMoney(part * (net - share));
    back.profit = soldMoney(part * (profit - share));
    const double shareBack = soldMoney(part * share);
    const int remaining = left - quantity;
    const double netLeft =
        remaining == 0
            ? 0.0
            : soldMoney(remaining * (row.at(6).toDouble() +
                                     row.at(7).toDouble() * (1 - row.at(8).toDouble() / 100)));
    db.run("insert into Return (dat, Accno, Name, Qty, Itemcode, itemname, Amount, Prof, sepd, "
           "invno) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {IsoDateText::of(today()), accno, name, quantity, units.code, row.at(9), back.amount,
            back.profit, shareBack, goods.invno});
    db.run("update invoice set Ret=coalesce(Ret,0)+?, Net=?, sepd=?, Profit=? where rowid=?",
           {quantity, netLeft, remaining == 0 ? 0.0 : soldMoney(share - shareBack),
            remaining == 0 ? 0.0 : soldMoney(profit - part * profit), row.at(0)});
    // The units go back as every stock change moves them; the day's recount of tracked
    // items checks them against the movements.
    if (const auto stock = db.firstRow("select rowid, Stock, strp, UNT from stock where itemcode=?",
                                       {units.code})) {
        const StockArithmetic::Level level =
            StockArithmetic::giveBack({stock->at(1).toLongLong(), stock->at(2).toLongLong()},
                                      StockArithmetic::unitsPerPack(stock->at(3)), quantity);
        db.run("update stock set Stock=?, strp=?, Track=1 where rowid=?",
               {level.stock, level.strp, stock->at(0)});
        BatchStock(db).giveBack(goods.invno, units.nbr, units.code, quantity);
    }
    return back;
}

void InvoicePosting::settleSoldReturn(const Database& db, const SoldReturn& goods, long long accno,
                                      double amount) const {
    const QDate day = today();
    const QString number = QString::number(goods.invno);
    const bool account = accno > InvoiceDraft::LastCounterAccount;
    if (!account || goods.settlement == SoldReturn::Settlement::CashPaidOut) {
        CashBook(db).postCash(CashKind::SaleReturnPaid, goods.invno,
                              "Stock Return in Invoive No :" + number, 0, amount, day);
        if (!account)
            return;
        // Paid back in cash: the goods came back and the cash went out, the balance stays.
        const double balance = AccountBalances(db).recalcCustomerAccount(accno);
        CustomerDaySummary(db).post(accno, day, balance, {0, amount, 0, -amount});
        return;
    }
    // The debit names the invoice in its detail only: the sale's own ledger line is the one
    // row of the account that carries its number, which its reprint and amendment look up.
    db.run("insert into AccDet (accno, Dat, Curramt, Detail, nbr, Debit, Credit) "
           "values (?, ?, 0, ?, ?, ?, 0)",
           {accno, IsoDateText::of(day),
            CustomerPosting::SoldReturnEntry + number + " ( By " + QString::number(salesman) +
                " : " + session.workstationTag() + " )",
            SerialNumbers(db).nextAccDetNbr(accno), amount});
    // The receivable follows the balance as every account posting keeps it: a debit beyond
    // what was owed leaves the customer in credit, a receivable below zero.
    const QString name =
        RecordAccess::lookupField(db, "customer", "Name", "accno=?", {accno}).toString();
    CustomerPosting(db, accno, name, day).settle({0, amount, 0, 0}, true);
}
