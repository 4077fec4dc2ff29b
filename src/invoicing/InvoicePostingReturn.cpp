// The save of a return invoice: goods taken back into stock and the net paid out.
#include "invoicing/InvoicePosting.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "books/CashBook.h"
#include "books/CashKind.h"
#include "books/SalesmanTotals.h"
#include "books/StockRecount.h"
#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QSet>

long long InvoicePosting::nextReturnNumber(const Database& db) const {
    const QVariant lowest = db.value("select min(invno) from invpar where invno<0");
    return lowest.isNull() ? -1 : lowest.toLongLong() - 1;
}

InvoiceSaved InvoicePosting::saveReturn(const InvoiceDraft& draft) {
    if (draft.lines.isEmpty() || draft.lines.first().isEmpty())
        return InvoiceSaved::failed(noLinesText());
    const Database db(session);
    const InvoiceTotals::Figures& figures = draft.figures;
    const QDate day = today();
    const QString dayText = IsoDateText::of(day);
    InvoiceSaved result;
    try {
        WriteTransaction transaction(db);
        // Taken under the write lock: two counters never return under one number.
        const long long invno = nextReturnNumber(db);
        db.run("insert into invpar (invno, Accno, Name, dat, srl, Address, d4, d5, DSC, BillTot, "
               "Rec, Sid, compN) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {invno, draft.account, draft.customerName.trimmed().toUpper(), dayText,
                day.toString("dd - MMMM - yyyy"), draft.address, draft.discount.percent(),
                draft.discount.amount(), Rounding::formattedValue(figures.discount, 2),
                figures.netAmount, figures.netAmount, salesman, session.workstationTag()});
        CashBook(db).postCash(CashKind::SaleReturnPaid, invno,
                              "Return from Main Invoive No :" + QString::number(invno), 0,
                              figures.netAmount, day);
        QSet<QString> codes;
        double returnedSale = 0;
        double returnedProfit = 0;
        for (int index = 0; index < draft.lines.size(); ++index) {
            const SheetLine& line = draft.lines[index];
            // `Amount` and `Prof` are net of the line's share of the over-all discount, as
            // every return row holds them; `sepd` keeps the share for the record.
            db.run("insert into Return (dat, Accno, Name, Qty, Itemcode, itemname, Amount, Prof, "
                   "sepd, invno) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {dayText, draft.account, draft.customerName, line.quantity, line.code, line.name,
                    line.net - line.share, line.profit - line.share, line.share, invno});
            returnedSale += line.net - line.share;
            returnedProfit += line.profit - line.share;
            // The item's company, as a sale's line holds it, so a company's reports count it.
            db.run("insert into invoice (Itemcode, itemname, Nbr, stax, Retail, invno, Qty, per, "
                   "TradePrice, Disc, Net, Profit, Ret, sepd, cmp) "
                   "values (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, "
                   "(select min(cmp) from stock where Itemcode=?))",
                   {line.code, line.name, index + 1, line.tax, line.retail, invno, line.price,
                    line.discount, line.net, line.profit, line.quantity, line.share, line.code});
            codes.insert(line.code);
        }
        // Each item once: the recount rebuilds it from all its movements, this return's too.
        StockRecount recount(session);
        for (const QString& code : std::as_const(codes))
            recount.recount(code);
        // The month loses what its return rows hold, as the month recomputed from the rows does.
        addToMonth(db, day, -returnedSale, -returnedProfit);
        const double dayProfit = takeOffDayProfit(db, figures.profit);
        takeOffSalesmanSale(db, figures.netAmount, day);
        result.number = invno;
        result.dayProfit = dayProfit;
        transaction.commit();
    } catch (const SqlError& error) {
        return failedSave(db, error, {"The return", draft, {}, result, -figures.netAmount});
    }

    // Written once the return is in the data file: a failed save leaves the total alone.
    result.saved = true;
    result.localSale = addToLocalSale(-figures.netAmount);
    return result;
}

double InvoicePosting::takeOffDayProfit(const Database& db, double profit) const {
    const double dayProfit =
        Rounding::formattedValue(SettingsStore(db).number(SettingsRow::DayProfit) - profit, 2);
    SettingsStore(db).write(SettingsRow::DayProfit, Rounding::formatted(dayProfit, 2));
    return dayProfit;
}

void InvoicePosting::takeOffSalesmanSale(const Database& db, double amount,
                                         const QDate& day) const {
    db.run("update salemansale set Sal=coalesce(Sal,0)-? where dat=? and sid=?",
           {amount, IsoDateText::of(day), salesman});
    SalesmanTotals(db).recalcSalesmanTotalsFrom(salesman, day, day);
}
