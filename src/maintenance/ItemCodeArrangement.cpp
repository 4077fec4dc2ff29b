/*
 * Renumbers every stock item 1, 2, 3 ... in item-name order and carries each change into every
 * column that ItemCodeTables lists. arrange() builds a temporary map from old to new code. It adds
 * "-old" renames for codes no stock item holds that a new number would collide with, applies the
 * map with one UPDATE per listed column, and rewrites stock itself last, by rowid. run() refuses
 * when sharedCode() finds a code on more than one stock row, both before asking and again inside
 * the write transaction, and then calls arrange() in that transaction.
 */
#include "maintenance/ItemCodeArrangement.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/DataFileSchema.h"
#include "data/Database.h"
#include "data/ItemCodeTables.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "maintenance/TableRewrite.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// A column with more changed rows than this (20001 or more) has its code indexes dropped and made
// again; 20000 or fewer go through the indexes.
constexpr long long ArrangedRowsRemakingIndexes = 20000;

// A code as the engines compare codes: capitals of A to Z alike.
QString arrangedKey(const QString& code) {
    QString key = code;
    for (QChar& c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return key;
}

// Whether `code` is one of the new codes 1 ... `items`.
bool arrangedNumber(const QString& code, long long items) {
    // No leading zero, because new codes never have one, and at most 18 digits, so toLongLong can
    // not overflow. Example: with 500 items, "42" clashes, while "501" and "042" do not.
    static const QRegularExpression digits("^[1-9][0-9]{0,17}$");
    return digits.match(code).hasMatch() && code.toLongLong() <= items;
}

} // namespace

ItemCodeArrangement::ItemCodeArrangement(Session& session) : session(session) {}

std::optional<QString> ItemCodeArrangement::sharedCode(const Database& db) {
    // Takes the first shared code in code order. A value that is not valid, meaning no row came
    // back, means no code is shared.
    const QVariant code = db.value("select Itemcode from stock where Itemcode is not null group by "
                                   "Itemcode having count(*) > 1 order by Itemcode");
    if (!code.isValid())
        return std::nullopt;
    return code.toString();
}

long long ItemCodeArrangement::arrange(const Database& db) const {
    // A map left in this connection by an earlier failed run would otherwise block the create.
    db.run("drop table if exists temp.item_code_map");
    // `item` is the stock row; a code held only by rows of items no longer in stock has none.
    db.run("create temp table item_code_map (item INTEGER, oldcode TEXT COLLATE NOCASE UNIQUE, "
           "newcode TEXT)");
    // Equal names keep their rowid order. Example: Aspirin at rowid 7 and Bandage at rowid 2 give
    // rowid 7 "1" and rowid 2 "2". The cast makes the new codes text like the old ones.
    db.run("insert into temp.item_code_map (item, oldcode, newcode) select rowid, Itemcode, "
           "cast(row_number() over (order by itemname, rowid) as text) from stock");
    // Counts the stock rows only, before any rename row is added.
    const long long items = db.value("select count(*) from temp.item_code_map").toLongLong();

    // Codes of no item that the numbering gives to an item: renamed out of its way.
    QSet<QString> held;
    // `held` keeps every orphan code, folded, so a fresh "-old" name never repeats a code already
    // in use; `clashing` keeps one spelling of each numeric orphan that a new number would reuse.
    QHash<QString, QString> clashing;
    for (const ItemCodeTables::Column& column : ItemCodeTables::columns()) {
        // The arg order puts the table in %1 and the column in %2. An orphan is a value matching
        // no stock Itemcode.
        const QList<QVariantList> orphans =
            db.rows(QString("select distinct %2 from %1 t where %2 is not null and not exists "
                            "(select 1 from stock s where s.Itemcode = t.%2)")
                        .arg(column.table, column.column));
        for (const QVariantList& row : orphans) {
            const QString code = row.value(0).toString();
            held.insert(arrangedKey(code));
            if (arrangedNumber(code, items))
                clashing.insert(arrangedKey(code), code);
        }
    }
    for (const QString& code : clashing) {
        // Example: "12" becomes "12-old", or "12-old2" when "12-old" is held, then "12-old3" and
        // so on.
        QString fresh = code + "-old";
        for (int n = 2; held.contains(arrangedKey(fresh)); ++n)
            fresh = code + "-old" + QString::number(n);
        held.insert(arrangedKey(fresh));
        // A null item keeps the final stock update (joined by rowid) from touching these rows;
        // they change only the other tables.
        db.run("insert into temp.item_code_map (item, oldcode, newcode) values (null, ?, ?)",
               {code, fresh});
    }

    for (const ItemCodeTables::Column& column : ItemCodeTables::columns()) {
        // The join compares with oldcode's NOCASE collation, so a row holding "ab1" follows the
        // item coded "AB1". Columns with nothing to change are skipped entirely.
        const long long changing =
            db.value(QString("select count(*) from %1 t join temp.item_code_map m on m.oldcode = "
                             "t.%2 where m.newcode <> t.%2")
                         .arg(column.table, column.column))
                .toLongLong();
        if (changing == 0)
            continue;
        // Many changed rows make the table's code indexes again whole, which costs far less
        // than changing each index entry; a few go through the indexes.
        const QList<DataFileTables::Index> indexes =
            changing > ArrangedRowsRemakingIndexes
                ? DataFileSchema::indexesHolding(column.table, column.column)
                : QList<DataFileTables::Index>();
        // Below the threshold the list is empty, so there is nothing to drop here or make again
        // after the update.
        DataFileSchema::dropIndexes(db, indexes);
        // Each row is updated once from the map, so codes that trade places, such as an old "1"
        // becoming "5" while an old "5" becomes "1", can not be confused.
        db.run(QString("update %1 set %2 = m.newcode from temp.item_code_map m where m.oldcode = "
                       "%1.%2 and m.newcode <> %1.%2")
                   .arg(column.table, column.column));
        DataFileSchema::makeIndexes(db, indexes);
    }
    // Stock changes last, because the orphan queries above compare the other tables against the
    // old stock codes.
    db.run("update stock set Itemcode = m.newcode from temp.item_code_map m where m.item = "
           "stock.rowid");
    db.run("drop table temp.item_code_map");
    return items;
}

bool ItemCodeArrangement::run() const {
    Prompter& prompter = session.prompter();
    const TableRewrite rewrite(
        session, Command,
        {"Enter Codics Please", "Personal Codics", "code is invalid", "Personal Codics", 1});
    if (!rewrite.beginWithoutCopy())
        return false;
    const Database db(session);
    // Returns false so both checks can end run() with `return refuseShared(...)`.
    const auto refuseShared = [&](const QString& code) {
        prompter.inform(QString("More than one item has the code %1: the sales and cards of "
                                "that code can not be given to one of them. Remove Duplicates "
                                "first, then arrange the codes.")
                            .arg(code),
                        Command, Prompter::Icon::Warning);
        return false;
    };
    try {
        // Checked before the question, so the user is not asked to confirm a renumbering that
        // would be refused.
        if (const std::optional<QString> shared = sharedCode(db))
            return refuseShared(*shared);
    } catch (const SqlError& error) {
        rewrite.sayFailure("its start", error);
        return false;
    }
    if (!rewrite.confirmAndCopy(
            "Every item will be numbered 1, 2, 3 ... in the order of the item names, and its "
            "code changed alike in the invoices, stock cards, returns, batches and every other "
            "table that holds it.\nDo you want to arrange the item codes?",
            Command))
        return false;
    try {
        WriteTransaction transaction(db);
        // Checked again under the write lock: another counter may have added one since.
        if (const std::optional<QString> shared = sharedCode(db))
            return refuseShared(*shared);
        // The count of items numbered is not needed here.
        arrange(db);
        transaction.commit();
        rewrite.done();
    } catch (const SqlError& error) {
        rewrite.sayFailure("the new codes", error);
        return false;
    }
    prompter.inform("Coding completed", Command);
    return true;
}
