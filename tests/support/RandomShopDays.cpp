#include "RandomShopDays.h"

#include "CardTyping.h"
#include "SheetTyping.h"
#include "SmallSampleShop.h"
#include "StepPrompter.h"

#include "accounts/AccountEntryCorrection.h"
#include "accounts/BankStatement.h"
#include "accounts/BillPayment.h"
#include "accounts/CashTransactions.h"
#include "accounts/ClosingFigures.h"
#include "accounts/CustomerAccounts.h"
#include "accounts/Expenses.h"
#include "accounts/PartyAccounts.h"
#include "accounts/PeriodClosing.h"
#include "base/FakeClock.h"
#include "base/MachineFolder.h"
#include "base/NoProgress.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "data/DataFile.h"
#include "data/SqlError.h"
#include "invoicing/DataCheck.h"
#include "invoicing/DayStart.h"
#include "invoicing/DayStartWork.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/InvoiceSheet.h"
#include "invoicing/InvoiceView.h"
#include "printing/PrinterPort.h"
#include "sample/SampleShop.h"
#include "stock/StockCard.h"
#include "stock/StockCardPosting.h"
#include "stock/StockChange.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

namespace {

using Answer = Prompter::Answer;

// How often each kind is drawn among a day's postings: sales most, corrections seldom.
struct Weighted {
    RandomShopDays::Kind kind;
    int weight;
};

const QList<Weighted>& weights() {
    using K = RandomShopDays::Kind;
    static const QList<Weighted> table{
        {K::CounterSale, 14},      {K::AccountSale, 10},    {K::PartPayment, 5},
        {K::Amendment, 5},         {K::ReturnInvoice, 3},   {K::ViewReturnItem, 4},
        {K::ViewReturnWhole, 2},   {K::CardOnCredit, 4},    {K::CardOnCash, 3},
        {K::CardPayment, 3},       {K::CardAmendment, 3},   {K::PurchaseReturn, 3},
        {K::StockChange, 2},       {K::CustomerReceipt, 5}, {K::CustomerLoan, 3},
        {K::PartyPayment, 4},      {K::PartyReceipt, 2},    {K::Expense, 4},
        {K::ExpenseCorrection, 2}, {K::BankDeposit, 3},     {K::BankWithdrawal, 2},
        {K::BankCorrection, 2},    {K::BillPayment, 4},     {K::EntryCorrection, 2},
        {K::CashCorrection, 1},
    };
    return table;
}

const QMap<RandomShopDays::Kind, QString>& names() {
    using K = RandomShopDays::Kind;
    static const QMap<K, QString> table{
        {K::CounterSale, "counter sale"},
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

constexpr const char* ExpenseHeads[] = {"Tea", "Rent", "Bills", "Salary", "Transport"};

// Units in stock: packs of UNT units (an empty or zero UNT counts as 1) and loose units.
constexpr const char* UnitsInStock =
    "coalesce(Stock, 0) * (case when coalesce(UNT, 0) < 1 then 1 else UNT end) + "
    "coalesce(strp, 0)";

QString said(const ScriptedPrompter& prompter) {
    QStringList texts;
    for (const ScriptedPrompter::Call& call : prompter.calls())
        texts << (call.isInput ? "asked for " : "said ") + call.title + ": " +
                     QString(call.text).replace('\n', ' ');
    return texts.join("; ");
}

} // namespace

// A workstation of the shop's name on its data, with its own clock, whose every question is
// answered by the step that asks it, printing nowhere.
struct RandomShopDays::Desk {
    Desk(const Session& shop, const QDateTime& start)
        : clock(start), session(shop.workstationName(), shop.folders(), clock, prompter) {
        session.setPasswordHashCost(shop.passwordHashCost());
        const DataLocation& where = shop.dataLocation();
        const DataConnection::Result opened = DataFile::open(session, where);
        if (!opened.ok)
            throw SqlError(opened.error, where.describe());
        MachineFolder(session.folders().machine()).ensure();
    }
    ~Desk() { DataFile::close(session); }
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    static std::unique_ptr<PrinterPort> noPort() { return {}; }

    FakeClock clock;
    StepPrompter prompter;
    Session session;
};

QString RandomShopDays::nameOf(Kind kind) {
    return names().value(kind);
}

std::optional<RandomShopDays::Kind> RandomShopDays::kindNamed(const QString& name) {
    for (auto it = names().begin(); it != names().end(); ++it)
        if (it.value().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    return std::nullopt;
}

QList<RandomShopDays::Kind> RandomShopDays::randomKinds() {
    QList<Kind> kinds;
    for (const Weighted& weighted : weights())
        kinds << weighted.kind;
    return kinds;
}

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

void RandomShopDays::fill(Session& shop, Start start) {
    SampleShopOptions made = smallSampleShop();
    if (start == Start::Master)
        made.days = 0;
    SampleShop(shop, made).generate();
}

RandomShopDays::RandomShopDays(const Session& shop, const Options& options, Check check)
    : options(options), check(std::move(check)), random(options.seed),
      desk(std::make_unique<Desk>(shop, shop.clock().now())) {
    for (const Weighted& weighted : weights())
        if (!this->options.leftOut.contains(weighted.kind))
            for (int i = 0; i < weighted.weight; ++i)
                drawn << weighted.kind;
}

RandomShopDays::~RandomShopDays() = default;

RandomShopDays::Outcome RandomShopDays::run() {
    Outcome outcome;
    int number = 0;
    // The shop as it starts: a fault of whatever made it is not the first posting's.
    today = desk->clock.today();
    desk->prompter.next();
    if (!checked(outcome, number, Kind::Start, {true, "the shop as it starts"}))
        return outcome;
    outcome = {};
    for (int day = 1; day <= options.days; ++day) {
        // Each day opens as the first sheet of the day opens it, the next one in the morning.
        if (day > 1)
            desk->clock.set(QDateTime(today.addDays(1), QTime(8, 30)));
        today = desk->clock.today();
        if (!checked(outcome, ++number, Kind::DayStart, step(Kind::DayStart)))
            return outcome;
        const int postings = between(options.fewestPostings, options.mostPostings);
        for (int posting = 0; posting < postings && !drawn.isEmpty(); ++posting) {
            // The day's postings spread over the opening hours.
            desk->clock.set(QDateTime(today, QTime(9, 0)).addSecs(posting * 20 * 60));
            const Kind kind = pick(drawn);
            if (!checked(outcome, ++number, kind, step(kind)))
                return outcome;
        }
        if (day == options.closingDay &&
            !checked(outcome, ++number, Kind::Closing, step(Kind::Closing)))
            return outcome;
    }
    return outcome;
}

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

RandomShopDays::Done RandomShopDays::posting(Kind kind) {
    switch (kind) {
    case Kind::CounterSale:
        return counterSale();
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
    if (done.posted) {
        ++outcome.posted;
        ++outcome.postedKinds[name];
    } else {
        ++outcome.skipped;
        ++outcome.skippedKinds[name];
    }
    try {
        findings << check(db());
    } catch (const SqlError& error) {
        findings << "The books could not be read: " + error.description();
    }
    if (findings.isEmpty())
        return true;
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

// ---- Invoices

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

RandomShopDays::Done RandomShopDays::counterSale() {
    InvoiceSheet sheet(desk->session);
    InvoiceSaveFlow saving(desk->session, &Desk::noPort);
    sheet.setSaving(&saving);
    chooseCounterSale(sheet);
    QList<Item> stocked = items(true);
    const int lines = between(1, 4);
    for (int i = 0; i < lines && !stocked.isEmpty(); ++i) {
        const Item item = stocked.takeAt(between(0, int(stocked.size()) - 1));
        typeLine(sheet, item.code, between(1, int(std::min<long long>(item.units, 12))));
    }
    if (sheet.lineCount() == 0)
        return {false, "no item in stock"};
    QString discount;
    if (chance(25)) {
        if (chance(50)) {
            sheet.chooseDiscount(OverallDiscount::Mode::Percent);
            discount = QString::number(between(1, 10));
            type(sheet, SheetBox::Percent, discount);
            sheet.leavePercent();
            discount = "; over-all discount " + discount + " %";
        } else {
            sheet.chooseDiscount(OverallDiscount::Mode::Rupees);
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
    QList<Item> stocked = items(true);
    const int lines = between(1, 4);
    for (int i = 0; i < lines && !stocked.isEmpty(); ++i) {
        const Item item = stocked.takeAt(between(0, int(stocked.size()) - 1));
        typeLine(sheet, item.code, between(1, int(std::min<long long>(item.units, 12))));
    }
    if (sheet.lineCount() == 0)
        return {false, "no item in stock"};
    if (chance(20)) {
        sheet.chooseDiscount(OverallDiscount::Mode::Percent);
        type(sheet, SheetBox::Percent, QString::number(between(1, 10)));
        sheet.leavePercent();
    }
    const bool onCredit = partPayment || chance(50);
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
            const QString received = text(money(0, sheet.figures().netAmount));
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
    if (!sheet.loadedInvoice().active)
        return {false, QString("invoice %1 not loaded").arg(invno)};
    QString change;
    const int how = between(0, 2);
    if (how == 0 && sheet.lineCount() > 0) {
        const int line = between(0, sheet.lineCount() - 1);
        sheet.moveToFirstLine();
        for (int i = 0; i < line; ++i)
            sheet.moveDown();
        const int quantity = between(1, 6);
        type(sheet, SheetBox::Quantity, QString::number(quantity));
        sheet.enterQuantity();
        sheet.enterDiscount();
        change = QString("line %1 to %2").arg(line + 1).arg(quantity);
    } else if (how == 1) {
        const QList<Item> stocked = items(true);
        if (!stocked.isEmpty()) {
            const Item& item = pick(stocked);
            const int quantity = between(1, int(std::min<long long>(item.units, 5)));
            sheet.moveToLastLine();
            typeLine(sheet, item.code, quantity);
            change = QString("added %1 x%2").arg(item.code).arg(quantity);
        }
    } else {
        sheet.chooseDiscount(OverallDiscount::Mode::Percent);
        const QString percent = QString::number(between(1, 10));
        type(sheet, SheetBox::Percent, percent);
        sheet.leavePercent();
        change = "over-all discount " + percent + " %";
    }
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
    if (!accounts.isEmpty() && chance(40))
        chooseAccount(sheet, pick(accounts).accno);
    else
        chooseCounterSale(sheet);
    sheet.toggleReturn();
    const int lines = between(1, 2);
    for (int i = 0; i < lines; ++i)
        typeLine(sheet, pick(sold), between(1, 3));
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
    const double returnedBefore =
        db().value("select coalesce(sum(Ret), 0) from invoice where invno=?", {invno}).toDouble();
    const bool direct = chance(50);
    ScriptedPrompter& script = desk->prompter.current();
    QString figures;
    if (whole) {
        script.queueAnswer(Answer::Yes); // "Do you want to return the whole invoice?"
        script.queueAnswer(direct ? Answer::Yes : Answer::No); // paid out or debited
        figures = QString("all of invoice %1 (account %2)").arg(invno).arg(view.account());
        view.returnWhole();
    } else {
        const int line = between(0, int(view.lines().size()) - 1);
        for (int i = 0; i < line; ++i)
            view.moveDown();
        const InvoiceView::Line& shown = view.lines()[view.cursorLine()];
        const int quantity = between(1, std::max(1, shown.quantity));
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

// ---- Stock

namespace {

// A line of a known item at its own trade price and pack, on the day's batch.
Typed cardLine(const QString& code, double trade, long long unitsPerPack, long long packs,
               const QDate& day) {
    return knownLine(code, "R" + day.toString("MMdd"), QString::number(trade > 0 ? trade : 100.0),
                     QString::number(packs), "0", "0",
                     QString::number(std::max<long long>(unitsPerPack, 1)));
}

QString cardFigures(const StockCard& card) {
    return QString("party %1, %2 lines, total %3")
        .arg(card.partyCodeText())
        .arg(card.lineCount())
        .arg(Rounding::formatted(card.total(), 2));
}

} // namespace

RandomShopDays::Done RandomShopDays::stockCard(Kind kind) {
    const QList<Account> known = parties();
    const bool cash = kind == Kind::CardOnCash || known.isEmpty();
    const long long party = cash ? 0 : pick(known).accno;
    StockCardPosting posting(desk->session, &Desk::noPort);
    StockCard card(desk->session);
    card.setPosting(&posting);
    card.open();
    card.setPartyCodeText(QString::number(party));
    card.enter();
    card.focusOn(CardBox::Cell);
    QList<Item> all = items(false);
    const QDate expiry = QDate(today.year(), today.month(), 1).addMonths(18);
    const int lines = between(1, 3);
    for (int i = 0; i < lines && !all.isEmpty(); ++i) {
        const Item item = all.takeAt(between(0, int(all.size()) - 1));
        typeLine(card, cardLine(item.code, item.trade, item.unitsPerPack, between(1, 10), today),
                 expiry);
    }
    if (card.lineCount() == 0)
        return {false, "no line taken"};
    const bool paying = kind == Kind::CardPayment && party != 0;
    ScriptedPrompter& script = desk->prompter.current();
    script.queueAnswer(Answer::Yes); // "Save"
    if (party != 0)
        script.queueAnswer(paying ? Answer::Yes : Answer::No); // "Credit?"
    card.requestSave(false);
    QString figures = cardFigures(card);
    if (!card.saved())
        return {false, figures};
    figures = QString("card %1, ").arg(card.cardNumber()) + figures;
    if (paying) {
        const QString paid = text(money(0, card.total()));
        card.setPaidText(paid);
        card.setFocus(CardBox::Paid);
        desk->prompter.current().queueAnswer(Answer::Yes); // "Save the amount?"
        card.enter();
        figures += "; paid " + paid + (card.paidEntered() ? QString() : QString(" (refused)"));
    }
    return {true, figures};
}

RandomShopDays::Done RandomShopDays::cardAmendment() {
    const QList<long long> cards = numbers("select distinct Nbr from stcard order by Nbr");
    if (cards.isEmpty())
        return {false, "no card"};
    const long long nbr = pickRecent(cards);
    StockCardPosting posting(desk->session, &Desk::noPort);
    StockCard card(desk->session);
    card.setPosting(&posting);
    card.open();
    card.setFocus(CardBox::LoadCard);
    card.setLoadCardText(QString::number(nbr));
    card.enter();
    if (!card.amending())
        return {false, QString("card %1 not loaded").arg(nbr)};
    const QString before = cardFigures(card);
    const QList<Item> all = items(false);
    const Item& item = pick(all);
    const QDate expiry = QDate(today.year(), today.month(), 1).addMonths(18);
    const bool replace = chance(50);
    // The cursor stands past the last line: Up puts it on that line, to be typed over.
    if (replace)
        card.moveUp();
    const long long packs = between(1, 10);
    typeLine(card, cardLine(item.code, item.trade, item.unitsPerPack, packs, today), expiry);
    const bool credit = card.partyCodeText() != "0" && chance(50);
    ScriptedPrompter& script = desk->prompter.current();
    script.queueAnswer(Answer::Yes);                       // "Save"
    script.queueAnswer(credit ? Answer::Yes : Answer::No); // "Credit?" of a party's card
    card.requestSave(false);
    QString figures = QString("card %1 (%2): %3 %4 x%5 packs; now %6")
                          .arg(nbr)
                          .arg(before, replace ? "last line typed over with" : "added")
                          .arg(item.code)
                          .arg(packs)
                          .arg(cardFigures(card));
    if (!card.saved())
        return {false, figures};
    if (credit) {
        const QString paid = text(money(0, card.total()));
        card.setPaidText(paid);
        card.setFocus(CardBox::Paid);
        desk->prompter.current().queueAnswer(Answer::Yes); // "Save the amount?"
        card.enter();
        figures += "; paid " + paid + (card.paidEntered() ? QString() : QString(" (refused)"));
    }
    return {true, figures};
}

RandomShopDays::Done RandomShopDays::purchaseReturn() {
    QList<Item> stocked;
    for (const Item& item : items(true))
        if (item.packs >= 1)
            stocked << item;
    if (stocked.isEmpty())
        return {false, "no whole pack in stock"};
    const QList<Account> known = parties();
    const long long party = known.isEmpty() || chance(20) ? 0 : pick(known).accno;
    StockCardPosting posting(desk->session, &Desk::noPort);
    StockCard card(desk->session);
    card.setPosting(&posting);
    card.open();
    card.setPartyCodeText(QString::number(party));
    card.enter();
    card.focusOn(CardBox::Cell);
    const QDate expiry = QDate(today.year(), today.month(), 1).addMonths(18);
    const int lines = between(1, 2);
    for (int i = 0; i < lines && !stocked.isEmpty(); ++i) {
        const Item item = stocked.takeAt(between(0, int(stocked.size()) - 1));
        const long long packs = between(1, int(std::min<long long>(item.packs, 3)));
        typeLine(card, cardLine(item.code, item.trade, item.unitsPerPack, packs, today), expiry);
    }
    if (card.lineCount() == 0)
        return {false, "no line taken"};
    const bool cash = party != 0 && chance(50);
    card.tickReturn();
    ScriptedPrompter& script = desk->prompter.current();
    script.queueAnswer(Answer::Yes);                     // "Save"
    script.queueAnswer(Answer::Yes);                     // "Return Perchase"
    script.queueAnswer(cash ? Answer::Yes : Answer::No); // received directly or on credit
    card.requestSave(false);
    return {card.saved(), cardFigures(card) + (party == 0 ? QString()
                                               : cash     ? ", cash back"
                                                          : ", on credit")};
}

RandomShopDays::Done RandomShopDays::stockChange() {
    const QList<Item> all = items(false);
    if (all.isEmpty())
        return {false, "no item"};
    const Item& item = pick(all);
    StockChange change(desk->session);
    change.open();
    const QList<StockChangeItem> found = change.find(item.code);
    const auto typed = std::find_if(found.begin(), found.end(), [&](const StockChangeItem& one) {
        return one.code == item.code;
    });
    if (typed == found.end())
        return {false, item.code + " not found"};
    StockChangeItem changed = *typed;
    const long long packs = between(0, 40);
    changed.stock = QString::number(packs);
    const StockChange::Saved saved = change.save(changed);
    return {saved.done(),
            QString("%1 from %2 to %3 packs").arg(item.code, typed->stock).arg(packs)};
}

// ---- Accounts

RandomShopDays::Done RandomShopDays::customerMoney(bool loan) {
    const QList<Account> accounts = customers();
    if (accounts.isEmpty())
        return {false, "no customer"};
    const Account& account = pick(accounts);
    const QString amount = text(money(1, std::max(200.0, account.balance)));
    const AccountSaved saved =
        CustomerAccounts(desk->session)
            .save({QString::number(account.accno), account.name, "", text(account.balance),
                   loan ? QString() : amount, loan ? amount : QString()});
    return {saved.saved, QString("account %1 (owes %2): %3 %4")
                             .arg(account.accno)
                             .arg(text(account.balance), loan ? "lent" : "received", amount)};
}

RandomShopDays::Done RandomShopDays::partyMoney(bool paid) {
    const QList<Account> accounts = parties();
    if (accounts.isEmpty())
        return {false, "no party"};
    const Account& account = pick(accounts);
    const QString amount = text(money(1, std::max(200.0, account.balance)));
    const AccountSaved saved =
        PartyAccounts(desk->session)
            .save({QString::number(account.accno), account.name, "", text(account.balance),
                   paid ? amount : QString(), paid ? QString() : amount});
    return {saved.saved, QString("party %1 (owed %2): %3 %4")
                             .arg(account.accno)
                             .arg(text(account.balance), paid ? "paid" : "received", amount)};
}

RandomShopDays::Done RandomShopDays::expense() {
    Expenses expenses(desk->session);
    if (!expenses.open())
        return {false, "expenses not read"};
    const int head = between(0, int(std::size(ExpenseHeads)) - 1);
    const QString amount = text(money(10, 2000));
    const Expenses::Saved saved =
        expenses.save({QString::number(expenses.nextSerial()), QString::number(10 + head),
                       ExpenseHeads[head], today, "day's expense", amount});
    return {saved.done,
            QString("expense %1 of %2: %3").arg(saved.serial).arg(ExpenseHeads[head], amount)};
}

RandomShopDays::Done RandomShopDays::expenseCorrection() {
    const QList<long long> serials = numbers("select SNo from exp order by SNo");
    if (serials.isEmpty())
        return {false, "no expense"};
    const long long serial = pickRecent(serials);
    Expenses expenses(desk->session);
    if (!expenses.open())
        return {false, "expenses not read"};
    std::optional<Expenses::Entry> loaded = expenses.load(QString::number(serial));
    if (!loaded)
        return {false, QString("expense %1 not loaded").arg(serial)};
    const QString was = loaded->amount;
    loaded->amount = text(money(10, 2000));
    const Expenses::Saved saved = expenses.save(*loaded);
    return {saved.done, QString("expense %1 from %2 to %3").arg(serial).arg(was, loaded->amount)};
}

RandomShopDays::Done RandomShopDays::bank(Kind kind) {
    BankStatement statement(desk->session);
    if (!statement.refresh())
        return {false, "banks not read"};
    QString figures;
    if (statement.banks().isEmpty()) {
        if (!statement.addBank("HBL", "0123-4"))
            return {false, "no bank added"};
        statement.refresh();
        figures = "bank 1 opened; ";
    }
    const BankAccount bank = pick(statement.banks());
    statement.chooseBank(bank.number);
    figures += QString("bank %1 (holds %2): ").arg(bank.number).arg(text(bank.balance));
    if (kind == Kind::BankCorrection) {
        const Kind which = chance(60) ? Kind::BankDeposit : Kind::BankWithdrawal;
        const BankMovement::Kind movementKind = which == Kind::BankDeposit
                                                    ? BankMovement::Kind::Deposit
                                                    : BankMovement::Kind::Withdrawal;
        const QList<BankMovement>& movements = statement.movements(movementKind);
        if (movements.isEmpty())
            return {false, figures + "nothing to correct"};
        const BankMovement movement = pick(movements);
        const std::optional<BankStatement::Entry> found =
            statement.lookUp(movementKind, QString::number(movement.number));
        if (!found)
            return {false, figures + "movement not found"};
        BankStatement::Entry entry = *found;
        entry.amount = text(money(10, 5000));
        const BankStatement::Outcome outcome = statement.save(movementKind, entry);
        return {outcome.done, figures + QString("%1 %2 from %3 to %4")
                                            .arg(BankMovement::status(movementKind))
                                            .arg(movement.number)
                                            .arg(text(movement.amount), entry.amount)};
    }
    const BankMovement::Kind movementKind =
        kind == Kind::BankDeposit ? BankMovement::Kind::Deposit : BankMovement::Kind::Withdrawal;
    const QString amount = kind == Kind::BankDeposit
                               ? text(money(100, 20000))
                               : text(money(1, std::max(100.0, bank.balance)));
    const BankStatement::Outcome outcome =
        statement.save(movementKind, {QString::number(statement.nextNumber()), "cheque", amount});
    return {outcome.done, figures + BankMovement::status(movementKind) + " " + amount};
}

RandomShopDays::Done RandomShopDays::billPayment() {
    const QList<QVariantList> bills =
        db().rows("select Accno, Name, invno, BillTot, Rec from invpar where invno > 0 and "
                  "Accno > ? and BillTot - Rec >= 1 order by invno",
                  {InvoiceDraft::LastCounterAccount});
    if (bills.isEmpty())
        return {false, "no bill open"};
    const QVariantList& row = pick(bills);
    const PendingBill bill{row[0].toLongLong(), row[1].toString(), row[2].toLongLong(),
                           row[3].toDouble(), row[4].toDouble()};
    BillPayment payment(desk->session, bill);
    const QString figures = QString("invoice %1 of account %2 (bill %3, received %4): ")
                                .arg(bill.invoiceNumber)
                                .arg(bill.accountNumber)
                                .arg(text(bill.billTotal), text(bill.received));
    if (!payment.checkPassword(QString()))
        return {false, figures + "password refused"};
    const QString amount =
        QString::number(between(1, int(std::max(1.0, std::floor(bill.outstanding())))));
    return {payment.submit(amount) == BillPayment::Outcome::Posted, figures + "pays " + amount};
}

RandomShopDays::Done RandomShopDays::entryCorrection() {
    const bool customer = chance(60);
    const QList<Account> accounts = customer ? customers() : parties();
    if (accounts.isEmpty())
        return {false, "no account"};
    const Account& account = pick(accounts);
    const AccountEntryCorrection correction(desk->session,
                                            customer ? AccountEntryCorrection::Side::Customer
                                                     : AccountEntryCorrection::Side::Party);
    if (!correction.accepts(account.accno))
        return {false, QString("account %1 not taken").arg(account.accno)};
    const QList<AccountEntry> entries = correction.entries(account.accno);
    if (entries.isEmpty())
        return {false, QString("account %1 has no entry").arg(account.accno)};
    const AccountEntry entry = pick(entries);
    // The side the entry stands on keeps a new amount; the other stays as it was.
    const bool credit = entry.credit > 0 || (entry.debit <= 0 && chance(50));
    const QString creditText = credit ? text(money(1, 3000)) : text(entry.credit);
    const QString debitText = credit ? text(entry.debit) : text(money(1, 3000));
    const bool saved = correction.save(account.accno, entry.number, creditText, debitText);
    return {saved,
            QString("%1 %2 entry %3 (%4, credit %5, debit %6): credit %7, debit %8")
                .arg(customer ? "customer" : "party")
                .arg(account.accno)
                .arg(entry.number)
                .arg(entry.detail, text(entry.credit), text(entry.debit), creditText, debitText)};
}

RandomShopDays::Done RandomShopDays::cashCorrection() {
    const double amount = money(1, 500) * (chance(30) ? -1 : 1);
    const bool saved = CashTransactions(desk->session).saveCorrection(text(amount));
    return {saved, "opening balance corrected by " + text(amount)};
}

// ---- The day's turn and the closing

RandomShopDays::Done RandomShopDays::dayStart() {
    const bool started = DayStart(desk->session).run();
    DayStartWork work(desk->session);
    work.setCheck([](Session& worker) { DataCheck(worker).run(); });
    NoProgress progress;
    const std::atomic<bool> stop{false};
    const DayStartWork::Outcome outcome = work.run(progress, stop);
    QStringList notices;
    for (const DayStartWork::Notice& notice : outcome.notices)
        notices << notice.title + ": " + notice.text;
    return {started, today.toString("yyyy-MM-dd") +
                         (notices.isEmpty() ? QString() : "; " + notices.join("; "))};
}

RandomShopDays::Done RandomShopDays::closing() {
    const ClosingFigures figures = ClosingFigures::read(desk->session);
    NoProgress progress;
    const PeriodClosing::Outcome outcome =
        PeriodClosing(desk->session).close({false, figures.sale, figures.profit}, progress);
    return {outcome.ok(), QString("month's sale %1, profit %2%3")
                              .arg(text(figures.sale), text(figures.profit),
                                   outcome.ok() ? QString() : "; " + outcome.message)};
}

// ---- What the steps choose from

Database RandomShopDays::db() const {
    return Database(desk->session);
}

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

QList<RandomShopDays::Account> RandomShopDays::customers() const {
    QList<Account> found;
    for (const QVariantList& row :
         db().rows("select accno, Name, coalesce(Balance, 0) from customer where accno > ? "
                   "order by accno",
                   {InvoiceDraft::LastCounterAccount}))
        found << Account{row[0].toLongLong(), row[1].toString(), row[2].toDouble()};
    return found;
}

QList<RandomShopDays::Account> RandomShopDays::parties() const {
    QList<Account> found;
    for (const QVariantList& row :
         db().rows("select accno, Name, coalesce(Amt, 0) from topay where accno > 0 and Name "
                   "is not null order by accno"))
        found << Account{row[0].toLongLong(), row[1].toString(), row[2].toDouble()};
    return found;
}

QList<long long> RandomShopDays::numbers(const QString& sql) const {
    QList<long long> found;
    for (const QVariantList& row : db().rows(sql))
        found << row[0].toLongLong();
    return found;
}

int RandomShopDays::between(int low, int high) {
    if (high <= low)
        return low;
    return std::uniform_int_distribution<int>(low, high)(random);
}

bool RandomShopDays::chance(int percent) {
    return between(1, 100) <= percent;
}

double RandomShopDays::money(double low, double high) {
    const int cents =
        between(int(std::ceil(low * 100)), int(std::floor(std::max(low, high) * 100)));
    if (chance(60))
        return std::max(low, std::round(cents / 100.0));
    return cents / 100.0;
}

QString RandomShopDays::text(double amount) {
    return Rounding::formatted(amount, 2);
}

long long RandomShopDays::pickRecent(const QList<long long>& list, int recent) {
    const int first = std::max(0, int(list.size()) - recent);
    return list[between(first, int(list.size()) - 1)];
}
