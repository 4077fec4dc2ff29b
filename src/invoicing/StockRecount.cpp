#include "invoicing/StockRecount.h"

#include "base/Rounding.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Each sum stands alone, so a movement row with an empty loose count or pack size takes away
// only its own part: added in SQL, one empty sum would empty the total and the recount would
// lose every purchase of the item.
const char* const FindItem =
    "select rowid, UNT, opstock from stock where Itemcode=? order by rowid limit 1";
// The four sums in one statement, each over its own index (the invoice's covers
// the sums). An aggregate over no rows still gives its one row, of empty sums.
const char* const MovementSums =
    "select c.packs, c.loose, c.bonus, r.packs, r.loose, r.bonus, i.sold, i.returned from "
    "(select sum(Stock*UNT) packs, sum(strp) loose, sum(Bonus*UNT) bonus from StCard "
    "where Itemcode=?) c, "
    "(select sum(Stock*UNT) packs, sum(strp) loose, sum(Bonus*UNT) bonus from StockReturn "
    "where Itemcode=?) r, "
    "(select sum(Qty) sold, sum(Ret) returned from invoice where Itemcode=?) i";
const char* const WriteRow = "update stock set Stock=?, strp=?, UNTSale=?, Track=0 where rowid=?";
const char* const WriteRowWithPack =
    "update stock set Stock=?, strp=?, UNTSale=?, Track=0, UNT=? where rowid=?";

// A statement prepared once and run many times with new values. Like Database::run it
// honours the session's injected fault, so a test can break a command at any statement.
class Prepared {
public:
    Prepared(const Session& session, const Database& db, const char* text)
        : session(session), sql(QString::fromLatin1(text)), query(db.connection()) {
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw failure();
    }

    QSqlQuery& run(const QVariantList& params) {
        if (session.nextStatementFails())
            throw SqlError("Injected failure", sql);
        for (int i = 0; i < params.size(); ++i)
            query.bindValue(i, params[i]);
        if (!query.exec())
            throw failure();
        return query;
    }

    // The first row of a select, its statement reset at once.
    QVariantList firstRow(const QVariantList& params, int columns) {
        QSqlQuery& rows = run(params);
        QVariantList values;
        if (rows.next()) {
            for (int i = 0; i < columns; ++i)
                values << rows.value(i);
        }
        rows.finish();
        return values;
    }

private:
    SqlError failure() const {
        const QSqlError error = query.lastError();
        return SqlError(error.databaseText().isEmpty() ? error.text() : error.databaseText(), sql,
                        error.nativeErrorCode().toInt() & 0xff);
    }

    const Session& session;
    QString sql;
    QSqlQuery query;
};

double sumOf(const QVariantList& row, int column) {
    return row.size() > column ? row[column].toDouble() : 0.0;
}

bool blank(const QVariant& value) {
    return value.isNull() || value.toString().trimmed().isEmpty();
}

} // namespace

// Each prepared when first needed: a recount of one item prepares three statements.
class StockRecount::Statements {
public:
    Statements(const Session& session, const Database& db) : session(session), db(db) {}

    Prepared& findItem() { return get(find, FindItem); }
    Prepared& movements() { return get(sums, MovementSums); }
    Prepared& writeRow() { return get(write, WriteRow); }
    Prepared& writeRowWithPack() { return get(writeWithPack, WriteRowWithPack); }

private:
    Prepared& get(std::unique_ptr<Prepared>& statement, const char* sql) {
        if (!statement)
            statement = std::make_unique<Prepared>(session, db, sql);
        return *statement;
    }

    const Session& session;
    Database db;
    std::unique_ptr<Prepared> find;
    std::unique_ptr<Prepared> sums;
    std::unique_ptr<Prepared> write;
    std::unique_ptr<Prepared> writeWithPack;
};

StockRecount::StockRecount(Session& session) : session(session) {}

StockRecount::~StockRecount() = default;

StockRecount::Statements& StockRecount::prepared() {
    if (!statements)
        statements = std::make_unique<Statements>(session, Database(session));
    return *statements;
}

bool StockRecount::recount(const QString& code) {
    const Database db(session);
    WriteTransaction transaction(db);
    const QVariantList item = prepared().findItem().firstRow({code}, 3);
    if (item.isEmpty())
        return false;
    recountRow(item[0].toLongLong(), code, item[1], item[2]);
    transaction.commit();
    return true;
}

void StockRecount::recountRow(long long rowid, const QString& code, const QVariant& unt,
                              const QVariant& opstock) {
    const Counted counted = count(movementsOf(code), unt, opstock);
    Statements& s = prepared();
    if (counted.packReset)
        s.writeRowWithPack().run({counted.level.stock, counted.level.strp, counted.untSale,
                                  counted.unitsPerPack, rowid});
    else
        s.writeRow().run({counted.level.stock, counted.level.strp, counted.untSale, rowid});
}

StockRecount::Movements StockRecount::movementsOf(const QString& code) {
    const QVariantList sums = prepared().movements().firstRow({code, code, code}, 8);
    Movements moved;
    moved.purchased = sumOf(sums, 0) + sumOf(sums, 1) - sumOf(sums, 3) - sumOf(sums, 4);
    moved.bonus = sumOf(sums, 2) - sumOf(sums, 5);
    moved.sold = sumOf(sums, 6);
    moved.returned = sumOf(sums, 7);
    return moved;
}

QString StockRecount::movementsStatement() {
    return QString::fromLatin1(MovementSums);
}

StockRecount::Counted StockRecount::count(const Movements& moved, const QVariant& unt,
                                          const QVariant& opstock) {
    Counted counted;
    counted.unitsPerPack = StockArithmetic::unitsPerPack(unt);
    counted.packReset = blank(unt) || unt.toDouble() == 0;
    const double units = moved.purchased + moved.bonus +
                         double(counted.unitsPerPack) * opstock.toDouble() - moved.sold +
                         moved.returned;
    counted.level = StockArithmetic::split(units, counted.unitsPerPack);
    counted.untSale = static_cast<long long>(Rounding::rounded(moved.sold - moved.returned));
    return counted;
}
