/*
 * Holds the invoice save benchmarks' constants, the rows each floor save writes, the filler of
 * their shop file and the routine that types a sheet. `invoiceShop` returns a BenchShop::Fill that
 * writes items with their reorder and batch rows, plain and owing customers, invoices with their
 * cash book and account rows, salesmen's days and the year report. Fill inserts stock, PerOrder
 * and StockBatch rows once per item, in item order, so FloorSql can address an item's rows by
 * rowid. `typeSheet` drives an InvoiceSheet through an account or a walk-in customer and ten
 * lines, advancing an item cursor the caller keeps between sheets.
 */
#pragma once

#include "BenchShop.h"
#include "RawStep.h"
#include "base/IsoDateText.h"
#include "invoicing/InvoiceSheet.h"

#include <QDate>
#include <QRandomGenerator>
#include <algorithm>
#include <map>

// The shop of the invoice save's benchmarks, on either engine, and the sheet each save types.
namespace InvoiceSaveShop {

// Codes IT00001 to IT02000; `typeSheet` wraps around after the last.
inline constexpr int Items = 2000;
// Accounts 1 to 300; account sales draw from 4 to 300, and owing customers start at 301.
inline constexpr int Customers = 300;
inline constexpr int LinesPerInvoice = 5;
// Sets the number of days: the invoices divided by 200, at least one.
inline constexpr int InvoicesPerDay = 200;
// One in three invoices is an account sale.
inline constexpr int AccountEvery = 3;
inline constexpr int SheetLines = 10;
inline constexpr long long Buyer = 7; // past the counter accounts 1 to 3

// The row writes of one save, as the floors write them on either engine.
namespace FloorSql {
inline constexpr const char* Header =
    "insert into invpar (dat, invno, srl, Frm, Name, City, Accno, Address, d4, d5, DSC, BillTot, "
    "Rec, Sid, compN) values (?, ?, 'x', 0, 'N', 'C', ?, 'A', 0, 0, 0, ?, ?, 0, '[ bench ]')";
inline constexpr const char* Line =
    "insert into invoice (Nbr, stax, Retail, itemname, Profit, sepd, Itemcode, TradePrice, Disc, "
    "Net, invno, totsal, totprof, Qty, Ret, per, cmp) values (?, 0, 10, 'ITEM', 2, 0, ?, 10, 0, ?, "
    "?, ?, 2, ?, 0, 8, 1)";
// Binds the quantity sold and the item's rowid, which matches its StockBatch and PerOrder rowids.
inline constexpr const char* Stock =
    "update stock set Stock=Stock-?, strp=0, UNTSale=0, Track=1 where rowid=?";
inline constexpr const char* Reorder = "update PerOrder set Qty=Qty+? where rowid=?";
// The line's units off the item's batch, and what the line took of it.
inline constexpr const char* Batch = "update StockBatch set Units=Units-? where rowid=?";
inline constexpr const char* Take = "insert into BatchTake (invno, Nbr, Itemcode, Batch, "
                                    "Exp_Date, Units) values (?, ?, ?, 'B1', '2030-01-01', ?)";
inline constexpr const char* CashBook = "insert into CashinHand (SNO, Loc, Detail, Inv_Card, dat, "
                                        "INC, Out, Bal) values (?, 1, 'Sale', ?, ?, ?, 0, ?)";
// The fill writes a single YearRep row, for the current month.
inline constexpr const char* Year = "update YearRep set Profit=Profit+?, Sale=Sale+? where rowid=1";
inline constexpr const char* Settings = "update info set valu=? where Nbr=3";
inline constexpr const char* Salesman = "update salemansale set Sal=Sal+? where rowid=?";
inline constexpr const char* Assets = "update assets set Amount=? where rowid=1";
inline constexpr const char* Cash =
    "insert into Cash (dat, Accno, Name, invno, Amount) values (?, ?, 'N', ?, ?)";
inline constexpr const char* Ledger =
    "insert into AccDet (Dat, accno, Curramt, invno, Detail, Credit, Debit, nbr, Bal) values (?, "
    "?, ?, ?, 'Invoice', 0, ?, ?, 0)";
inline constexpr const char* Net = "insert into custNet (Accno, Dat, Sale, Loan, Cash, Return, "
                                   "Net, Op) values (?, ?, ?, 0, ?, 0, 0, 0)";
} // namespace FloorSql

// A real shop keeps one `assets` row for each customer who owes: 3,000 beside ten thousand
// invoice lines, 50 thousand beside a million.
inline int receivableRows(long long lines) {
    // 10,000 lines give 3,000 rows; 10,001 lines and up give 50,000.
    return lines <= 10000 ? 3000 : 50000;
}

inline QByteArray itemCode(int item) {
    return QString("IT%1").arg(item + 1, 5, 10, QChar('0')).toUtf8();
}

// A shop with `lines` invoice lines of five to an invoice over the days up to today, a
// third of them account sales with their Cash, ledger and custNet rows, the cash book,
// the reorder list, the salesman's days and the year report, and the customers who owe
// (past the accounts the invoices use) with their receivable rows in `assets`.
inline BenchShop::Fill invoiceShop(long long lines, QDate today) {
    // Captures `lines` and `today` by value, so the Fill can run after the caller's variables are
    // gone.
    return [=](const RawConnection& db) {
        // Seeded from the line count, so each size of shop has its own repeatable rows.
        QRandomGenerator random{quint32(lines)};
        const long long invoices = lines / LinesPerInvoice;
        // One million lines make 200,000 invoices over 1,000 days; 10,000 lines make 2,000
        // invoices over 10 days.
        const long long days = std::max(1LL, invoices / InvoicesPerDay);
        // Stock of a million units, so saves do not run an item out; stp and Retail are cost × 1.2
        // and perpr the cost.
        const auto item =
            db.prepare("insert into stock (Itemcode, itemname, stp, perpr, UNT, "
                       "stax, Stock, strp, Fdisc, Loc, Retail, form, cmp, Pack) "
                       "values (?, ?, ?, ?, 10, 0, 1000000, 0, 0, 'R1', ?, 0, 1, '')");
        const auto reorder =
            db.prepare("insert into PerOrder (Itemcode, ItemName, Qty, Per) values (?, ?, ?, 0)");
        // Each item's stock in one batch, the batch's rowid the item's.
        const auto batch = db.prepare("insert into StockBatch (Itemcode, Batch, Exp_Date, Units) "
                                      "values (?, 'B1', '2030-01-01', 10000000)");
        // Each item's three rows are inserted in the same order into fresh tables, so item i's
        // stock, PerOrder and StockBatch rows all take rowid i + 1.
        for (int i = 0; i < Items; ++i) {
            const double cost = 20 + random.bounded(2000);
            const QByteArray name = QString("ITEM NUMBER %1").arg(i + 1).toUtf8();
            RawStep::exec(item.get(), itemCode(i), name, cost * 1.2, cost, cost * 1.2);
            RawStep::exec(reorder.get(), itemCode(i), name, 10 + random.bounded(500));
            RawStep::exec(batch.get(), itemCode(i));
        }
        const auto customer = db.prepare("insert into customer (accno, Name, Address, City, "
                                         "Balance) values (?, ?, 'X', 'Y', 0)");
        for (int accno = 1; accno <= Customers; ++accno)
            RawStep::exec(customer.get(), accno, QString("CUSTOMER %1").arg(accno).toUtf8());
        const auto owing = db.prepare("insert into customer (accno, Name, Address, City, "
                                      "Balance) values (?, ?, 'X', 'Y', ?)");
        const auto receivable =
            db.prepare("insert into assets (Code, Detail, Amount) values (?, ?, ?)");
        const int owed = receivableRows(lines);
        // With 3,000 owing customers, accounts 301 to 3,300 each get a balance of 100 to 20,099
        // and a receivable row coded by the account number.
        for (int n = 0; n < owed; ++n) {
            const int accno = Customers + 1 + n;
            const QByteArray name = QString("CUSTOMER %1").arg(accno).toUtf8();
            const double balance = 100 + random.bounded(20000);
            RawStep::exec(owing.get(), accno, name, balance);
            RawStep::exec(receivable.get(), QByteArray::number(accno), name + " (To Rec)", balance);
        }
        const auto header = db.prepare(
            "insert into invpar (dat, invno, srl, Frm, Name, City, Accno, Address, d4, d5, DSC, "
            "BillTot, Rec, Sid, compN) values (?, ?, 'x', 0, 'N', 'C', ?, 'A', 0, 0, 0, ?, ?, 0, "
            "'[ bench ]')");
        const auto line = db.prepare(
            "insert into invoice (Nbr, stax, Retail, itemname, Profit, sepd, Itemcode, TradePrice, "
            "Disc, Net, invno, totsal, totprof, Qty, Ret, per, cmp) "
            "values (?, 0, 10, 'ITEM', 2, 0, ?, 10, 0, ?, ?, ?, 2, 1, 0, 8, 1)");
        const auto cashBook = db.prepare("insert into CashinHand (SNO, Loc, Detail, Inv_Card, dat, "
                                         "INC, Out, Bal) values (?, 1, 'Sale', ?, ?, ?, 0, ?)");
        const auto cash = db.prepare(
            "insert into Cash (dat, Accno, Name, invno, Amount) values (?, ?, 'N', ?, ?)");
        const auto ledger = db.prepare("insert into AccDet (Dat, accno, Curramt, invno, Detail, "
                                       "Credit, Debit, nbr, Bal) values (?, ?, ?, ?, 'Invoice', 0, "
                                       "?, ?, 0)");
        const auto net = db.prepare("insert into custNet (Accno, Dat, Sale, Loan, Cash, Return, "
                                    "Net, Op) values (?, ?, ?, 0, ?, 0, 0, 0)");
        // Counts each account's ledger rows, so an account's AccDet nbr runs 1, 2, 3 in invoice
        // order.
        std::map<long long, long long> nbr;
        double balance = 0;
        for (long long invno = 1; invno <= invoices; ++invno) {
            // Invoices 1 to 200 fall on the first day, days − 1 back. With 10 days, invoice 2,000
            // gives −9 + 1,999/200 = 0, today.
            const QByteArray date =
                IsoDateText::of(today.addDays(-(days - 1) + (invno - 1) / InvoicesPerDay)).toUtf8();
            const bool account = invno % AccountEvery == 0;
            const long long accno = account ? 4 + random.bounded(Customers - 3) : 1;
            // Every invoice is 50.00: five lines at 10 each.
            const double amount = 10.0 * LinesPerInvoice;
            RawStep::exec(header.get(), date, invno, accno, amount, amount);
            for (int n = 1; n <= LinesPerInvoice; ++n)
                RawStep::exec(line.get(), n, itemCode(random.bounded(Items)), 10.0, invno, 10.0);
            // Running cash book balance: after invoice k it is 50 × k.
            balance += amount;
            RawStep::exec(cashBook.get(), invno, invno, date, amount, balance);
            if (account) {
                RawStep::exec(cash.get(), date, accno, invno, amount);
                RawStep::exec(ledger.get(), date, accno, amount, invno, amount, ++nbr[accno]);
                RawStep::exec(net.get(), accno, date, amount, amount);
            }
        }
        const auto salesman =
            db.prepare("insert into salemansale (sid, dat, Sal, Total) values (0, ?, 0, 0)");
        // One salesman row per day, oldest first, for the same days the invoices cover.
        for (long long day = days - 1; day >= 0; --day)
            RawStep::exec(salesman.get(), IsoDateText::of(today.addDays(-day)).toUtf8());
        db.exec(QString("insert into YearRep (mont, Yr, Sale, Profit, csale, cprofit, Assets, "
                        "Liab, Exp) values (%1, %2, 0, 0, 0, 0, 0, 0, 0)")
                    .arg(today.month())
                    .arg(today.year()));
        // Written after the receivable rows, so it takes the last assets rowid.
        db.exec("insert into assets (Code, Detail, Amount) values ('0', 'Total Stock', 0)");
    };
}

// Ten distinct items a sheet, the next ten each time.
inline void typeSheet(InvoiceSheet& sheet, long long accno, int& nextItem) {
    // Account 0 means a walk-in customer: the box is cleared and the sheet moves on to the
    // customer's name; otherwise the number is typed and entered.
    sheet.setText(SheetBox::Account, accno == 0 ? QString() : QString::number(accno));
    if (accno == 0) {
        sheet.leaveAccount();
        sheet.enterCustomerName();
    } else {
        sheet.enterAccount();
    }
    // Each line goes code, price, quantity, discount, in the sheet's order of boxes. Quantities
    // cycle 1, 2, 3, 4, so i = 5 types 2.
    for (int i = 0; i < SheetLines; ++i) {
        sheet.setText(SheetBox::Code, QString::fromUtf8(itemCode(nextItem)));
        // Wraps after item 1,999 to item 0; with 2,000 items, a sheet's ten codes are always
        // distinct.
        nextItem = (nextItem + 1) % Items;
        sheet.enterCode();
        sheet.enterPrice();
        sheet.setText(SheetBox::Quantity, QString::number(1 + i % 4));
        sheet.enterQuantity();
        sheet.enterDiscount();
    }
}

} // namespace InvoiceSaveShop
