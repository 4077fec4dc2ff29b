// The save of a stock card, its payment and its printout.
#include "stock/StockCardPosting.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/MonthText.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/StockArithmetic.h"
#include "base/TypedNumber.h"
#include "data/AccountBalances.h"
#include "data/CashBook.h"
#include "data/Database.h"
#include "data/RecordAccess.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "printing/PrinterPort.h"
#include "printing/PrinterPorts.h"
#include "printing/TextPage.h"
#include "stock/ExpiryTexts.h"
#include "stock/PurchaseArithmetic.h"
#include "stock/StockCard.h"
#include "stock/WordCase.h"

#include <QSet>
#include <QSqlQuery>
#include <optional>

namespace {

constexpr int PaidOutKind = 3;
// A card's own account entry; a purchase return's entry may carry the same number.
constexpr const char* CardEntry = "Nbr=? and Detail like 'Card%'";

using PurchaseArithmetic::Bought;

Bought boughtOf(const CardLine& line) {
    return {line.number(CardCell::Stock), line.number(CardCell::Bon), line.number(CardCell::LUnt),
            line.number(CardCell::UNT),   line.number(CardCell::TP),  line.number(CardCell::Disc),
            line.number(CardCell::STax)};
}

// The first day of the month typed as "Mar-2027", as the data file stores dates.
QVariant monthDate(const QString& text) {
    const QDate month = MonthText::parse(text);
    return month.isValid() ? QVariant(IsoDateText::of(month)) : QVariant();
}

qlonglong whole(double value) {
    return qlonglong(Rounding::rounded(value));
}

// Inside a save a failed count must fail the save, not read as no rows.
long long rowsOf(const Database& db, const QString& table, const QString& condition,
                 const QVariantList& params) {
    return db.value("select count(*) from " + table + " where " + condition, params).toLongLong();
}

bool withinOne(double amount) {
    return amount > -1 && amount < 1;
}

} // namespace

// What every step of a save reads of the card.
struct StockCardPosting::Figures {
    long long number = 0;
    long long party = 0;    // P
    long long oldParty = 0; // P0
    QString name;           // N
    double total = 0;       // T
    double loadedTotal = 0; // T0
    double unpaid = 0;      // U0
    double payable = 0;     // A
    bool amending = false;
    QString today;
    QString cardDate;
};

StockCardPosting::StockCardPosting(Session& session)
    : StockCardPosting(session, [&session] { return PrinterPorts::forSession(session); }) {}

StockCardPosting::StockCardPosting(Session& session, PortFactory ports)
    : session(session), ports(std::move(ports)) {}

QDate StockCardPosting::today() const {
    return session.clock().today();
}

void StockCardPosting::message(const QString& text, const QString& title) const {
    session.prompter().message(text, title, Prompter::Icon::None, Prompter::Buttons::Ok);
}

void StockCardPosting::reportFailure(const QString& description) const {
    session.prompter().message(description +
                                   "\n\nThe record may not be saved\n"
                                   "Check the stock card. If it not saved properly then save it "
                                   "again",
                               errorTitle(), Prompter::Icon::Critical, Prompter::Buttons::Ok);
}

bool StockCardPosting::save(StockCard& card) {
    if (card.lineCount() == 0)
        return false;
    if (card.returnTicked() && !card.saved()) {
        // The purchase return comes with its own window; until then nothing is written.
        message("A purchase return can not be saved here yet. Nothing was saved.",
                "Return Perchase");
        return false;
    }
    if (card.saved()) {
        message("This stock is already saved. Can not save again.\nReffesh it with F12",
                "Already Saved");
        return false;
    }
    if (!TypedNumber::isNumber(card.partyCodeText()))
        card.setPartyCode("0", "Unknown");

    Figures figures;
    figures.amending = card.amending();
    figures.number = card.cardNumber();
    figures.party = qlonglong(TypedNumber::valueOf(card.partyCodeText()));
    figures.oldParty = card.oldParty();
    figures.name = figures.party == 0 ? QString("Unknown") : card.partyName();
    figures.total = card.total();
    figures.loadedTotal = card.loadedTotal();
    figures.unpaid = card.unpaidPart();
    figures.payable = double(card.payable());
    figures.today = IsoDateText::of(today());
    figures.cardDate = figures.amending && card.amendedDate().isValid()
                           ? IsoDateText::of(card.amendedDate())
                           : figures.today;

    const Database db(session);
    double paidBefore = 0;
    std::optional<double> balance;
    try {
        WriteTransaction transaction(db);
        // Under the write lock, so two workstations never save two cards under one number.
        if (!figures.amending)
            figures.number = SerialNumbers(db).nextNumber("stcard", "Nbr");
        if (figures.amending) {
            takeOldCardOut(db, figures);
            db.run("update topay set Amt=? where accno=?", {whole(figures.payable), figures.party});
            if (figures.party != figures.oldParty)
                moveFromOldParty(db, figures);
        }
        writeLines(db, card, figures);
        writeItems(db, card);
        writeCashPaid(db, figures, figures.total);
        db.run("delete from ChngStock where compN=?", {session.workstationTag()});
        if (figures.party != 0) {
            const WrittenEntry entry = writeCardEntry(db, figures, "Card No : ", 0, figures.total);
            paidBefore = entry.paidBefore;
            // A new card only adds its own line to the party's account, so the balances
            // from that line on are all that can change; an amendment may have moved others.
            const AccountBalances balances(db);
            balance = figures.amending ? balances.recalcPartyAccount(figures.party)
                                       : balances.recalcPartyAccountFrom(figures.party, entry.line);
            const double payable = Rounding::rounded(*balance);
            writePartyDay(db, figures.party, payable);
            const QString code = QString::number(figures.party);
            if (const auto row =
                    RecordAccess::firstNumber(db, "select rowid from Liab where Code=?", {code}))
                db.run("update Liab set Amount=? where rowid=?",
                       {Rounding::formattedValue(payable, 2), *row});
            else
                db.run("insert into Liab (Code, Detail, Amount) values (?, ?, ?)",
                       {code, figures.name + " (To Pay)", Rounding::formattedValue(payable, 2)});
            db.run("delete from Liab where Code=? and Amount > -1 and Amount < 1", {code});
        } else {
            const QString number = QString::number(figures.number);
            CashBook(db).postCash(
                PaidOutKind, figures.number,
                figures.amending ? "Amendment in Card No :" + number
                                 : "Cash Paid in Card No :" + number,
                0, figures.amending ? figures.total - figures.loadedTotal : figures.total, today());
        }
        transaction.commit();
    } catch (const SqlError& error) {
        card.markSaved(false);
        reportFailure(error.description());
        return false;
    }

    card.setCardNumber(figures.number);
    card.markSaved(true);
    card.setPaidOnRecord(paidBefore);
    if (figures.party == 0) {
        card.setFocus(CardBox::Cell, CardCell::Code);
        return true;
    }
    card.showPartyFigures(*balance, card.balanceCaption());
    if (session.prompter().message("Do you want to Credit Section?", "Credit?",
                                   Prompter::Icon::Question, Prompter::Buttons::YesNo,
                                   Prompter::Answer::No) == Prompter::Answer::Yes) {
        card.setPaidText({});
        card.setFocus(CardBox::Paid);
    } else {
        card.setFocus(CardBox::Cell, CardCell::Code);
    }
    return true;
}

void StockCardPosting::takeOldCardOut(const Database& db, const Figures& figures) const {
    struct OldLine {
        qlonglong rowid;
        QString code;
        double quantity;
        double total;
        double tax;
        double loose;
    };
    QList<OldLine> old;
    {
        QSqlQuery rows = db.run(
            "select rowid, Itemcode, Stock, Bonus, Total, stax, strp from stcard where nbr=?",
            {figures.number});
        while (rows.next())
            old.append({rows.value(0).toLongLong(), rows.value(1).toString(),
                        rows.value(2).toDouble() + rows.value(3).toDouble(),
                        rows.value(4).toDouble(), rows.value(5).toDouble(),
                        rows.value(6).toDouble()});
    }
    for (const OldLine& each : old) {
        QSqlQuery item = db.run(
            "select rowid, Stock, perpr, strp from stock where Itemcode=? limit 1", {each.code});
        if (item.next()) {
            const qlonglong rowid = item.value(0).toLongLong();
            const double held = item.value(1).toDouble();
            const double cost = each.quantity != 0 ? each.total / each.quantity - each.tax : 0;
            const double average = PurchaseArithmetic::averageWithout(
                held, item.value(2).toDouble(), each.quantity, cost);
            const double loose = item.value(3).toDouble() - each.loose;
            item.finish();
            db.run("update stock set perpr=?, Stock=?, strp=? where rowid=?",
                   {average, whole(held - each.quantity), whole(loose), rowid});
        }
        db.run("delete from stcard where rowid=?", {each.rowid});
    }
}

void StockCardPosting::moveFromOldParty(const Database& db, const Figures& figures) const {
    const long long oldParty = figures.oldParty;
    double written = 0;
    if (const auto row =
            RecordAccess::firstNumber(db, "select rowid from topay where accno=?", {oldParty})) {
        written = double(whole(db.value("select Amt from topay where rowid=?", {*row}).toDouble() -
                               figures.unpaid));
        db.run("update topay set Amt=? where rowid=?", {written, *row});
    }
    if (const auto day = RecordAccess::firstNumber(
            db, "select rowid from PartyNet where accno=? and Dat=?", {oldParty, figures.today}))
        db.run("update PartyNet set Amount=? where rowid=?", {written, *day});
    else
        db.run("insert into PartyNet (dat, Accno, Amount, Op) values (?, ?, ?, coalesce((select "
               "Op from PartyNet where accno=? and Dat<>? order by dat, rowid limit 1), 0))",
               {figures.today, oldParty, whole(-figures.unpaid), oldParty, figures.today});
    db.run("delete from PartyNet where accno=? and Dat<>?", {oldParty, figures.today});
    if (rowsOf(db, "cashpaid", "cardno=?", {figures.number}) == 1)
        db.run("update CashPaid set Accno=?, Name=?, Amount=? where cardno=?",
               {figures.party, figures.name, figures.total, figures.number});
    adjustLiability(db, oldParty, -figures.unpaid);
}

void StockCardPosting::writeLines(const Database& db, const StockCard& card,
                                  const Figures& figures) const {
    const QString insert =
        "insert into StCard (sno, Nbr, dat, Itemcode, itemname, Retail, Batch, TP, cdisc, per, "
        "Stock, Bonus, Disc, Party, Total, cmp, stax, UNT, strp, EXP_Date, Name) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    int index = 0;
    for (const CardLine& line : card.lines()) {
        const Bought bought = boughtOf(line);
        const double net = line.number(CardCell::Net);
        db.run(insert, {++index,
                        figures.number,
                        figures.cardDate,
                        line[CardCell::Code],
                        WordCase::proper(line[CardCell::Name]),
                        line.number(CardCell::Retail),
                        line[CardCell::Batch],
                        bought.t,
                        line.number(CardCell::CpDis),
                        PurchaseArithmetic::storedCost(net, bought),
                        whole(bought.q),
                        whole(bought.b),
                        bought.d,
                        figures.party,
                        net,
                        whole(line.number(CardCell::Cmp)),
                        bought.s,
                        whole(bought.u),
                        whole(bought.l),
                        monthDate(line[CardCell::ExpDate]),
                        figures.name});
    }
}

void StockCardPosting::writeItems(const Database& db, const StockCard& card) const {
    const QString update = "update stock set perpr=?, Stock=?, strp=?, Disc=?, TradePrice=?, "
                           "bonp=?, stax=?, Batch=?, stp=?, cmp=?, UNT=?, cdisc=?, Retail=?, "
                           "EXP_Date=?, Pack=?, Track=1 where rowid=?";
    const QString insert =
        "insert into stock (Itemcode, itemname, Stock, TradePrice, Batch, perpr, cdisc, Disc, "
        "stp, stax, cmp, UNT, strp, Retail, opstock, Fdisc, Pack, EXP_Date, UNTSale, Loc, bonp) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 13, 10, ?, 0, 'Shelf 1', ?)";
    QStringList items;
    for (const CardLine& line : card.lines()) {
        const Bought b = boughtOf(line);
        const QString code = line[CardCell::Code];
        const QString batch = line[CardCell::Batch];
        const QVariant expiry = monthDate(line[CardCell::ExpDate]);
        const long long perPack = StockArithmetic::unitsPerPack(whole(b.u));
        const double retail = line.number(CardCell::Retail);
        const double companyDiscount = line.number(CardCell::CpDis);
        const qlonglong company = whole(line.number(CardCell::Cmp));
        if (const auto found =
                db.firstRow("select rowid, Stock, perpr, strp, bonp, Pack from stock "
                            "where Itemcode=? limit 1",
                            {code})) {
            const qlonglong rowid = found->at(0).toLongLong();
            // An item whose stock was never set counts as holding none.
            const double held = found->at(1).toDouble();
            const double average =
                PurchaseArithmetic::averageAfter(held < 0 ? 0 : held, found->at(2).toDouble(), b);
            const double loose = found->at(3).toDouble() + b.l;
            const double bonus = found->at(4).toDouble();
            const QString pack = found->at(5).toString();
            const auto level = PurchaseArithmetic::normalised(held + b.q + b.b, loose, perPack);
            db.run(update,
                   {average, level.stock, level.strp, b.d < 0 ? 0.0 : b.d, b.t,
                    b.b > 0 && bonus == 0 ? PurchaseArithmetic::bonusPrice(b.t, b.q, b.b + b.q)
                                          : bonus,
                    b.s, batch, retail, company, whole(b.u), companyDiscount, retail, expiry,
                    pack.trimmed().isEmpty() ? QVariant(10) : QVariant(pack), rowid});
        } else {
            const auto level = PurchaseArithmetic::normalised(b.q + b.b, b.l, perPack);
            db.run(insert,
                   {code, WordCase::proper(line[CardCell::Name]), level.stock, b.t, batch,
                    PurchaseArithmetic::packCost(b), companyDiscount, b.d, retail, b.s, company,
                    whole(b.u), level.strp, retail, expiry,
                    b.b != 0 ? PurchaseArithmetic::bonusPrice(b.t, b.q, b.b + b.looseShare() + b.q)
                             : 0.0});
        }
        const qlonglong received = whole(b.q + b.b);
        if (const auto batchRow = RecordAccess::firstNumber(
                db, "select rowid from Expiry where Itemcode=? and Batch=? limit 1", {code, batch}))
            db.run("update Expiry set Qty=coalesce(Qty,0)+? where rowid=?", {received, *batchRow});
        else
            db.run("insert into Expiry (Itemcode, Batch, Qty, Exp_Date, exp, ABC) "
                   "values (?, ?, ?, ?, ?, ?)",
                   {code, batch, received, expiry,
                    ExpiryTexts::ofMonth(line[CardCell::ExpDate].trimmed()), expiry});
        if (!items.contains(code))
            items << code;
    }
    for (const QString& code : items)
        ExpiryTexts::rebuildItem(db, code);
}

void StockCardPosting::writeCashPaid(const Database& db, const Figures& figures,
                                     double amount) const {
    if (rowsOf(db, "CashPaid", "cardno=?", {figures.number}) == 1)
        db.run(
            "update CashPaid set dat=?, Accno=?, Name=?, cardno=?, Amount=? where cardno=?",
            {figures.today, figures.party, figures.name, figures.number, amount, figures.number});
    else
        db.run("insert into CashPaid (dat, Accno, Name, cardno, Amount) values (?, ?, ?, ?, ?)",
               {figures.today, figures.party, figures.name, figures.number, amount});
}

StockCardPosting::WrittenEntry StockCardPosting::writeCardEntry(const Database& db,
                                                                const Figures& figures,
                                                                const QString& detail, double debit,
                                                                double credit) const {
    QSqlQuery found = db.run(QString("select rowid, credit from PartyDet where ") + CardEntry +
                                 " order by rowid limit 1",
                             {figures.number});
    const QVariantList values{figures.today,
                              figures.party,
                              figures.total,
                              figures.number,
                              detail + QString::number(figures.number),
                              debit,
                              credit};
    if (found.next()) {
        const qlonglong rowid = found.value(0).toLongLong();
        const double before = found.value(1).toDouble();
        found.finish();
        db.run("update PartyDet set Dat=?, accno=?, Curramt=?, Nbr=?, Detail=?, Debit=?, "
               "credit=? where rowid=?",
               values + QVariantList{rowid});
        return {before, rowid};
    }
    found.finish();
    db.run("insert into PartyDet (Dat, accno, Curramt, Nbr, Detail, Debit, credit, sno) "
           "values (?, ?, ?, ?, ?, ?, ?, ?)",
           values + QVariantList{SerialNumbers(db).nextPartyDetSno(figures.party)});
    return {0, db.lastInsertId()};
}

void StockCardPosting::writePartyDay(const Database& db, long long accno, double amount) const {
    const QString day = IsoDateText::of(today());
    if (const auto row = RecordAccess::firstNumber(
            db, "select rowid from PartyNet where accno=? and Dat=?", {accno, day}))
        db.run("update PartyNet set Amount=? where rowid=?", {amount, *row});
    else
        db.run("insert into PartyNet (dat, Accno, Amount, Op) values (?, ?, ?, coalesce((select "
               "Op from PartyNet where accno=? and Dat<>? order by dat desc, rowid desc "
               "limit 1), 0))",
               {day, accno, amount, accno, day});
    db.run("delete from PartyNet where accno=? and Dat<>?", {accno, day});
}

void StockCardPosting::adjustLiability(const Database& db, long long accno, double change) const {
    const QString code = QString::number(accno);
    const auto row = RecordAccess::firstNumber(db, "select rowid from Liab where Code=?", {code});
    if (!row)
        return;
    const double amount = double(
        whole(db.value("select Amount from Liab where rowid=?", {*row}).toDouble() + change));
    if (withinOne(amount))
        db.run("delete from Liab where rowid=?", {*row});
    else
        db.run("update Liab set Amount=? where rowid=?", {amount, *row});
}

bool StockCardPosting::pay(StockCard& card) {
    if (!card.saved()) {
        message("First Save the card Please", "NOT Saved !");
        card.setFocus(CardBox::Cell, CardCell::Code);
        return false;
    }
    if (card.paidEntered()) {
        message("The amount is alreadey saved for this Card", "Already Saved");
        return false;
    }
    if (!session.prompter().askYesNo("Do you want to save the amount?", "Save the amount?"))
        return false;
    const long long party = qlonglong(TypedNumber::valueOf(card.partyCodeText()));
    if (card.partyCodeText().trimmed().isEmpty() || party == 0) {
        message("There is no Party code present in Party Code Box. Fill it, please",
                "No party code");
        card.setFocus(CardBox::PartyCode);
        return false;
    }

    Figures figures;
    figures.number = card.cardNumber();
    figures.party = party;
    figures.oldParty = card.oldParty();
    figures.name = card.partyName();
    figures.total = card.total();
    figures.unpaid = card.unpaidPart();
    figures.today = IsoDateText::of(today());
    const double paid = TypedNumber::valueOf(card.paidText());
    const double owed = figures.total - paid;
    const QString number = QString::number(figures.number);
    double payable = 0;
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        const CashBook cash(db);
        std::optional<long long> cashRow;
        if (card.amending()) {
            QSqlQuery rows =
                db.run("select rowid, SNO from CashinHand where loc=3 and inv_card=? limit 2",
                       {figures.number});
            QList<std::pair<long long, long long>> found;
            while (rows.next())
                found.append({rows.value(0).toLongLong(), rows.value(1).toLongLong()});
            if (found.size() == 1) {
                db.run("update CashinHand set Out=? where rowid=?", {paid, found.first().first});
                cash.recalcCashBalance(found.first().second);
                cashRow = found.first().first;
            }
        }
        if (!cashRow)
            cash.postCash(PaidOutKind, figures.number,
                          "Cash Paid in Card No :" + number + " (" + figures.name + " )", 0,
                          paid - card.paidOnRecord(), today());
        if (rowsOf(db, "PartyDet", CardEntry, {figures.number}) == 1)
            db.run(QString("update PartyDet set Curramt=?, credit=?, Debit=? where ") + CardEntry,
                   {figures.total, paid, owed, figures.number});
        AccountBalances balances(db);
        balances.recalcPartyAccount(party);
        if (party != figures.oldParty) {
            writeCardEntry(db, figures, "Card  No : ", owed, paid);
            balances.recalcPartyAccount(party);
            adjustLiability(db, figures.oldParty, -figures.unpaid);
        }
        const QVariant amount = db.value("select Amt from topay where accno=?", {party});
        payable = amount.isValid() ? amount.toDouble() : 0;
        writePartyDay(db, party, Rounding::rounded(payable));
        writeCashPaid(db, figures, paid);
        const QString code = QString::number(party);
        const long long rows = rowsOf(db, "Liab", "Code=?", {code});
        if (!withinOne(payable)) {
            if (rows == 1)
                db.run("update Liab set Amount=? where Code=?",
                       {Rounding::formattedValue(payable, 2), code});
            else if (rows == 0)
                db.run("insert into Liab (Code, Detail, Amount) values (?, ?, ?)",
                       {code, figures.name + " (To Pay)", Rounding::formattedValue(payable, 2)});
        } else if (rows == 1) {
            db.run("delete from Liab where Code=?", {code});
        }
        transaction.commit();
    } catch (const SqlError& error) {
        reportFailure(error.description());
        return false;
    }
    card.markPaid();
    card.showPartyFigures(payable, "New Balance:");
    card.setPaidText("Credit");
    card.setFocus(CardBox::Cell, CardCell::Code);
    return true;
}

void StockCardPosting::print(const StockCard& card) {
    const QDate date =
        card.amending() && card.amendedDate().isValid() ? card.amendedDate() : today();
    TextPage page;
    page.line().at(1, "S T O C K   A D D I T I O N").at(60, card.cardNumberText());
    page.line()
        .at(1, "Party Name : " + card.partyName())
        .at(60, "DATE :" + date.toString("dd-MM-yyyy"));
    page.rule(78, '=');
    page.line()
        .at(1, "SNO")
        .at(6, "QTY")
        .at(12, "BON")
        .at(18, "DISCRIPTION")
        .rightAt(56, "RATE")
        .rightAt(64, "DISC")
        .rightAt(78, "N.AMOUNT");
    page.rule(78, '=');
    int index = 0;
    for (const CardLine& line : card.lines()) {
        const QString bonus = line.number(CardCell::Bon) != 0 ? "+" + line[CardCell::Bon] : "";
        page.line()
            .at(1, QString::number(++index))
            .at(6, line[CardCell::Stock])
            .at(12, bonus)
            .at(18, line[CardCell::Name].trimmed().toUpper(), 30)
            .rightAt(56, line[CardCell::TP])
            .rightAt(64, line.number(CardCell::Disc) != 0 ? line[CardCell::Disc] + "%" : "")
            .rightAt(78, line[CardCell::Net]);
    }
    page.rule(78, '=');
    page.line()
        .at(1, "ADD STOCK TOTAL :")
        .at(20, "Items : " + QString::number(card.lineCount()))
        .rightAt(78, card.totalText());
    if (const std::unique_ptr<PrinterPort> port = ports ? ports() : nullptr)
        port->print(page.bytes()); // a printer that is off is not reported
}
