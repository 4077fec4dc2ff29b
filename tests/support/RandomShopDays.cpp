/*
 * Runs randomly drawn postings day after day against the shop's data and checks the books after
 * each one. The constructor turns the weights table into the drawn list. run then walks the days
 * on the desk's fake clock and passes each step through step, posting and checked. step gives the
 * step a fresh prompter script and turns an escaping exception into Done.thrown. checked counts
 * the step, traces it, runs the check and builds the failure text. Every choice goes through
 * between on the generator seeded from options.seed, so the seed and the shop's data fix the whole
 * run.
 */
#include "RandomShopDays.h"

#include "RandomShopDesk.h"
#include "SmallSampleShop.h"

#include "base/Rounding.h"
#include "books/BooksCheck.h"
#include "data/SqlError.h"
#include "invoicing/InvoiceDraft.h"
#include "sample/SampleShop.h"

#include <algorithm>
#include <cmath>

namespace {

// How often each kind is drawn among a day's postings: sales most, corrections seldom.
struct Weighted {
    RandomShopDays::Kind kind;
    int weight;
};

// Relative draw weights. They add up to 95, so with nothing left out a counter sale is drawn 11
// times in 95. DayStart, Closing and Start are absent: run places those itself and never draws
// them.
const QList<Weighted>& weights() {
    using K = RandomShopDays::Kind;
    static const QList<Weighted> table{
        {K::CounterSale, 11},    {K::DiscountedSale, 3},    {K::AccountSale, 10},
        {K::PartPayment, 5},     {K::Amendment, 5},         {K::ReturnInvoice, 3},
        {K::ViewReturnItem, 4},  {K::ViewReturnWhole, 2},   {K::CardOnCredit, 4},
        {K::CardOnCash, 3},      {K::CardPayment, 3},       {K::CardAmendment, 3},
        {K::PurchaseReturn, 3},  {K::StockChange, 2},       {K::CustomerReceipt, 5},
        {K::CustomerLoan, 3},    {K::PartyPayment, 4},      {K::PartyReceipt, 2},
        {K::Expense, 4},         {K::ExpenseCorrection, 2}, {K::BankDeposit, 3},
        {K::BankWithdrawal, 2},  {K::BankCorrection, 2},    {K::BillPayment, 4},
        {K::EntryCorrection, 2}, {K::CashCorrection, 1},
    };
    return table;
}

// Texts used in traces, in the outcome's per-kind counts and by kindNamed. Unlike the weights
// table, it also names DayStart, Closing and Start, since those steps are reported too.
const QMap<RandomShopDays::Kind, QString>& names() {
    using K = RandomShopDays::Kind;
    static const QMap<K, QString> table{
        {K::CounterSale, "counter sale"},
        {K::DiscountedSale, "counter sale with over-all discount"},
        {K::AccountSale, "account sale"},
        {K::PartPayment, "account sale with Save This"},
        {K::Amendment, "invoice amendment"},
        {K::ReturnInvoice, "return invoice"},
        {K::ViewReturnItem, "invoice view item return"},
        {K::ViewReturnWhole, "invoice view whole return"},
        {K::CardOnCredit, "stock card on credit"},
        {K::CardOnCash, "stock card on cash"},
        {K::CardPayment, "stock card with payment"},
        {K::CardAmendment, "stock card amendment"},
        {K::PurchaseReturn, "purchase return"},
        {K::StockChange, "stock change"},
        {K::CustomerReceipt, "customer receipt"},
        {K::CustomerLoan, "customer loan"},
        {K::PartyPayment, "party payment"},
        {K::PartyReceipt, "party receipt"},
        {K::Expense, "expense"},
        {K::ExpenseCorrection, "expense correction"},
        {K::BankDeposit, "bank deposit"},
        {K::BankWithdrawal, "bank withdrawal"},
        {K::BankCorrection, "bank correction"},
        {K::BillPayment, "bill payment"},
        {K::EntryCorrection, "entry correction"},
        {K::CashCorrection, "cash correction"},
        {K::DayStart, "day start"},
        {K::Closing, "closing"},
        {K::Start, "start"},
    };
    return table;
}

// Units in stock: packs of UNT units (an empty or zero UNT counts as 1) and loose units.
constexpr const char* UnitsInStock =
    "coalesce(Stock, 0) * (case when coalesce(UNT, 0) < 1 then 1 else UNT end) + "
    "coalesce(strp, 0)";

// Lists every prompter call of a step, with newlines turned into spaces, so the failure report can
// show it on one indented line.
QString said(const ScriptedPrompter& prompter) {
    QStringList texts;
    for (const ScriptedPrompter::Call& call : prompter.calls())
        texts << (call.isInput ? "asked for " : "said ") + call.title + ": " +
                     QString(call.text).replace('\n', ' ');
    return texts.join("; ");
}

} // namespace

QString RandomShopDays::nameOf(Kind kind) {
    return names().value(kind);
}

// A linear, case-insensitive scan of the names table. An unknown text gives nullopt.
std::optional<RandomShopDays::Kind> RandomShopDays::kindNamed(const QString& name) {
    for (auto it = names().begin(); it != names().end(); ++it)
        if (it.value().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    return std::nullopt;
}

// In weights-table order. It therefore holds only the drawable kinds, never DayStart, Closing or
// Start.
QList<RandomShopDays::Kind> RandomShopDays::randomKinds() {
    QList<Kind> kinds;
    for (const Weighted& weighted : weights())
        kinds << weighted.kind;
    return kinds;
}

// The per-kind lists come out in name order, because QMap keeps its keys sorted. Each entry reads
// as count then name, for example "3 counter sale".
QString RandomShopDays::Outcome::summary() const {
    QStringList parts;
    for (auto it = postedKinds.begin(); it != postedKinds.end(); ++it)
        parts << QString("%1 %2").arg(it.value()).arg(it.key());
    QStringList skips;
    for (auto it = skippedKinds.begin(); it != skippedKinds.end(); ++it)
        skips << QString("%1 %2").arg(it.value()).arg(it.key());
    return QString("%1 steps, %2 posted (%3), %4 skipped (%5)")
        .arg(steps)
        .arg(posted)
        .arg(parts.join(", "))
        .arg(skipped)
        .arg(skips.join(", "));
}

QStringList RandomShopDays::booksFindings(const Database& db) {
    QStringList texts;
    for (const BooksFinding& finding : BooksCheck(db).run())
        texts << finding.text();
    return texts;
}

// With Master the sample shop is asked for zero days, so only its master data is made and nothing
// is posted.
void RandomShopDays::fill(Session& shop, Start start) {
    SampleShopOptions made = smallSampleShop();
    if (start == Start::Master)
        made.days = 0;
    SampleShop(shop, made).generate();
}

// The desk's clock starts at the shop's current time. drawn holds each kind that is not left out,
// repeated as many times as its weight. A uniform pick from drawn is therefore a weighted draw,
// and leaving kinds out reshares the chance among the rest.
RandomShopDays::RandomShopDays(const Session& shop, const Options& options, Check check)
    : options(options), check(std::move(check)), random(options.seed),
      desk(std::make_unique<Desk>(shop, shop.clock().now())) {
    for (const Weighted& weighted : weights())
        if (!this->options.leftOut.contains(weighted.kind))
            for (int i = 0; i < weighted.weight; ++i)
                drawn << weighted.kind;
}

RandomShopDays::~RandomShopDays() = default;

// Step numbers start at 0 for the Start check and go up by one for each day start, posting and
// closing.
RandomShopDays::Outcome RandomShopDays::run() {
    Outcome outcome;
    int number = 0;
    // The shop as it starts: a fault of whatever made it is not the first posting's.
    today = desk->clock.today();
    // Gives the Start check an empty script of its own, so only questions asked from here on can
    // be found there.
    desk->prompter.next();
    if (!checked(outcome, number, Kind::Start, {true, "the shop as it starts"}))
        return outcome;
    // The Start check counted as a step. The reset keeps it out of the run's counts once the shop
    // has passed.
    outcome = {};
    for (int day = 1; day <= options.days; ++day) {
        // Each day opens as the first sheet of the day opens it, the next one in the morning.
        if (day > 1)
            desk->clock.set(QDateTime(today.addDays(1), QTime(8, 30)));
        today = desk->clock.today();
        if (!checked(outcome, ++number, Kind::DayStart, step(Kind::DayStart)))
            return outcome;
        // If mostPostings is not above fewestPostings, every day has exactly fewestPostings
        // postings.
        const int postings = between(options.fewestPostings, options.mostPostings);
        // When every drawable kind is left out, drawn is empty and the days hold only their day
        // starts and the closing.
        for (int posting = 0; posting < postings && !drawn.isEmpty(); ++posting) {
            // The day's postings spread over the opening hours.
            desk->clock.set(QDateTime(today, QTime(9, 0)).addSecs(posting * 20 * 60));
            const Kind kind = pick(drawn);
            if (!checked(outcome, ++number, kind, step(kind)))
                return outcome;
        }
        // The closing follows the closing day's postings. A closingDay of 0 never matches, since
        // days count from 1.
        if (day == options.closingDay && !options.leftOut.contains(Kind::Closing) &&
            !checked(outcome, ++number, Kind::Closing, step(Kind::Closing)))
            return outcome;
    }
    return outcome;
}

// Only SqlError and std::exception are caught and reported as thrown. Any other exception leaves
// run.
RandomShopDays::Done RandomShopDays::step(Kind kind) {
    desk->prompter.next();
    try {
        return posting(kind);
    } catch (const SqlError& error) {
        return {false, {}, error.description() + " (" + error.statement() + ")"};
    } catch (const std::exception& error) {
        return {false, {}, QString::fromLocal8Bit(error.what())};
    }
}

// Start posts nothing, so it falls through to a default Done: not posted, with no figures.
RandomShopDays::Done RandomShopDays::posting(Kind kind) {
    switch (kind) {
    case Kind::CounterSale:
        return counterSale(false);
    case Kind::DiscountedSale:
        return counterSale(true);
    case Kind::AccountSale:
        return accountSale(false);
    case Kind::PartPayment:
        return accountSale(true);
    case Kind::Amendment:
        return amendment();
    case Kind::ReturnInvoice:
        return returnInvoice();
    case Kind::ViewReturnItem:
        return viewReturn(false);
    case Kind::ViewReturnWhole:
        return viewReturn(true);
    case Kind::CardOnCredit:
    case Kind::CardOnCash:
    case Kind::CardPayment:
        return stockCard(kind);
    case Kind::CardAmendment:
        return cardAmendment();
    case Kind::PurchaseReturn:
        return purchaseReturn();
    case Kind::StockChange:
        return stockChange();
    case Kind::CustomerReceipt:
        return customerMoney(false);
    case Kind::CustomerLoan:
        return customerMoney(true);
    case Kind::PartyPayment:
        return partyMoney(true);
    case Kind::PartyReceipt:
        return partyMoney(false);
    case Kind::Expense:
        return expense();
    case Kind::ExpenseCorrection:
        return expenseCorrection();
    case Kind::BankDeposit:
    case Kind::BankWithdrawal:
    case Kind::BankCorrection:
        return bank(kind);
    case Kind::BillPayment:
        return billPayment();
    case Kind::EntryCorrection:
        return entryCorrection();
    case Kind::CashCorrection:
        return cashCorrection();
    case Kind::DayStart:
        return dayStart();
    case Kind::Closing:
        return closing();
    case Kind::Start:
        break;
    }
    return {};
}

// Returns whether the run may go on. A skipped step is still checked, because a refusal must leave
// the books agreeing too.
bool RandomShopDays::checked(Outcome& outcome, int number, Kind kind, const Done& done) {
    ++outcome.steps;
    const QString name = nameOf(kind);
    const ScriptedPrompter& asked = desk->prompter.current();
    QStringList findings;
    if (!done.thrown.isEmpty())
        findings << "The step failed: " + done.thrown;
    // A statement that failed is a fault of the program, never a refusal.
    for (const ScriptedPrompter::Call& call : asked.calls())
        if (call.icon == Prompter::Icon::Critical)
            findings << "The program failed: " + call.title + ": " + call.text;
    // Counts are kept by name, not by kind, which is why summary can print them directly.
    if (done.posted) {
        ++outcome.posted;
        ++outcome.postedKinds[name];
    } else {
        ++outcome.skipped;
        ++outcome.skippedKinds[name];
    }
    if (options.trace)
        options.trace(QString("%1 %2: %3%4: %5")
                          .arg(number)
                          .arg(today.toString("yyyy-MM-dd"), name,
                               done.posted ? QString() : QString(" (skipped)"), done.figures));
    // Only an SqlError from the check becomes a finding. Any other exception thrown by the check
    // escapes run.
    try {
        findings << check(db());
    } catch (const SqlError& error) {
        findings << "The books could not be read: " + error.description();
    }
    if (findings.isEmpty())
        return true;
    // The first step with any finding ends the run. failedKind records its kind, and failure
    // carries the seed so the run can be repeated.
    outcome.kept = false;
    outcome.failedKind = kind;
    QStringList lines{
        QString("Seed %1, step %2 on %3: %4%5: %6")
            .arg(options.seed)
            .arg(number)
            .arg(today.toString("yyyy-MM-dd"))
            .arg(name, done.posted ? QString() : QString(" (skipped)"), done.figures)};
    if (!asked.calls().isEmpty())
        lines << "  The program " + said(asked);
    for (const QString& finding : std::as_const(findings))
        lines << "  " + finding;
    outcome.failure = lines.join('\n');
    return false;
}

// ---- What the steps choose from

Database RandomShopDays::db() const {
    return Database(desk->session);
}

// units counts loose units as well as packs. For example, Stock 3, UNT 12 and strp 5 give 41. With
// stockedOnly, an item holding only loose units still counts as stocked.
QList<RandomShopDays::Item> RandomShopDays::items(bool stockedOnly) const {
    QList<Item> found;
    const QString sql =
        QString("select Itemcode, coalesce(TradePrice, 0), coalesce(UNT, 1), "
                "coalesce(Stock, 0), %1 from stock %2 order by Itemcode")
            .arg(UnitsInStock, stockedOnly ? QString("where %1 > 0").arg(UnitsInStock) : QString());
    for (const QVariantList& row : db().rows(sql))
        found << Item{row[0].toString(), row[1].toDouble(), row[2].toLongLong(),
                      row[3].toLongLong(), row[4].toLongLong()};
    return found;
}

// Accounts up to the last counter account are left out, so the steps choose only real customers.
QList<RandomShopDays::Account> RandomShopDays::customers() const {
    QList<Account> found;
    for (const QVariantList& row :
         db().rows("select accno, Name, coalesce(Balance, 0) from customer where accno > ? "
                   "order by accno",
                   {InvoiceDraft::LastCounterAccount}))
        found << Account{row[0].toLongLong(), row[1].toString(), row[2].toDouble()};
    return found;
}

// Rows with accno 0 or no name are left out. A party code of 0 is how the stock steps mean "bought
// for cash".
QList<RandomShopDays::Account> RandomShopDays::parties() const {
    QList<Account> found;
    for (const QVariantList& row :
         db().rows("select accno, Name, coalesce(Amt, 0) from topay where accno > 0 and Name "
                   "is not null order by accno"))
        found << Account{row[0].toLongLong(), row[1].toString(), row[2].toDouble()};
    return found;
}

// Reads the first column of each row as a number.
QList<long long> RandomShopDays::numbers(const QString& sql) const {
    QList<long long> found;
    for (const QVariantList& row : db().rows(sql))
        found << row[0].toLongLong();
    return found;
}

// Both bounds are inclusive. An empty or reversed range returns low without advancing the
// generator.
int RandomShopDays::between(int low, int high) {
    if (high <= low)
        return low;
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Draws from 1 to 100, so chance(60) is true for 60 of the 100 values.
bool RandomShopDays::chance(int percent) {
    return between(1, 100) <= percent;
}

// Draws whole paise within the range. For example, low 0 and high 123.45 give 0 to 12345 paise. In
// wholeRupees mode, and otherwise 60 times in 100, the amount is rounded to the nearest rupee but
// kept at least low. If high is below low, the range collapses to low.
double RandomShopDays::money(double low, double high) {
    const int cents =
        between(int(std::ceil(low * 100)), int(std::floor(std::max(low, high) * 100)));
    if (options.wholeRupees || chance(60))
        return std::max(low, std::round(cents / 100.0));
    return cents / 100.0;
}

// Formats with two decimals, as the program's own boxes take amounts.
QString RandomShopDays::text(double amount) {
    return Rounding::formatted(amount, 2);
}

// Picks among the last recent entries. For example, a size of 40 with recent 25 draws an index
// from 15 to 39. The list must not be empty.
long long RandomShopDays::pickRecent(const QList<long long>& list, int recent) {
    const int first = std::max(0, int(list.size()) - recent);
    return list[between(first, int(list.size()) - 1)];
}
