/*
 * Fills a database with a sample pharmacy. `generate` first writes areas, companies, items with
 * opening stock, customers and parties in one transaction. It then walks `options.days` days
 * ending today. Each day writes its cash, customer and party lines in its own transaction, then
 * saves invoices through a Desk whose clock is set to that day, and adds a stock card every fourth
 * day. `customerOwes` and `partyOwed` track balances in memory so that receipts and payments stay
 * within what is owed, and `summary` counts what was written.
 */
#include "sample/SampleShop.h"

#include "base/Clock.h"
#include "base/FakeClock.h"
#include "base/IsoDateText.h"
#include "base/MachineFolder.h"
#include "base/Rounding.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"
#include "books/AccountBalances.h"
#include "books/BatchStock.h"
#include "books/CashBook.h"
#include "books/CashKind.h"
#include "books/CustomerPosting.h"
#include "books/PartyPosting.h"
#include "data/DataFile.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "invoicing/CustomerChoice.h"
#include "invoicing/InvoiceNumbers.h"
#include "invoicing/InvoicePosting.h"
#include "invoicing/ItemLookup.h"
#include "printing/PrinterPort.h"
#include "stock/CardDraft.h"
#include "stock/StockCardPosting.h"

#include <algorithm>
#include <cmath>

namespace {

// Cash kinds of the cash book.

constexpr double OpeningCash = 50000;

// Sorted, so that accounts are recomputed in the same order on every run.
QList<long long> sorted(const QSet<long long>& set) {
    QList<long long> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// A second workstation of the same name on the same file, whose clock shows the day being
// made, so an invoice's cash, ledger and salesman rows carry its day. Its questions are
// answered from the script, and it prints nowhere.
struct SampleShop::Desk {
    // Opens the same data location as the shop's session and throws SqlError if that fails, so
    // `generate` stops before any invoice is made.
    explicit Desk(const Session& shop)
        : session(shop.workstationName(), shop.folders(), clock, prompter), posting(session),
          cards(session, [] { return std::unique_ptr<PrinterPort>(); }) {
        const DataLocation& where = shop.dataLocation();
        const DataConnection::Result opened = DataFile::open(session, where);
        if (!opened.ok)
            throw SqlError(opened.error, where.describe());
        MachineFolder(session.folders().machine()).ensure();
        // A commit per invoice need not wait for the disk while a whole shop is made.
        Database(session).fillInBulk();
    }
    // Closes the file when the desk leaves scope at the end of `generate`, including when an
    // exception unwinds it.
    ~Desk() { DataFile::close(session); }
    // A copy would close the same file a second time.
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    // Declared before `session`, whose initializer is given `clock` and `prompter`. Members are
    // built in declaration order, so moving these below `session` would hand it objects that are
    // not yet built.
    FakeClock clock;
    ScriptedPrompter prompter;
    // `posting` and `cards` follow `session` for the same reason: both are built from it.
    Session session;
    InvoicePosting posting;
    StockCardPosting cards;
};

// Each `arg` fills the lowest remaining placeholder, so the chain must keep the order %1 to %14.
QString SampleShop::Summary::text() const {
    return QString("Sample shop made: %1 items of %2 companies, %3 customers in %4 areas, "
                   "%5 parties; %6 days with %7 cash movements, %8 customer lines, "
                   "%9 party lines, %10 expenses, %11 invoices with %12 lines, %13 stock cards "
                   "with %14 lines.")
        .arg(items)
        .arg(companies)
        .arg(customers)
        .arg(areas)
        .arg(parties)
        .arg(days)
        .arg(cashMovements)
        .arg(customerLines)
        .arg(partyLines)
        .arg(expenses)
        .arg(invoices)
        .arg(invoiceLines)
        .arg(stockCards)
        .arg(stockCardLines);
}

// `names` is given `random`, so names and amounts come from one shared sequence of draws.
SampleShop::SampleShop(Session& session, const SampleShopOptions& options)
    : session(session), db(session), options(options), random(options.seed), names(random) {}

bool SampleShop::holdsShopData(const Database& db) {
    // True as soon as any stock row or cash-in-hand row exists.
    return db.value("select exists(select 1 from stock) or exists(select 1 from CashinHand)")
        .toBool();
}

SampleShop::Summary SampleShop::generate() {
    {
        // The master data is committed as a whole before the days begin; after that, each day runs
        // in its own transaction in `addDay`.
        WriteTransaction transaction(db);
        addAreas();
        addCompanies();
        addItems();
        addCustomers();
        addParties();
        transaction.commit();
    }
    const QDate today = session.clock().today();
    // The desk opens after the commit, so its session reads the committed items and customers.
    Desk desk(session);
    // `back` counts down, so days run oldest first and end today. With `days` = 3 they are
    // today-2, today-1 and today, and only the first day gets the opening cash. A `days` of 0 or
    // less makes no days.
    for (int back = options.days - 1; back >= 0; --back) {
        const QDate date = today.addDays(-back);
        addDay(date, back == options.days - 1);
        saveInvoices(desk, date);
        // Days whose distance from today is 0, 4, 8 and so on get a card, so today always gets
        // one.
        if (back % 4 == 0)
            saveStockCard(desk, date);
    }
    return summary;
}

void SampleShop::addAreas() {
    // One area per ten customers, kept between 3 and 12: 50 customers give 5 areas and 500 give
    // 12. The cap equals the 12 named areas, so `areaName` never falls back to numbering here.
    summary.areas = std::clamp(options.customers / 10, 3, 12);
    for (int i = 0; i < summary.areas; ++i)
        db.run("insert into Terr (sno, Area) values (?, ?)", {i + 1, names.areaName(i)});
}

void SampleShop::addCompanies() {
    // One company per 40 items, kept between 3 and 120: 1000 items give 25. The cap equals the 120
    // word pairs, so company names are never numbered.
    summary.companies = std::clamp(options.items / 40, 3, 120);
    for (int i = 0; i < summary.companies; ++i)
        db.run("insert into Company (SNO, Name) values (?, ?)", {i + 1, names.companyName(i)});
}

void SampleShop::addItems() {
    // Units per pack; 10 appears twice, so it is drawn twice as often.
    static constexpr int packSizes[] = {1, 10, 10, 14, 20, 30, 100};
    const QDate today = session.clock().today();
    for (int i = 0; i < options.items; ++i) {
        const QString name = names.itemName();
        // Codes are the name's first letters and a number, as shops key them in.
        const QString code = name.left(3).toUpper() + QString::number(i + 1).rightJustified(4, '0');
        const int units = packSizes[random.bounded(int(std::size(packSizes)))];
        const double trade = amount(20, 2500, false);
        // `bounded(16)` gives 0..15, so retail is 10% to 25% above trade: a trade price of 100
        // gives 110 to 125.
        const double retail =
            Rounding::formattedValue(trade * (1.10 + random.bounded(16) / 100.0), 2);
        // Whole packs: the opening stock (`opstock`) that every recount starts from holds
        // packs only, so loose units here would vanish at the first day start.
        const int packs = random.bounded(200);
        // "B", then the year's last two digits padded to two, then a number from 1000 to 9999.
        const QString batch = QString("B%1%2")
                                  .arg(today.year() % 100, 2, 10, QChar('0'))
                                  .arg(random.bounded(1000, 10000));
        // Expiry falls 6 to 35 months after today.
        const QDate expiry = today.addMonths(6 + random.bounded(30));
        const QString shelf =
            QString("R%1-S%2").arg(1 + random.bounded(12)).arg(1 + random.bounded(6));
        // The sheet sells at `stp` and costs at `perpr`, a pack's prices.
        db.run("insert into stock (Itemcode, itemname, TradePrice, Retail, stp, perpr, stax, "
               "Stock, strp, UNT, cmp, Disc, Batch, EXP_Date, Loc, MinQty, opstock) "
               "values (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)",
               {code, name, trade, retail, retail, trade, packs, 0, units,
                1 + random.bounded(summary.companies), batch, IsoDateText::of(expiry), shelf,
                5 + random.bounded(20), packs});
        // Batch stock is counted in units: 12 packs of 10 give 120.
        BatchStock(db).addTo(code, batch, IsoDateText::of(expiry), packs * units);
        itemCodes << code;
    }
    summary.items = options.items;
}

void SampleShop::addCustomers() {
    for (int i = 0; i < options.customers; ++i) {
        const QString name = names.customerName();
        const QString address = names.address();
        const QString city = names.city();
        db.run("insert into customer (accno, Name, Address, City, Balance, Terr) "
               "values (?, ?, ?, ?, 0, ?)",
               {i + 1, name, address, city, 1 + random.bounded(summary.areas)});
        // The account number is i+1, so account k sits at index k-1 in `customerNames` and
        // `customerOwes`; parties below follow the same rule.
        customerNames << name;
        customerOwes << 0;
    }
    summary.customers = options.customers;
}

void SampleShop::addParties() {
    for (int i = 0; i < options.parties; ++i) {
        const QString name = names.partyName();
        db.run("insert into topay (accno, Name, Amt) values (?, ?, 0)", {i + 1, name});
        partyNames << name;
        partyOwed << 0;
    }
    summary.parties = options.parties;
}

void SampleShop::addDay(const QDate& date, bool first) {
    WriteTransaction transaction(db);
    Day day;
    day.date = date;
    if (first)
        postCash(CashKind::Opening, 0, "Opening Balance", OpeningCash, 0, date);
    counterSales(day);
    creditSales(day);
    customerReceipts(day);
    purchases(day);
    partyPayments(day);
    shopExpenses(day);
    closeDay(day);
    transaction.commit();
    ++summary.days;
}

// A day's number of each kind of movement grows with the shop: more items, more counter
// sales; more customers, more credit sales and receipts; more parties, more payments.
void SampleShop::counterSales(Day& day) {
    // 4 sales plus 0..items/200 more: 1000 items give 4 to 9 counter sales.
    const int sales = 4 + random.bounded(1 + options.items / 200);
    for (int i = 0; i < sales; ++i) {
        // The invoices themselves are not made here, so the cash names none: an invoice's
        // number belongs to the invoices that the counter saves (saveInvoices).
        const double value = amount(20, 1500, false);
        postCash(CashKind::Sale, 0, "Counter Sale", value, 0, day.date);
        day.sold += value;
    }
}

void SampleShop::creditSales(Day& day) {
    if (customerNames.isEmpty())
        return;
    // 0..customers/75 credit sales: 300 customers give 0 to 4.
    const int sales = random.bounded(1 + options.customers / 75);
    for (int i = 0; i < sales; ++i) {
        const long long accno = anyCustomer();
        const double value = amount(200, 3000, false);
        addCustomerLine(day, accno, "Credit Sale", value, 0);
        // The sums gathered in `day.customers` are what `closeDay` settles for each account.
        day.customers[accno].sale += value;
        customerOwes[accno - 1] += value;
        day.sold += value;
    }
}

void SampleShop::customerReceipts(Day& day) {
    if (customerNames.isEmpty())
        return;
    const int receipts = random.bounded(1 + options.customers / 100);
    for (int i = 0; i < receipts; ++i) {
        // Favours a customer who owes more, so receipts go where balances are largest.
        const long long accno = mostOwing(customerOwes, anyCustomer());
        const double owes = customerOwes[accno - 1];
        // A receipt never exceeds the whole units owed. Amounts under 10 are skipped, so a
        // customer owing less than 10 never pays.
        const double value = std::min(amount(100, 5000), std::floor(owes));
        if (value < 10)
            continue;
        // As the customers' panel receives it: the `Cash` row, cash in hand and the entry.
        const QString& name = customerNames[accno - 1];
        CustomerPosting(db, accno, name, day.date)
            .receive({value, 0, QString("Cash Received from AccNo :%1  %2").arg(accno).arg(name),
                      "Cash Received"});
        day.customers[accno].cash += value;
        ++summary.customerLines;
        ++summary.cashMovements;
        customerOwes[accno - 1] -= value;
    }
}

void SampleShop::purchases(Day& day) {
    if (partyNames.isEmpty())
        return;
    // The shop buys back about what it sold, in bills to its parties.
    double budget = day.sold * (0.80 + random.bounded(10) / 100.0);
    // Bills of 2000 to 25000 are drawn while at least 2000 is left, and the last bill is capped at
    // the floored remainder. A budget of 8500 with a first bill of 6000 leaves 2500, which becomes
    // the second bill. Any remainder under 2000 is not bought.
    while (budget >= 2000) {
        const long long accno = anyParty();
        const double value = std::min(amount(2000, 25000, false), std::floor(budget));
        addPartyLine(day, accno, "Purchase", value, 0);
        partyOwed[accno - 1] += value;
        budget -= value;
    }
}

void SampleShop::partyPayments(Day& day) {
    if (partyNames.isEmpty())
        return;
    // Always at least one payment: 1 plus 0..parties/25.
    const int payments = 1 + random.bounded(1 + options.parties / 25);
    for (int i = 0; i < payments; ++i) {
        const long long accno = mostOwing(partyOwed, anyParty());
        // Never more than is owed, nor more than most of the cash in hand.
        const double inHand = CashBook(db).lastBalance() * 0.6;
        // The cash in hand is read fresh for each payment.
        const double value =
            std::min({amount(2000, 30000), std::floor(partyOwed[accno - 1]), std::floor(inHand)});
        // Skipped when little or nothing is owed, or when the drawer is nearly empty.
        if (value < 100)
            continue;
        addPartyLine(day, accno, "Cash Paid", 0, value);
        partyOwed[accno - 1] -= value;
        // Card number 0 marks a payment that no stock card made.
        db.run("insert into CashPaid (cardno, Accno, Name, dat, Amount) values (0, ?, ?, ?, ?)",
               {accno, partyNames[accno - 1], IsoDateText::of(day.date), value});
        // In the words of the parties' panel, which the cash reports and the books check read.
        postCash(CashKind::PaidOut, 0,
                 QString("Cash Paid to party No :%1  %2").arg(accno).arg(partyNames[accno - 1]), 0,
                 value, day.date);
    }
}

void SampleShop::shopExpenses(Day& day) {
    // 0 to 2 expenses a day.
    const int count = random.bounded(3);
    for (int i = 0; i < count; ++i) {
        const QString detail = names.expenseDetail();
        const double value = amount(50, 1500);
        // Expenses are paid from the drawer, never beyond what it holds.
        if (value > CashBook(db).lastBalance())
            continue;
        // The next free serial number of the exp table numbers both the expense row and the cash
        // detail that names it.
        const long long sno = SerialNumbers(db).nextNumber("exp", "SNo");
        db.run("insert into exp (SNo, Detail, dat, Amount) values (?, ?, ?, ?)",
               {sno, detail, IsoDateText::of(day.date), value});
        postCash(CashKind::Expense, 0, "Expence No : " + QString::number(sno), 0, value, day.date);
        ++summary.expenses;
    }
}

// Each account in `day.customers` is settled once with its day's sums; that includes accounts
// added with empty sums by `addCustomerLine`.
void SampleShop::closeDay(const Day& day) {
    // Accounts up to 3 are the counter's: the credit and debt postings never settle them.
    for (auto account = day.customers.cbegin(); account != day.customers.cend(); ++account)
        if (account.key() > InvoiceDraft::LastCounterAccount)
            CustomerPosting(db, account.key(), customerNames[account.key() - 1], day.date)
                .settle(account.value(), true);
        else
            AccountBalances(db).recalcCustomerAccount(account.key());
    // Each party with a line today is recomputed once, in account order.
    for (const long long accno : sorted(day.parties))
        PartyPosting(db, accno, partyNames[accno - 1], day.date).settle();
}

void SampleShop::saveInvoices(Desk& desk, const QDate& date) {
    if (itemCodes.isEmpty())
        return;
    // The desk's clock reads 17:00 on the day, so the invoice's rows carry that day.
    desk.clock.set(QDateTime(date, QTime(17, 0)));
    // 1 counter invoice plus 0..1+items/1000 more: 500 items give 1 or 2.
    const int counter = 1 + random.bounded(2 + options.items / 1000);
    // Accounts up to 3 are the counter's, so only customers past them buy on account.
    const long long accounts =
        std::max(0LL, customerNames.size() - InvoiceDraft::LastCounterAccount);
    // 0..1+customers/150 invoices on account, and none when no customer lies past the counter
    // accounts.
    const int onAccount = accounts > 0 ? random.bounded(2 + options.customers / 150) : 0;
    for (int i = 0; i < counter; ++i)
        saveInvoice(desk, 0);
    // Counter accounts end at 3, so 50 customers give 47 accounts to choose from, numbered 4 to
    // 50.
    for (int i = 0; i < onAccount; ++i)
        saveInvoice(desk, InvoiceDraft::LastCounterAccount + 1 + random.bounded(int(accounts)));
}

// An invoice as a counter makes it: the customer (none for a counter sale), distinct items,
// a few units or packs of each at the item's price, tax and fixed discount, saved with its
// payment through the same posting as the invoice sheet's.
void SampleShop::saveInvoice(Desk& desk, long long accno) {
    // Reads through the desk's session, the one that saves the invoice.
    const Database deskDb(desk.session);
    InvoiceDraft draft;
    draft.number = InvoiceNumbers(desk.session).reserve();
    draft.date = desk.clock.today();
    if (accno == 0) {
        draft.customerName = InvoiceDraft::counterSaleName();
    } else {
        // A search by the account number can return other customers too, so the exact account is
        // picked out of the results.
        const QList<CustomerRecord> found = CustomerChoice(deskDb).find(QString::number(accno));
        const auto customer = std::find_if(
            found.begin(), found.end(), [&](const CustomerRecord& c) { return c.accno == accno; });
        if (customer == found.end())
            throw SqlError("The sample shop's customer " + QString::number(accno) + " is missing.",
                           {});
        draft.account = accno;
        draft.customerName = customer->name;
        draft.address = customer->address;
        draft.previousBalance = Rounding::rounded(customer->balance, 2);
    }
    // 1 to min(items, 8) lines.
    const int lines = 1 + random.bounded(std::min(int(itemCodes.size()), 8));
    QList<int> chosen;
    // Draws until the indexes are distinct; it ends because `lines` never exceeds the number of
    // items.
    while (chosen.size() < lines) {
        const int item = random.bounded(int(itemCodes.size()));
        if (!chosen.contains(item))
            chosen << item;
    }
    const ItemLookup items(deskDb);
    for (const int chosenItem : chosen) {
        const std::optional<ItemRecord> item = items.byCode(itemCodes[chosenItem]);
        // A code that is not found is skipped, so the invoice can end up with fewer lines than
        // were drawn.
        if (!item)
            continue;
        SheetLine line;
        line.code = item->code;
        line.name = item->name;
        line.quantity = 1 + random.bounded(12);
        line.price = Rounding::formattedValue(item->unitPrice(), 2);
        line.tax = Rounding::formattedValue(item->unitTax(), 2);
        line.discount = item->fixedDiscount.value_or(0);
        line.net = SheetLine::netOf(line.price, line.quantity, line.discount, line.tax);
        line.retail = item->unitRetail();
        line.unitCost = item->unitCost();
        line.profit = SheetLine::profitOf(line.net, line.quantity, line.tax, line.unitCost);
        draft.lines.append(line);
    }
    draft.figures = InvoiceTotals::compute(
        std::span<SheetLine>(draft.lines.data(), size_t(draft.lines.size())), draft.discount);
    // The customer pays at once, so the cash book has it.
    const InvoiceSaved saved = desk.posting.save(draft, PaymentChoice::paidInFull());
    // A failed save throws, which stops `generate`; the desk still closes its file.
    if (!saved.saved)
        throw SqlError("The sample shop's invoice was not saved: " + saved.failure, {});
    ++summary.invoices;
    summary.invoiceLines += draft.lines.size();
    // Paid in full, so each invoice adds one cash movement.
    ++summary.cashMovements;
    if (accno != 0)
        ++summary.customerLines;
}

void SampleShop::postCash(int kind, long long invCard, const QString& detail, double in, double out,
                          const QDate& date) {
    // Counted only when the cash book reports that it posted the row.
    if (CashBook(db).postCash(kind, invCard, detail, in, out, date))
        ++summary.cashMovements;
}

void SampleShop::addCustomerLine(Day& day, long long accno, const QString& detail, double credit,
                                 double debit) {
    // Line numbers run per account.
    const long long nbr = SerialNumbers(db).nextAccDetNbr(accno);
    db.run("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, Debit, invno) "
           "values (?, ?, ?, ?, 0, ?, ?, 0)",
           {accno, nbr, IsoDateText::of(day.date), detail, credit, debit});
    // The bare subscript adds the account to the day's map with empty sums if it is missing, so
    // `closeDay` settles it.
    day.customers[accno];
    ++summary.customerLines;
}

void SampleShop::addPartyLine(Day& day, long long accno, const QString& detail, double debit,
                              double credit) {
    const long long sno = SerialNumbers(db).nextPartyDetSno(accno);
    db.run("insert into PartyDet (accno, sno, Nbr, Dat, Detail, Curramt, Debit, credit) "
           "values (?, ?, 0, ?, ?, 0, ?, ?)",
           {accno, sno, IsoDateText::of(day.date), detail, debit, credit});
    day.parties.insert(accno);
    ++summary.partyLines;
}

// With `whole`, values step by 10: amount(100, 5000) gives 100 + 10 x (0..490), that is 100 to
// 5000. Without it, values step by cents: amount(20, 1500, false) gives 20.00 to 1500.00.
double SampleShop::amount(double low, double high, bool whole) {
    if (whole)
        return low + 10.0 * random.bounded(int((high - low) / 10) + 1);
    return low + random.bounded(int((high - low) * 100) + 1) / 100.0;
}

long long SampleShop::anyCustomer() {
    return 1 + random.bounded(int(customerNames.size()));
}

// Draws two more accounts and keeps whichever owes most; on a tie the current account stays.
long long SampleShop::mostOwing(const QList<double>& balances, long long accno) {
    for (int i = 0; i < 2; ++i) {
        const long long other = 1 + random.bounded(int(balances.size()));
        if (balances[other - 1] > balances[accno - 1])
            accno = other;
    }
    return accno;
}

long long SampleShop::anyParty() {
    return 1 + random.bounded(int(partyNames.size()));
}

void SampleShop::saveStockCard(Desk& desk, const QDate& date) {
    if (itemCodes.isEmpty() || partyNames.isEmpty())
        return;
    // The card is dated 11:00 on its day, before that day's 17:00 invoices.
    desk.clock.set(QDateTime(date, QTime(11, 0)));
    CardDraft card;
    card.party = anyParty();
    card.partyName = partyNames[card.party - 1];
    card.oldParty = card.party;
    // 3 to 6 lines, and never more than there are items, because the loop below caps the count.
    const int lines = 3 + random.bounded(std::min(int(itemCodes.size()), 4));
    QList<int> chosen;
    while (chosen.size() < std::min(lines, int(itemCodes.size()))) {
        const int item = random.bounded(int(itemCodes.size()));
        if (!chosen.contains(item))
            chosen << item;
    }
    // One batch per card day, named from the day as yyMMdd.
    const QString batch = "S" + date.toString("yyMMdd");
    const Database desks(desk.session);
    for (const int item : chosen) {
        // Bought at the item's own prices and units, on the day's batch.
        const auto stocked = desks.firstRow("select itemname, TradePrice, Retail, UNT, cmp, stax, "
                                            "Disc, cdisc from stock where Itemcode=?",
                                            {itemCodes[item]});
        // The row's columns follow the select: 0 name, 1 trade, 2 retail, 3 UNT, 4 cmp, 5 stax, 6
        // Disc, 7 cdisc.
        if (!stocked)
            throw SqlError("The sample shop's item is missing.", itemCodes[item]);
        const QVariantList& row = *stocked;
        PurchaseArithmetic::Bought bought;
        bought.packs = 1 + random.bounded(10);
        bought.unitsPerPack = row[3].toDouble();
        bought.trade = row[1].toDouble();
        bought.discount = row[6].toDouble();
        bought.salesTax = row[5].toDouble();
        CardDraftLine line = CardDraftLine::priced(itemCodes[item], row[0].toString(), batch,
                                                   date.addMonths(18), bought);
        // The line expires 18 months after the card's day.
        line.retail = row[2].toDouble();
        line.companyDiscount = row[7].toDouble();
        line.company = row[4].toLongLong();
        card.lines << line;
    }
    card.total = CardDraft::totalOf(card.lines);
    const CardPosted saved = desk.cards.save(card);
    if (!saved.done())
        throw SqlError("The sample shop's stock card was not saved: " + saved.error, {});
    ++summary.stockCards;
    summary.stockCardLines += card.lines.size();
    // The card's party line is counted here, although StockCardPosting writes it.
    ++summary.partyLines;
}
