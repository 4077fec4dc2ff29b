/*
 * Builds the row fills for the benchmark data files: each static method returns a BenchShop::Fill
 * closure that prepares its insert statements on the RawConnection it is given and steps them
 * through RawStep. Each fill seeds its QRandomGenerator from its size argument, so the same size
 * gives the same rows run after run. Dates are counted back from `today`, and running balances are
 * carried in memory and written with each row, so balance columns agree with the movements before
 * them.
 */
#pragma once

#include "BenchShop.h"
#include "RawStep.h"
#include "base/IsoDateText.h"
#include "base/Rounding.h"

#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <algorithm>

// The rows of the benchmark files, shaped as a busy shop's: written through the C API in
// the transaction BenchShop holds, with balances as the program keeps them.
class PostingFills {
public:
    // `rows` cash movements, `perDay` a day up to `today`.
    static BenchShop::Fill cashBook(long long rows, QDate today, int perDay = 40) {
        return [=](const RawConnection& db) {
            // Seeded by the row count: a file of the same size always gets the same movements.
            QRandomGenerator random{quint32(rows)};
            const auto insert = db.prepare("insert into CashinHand "
                                           "(SNO,Loc,Detail,Inv_Card,dat,INC,Out,Bal) "
                                           "values(?,?,?,?,?,?,?,?)");
            // Mostly counter sales, some receipts, payments and expenses.
            static constexpr int kinds[] = {1, 1, 1, 1, 1, 1, 1, 4, 3, 6};
            double balance = 0;
            for (long long sno = 1; sno <= rows; ++sno) {
                // Kind 1 holds seven of the ten slots, so about 70% of rows are kind 1 and each of
                // 4, 3 and 6 about 10%.
                const int kind = kinds[random.bounded(10)];
                // Cents from 0.00 to 49999.99.
                const double amount = random.bounded(5000000) / 100.0;
                const bool in = kind == 1 || kind == 4;
                // Kinds 1 and 4 add to the running balance and fill INC; the others subtract and
                // fill Out, so Bal always equals the sum of INC minus Out so far.
                balance += in ? amount : -amount;
                const QByteArray detail = QString("Invoice No : %1").arg(sno).toUtf8();
                // Integer division puts `perDay` rows on each day; with rows 1000 and perDay 40,
                // SNO 1 lands 999/40 = 24 days back and the last row lands on today.
                const QByteArray date =
                    IsoDateText::of(today.addDays(-(rows - sno) / perDay)).toUtf8();
                RawStep::exec(insert.get(), sno, kind, detail, sno, date, in ? amount : 0.0,
                              in ? 0.0 : amount, balance);
            }
        };
    }

    // Customers' account lines over a few years; every `stride`-th line is account 1's, the
    // others spread over 299 more accounts. Balances are kept as the program keeps them.
    static BenchShop::Fill customerLines(long long lines, int stride, QDate today) {
        return [=](const RawConnection& db) {
            constexpr int Accounts = 300;
            QRandomGenerator random{quint32(lines)};
            const auto insert = db.prepare("insert into AccDet "
                                           "(accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal, "
                                           "invno) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // Indexed by account number 1..300; slot 0 is unused. Each account's line numbers
            // start at 1.
            QList<long long> nbr(Accounts + 1, 0);
            QList<double> carry(Accounts + 1, 0);
            for (long long i = 0; i < lines; ++i) {
                const int accno = i % stride == 0 ? 1 : 2 + random.bounded(Accounts - 1);
                const double amount = random.bounded(800000) / 100.0;
                // Kinds 0-4 are invoices, 5-6 credit notes, 7-9 cash received.
                const int kind = random.bounded(10);
                // Half are invoices, a fifth credit notes, the rest cash received.
                const double curramt = kind < 5 ? amount : 0;
                const double credit = kind >= 5 && kind < 7 ? amount : 0;
                const double debit = kind >= 7 ? amount : 0;
                // Rounded to two places after every line, so the stored balance is the rounded
                // sum, not the raw double sum.
                carry[accno] = Rounding::formattedValue(
                    carry[accno] + (curramt > 0 ? curramt : credit) - debit, 2);
                const QByteArray detail =
                    (kind < 5 ? QString("Invoice No : %1").arg(i + 1) : QString("Cash Received"))
                        .toUtf8();
                const QByteArray date =
                    IsoDateText::of(today.addDays(-(lines - i) * 1000 / lines)).toUtf8();
                // Only invoice lines carry an invoice number (their line number plus one); other
                // kinds store 0.
                RawStep::exec(insert.get(), accno, ++nbr[accno], date, detail, curramt, credit,
                              debit, carry[accno], kind < 5 ? i + 1 : 0LL);
            }
            // Written after all lines so Balance is each account's final carry; an account with no
            // lines gets 0.
            const auto customer =
                db.prepare("insert into customer (accno, Name, Balance) values (?, ?, ?)");
            for (int accno = 1; accno <= Accounts; ++accno)
                RawStep::exec(customer.get(), accno, QString("Customer %1").arg(accno).toUtf8(),
                              carry[accno]);
        };
    }

    // `months` months of invoices up to this one, `linesPerMonth` invoice lines each (one to
    // seven to an invoice), with a few returns and expenses, assets, liabilities and the
    // months' year report rows.
    static BenchShop::Fill invoiceMonths(int months, int linesPerMonth, QDate today) {
        return [=](const RawConnection& db) {
            QRandomGenerator random{quint32(linesPerMonth)};
            const auto invpar = db.prepare("insert into invpar (invno, dat, Accno, Name, BillTot) "
                                           "values (?, ?, ?, ?, ?)");
            const auto invoice = db.prepare(
                "insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, TradePrice, "
                "Retail, Disc, stax, Net, Profit, totsal, totprof) "
                "values (?, ?, ?, ?, ?, 0, ?, ?, 0, 0, ?, ?, ?, ?)");
            const auto returned = db.prepare("insert into return (invno, dat, Accno, Itemcode, "
                                             "Qty, Amount, Prof, sepd) values (?, ?, 0, ?, ?, ?, "
                                             "?, 0)");
            const auto expense =
                db.prepare("insert into exp (SNo, Detail, dat, Amount) values (?, ?, ?, ?)");
            const auto yearRow = db.prepare(
                "insert into YearRep (Yr, mont, Sale, Profit, csale, cprofit, Assets, Liab, Exp) "
                "values (?, ?, 0, 0, 0, 0, 0, 0, 0)");
            long long invno = 0;
            long long expSno = 0;
            const QDate thisMonth(today.year(), today.month(), 1);
            // Oldest month first, so invoice and expense numbers rise from month to month.
            for (int back = months - 1; back >= 0; --back) {
                const QDate first = thisMonth.addMonths(-back);
                // `lines` is advanced by the inner loop, one per invoice line written.
                for (int lines = 0; lines < linesPerMonth;) {
                    ++invno;
                    const QDateTime when(first.addDays(random.bounded(first.daysInMonth())),
                                         QTime(8 + random.bounded(14), random.bounded(60)));
                    const QByteArray date = IsoDateText::of(when).toUtf8();
                    // Capped so the month ends on exactly `linesPerMonth`: with 10 per month and 8
                    // written, the last invoice gets at most 2 lines.
                    const int count = std::min(1 + random.bounded(7), linesPerMonth - lines);
                    double bill = 0;
                    for (int nbr = 1; nbr <= count; ++nbr, ++lines) {
                        const int item = random.bounded(2000);
                        const QByteArray code =
                            QString("ITM%1").arg(item, 4, 10, QChar('0')).toUtf8();
                        const QByteArray name = QString("Item %1").arg(item).toUtf8();
                        const int qty = 1 + random.bounded(10);
                        // Retail from 5.00 to 504.99; trade price is 88% of it and profit 12% of
                        // the net.
                        const double price = 5 + random.bounded(50000) / 100.0;
                        const double net = qty * price;
                        const double profit = Rounding::formattedValue(net * 0.12, 2);
                        bill += net;
                        RawStep::exec(invoice.get(), invno, nbr, code, name, qty, price * 0.88,
                                      price, net, profit, net, profit);
                        // About one line in a hundred also gets a one-unit return on the invoice's
                        // date.
                        if (random.bounded(100) == 0)
                            RawStep::exec(returned.get(), invno, date, code, 1, price,
                                          Rounding::formattedValue(price * 0.12, 2));
                    }
                    // The header is written after its lines because the bill total is only known
                    // then; the account is 0, a counter sale.
                    RawStep::exec(invpar.get(), invno, date, 0, QByteArray("Counter Sale"), bill);
                }
                // Sixty expenses a month, their day wrapping with the month's length.
                for (int i = 0; i < 60; ++i)
                    RawStep::exec(expense.get(), ++expSno, QByteArray("Tea and Snacks"),
                                  IsoDateText::of(first.addDays(i % first.daysInMonth())).toUtf8(),
                                  50 + random.bounded(1500) * 1.0);
                RawStep::exec(yearRow.get(), first.year(), first.month());
            }
            // Eight rows each, coded "1" to "8", with whole amounts below 100000.
            for (const char* table : {"Assets", "Liab"}) {
                const auto row = db.prepare(
                    QString("insert into %1 (Code, Detail, Amount) values (?, ?, ?)").arg(table));
                for (int i = 1; i <= 8; ++i)
                    RawStep::exec(row.get(), QString::number(i).toUtf8(), QByteArray(table),
                                  random.bounded(100000) * 1.0);
            }
        };
    }
};
