/*
 * Tracks each item's stock per batch in StockBatch and records each sale line's takes in
 * BatchTake. sell plans the take first-to-expire, moves the units out and records them. giveBack
 * reverses those records newest first and sends any remainder to the last-to-expire batch.
 * reconcile and reconcileAll bring the batch total back to the item's own units from stock. Every
 * change goes through move, which creates, updates or deletes a StockBatch row by item and batch
 * name.
 */
#include "books/BatchStock.h"

#include "base/Session.h"
#include "base/StockArithmetic.h"

#include <algorithm>

namespace {

// Earliest expiry first; a batch without one last; then as the batches came.
const QString FirstToExpire = " order by case when coalesce(Exp_Date, '') = '' then 1 else 0 "
                              "end, Exp_Date, rowid";

QString textOf(const QVariant& value) {
    // Null becomes an empty name, which matches the coalesce(Batch, '') comparison used in move.
    return value.isNull() ? QString() : value.toString().trimmed();
}

} // namespace

long long BatchStock::itemUnits(const QString& code) const {
    // Only the item's first stock row counts, as in reconcileAll.
    const auto item = db.firstRow(
        "select Stock, strp, UNT from stock where Itemcode=? order by rowid limit 1", {code});
    if (!item)
        return 0;
    // Example: 2 packs and 3 loose units at 10 per pack make 23 units.
    return StockArithmetic::units({item->at(0).toLongLong(), item->at(1).toLongLong()},
                                  StockArithmetic::unitsPerPack(item->at(2)));
}

QList<BatchStock::Batch> BatchStock::batchesOf(const QString& code) const {
    QList<Batch> batches;
    for (const QVariantList& row :
         db.rows("select Batch, Exp_Date, Units from StockBatch where Itemcode=?" + FirstToExpire,
                 {code}))
        batches.append({textOf(row.at(0)), textOf(row.at(1)), row.at(2).toLongLong()});
    return batches;
}

BatchStock::Batch BatchStock::lastToExpire(const QString& code) const {
    const QList<Batch> batches = batchesOf(code);
    // A batch without an expiry sorts last but is no newer than a dated one.
    const auto dated = std::find_if(batches.rbegin(), batches.rend(),
                                    [](const Batch& b) { return !b.expiry.isEmpty(); });
    if (dated != batches.rend())
        return {dated->name, dated->expiry, 0};
    if (!batches.isEmpty())
        return {batches.last().name, batches.last().expiry, 0};
    // No batch yet: the item's current one.
    const auto item = db.firstRow(
        "select Batch, EXP_Date from stock where Itemcode=? order by rowid limit 1", {code});
    // With no stock row, the result is an empty batch.
    return item ? Batch{textOf(item->at(0)), textOf(item->at(1)), 0} : Batch{};
}

QList<BatchStock::Batch> BatchStock::plan(const QString& code, long long units) const {
    QList<Batch> taken;
    long long left = units;
    // Example: batches A 5 and B 10; planning 8 takes A 5 and B 3. Batches holding 0 or fewer
    // units are skipped, and 0 units plans nothing.
    if (left > 0)
        for (const Batch& batch : batchesOf(code)) {
            if (batch.units <= 0)
                continue;
            const long long part = std::min(batch.units, left);
            taken.append({batch.name, batch.expiry, part});
            left -= part;
            if (left == 0)
                return taken;
        }
    if (left == 0)
        return taken;
    // Units the batches cannot cover go to the last-to-expire batch; a negative request goes there
    // whole.
    Batch last = lastToExpire(code);
    const auto same = std::find_if(taken.begin(), taken.end(),
                                   [&](const Batch& b) { return b.name == last.name; });
    // The shortfall joins an entry already taken from that batch, so each name appears once and
    // its units can then exceed what it holds.
    if (same != taken.end())
        same->units += left;
    else
        taken.append({last.name, last.expiry, left});
    return taken;
}

void BatchStock::move(const QString& code, const Batch& batch, long long units) {
    if (units == 0)
        return;
    const auto row = db.firstRow(
        "select rowid, Units from StockBatch where Itemcode=? and coalesce(Batch, '')=? "
        "order by rowid limit 1",
        {code, batch.name});
    if (!row) {
        db.run("insert into StockBatch (Itemcode, Batch, Exp_Date, Units) values (?, ?, ?, ?)",
               {code, batch.name, batch.expiry.isEmpty() ? QVariant() : QVariant(batch.expiry),
                units});
        return;
    }
    const long long now = row->at(1).toLongLong() + units;
    // A batch emptied leaves the list; a take keeps its expiry should units come back.
    if (now == 0)
        db.run("delete from StockBatch where rowid=?", {row->at(0)});
    else
        db.run("update StockBatch set Units=? where rowid=?", {now, row->at(0)});
}

void BatchStock::addTo(const QString& code, const QString& batch, const QString& expiry,
                       long long units) {
    // The name is trimmed to match names read through textOf.
    move(code, {batch.trimmed(), expiry, 0}, units);
}

QList<BatchStock::Batch> BatchStock::sell(long long invno, long long line, const QString& code,
                                          long long units) {
    const QList<Batch> taken = plan(code, units);
    for (const Batch& batch : taken) {
        // Recording each part under the invoice and line lets giveBack return units to the same
        // batches.
        move(code, batch, -batch.units);
        db.run("insert into BatchTake (invno, Nbr, Itemcode, Batch, Exp_Date, Units) "
               "values (?, ?, ?, ?, ?, ?)",
               {invno, line, code, batch.name,
                batch.expiry.isEmpty() ? QVariant() : QVariant(batch.expiry), batch.units});
    }
    return taken;
}

void BatchStock::giveBack(long long invno, long long line, const QString& code, long long units) {
    long long left = units;
    if (left > 0)
        for (const QVariantList& take :
             db.rows("select rowid, Batch, Exp_Date, Units from BatchTake where invno=? and Nbr=? "
                     "and Itemcode=? and Units > 0 order by rowid desc",
                     {invno, line, code})) {
            const long long part = std::min(take.at(3).toLongLong(), left);
            move(code, {textOf(take.at(1)), textOf(take.at(2)), 0}, part);
            if (part == take.at(3).toLongLong())
                db.run("delete from BatchTake where rowid=?", {take.at(0)});
            else
                db.run("update BatchTake set Units=Units-? where rowid=?", {part, take.at(0)});
            left -= part;
            if (left == 0)
                return;
        }
    // Sold before batches were kept, or a line that put units in.
    move(code, lastToExpire(code), left);
}

void BatchStock::forgetTakes(long long invno) {
    // Once an invoice's takes are dropped, giveBack for it can only use lastToExpire.
    db.run("delete from BatchTake where invno=?", {invno});
}

void BatchStock::takeFrom(const QString& code, const QString& batch, long long units) {
    long long left = units;
    const QString name = batch.trimmed();
    // Only the first case-insensitive match is used, up to what it holds; if units remain, that
    // batch was emptied and deleted, so plan cannot take from it again.
    if (left > 0)
        for (const Batch& held : batchesOf(code))
            if (held.name.compare(name, Qt::CaseInsensitive) == 0 && held.units > 0) {
                const long long part = std::min(held.units, left);
                move(code, held, -part);
                left -= part;
                break;
            }
    for (const Batch& part : plan(code, left))
        move(code, part, -part.units);
}

long long BatchStock::reconcile(const QString& code, const QString& why) {
    long long held = 0;
    for (const Batch& batch : batchesOf(code))
        held += batch.units;
    // A positive difference means the item holds more units than its batches.
    const long long difference = itemUnits(code) - held;
    if (difference == 0)
        return 0;
    QStringList moved;
    if (difference > 0) {
        const Batch last = lastToExpire(code);
        // A surplus goes to the last-to-expire batch; a shortfall is taken first-to-expire through
        // plan.
        move(code, last, difference);
        moved << QString("%1 units into batch '%2'").arg(difference).arg(last.name);
    } else {
        for (const Batch& part : plan(code, -difference)) {
            move(code, part, -part.units);
            moved << QString("%1 units from batch '%2'").arg(part.units).arg(part.name);
        }
    }
    // The change is logged only when the database has a session.
    if (const Session* session = db.session())
        session->log().change(QString("%1: item %2's batches held %3 units, the item %4: %5.")
                                  .arg(why, code)
                                  .arg(held)
                                  .arg(held + difference)
                                  .arg(moved.join(", ")));
    return difference;
}

int BatchStock::reconcileAll(const QString& why) {
    // Batches whose item no longer exists are removed before comparing.
    db.run("delete from StockBatch where not exists (select 1 from stock s "
           "where s.Itemcode = StockBatch.Itemcode)");
    const QString units = StockArithmetic::unitsPerPackSql("UNT");
    int mended = 0;
    for (const QVariantList& row :
         db.rows("select s.Itemcode from stock s where s.rowid = (select min(f.rowid) from stock f"
                 " where f.Itemcode = s.Itemcode) and coalesce(s.Stock, 0) * " +
                 units +
                 " + coalesce(s.strp, 0) <> coalesce((select sum(b.Units) from StockBatch b"
                 " where b.Itemcode = s.Itemcode), 0)"))
        if (reconcile(row.at(0).toString(), why) != 0)
            ++mended;
    return mended;
}
