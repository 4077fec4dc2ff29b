/*
 * Ends the shop's period inside one WriteTransaction that is opened before the archive is taken
 * and committed only after the last step. `close` refuses in old data mode, finds the open
 * `closing` row or dates a first period from the first sale invoice, and has ClosingArchive take
 * the archive. It then records the period and opens the next one, moves the month's figures aside
 * in YearRep, writes the customers' and parties' opening entries, empties the period tables and
 * carries stock, day summaries and cash forward. `step` tracks the part in progress so that a
 * caught SqlError can name it, and from then on any archive already taken is discarded.
 */
#include "accounts/PeriodClosing.h"

#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/IsoDateText.h"
#include "base/OldDataMessage.h"
#include "base/Progress.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "books/CashBook.h"
#include "books/OpeningStock.h"
#include "books/YearReport.h"
#include "data/ArchiveConnection.h"
#include "data/ClosingArchive.h"
#include "data/CopyHistory.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QStringList>

namespace {

// The tables the period empties, in the order it empties them.
constexpr const char* PeriodTables[] = {"NWLog",    "invpar", "invoice",   "Cash",
                                        "CashPaid", "Loan",   "PartyLoan", "StockReturn",
                                        "Return",   "StCard", "BatchTake"};

// The steps after the archive, as a failure names them.
enum class ClosingStep {
    // The order is used for counting: `progress.start` takes Commit's position plus one, 9, as its
    // total; the steps from Periods through ZeroStock advance it once each, and `finish` ends it.
    Periods,
    YearReport,
    Customers,
    Parties,
    Emptying,
    CarryForward,
    Cash,
    ZeroStock,
    Commit
};

// Fills the "%1" of the failure message, so each text reads after "while"; a value outside the
// enum gives an empty text.
QString closingStepText(ClosingStep step) {
    switch (step) {
    case ClosingStep::Periods:
        return "recording the period";
    case ClosingStep::YearReport:
        return "moving the month's sale in the year report";
    case ClosingStep::Customers:
        return "writing the customers' opening balances";
    case ClosingStep::Parties:
        return "writing the parties' opening balances";
    case ClosingStep::Emptying:
        return "emptying the period's tables";
    case ClosingStep::CarryForward:
        return "carrying the stock and the day summaries forward";
    case ClosingStep::Cash:
        return "carrying the cash in hand forward";
    case ClosingStep::ZeroStock:
        return "making the stock quantity zero";
    case ClosingStep::Commit:
        return "saving the closing";
    }
    return {};
}

// A SQL sum over no rows is NULL; such a sum counts as 0 here.
double closingSum(const QVariant& value) {
    return value.isNull() ? 0.0 : value.toDouble();
}

} // namespace

PeriodClosing::Outcome PeriodClosing::close(const Request& request, Progress& progress) const {
    Outcome outcome;
    // The refusal comes before the Database is built or any transaction is begun.
    if (session.oldDataMode()) {
        outcome.kind = Outcome::Kind::Refused;
        outcome.message = OldDataMessage::Text;
        outcome.title = OldDataMessage::Title;
        return outcome;
    }
    const Database db(session);
    const QDate today = session.clock().today();
    const QString todayText = IsoDateText::of(today);
    // Each part sets `step` before its first statement, so the catch can report the part that
    // threw.
    ClosingStep step = ClosingStep::Periods;
    bool archiving = false;
    try {
        // `archiving` is true only while the transaction's constructor runs, so a throw at that
        // point means the data could not be locked and nothing was written.
        archiving = true;
        WriteTransaction transaction(db);
        archiving = false;

        // A first period starts at the first sale invoice; a shop without one has nothing to
        // close, and then nothing is archived either.
        const std::optional<QVariantList> open =
            db.firstRow("select rowid, sno, DatStart from closing order by sno desc, rowid desc "
                        "limit 1");
        QDate start;
        // With no `closing` row, positive invoice numbers sort first by their absolute value, and
        // a non-positive one is used only when no positive one exists; numbers 5, -2 and 3 give
        // invoice 3. With no invoices the date is invalid, and the method returns before
        // archiving.
        if (!open) {
            start = IsoDateText::parse(
                        db.value("select dat from invpar order by case when invno>0 then 0 "
                                 "else 1 end, abs(invno) limit 1")
                            .toString()
                            .trimmed())
                        .date;
            if (!start.isValid()) {
                outcome.kind = Outcome::Kind::NotEnoughData;
                outcome.message = NotEnoughText;
                outcome.title = NotEnoughTitle;
                return outcome;
            }
        }

        // The archive is taken inside the held transaction. A failure here comes back as a
        // message, not an exception: the kind stays at its default, Failed, and `outcome.archive`
        // is still empty, so nothing is discarded on this path.
        const ClosingArchive::Outcome archived = ClosingArchive(session).take(progress);
        if (!archived.ok()) {
            outcome.message = archived.failure;
            outcome.title = FailedTitle;
            return outcome;
        }
        // From this point the catch removes this archive if a later step throws.
        outcome.archive = archived.path;

        // Restarts the progress for the closing's own steps after the archive's copy and check.
        progress.start(long(ClosingStep::Commit) + 1);
        long long openRow = 0;
        long long number = 1;
        // The latest open row, by `sno` and then by rowid, gives the closing number and the start;
        // otherwise a row with `sno` 1 is inserted, starting at the first invoice's date.
        if (open) {
            openRow = open->value(0).toLongLong();
            number = open->value(1).toLongLong();
            start = IsoDateText::parse(open->value(2).toString().trimmed()).date;
        } else {
            db.run("insert into closing (sno, DatStart) values (1, ?)", {IsoDateText::of(start)});
            openRow = db.lastInsertId();
        }
        // A start 30 days before today gives 30; a stored `DatStart` that does not parse gives 0.
        const int days = start.isValid() ? int(start.daysTo(today)) : 0;
        // The counts are never NULL but the sums can be, so only the sums go through closingSum. A
        // missing row gives an empty list, whose values read as 0.
        const std::optional<QVariantList> totals =
            db.firstRow("select (select count(itemcode) from stock), "
                        "(select count(AccNo) from customer), (select count(Sno) from company), "
                        "(select sum(amount) from exp), (select sum(amount) from Assets), "
                        "(select sum(amount) from Liab), (select count(invno) from invpar)");
        const QVariantList sums = totals.value_or(QVariantList());
        // Completes the open row with the end date, the archive's address, the window's sale and
        // profit formatted to 2 decimals, and the table totals.
        db.run("update closing set DatEnd=?, Address=?, Days=?, Sale=?, Profit=?, Stock=?, "
               "Customer=?, Company=?, Exp=?, Assets=?, Liab=?, Invoices=? where rowid=?",
               {todayText, ArchiveConnection::addressOf(session.folders(), archived.path), days,
                Rounding::formattedValue(request.sale, 2),
                Rounding::formattedValue(request.profit, 2), sums.value(0).toLongLong(),
                sums.value(1).toLongLong(), sums.value(2).toLongLong(), closingSum(sums.value(3)),
                closingSum(sums.value(4)), closingSum(sums.value(5)), sums.value(6).toLongLong(),
                openRow});
        // The next period's row starts today with number + 1 and has no end; the next closing
        // finds it as the open row.
        db.run("insert into closing (sno, DatStart) values (?, ?)", {number + 1, todayText});
        progress.advance(1);

        // The month's live sale and profit, brought up to date first, move aside: the invoices
        // they come from are emptied below.
        step = ClosingStep::YearReport;
        // The month is brought up to date first, so the current Sale and Profit are the ones added
        // into `csale` and `cprofit` and then set to 0.
        YearReport(session).updateYearReportMonth();
        // Assets are the whole total, while expenses cover only the calendar month, from its first
        // day up to, but not including, the first day of the next month.
        const double assets = closingSum(db.value("select sum(Amount) from Assets"));
        const double expenses = closingSum(
            db.value("select sum(Amount) from exp where dat>=? and dat<?",
                     {IsoDateText::of(QDate(today.year(), today.month(), 1)),
                      IsoDateText::of(QDate(today.year(), today.month(), 1).addMonths(1))}));
        const QVariantList month{today.month(), today.year()};
        if (db.value("select count(*) from YearRep where mont=? and yr=?", month).toLongLong() > 0)
            db.run("update YearRep set csale=coalesce(csale,0)+coalesce(Sale,0), "
                   "cprofit=coalesce(cprofit,0)+coalesce(Profit,0), Sale=0, Profit=0, Assets=?, "
                   "Exp=? where mont=? and yr=?",
                   {assets, expenses, today.month(), today.year()});
        else
            db.run("insert into YearRep (Yr, mont, Sale, Profit, Assets, Exp, Liab) "
                   "values (?, ?, 0, 0, ?, ?, 0)",
                   {today.year(), today.month(), assets, expenses});
        progress.advance(1);

        step = ClosingStep::Customers;
        // Replaces every customer entry with one opening row per customer above account 3 with a
        // nonzero balance; a balance of -250 gives Credit 0, Debit 250 and Bal -250.
        db.run("delete from AccDet");
        db.run("insert into AccDet (Dat, nbr, accno, Detail, Curramt, Credit, Debit, Bal) "
               "select ?, 1, accno, ?, 0, case when Balance>0 then Balance else 0 end, "
               "case when Balance<0 then -Balance else 0 end, Balance from customer "
               "where accno>3 and Balance<>0 order by accno",
               {todayText, QString(OpeningDetail)});
        progress.advance(1);

        step = ClosingStep::Parties;
        // For parties the sides are the other way round: an Amt of 100 gives Debit 100, credit 0
        // and Bal 100.
        db.run("delete from PartyDet");
        db.run("insert into PartyDet (Dat, sno, accno, Detail, Curramt, Debit, credit, Bal) "
               "select ?, 1, accno, ?, 0, case when Amt>0 then Amt else 0 end, "
               "case when Amt<0 then -Amt else 0 end, Amt from topay where Amt<>0 order by accno",
               {todayText, QString(OpeningDetail)});
        progress.advance(1);

        step = ClosingStep::Emptying;
        // Emptied in the order PeriodTables lists them; the opening rows written above are in
        // AccDet and PartyDet, which are not in that list.
        for (const char* table : PeriodTables)
            db.run(QString("delete from %1").arg(table));
        progress.advance(1);

        // The recount starts from the opening packs and loose units: both carry the stock.
        step = ClosingStep::CarryForward;
        // The opening columns take the closing figures, and the customers' period columns start
        // again from 0.
        OpeningStock::carryForward(db);
        db.run("update PartyNet set Op=Amount");
        db.run("update custNet set Op=Net, Cash=0, Return=0, Loan=0, Sale=0");
        db.run("update stock set Track=0");
        progress.advance(1);

        step = ClosingStep::Cash;
        // The balance is read before CashinHand is emptied, because the carried row is written
        // from this value after the table is empty.
        const double cash = CashBook(db).lastBalance();
        db.run("delete from CashinHand");
        progress.advance(1);

        step = ClosingStep::ZeroStock;
        // Zeroing runs only when the request asks for it; the step still advances the progress
        // either way.
        if (request.zeroStock)
            OpeningStock::makeZero(db);
        progress.advance(1);

        // The exact balance is carried, however small; only a balance with no cent is none.
        step = ClosingStep::Cash;
        if (Rounding::rounded(cash, 2) != 0.0)
            db.run("insert into CashinHand (SNO, Loc, Detail, Inv_Card, dat, INC, Out, Bal) "
                   "values (?, 0, ?, 0, ?, ?, 0, ?)",
                   {SerialNumbers(db).nextCashSno(), QString(CashDetail), todayText, cash, cash});

        step = ClosingStep::Commit;
        // Everything above becomes permanent only here; the archive is marked as saved only after
        // the commit has succeeded.
        transaction.commit();
        ClosingArchive::markSaved(outcome.archive);
        progress.finish();
        outcome.kind = Outcome::Kind::Closed;
        outcome.message = DoneText;
        outcome.title = DoneTitle;
        // The number reported is the period just closed, not the new row's `number + 1`.
        outcome.closingNumber = number;
        outcome.ended = today;
        outcome.days = days;
        // A failed closing is logged when the window says it.
        session.log().closing(QString("Closing %1 made: the period from %2 to %3 (%4 days) is "
                                      "closed; its archive is '%5'.")
                                  .arg(number)
                                  .arg(IsoDateText::of(start), todayText)
                                  .arg(days)
                                  .arg(outcome.archive));
        // Once saved, the archive goes to the second place too; the closing stands without.
        if (const QString notSecond =
                CopyHistory(session.folders()).keptClosing(outcome.archive, session.clock().now());
            !notSecond.isEmpty())
            session.log().failure(notSecond);
        return outcome;
    } catch (const SqlError& error) {
        progress.finish();
        outcome.kind = Outcome::Kind::Failed;
        outcome.title = FailedTitle;
        const QString cause = QString("%1 (%2).").arg(FailureCause::of(error), db.where());
        if (archiving)
            outcome.message = "The closing was stopped and nothing was changed: the data could "
                              "not be locked for it: " +
                              cause;
        else
            outcome.message = QString("The closing failed while %1, and nothing was changed: %2")
                                  .arg(closingStepText(step), cause);
        // The archive of a closing that was not made is no closing's: it goes.
        if (!outcome.archive.isEmpty()) {
            ClosingArchive::discard(outcome.archive);
            outcome.archive.clear();
        }
        return outcome;
    }
}
