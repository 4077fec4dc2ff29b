#include "accounts/AccountEntryCorrection.h"

#include "accounts/CustomerAccounts.h"
#include "accounts/PartyAccounts.h"
#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "books/AccountBalances.h"
#include "books/AccountSheetRow.h"
#include "books/CashBook.h"
#include "books/CashKind.h"
#include "books/CustomerDaySummary.h"
#include "books/CustomerPosting.h"
#include "books/PartyPosting.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/LikePattern.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

bool AccountEntryCorrection::accepts(long long accno) const {
    return side == Side::Customer ? CustomerAccounts::hasEntries(accno)
                                  : PartyAccounts::hasEntries(accno);
}

QString AccountEntryCorrection::heading(long long accno, const QString& name) const {
    return (side == Side::Customer ? "Customer No : " : "Party Coed : ") + QString::number(accno) +
           "     Name : " + name;
}

QList<AccountEntry> AccountEntryCorrection::entries(long long accno) const {
    const QString sql =
        side == Side::Customer
            ? "select nbr, Dat, Detail, CurrAmt, Credit, Debit, Bal from AccDet where accno=? "
              "order by nbr, rowid"
            : "select sno, Dat, Detail, CurrAmt, Credit, Debit, Bal from PartyDet where accno=? "
              "order by sno, rowid";
    QList<AccountEntry> found;
    for (const QVariantList& row : Database(session).rows(sql, {accno}))
        found.append({row.value(0).toLongLong(), IsoDateText::parse(row.value(1).toString()).date,
                      row.value(2).toString(), row.value(3).toDouble(), row.value(4).toDouble(),
                      row.value(5).toDouble(), row.value(6).toDouble()});
    return found;
}

bool AccountEntryCorrection::refusedNumber(const QString& typed, const QString& box) const {
    return !NumberRule(NumberRule::Kind::SignedMoney, box).check(typed, session.prompter());
}

void AccountEntryCorrection::failed(const Database& db, const SqlError& error) const {
    session.prompter().message(FailureCause::notSaved("The correction of the entry", db, error),
                               CustomerAccounts::Title, Prompter::Icon::Critical,
                               Prompter::Buttons::Ok);
}

namespace {

// One side's tables: its entries, the movement rows its cash postings write, and the cash
// kinds of money out and in.
struct Book {
    const char* entries;      // AccDet or PartyDet
    const char* number;       // the entry's number within the account
    const char* raising;      // the column that raises the balance (Credit or Debit)
    const char* lowering;     // the column that lowers it
    const char* raisingRows;  // the movement rows of a raising entry (Loan or PartyLoan)
    const char* loweringRows; // of a lowering one (Cash or CashPaid)
    const char* reference;    // the lowering rows' bill or card
    bool sameReference;       // whether a lowering row names the entry's own card
    const char* entryRef;     // the entry's column of its card
    int raisingKind;          // cash in hand's kind of a raising entry
    int loweringKind;
    const char* accountCaption; // names the account in cash in hand
    // The first posting's words in cash in hand, which its correction repeats: the cash
    // reports and the books check count a kind's rows by them.
    const char* raisingWords;
    const char* loweringWords;
};

const Book CustomerBook{"AccDet",
                        "nbr",
                        "Credit",
                        "Debit",
                        "Loan",
                        "Cash",
                        "invno",
                        false,
                        "0",
                        CashKind::PaidOut,
                        CashKind::ReceivedOnAccount,
                        "AccNo :",
                        "Cach Paid to AccNo :",
                        "Cash Received from AccNo :"};
const Book PartyBook{"PartyDet",
                     "sno",
                     "Debit",
                     "credit",
                     "PartyLoan",
                     "CashPaid",
                     "cardno",
                     true,
                     "Nbr",
                     CashKind::ReceivedOnAccount,
                     CashKind::PaidOut,
                     "party No :",
                     "Cash Received from party No :",
                     "Cash Paid to party No :"};

// Cash in hand's line of a correction, in the words of the posting it corrects.
QString correctionDetail(const Book& book, bool lowering, long long accno, const QString& name,
                         long long reference) {
    QString words;
    if (lowering && reference > 0)
        // A bill's payment, or a card's.
        words = &book == &CustomerBook
                    ? "Submission in peding bill from  " + name
                    : "Cash Paid in Card No :" + QString::number(reference) + " (" + name + " )";
    else
        words = (lowering ? book.loweringWords : book.raisingWords) + QString::number(accno) +
                "  " + name;
    return words + " (correction)";
}

// Whether the entry's first posting wrote a movement row and cash in hand: a movement row of
// the account on the entry's day (one of the entry's amount first, for its bill or card), and a
// cash row of its kind that day naming the account, or its bill or card. An opening amount or
// a return has neither; a party's opening amount has its row without cash.
struct Moved {
    bool row = false;
    bool cash = false;
    long long reference = 0;
};

Moved movedBy(const Database& db, const Book& book, bool lowering, long long accno,
              const QVariant& day, double amount, const QVariant& entryRef) {
    Moved moved;
    const QString rows = lowering ? book.loweringRows : book.raisingRows;
    QString sql = QString("select %1 from %2 where Accno=? and dat=?")
                      .arg(lowering ? QString("coalesce(%1,0)").arg(book.reference) : "0", rows);
    QVariantList values{accno, day};
    if (lowering && book.sameReference) {
        sql += QString(" and coalesce(%1,0)=?").arg(book.reference);
        values << entryRef.toLongLong();
    }
    // The row of the entry's amount first; else one on account before a bill's.
    sql +=
        QString(" order by case when Amount=? then 0 else 1 end, %1, rowid limit 1")
            .arg(lowering
                     ? QString("case when coalesce(%1,0)=0 then 0 else 1 end").arg(book.reference)
                     : QString("rowid"));
    values << amount;
    const auto found = db.firstRow(sql, values);
    if (!found)
        return moved;
    moved.row = true;
    moved.reference = found->value(0).toLongLong();
    const int kind = lowering ? book.loweringKind : book.raisingKind;
    moved.cash =
        db.value(QString("select count(*) from CashinHand where Loc=? and dat=? and (Detail "
                         "like ?%1 or (Inv_Card<>0 and Inv_Card=?))")
                     .arg(LikePattern::Escape),
                 {kind, day,
                  LikePattern::containing(book.accountCaption + QString::number(accno) + "  "),
                  moved.reference})
            .toLongLong() > 0;
    return moved;
}

} // namespace

void AccountEntryCorrection::postDifference(const Database& db, long long accno, long long number,
                                            std::optional<Amounts> corrected) const {
    const bool customer = side == Side::Customer;
    const Book& book = customer ? CustomerBook : PartyBook;
    const QDate today = session.clock().today();
    const QString day = IsoDateText::of(today);
    const QString name = db.value(customer ? "select Name from customer where accno=?"
                                           : "select Name from topay where accno=?",
                                  {accno})
                             .toString();
    double raised = 0;
    double lowered = 0;
    const QList<QVariantList> entries =
        db.rows(QString("select rowid, Dat, Curramt, %1, %2, %3, Detail from %4 where accno=? "
                        "and %5=? order by rowid")
                    .arg(book.raising, book.lowering, book.entryRef, book.entries, book.number),
                {accno, number});
    for (const QVariantList& entry : entries) {
        const QVariant dat = entry[1];
        // A bill's or a card's own line counts its amount, never what raises it.
        const bool billLine = entry[2].toDouble() > 0;
        const double oldRaising = entry[3].toDouble();
        const double oldLowering = entry[4].toDouble();
        const double raisingNow = corrected ? corrected->raising : 0;
        const double loweringNow = corrected ? corrected->lowering : 0;
        const double raise = billLine ? 0 : raisingNow - oldRaising;
        const double lower = loweringNow - oldLowering;
        raised += raise;
        lowered += lower;
        // Goods taken back from a sale moved no cash: a receipt of the same day is not its.
        if (billLine ||
            (customer && entry[6].toString().startsWith(CustomerPosting::SoldReturnEntry)))
            continue;
        if (raise != 0) {
            const Moved moved = movedBy(db, book, false, accno, dat, oldRaising, entry[5]);
            if (moved.row)
                db.run(QString("insert into %1 (dat, Accno, Name, Amount) values (?, ?, ?, ?)")
                           .arg(book.raisingRows),
                       {day, accno, name, raise});
            if (moved.cash)
                postCash(db, book.raisingKind, 0, correctionDetail(book, false, accno, name, 0),
                         raise, today);
        }
        if (lower != 0) {
            const Moved moved = movedBy(db, book, true, accno, dat, oldLowering, entry[5]);
            if (moved.row)
                db.run(QString("insert into %1 (dat, Accno, Name, Amount, %2) values (?, ?, ?, ?, "
                               "?)")
                           .arg(book.loweringRows, book.reference),
                       {day, accno, name, lower, moved.reference});
            if (moved.cash)
                postCash(db, book.loweringKind, moved.reference,
                         correctionDetail(book, true, accno, name, moved.reference), lower, today);
            if (moved.row && customer && moved.reference > 0)
                // A bill's payment: the bill's received amount moves with it.
                db.run("update invpar set Rec=coalesce(Rec,0)+? where invno=?",
                       {lower, moved.reference});
        }
    }
    // A removed entry first moves nothing, so the lines after it drop what it held, then goes.
    if (corrected)
        db.run(QString("update %1 set %2=?, %3=? where accno=? and %4=?")
                   .arg(book.entries, book.raising, book.lowering, book.number),
               {corrected->raising, corrected->lowering, accno, number});
    else
        db.run(QString("update %1 set Curramt=0, %2=0, %3=0 where accno=? and %4=?")
                   .arg(book.entries, book.raising, book.lowering, book.number),
               {accno, number});
    // Each changed line takes its balance from the one before it and moves the later ones:
    // never the account's whole history.
    const AccountBalances balances(db);
    double balance = 0;
    for (const QVariantList& entry : entries) {
        const long long line = entry[0].toLongLong();
        balance = customer ? balances.recalcCustomerAccountFrom(accno, line)
                           : balances.recalcPartyAccountFrom(accno, line);
    }
    if (!corrected)
        db.run(QString("delete from %1 where accno=? and %2=?").arg(book.entries, book.number),
               {accno, number});
    if (entries.isEmpty())
        balance =
            customer ? balances.recalcCustomerAccount(accno) : balances.recalcPartyAccount(accno);
    if (raised == 0 && lowered == 0)
        return;
    if (customer) {
        CustomerDaySummary(db).post(accno, today, balance, {0, 0, raised, lowered});
        AccountSheetRow::keep(db, "assets", accno, name + " (To Rec)", balance);
    } else {
        PartyPosting(db, accno, name, today).keepRows(balance, PartyDaySummary::Opening::Carried);
    }
}

void AccountEntryCorrection::postCash(const Database& db, int kind, long long reference,
                                      const QString& detail, double change,
                                      const QDate& today) const {
    // Paid out more takes more out of the drawer; less puts the difference back.
    if (kind == 3)
        CashBook(db).postCash(kind, reference, detail, 0, change, today);
    else
        CashBook(db).postCash(kind, reference, detail, change, 0, today);
}

bool AccountEntryCorrection::save(long long accno, long long number, const QString& credit,
                                  const QString& debit) const {
    if (refusedNumber(credit, "Credit") || refusedNumber(debit, "Debit"))
        return false;
    const double creditValue = TypedNumber::valueOf(credit);
    const double debitValue = TypedNumber::valueOf(debit);
    if (creditValue <= 0 && debitValue <= 0) {
        session.prompter().inform("Fill the box please", "Empty Box");
        return false;
    }
    // A customer's credit raises the balance, a party's debit does.
    const Amounts corrected = side == Side::Customer ? Amounts{creditValue, debitValue}
                                                     : Amounts{debitValue, creditValue};
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        postDifference(db, accno, number, corrected);
        transaction.commit();
    } catch (const SqlError& error) {
        failed(db, error);
        return false;
    }
    return true;
}

bool AccountEntryCorrection::remove(long long accno, long long number) const {
    if (!session.prompter().askYesNo("Are you sure to delete the entry?", "Delete",
                                     Prompter::Icon::Warning, Prompter::Answer::No))
        return false;
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        postDifference(db, accno, number, std::nullopt);
        transaction.commit();
    } catch (const SqlError& error) {
        failed(db, error);
        return false;
    }
    return true;
}
