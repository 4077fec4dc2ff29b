/*
 * Reads and writes the order list through a Database made from the session in each call, and turns
 * every SqlError into one prompter message: reads as warnings through readFailed, writes as
 * critical through writeFailed. add and changeQuantity work under a WriteTransaction; clear asks
 * first, then deletes every row. show and print both read the rows through orderListRows, so the
 * grid and the form list the same rows in the same order. print reads everything before printing,
 * then either hands the bytes to the writing callback or writes them to the port at once.
 */
#include "stock/OrderList.h"

#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/GridFill.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "stock/OrderListForm.h"

namespace {

// Shared by the immediate and the deferred print paths, so both failures read alike.
QString orderListNotPrinted(const QString& reason) {
    return "The order form could not be printed. " + reason;
}

// The rows by item name, each with its item's average cost: one read however long the list,
// each cost found through the item code's index.
QList<OrderListRow> orderListRows(const Database& db) {
    QList<OrderListRow> rows;
    const QList<QVariantList> read =
        db.rows("select p.rowid, p.Itemcode, p.ItemName, p.Qty, p.Per, "
                "(select s.perpr from stock s where s.Itemcode=p.Itemcode limit 1) "
                "from PerOrder p order by p.ItemName, p.rowid");
    rows.reserve(read.size());
    // The column order follows the fields of OrderListRow: rowid, code, name, quantity, per and
    // pack cost.
    for (const QVariantList& row : read)
        rows.append({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
                     row.value(3).toLongLong(), row.value(4).toLongLong(),
                     row.value(5).toDouble()});
    return rows;
}

} // namespace

OrderList::OrderList(Session& session, PortFactory ports)
    : session(session), ports(std::move(ports)) {}

QString OrderList::companyEntry(long long code, const QString& name) {
    // The width of 4 is a minimum, so code 12345 stays whole as "12345", followed by the eight
    // spaces.
    return QString("%1").arg(code, 4, 10, QChar('0')) + QString(8, ' ') + name;
}

QString OrderList::countText(qsizetype rows) {
    return "Total : " + QString::number(rows);
}

QString OrderList::valueText(double value) {
    return "Amount : " + Rounding::formatted(value, 2);
}

void OrderList::readFailed(const QString& what, const SqlError& error) const {
    session.prompter().inform(QString("%1 could not be read from %2: %3")
                                  .arg(what, Database(session).where(), FailureCause::of(error)),
                              Title, Prompter::Icon::Warning);
}

void OrderList::writeFailed(const QString& what, const SqlError& error) const {
    session.prompter().inform(FailureCause::notSaved(what, Database(session), error), Title,
                              Prompter::Icon::Critical);
}

std::optional<QList<OrderListCompany>> OrderList::companies() const {
    try {
        QList<OrderListCompany> list;
        for (const QVariantList& row :
             Database(session).rows("select SNO, Name from Company order by Name, SNO"))
            list.append({row.value(0).toLongLong(),
                         companyEntry(row.value(0).toLongLong(), row.value(1).toString())});
        return list;
    } catch (const SqlError& error) {
        readFailed("The companies", error);
        return std::nullopt;
    }
}

std::optional<GridContent> OrderList::items(long long company) const {
    try {
        return GridFill::content(Database(session),
                                 "select ItemCode as Code,ItemName as Name,Stock as QTY from "
                                 "Stock where cmp=? Order by Itemname",
                                 {company});
    } catch (const SqlError& error) {
        readFailed("The company's items", error);
        return std::nullopt;
    }
}

OrderList::Added OrderList::add(const QString& code, const QString& name) {
    const Database db(session);
    bool already = false;
    try {
        // Looked for under the write lock, so two counters adding one item add one row.
        WriteTransaction transaction(db);
        already =
            db.value("select count(*) from PerOrder where Itemcode=?", {code}).toLongLong() > 0;
        // The insert commits. When the item is already listed, the transaction ends without a
        // commit and has written nothing.
        if (!already) {
            db.run("insert into PerOrder (Itemcode,ItemName,Qty,Per) values(?,?,?,0)",
                   {code, name, AddedQuantity});
            transaction.commit();
        }
    } catch (const SqlError& error) {
        writeFailed("The item", error);
        return Added::Failed;
    }
    // The message is given after the try block, once the transaction object is gone.
    if (already) {
        session.prompter().inform("This Item is already added to the list", "Added Already");
        return Added::AlreadyAdded;
    }
    return Added::Added;
}

std::optional<OrderList::Shown> OrderList::show() const {
    try {
        Shown shown;
        shown.rows = orderListRows(Database(session));
        // Each row adds packCost × quantity: 10 packs at 12.50 add 125.00, and an item missing
        // from stock adds 0.
        for (const OrderListRow& row : shown.rows)
            shown.value += row.value();
        return shown;
    } catch (const SqlError& error) {
        readFailed("The order list", error);
        return std::nullopt;
    }
}

bool OrderList::changeQuantity(long long rowid, const QString& typed) {
    const NumberRule rule(NumberRule::Kind::Quantity, "Qty");
    // An emptied cell is no quantity either.
    if (typed.trimmed().isEmpty() || !rule.accepts(typed)) {
        session.prompter().inform(rule.refusal(typed), NumberRule::title(),
                                  Prompter::Icon::Warning);
        return false;
    }
    const auto quantity = static_cast<long long>(TypedNumber::valueOf(typed));
    const Database db(session);
    int changed = 0;
    try {
        // Counted inside the transaction, where either engine tells the rows it changed.
        WriteTransaction transaction(db);
        db.run("update PerOrder set Qty=? where rowid=?", {quantity, rowid});
        changed = db.changes();
        transaction.commit();
    } catch (const SqlError& error) {
        writeFailed("The quantity", error);
        return false;
    }
    // If no row has that rowid, as after the list was cleared, nothing changes and the result is
    // false, with no message.
    return changed > 0;
}

bool OrderList::clear() {
    Prompter& prompter = session.prompter();
    // No is passed as the default answer; any answer but Yes leaves the list as it is and returns
    // false.
    if (!prompter.askYesNo("Are you sure to delete the order list?", "Clear Order Table",
                           Prompter::Icon::Question, Prompter::Answer::No))
        return false;
    try {
        Database(session).run("delete from PerOrder");
    } catch (const SqlError& error) {
        // This message gives the cause first and then where, unlike readFailed.
        prompter.inform(QString("The order list was not cleared: %1 (%2).")
                            .arg(FailureCause::of(error), Database(session).where()),
                        Title, Prompter::Icon::Critical);
        return false;
    }
    return true;
}

bool OrderList::print() {
    QByteArray bytes;
    // The rows, the company name and the shop address are all read before any port is made, so a
    // failed read prints nothing.
    try {
        const Database db(session);
        const SettingsStore settings(db);
        bytes = OrderListForm::text(orderListRows(db), settings.text(SettingsRow::CompanyName),
                                    settings.text(SettingsRow::ShopAddress));
    } catch (const SqlError& error) {
        readFailed("The order list", error);
        return false;
    }
    // The factory makes a fresh port for each print; with no factory, the printout gets a null
    // port.
    PortPrintout printout{ports ? ports() : nullptr, std::move(bytes)};
    // When the printout is handed to the writing callback, print returns true at once; a failure
    // is said later, through the session alone.
    if (writing) {
        // Said when the writing is done, by then perhaps without this object.
        Session& said = session;
        writing(std::move(printout), [&said](const std::optional<QString>& failure) {
            if (failure)
                said.prompter().inform(orderListNotPrinted(*failure), Title,
                                       Prompter::Icon::Warning);
        });
        return true;
    }
    // write gives a failure text, or none when the bytes went out.
    if (const std::optional<QString> failure = printout.write()) {
        session.prompter().inform(orderListNotPrinted(*failure), Title, Prompter::Icon::Warning);
        return false;
    }
    return true;
}
