#include "invoicing/PrintQueueRows.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SerialNumbers.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

namespace {
constexpr int WaitingInvoice = 1;
} // namespace

bool PrintQueueRows::enqueue(long long invoiceNumber) const {
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        const long long entry = SerialNumbers(db).nextNumber("RemPrint", "SNO");
        db.run("insert into RemPrint (sno, LC, NBR) values (?, ?, ?)",
               {entry, WaitingInvoice, invoiceNumber});
        transaction.commit();
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

std::optional<PrintQueueRows::Entry> PrintQueueRows::take() const {
    const Database db(session);
    // A look without the write lock first: most ticks find nothing.
    const QString now = IsoDateText::of(session.clock().now());
    const QString abandoned = IsoDateText::of(session.clock().now().addSecs(-AbandonedAfterSecs));
    const QString waiting("lc=? and (TKN is null or TKT<?)");
    if (!db.value("select 1 from RemPrint where " + waiting + " limit 1",
                  {WaitingInvoice, abandoned})
             .isValid())
        return std::nullopt;
    WriteTransaction transaction(db);
    const std::optional<QVariantList> first =
        db.firstRow("select rowid, nbr from RemPrint where " + waiting + " order by rowid limit 1",
                    {WaitingInvoice, abandoned});
    if (!first)
        return std::nullopt; // another workstation took it meanwhile
    const Entry taken{first->at(0).toLongLong(), first->at(1).toLongLong()};
    db.run("update RemPrint set TKN=?, TKT=? where rowid=?",
           {session.workstationTag(), now, taken.row});
    transaction.commit();
    return taken;
}

// The single writes below queue behind other counters' writers as the claim does: on a
// server a lone statement would otherwise pass the writers' lock, and could wait on a row
// another counter's save holds, where a tick must give up at once.
void PrintQueueRows::finish(const Entry& entry, bool printed) const {
    const Database db(session);
    const QString mine("rowid=? and TKN=?");
    const QVariantList values{entry.row, session.workstationTag()};
    WriteTransaction transaction(db);
    if (printed || !entry.stored)
        db.run("delete from RemPrint where " + mine, values);
    else
        db.run("update RemPrint set TKN=null, TKT=null where " + mine, values);
    transaction.commit();
}

void PrintQueueRows::keepTaken(const Entry& entry) const {
    const Database db(session);
    WriteTransaction transaction(db);
    db.run("update RemPrint set TKT=? where rowid=? and TKN=?",
           {IsoDateText::of(session.clock().now()), entry.row, session.workstationTag()});
    transaction.commit();
}

QString PrintQueueRows::notPrintedText(long long invoice, const QString& reason) {
    return QString("Invoice %1 was not printed (%2)").arg(invoice).arg(reason);
}
