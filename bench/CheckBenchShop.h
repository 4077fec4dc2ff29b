/*
 * Builds one large shop file for the data check and day start benchmarks. The constructor creates
 * the file through a workstation Session and closes it. It then fills it with `fill` over the C
 * API in one transaction, flushes it to disk and reopens it through the Session for the object's
 * lifetime. The generator's seed is fixed, so every run draws the same values, but all dates count
 * back from the day the shop is made. After construction, `trackTheDaysItems` and `untidy` change
 * rows through the open session, so a benchmark can set up the state it measures.
 */
#pragma once

// A shop of 50 thousand items and a million invoice lines, with two thousand items tracked
// since the last check, as the day start finds it: for the data check's and the day start's
// benchmarks.
#include "RawStep.h"
#include "base/IsoDateText.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"
#include "base/SystemClock.h"
#include "data/DataFile.h"
#include "data/Database.h"
#include "data/RawConnection.h"

#include <QByteArray>
#include <QDate>
#include <QRandomGenerator>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace checkshop {

// Item indices run 0 to 49,999, which `itemCode` turns into IT00001 to IT50000.
constexpr int Items = 50000;
// Divided by `LinesPerInvoice` this gives 200,000 invoices.
constexpr long long InvoiceLines = 1000000;
constexpr int LinesPerInvoice = 5;
constexpr int Tracked = 2000;       // every 25th item
constexpr int PurchasesPerItem = 2; // stock card lines
// Account 1 is the counter sale; account sales draw accounts 4 to 3,000.
constexpr int Customers = 3000;
// Party accounts 1 to 200, shared by the stock cards, topay, Liab, PartyNet, CashPaid and
// PartyLoan rows.
constexpr int Parties = 200;

// Zero-pads item + 1 to at least five digits: item 0 gives IT00001 and item 49,999 gives IT50000.
inline QByteArray itemCode(long long item) {
    return QString("IT%1").arg(item + 1, 5, 10, QChar('0')).toUtf8();
}

// A price in cents; stored as the program stores it, cents / 100 (two decimals).
inline int cents(QRandomGenerator& random, int from, int span) {
    // `from` and `span` are whole units, and `bounded(span * 100)` gives 0 up to span*100 − 1. For
    // example, cents(random, 20, 2500) lies between 2,000 and 251,999 cents.
    return from * 100 + random.bounded(span * 100);
}

inline double money(long long cents) {
    return double(cents) / 100.0;
}

inline double price(QRandomGenerator& random, int from, int span) {
    return money(cents(random, from, span));
}

// The shop as the program leaves it: every value in place, prices of two decimals.
inline void fill(const RawConnection& db) {
    // Every value below comes from this one generator in sequence, so adding, removing or
    // reordering a bounded() call changes all the rows after it.
    QRandomGenerator random(20240509);
    const QDate today = QDate::currentDate();
    // 13 placeholders, in order: code, name, batch, TradePrice, Retail, stp, perpr, stax, Stock,
    // strp, UNT, cmp, opstock. Track starts at 0 for every item.
    const auto item = db.prepare(
        "insert into stock (Itemcode, itemname, Batch, TradePrice, Retail, stp, perpr, stax, "
        "Stock, strp, UNT, UNTSale, Pack, cmp, Disc, cdisc, bonp, Fdisc, Loc, opstock, Track) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'BOX', ?, 0, 10, 0, 0, 'R1', ?, 0)");
    const auto card = db.prepare(
        "insert into StCard (Nbr, sno, dat, Party, Name, Itemcode, itemname, Batch, TP, Retail, "
        "stax, Disc, cdisc, Stock, strp, UNT, Bonus, Total, per, cmp) "
        "values (?, ?, ?, ?, 'PARTY', ?, ?, 'B1', ?, ?, 0, 0, 10, ?, ?, ?, ?, ?, ?, ?)");
    // 10 is listed twice, so a pack of ten is drawn two times in seven.
    static const int packSizes[] = {1, 10, 10, 14, 20, 30, 100};
    long long cardNumber = 0;
    for (int i = 0; i < Items; ++i) {
        const int units = packSizes[random.bounded(int(std::size(packSizes)))];
        const int trade = cents(random, 20, 2500);
        const QByteArray code = itemCode(i);
        const QByteArray name = QString("ITEM NUMBER %1 TABLETS").arg(i + 1).toUtf8();
        // Retail is trade + 3.50 and stp is trade + 2.50. Loose units (strp) stay below one pack,
        // and a pack of one never has any. cmp is 1 to 120, matching the Company rows.
        RawStep::exec(item.get(), code, name, QByteArray("B1"), money(trade), money(trade + 350),
                      money(trade + 250), money(trade), 0.0, random.bounded(200),
                      units > 1 ? random.bounded(units) : 0, units, 1 + random.bounded(120),
                      random.bounded(20));
        // Two cards per item, numbered consecutively, so `cardNumber` ends at 100,000; CashPaid
        // reuses that count.
        for (int p = 0; p < PurchasesPerItem; ++p) {
            ++cardNumber;
            // Dated 0 to 699 days back.
            const QByteArray date = IsoDateText::of(today.addDays(-random.bounded(700))).toUtf8();
            const int packs = 1 + random.bounded(50);
            // Stock is the packs bought and per is the trade price. Total is trade × packs, worked
            // out in whole cents before the division so it keeps two decimals.
            RawStep::exec(card.get(), cardNumber, 1, date, 1 + random.bounded(Parties), code, name,
                          money(trade), money(trade + 350), packs, 0, units, random.bounded(3),
                          money(1LL * trade * packs), money(trade), 1);
        }
    }
    const auto sentBack = db.prepare(
        "insert into StockReturn (Nbr, sno, dat, Party, Name, Itemcode, itemname, Batch, TP, "
        "Retail, stax, Disc, cdisc, Stock, strp, UNT, Bonus, Total, per, cmp) values "
        "(?, 1, ?, 1, 'PARTY', ?, 'ITEM', 'B1', 10, 12, 0, 0, 10, 1, 0, 10, 0, 10, 10, 1)");
    // Returns 1 to 2,000, all dated today, on random items that may repeat.
    for (int i = 0; i < 2000; ++i)
        RawStep::exec(sentBack.get(), i + 1, IsoDateText::of(today).toUtf8(),
                      itemCode(random.bounded(Items)));

    // Balances run from 0 to 4,999.99.
    const auto customer = db.prepare("insert into customer (accno, Name, Address, City, Balance, "
                                     "Terr) values (?, ?, 'MAIN ROAD', 'LAHORE', ?, 1)");
    for (int accno = 1; accno <= Customers; ++accno)
        RawStep::exec(customer.get(), accno, QString("CUSTOMER %1").arg(accno).toUtf8(),
                      price(random, 0, 5000));
    const auto header = db.prepare(
        "insert into invpar (invno, dat, srl, Frm, Accno, Name, Address, City, d4, d5, DSC, "
        "BillTot, Rec, Sid, compN) values (?, ?, 'x', 0, ?, 'COUNTER SALE', 'XYZ', 'LAHORE', 0, "
        "0, 0, ?, ?, 0, '[ BENCH ]')");
    // 11 placeholders, in order: invno, Nbr, code, Qty, TradePrice, Retail, Net, Profit, per,
    // totsal, totprof.
    const auto line = db.prepare(
        "insert into invoice (invno, Nbr, Itemcode, itemname, Qty, Ret, TradePrice, Retail, Disc, "
        "stax, Net, Profit, per, sepd, totsal, totprof, Bonus, BonRet, Batch, cmp) values "
        "(?, ?, ?, 'ITEM NUMBER TABLETS', ?, 0, ?, ?, 0, 0, ?, ?, ?, 0, ?, ?, 0, 0, 'B1', 1)");
    const auto cash = db.prepare("insert into Cash (invno, Accno, Name, dat, Amount) "
                                 "values (?, ?, 'CUSTOMER', ?, ?)");
    const auto net = db.prepare("insert into custNet (Accno, Dat, Op, Sale, Return, Cash, Loan, "
                                "Net) values (?, ?, 0, ?, 0, ?, 0, 0)");
    const long long invoices = InvoiceLines / LinesPerInvoice;
    for (long long invno = 1; invno <= invoices; ++invno) {
        // 300 invoices a day, with the last invoice today. Invoice 1 is (200,000 − 1) / 300 = 666
        // days back, because integer division drops the remainder.
        const QByteArray date = IsoDateText::of(today.addDays(-(invoices - invno) / 300)).toUtf8();
        const bool account = invno % 3 == 0;
        // bounded(2997) gives 0 to 2,996, so accounts 4 to 3,000; every other invoice uses counter
        // account 1.
        const long long accno = account ? 4 + random.bounded(Customers - 3) : 1;
        double total = 0;
        for (int n = 1; n <= LinesPerInvoice; ++n) {
            const int unit = cents(random, 2, 200);
            const int qty = 1 + random.bounded(10);
            const double amount = money(1LL * unit * qty);
            total += amount;
            // Profit and totprof equal the quantity, so each unit earns 1.00. per is the unit
            // price less 1.00, at least 1.00 since the unit price starts at 2.00.
            RawStep::exec(line.get(), invno, n, itemCode(random.bounded(Items)), qty, money(unit),
                          money(unit + 100), amount, 1.0 * qty, money(unit - 100), amount,
                          1.0 * qty);
        }
        // The header follows its lines because the total is known only after them. BillTot and Rec
        // are the total rounded to whole units.
        RawStep::exec(header.get(), invno, date, accno, std::round(total), std::round(total));
        if (account) {
            RawStep::exec(cash.get(), invno, accno, date, std::round(total));
            // Every multiple of 9 is also a multiple of 3, so this custNet row goes to one account
            // sale in three.
            if (invno % 9 == 0)
                RawStep::exec(net.get(), accno, date, std::round(total), std::round(total));
        }
    }
    const auto party = db.prepare("insert into topay (accno, Name, Amt) values (?, ?, ?)");
    const auto liability =
        db.prepare("insert into Liab (Code, Detail, Amount) values (?, 'PARTY (To Pay)', ?)");
    const auto partyNet =
        db.prepare("insert into PartyNet (Accno, dat, Op, Amount) values (?, ?, 0, ?)");
    // Each party's owed amount, a whole number from 0 to 89,999, goes alike to topay, to Liab
    // (coded by the account number as text) and to PartyNet dated today.
    for (int accno = 1; accno <= Parties; ++accno) {
        const double owed = random.bounded(90000);
        RawStep::exec(party.get(), accno, QString("PARTY %1").arg(accno).toUtf8(), owed);
        RawStep::exec(liability.get(), QByteArray::number(accno), owed);
        RawStep::exec(partyNet.get(), accno, IsoDateText::of(today).toUtf8(), owed);
    }
    const auto paid = db.prepare("insert into CashPaid (cardno, Accno, Name, dat, Amount) "
                                 "values (?, ?, 'PARTY', ?, ?)");
    // Card numbers 1, 6, 11 and so on up to 100,000 make 20,000 CashPaid rows.
    for (long long n = 1; n <= cardNumber; n += 5)
        RawStep::exec(paid.get(), n, 1 + random.bounded(Parties), IsoDateText::of(today).toUtf8(),
                      double(random.bounded(5000)));
    const auto partyLoan =
        db.prepare("insert into PartyLoan (Accno, Name, dat, Amount) values (?, 'PARTY', ?, ?)");
    const auto loan =
        db.prepare("insert into Loan (Accno, Name, dat, Amount) values (?, 'CUSTOMER', ?, ?)");
    const auto sent = db.prepare("insert into Return (invno, dat, Accno, Name, Itemcode, "
                                 "itemname, Qty, Amount, Prof, sepd) values "
                                 "(?, ?, 1, 'COUNTER SALE', ?, 'ITEM', 1, 10, 1, 0)");
    const auto expense = db.prepare("insert into exp (SNo, Code, Expression, Detail, dat, Amount) "
                                    "values (?, 1, 'SHOP', 'TEA AND SNACKS', ?, ?)");
    const auto asset =
        db.prepare("insert into Assets (Code, Detail, Amount) values (?, 'RECEIVABLE', ?)");
    // Each pass writes a sales return, an expense and a receivable asset. Only the first 500
    // passes add a party loan and the first 1,000 a customer loan.
    for (int i = 1; i <= 3000; ++i) {
        const QByteArray date = IsoDateText::of(today.addDays(-random.bounded(700))).toUtf8();
        if (i <= 500)
            RawStep::exec(partyLoan.get(), 1 + random.bounded(Parties), date,
                          double(random.bounded(5000)));
        if (i <= 1000)
            RawStep::exec(loan.get(), 4 + random.bounded(Customers - 3), date,
                          double(random.bounded(5000)));
        // Return invoice numbers run −1 to −3,000, none of which a sale uses.
        RawStep::exec(sent.get(), -i, date, itemCode(random.bounded(Items)));
        RawStep::exec(expense.get(), i, date, double(random.bounded(2000)));
        // Asset codes run 1001 to 4000, apart from the '0' Total Stock row below.
        RawStep::exec(asset.get(), QByteArray::number(i + 1000), double(random.bounded(9000)));
    }
    db.exec("insert into Assets (Code, Detail, Amount) values ('0', 'Total Stock', 0)");
    const auto company = db.prepare("insert into Company (SNO, Name) values (?, ?)");
    for (int i = 1; i <= 120; ++i)
        RawStep::exec(company.get(), i, QString("COMPANY %1").arg(i).toUtf8());
    // One YearRep row for each of the 24 months up to and including this one.
    for (int i = 0; i < 24; ++i) {
        const QDate month = today.addMonths(-i);
        db.exec(QString("insert into YearRep (Yr, mont, Sale, Profit, csale, cprofit, Assets, "
                        "Liab, Exp) values (%1, %2, 0, 0, 0, 0, 0, 0, 0)")
                    .arg(month.year())
                    .arg(month.month()));
    }
    db.exec("insert into Closing (sno, DatStart, Days, Address) values (1, '2023-01-01', 0, '')");
}

class CheckBenchShop {
public:
    // The Session borrows `clock` and `prompter`, which are built first because they are declared
    // before `workstation`.
    explicit CheckBenchShop(const QString& folder)
        : workstation(
              std::make_unique<Session>("BENCH", HomeFolders::resolve(folder), clock, prompter)),
          path(folder + "/datacheck.db") {
        check(DataFile::create(*workstation, path));
        // The file is closed before the fill and reopened after it, so the session meets the
        // filled rows as a freshly opened file.
        DataFile::close(*workstation);
        // The time printed covers the fill, the sync and the reopen, not the file's creation.
        const auto started = std::chrono::steady_clock::now();
        {
            // The block closes the filler's connection before the sync and the reopen.
            RawConnection filler;
            if (!filler.open(path, SQLITE_OPEN_READWRITE))
                qFatal("%s", qPrintable(filler.errorText()));
            filler.exec("BEGIN");
            fill(filler);
            // A failed commit ends the program with the connection's error text.
            if (!filler.exec("COMMIT"))
                qFatal("%s", qPrintable(filler.errorText()));
        }
        ::sync();
        check(DataFile::open(*workstation, path));
        std::printf(
            "Made the shop in %.1f s\n",
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        // Flushed so the line comes before the benchmark output when stdout is piped.
        std::fflush(stdout);
    }
    ~CheckBenchShop() { DataFile::close(*workstation); }
    CheckBenchShop(const CheckBenchShop&) = delete;
    CheckBenchShop& operator=(const CheckBenchShop&) = delete;

    Session& session() { return *workstation; }
    // Answers the commands' questions (the maintenance commands' password among them).
    ScriptedPrompter& scriptedPrompter() { return prompter; }
    Database db() const { return Database(*workstation); }
    const QString& file() const { return path; }

    // What a day of sales and stock entries leaves: two thousand items tracked, their stock
    // off from what their movements say (so the recount writes every one of them).
    void trackTheDaysItems() {
        // The items are inserted with rowids 1 to 50,000, so rowids 25, 50 and so on up to 50,000
        // pick 2,000 items. Adding one to their stock makes it disagree with their movements.
        db().run("update stock set Track=1, Stock=Stock+1 where rowid % 25 = 0");
    }

    // Rows that the rules change: an empty value, a price of three decimals or a padded name
    // in one row of a hundred of the big tables, and in the small ones.
    void untidy() {
        // `rowid % 100 = 7` picks rows 7, 107, 207 and so on, one row in a hundred of each table,
        // and every row in tables of fewer than seven rows is left alone.
        const Database d = db();
        d.run("update invoice set TradePrice=TradePrice+0.001, Qty=null where rowid % 100 = 7");
        d.run("update invpar set Name=' ' || Name where rowid % 100 = 7");
        // stax of 1.005 has three decimals, and the empty name and retail are values the rules
        // fill.
        d.run("update stock set itemname=null, Retail=null, stax=1.005 where rowid % 100 = 7");
        d.run("update StCard set per=null, TP=TP+0.001 where rowid % 100 = 7");
        d.run("update custNet set Net=null, Cash=null where rowid % 100 = 7");
        d.run("update customer set Address='', City=null where rowid % 100 = 7");
        d.run("update Cash set Name=Name || ' ' where rowid % 100 = 7");
    }

private:
    // Ends the program with the error text when a create or open fails.
    static void check(const DataConnection::Result& result) {
        if (!result.ok)
            qFatal("%s", qPrintable(result.error));
    }

    SystemClock clock;
    ScriptedPrompter prompter;
    // Declared after `clock` and `prompter`, so the Session is destroyed before what it
    // references.
    std::unique_ptr<Session> workstation;
    QString path;
};

} // namespace checkshop
