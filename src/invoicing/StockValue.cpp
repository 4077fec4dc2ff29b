#include "invoicing/StockValue.h"

#include "base/Rounding.h"
#include "data/Database.h"
#include "data/StockValueTotal.h"

QString StockValue::stockRowsStatement() {
    // `Code` compares without regard to case on both engines (NOCASE, citext), so the plain
    // comparison finds 'stk' too and reads the index instead of every receivable row.
    return "select rowid from assets where Code in ('0', 'STK')";
}

void StockValue::post(const Database& db) {
    const double total = Rounding::formattedValue(StockValueTotal::total(db), 2);
    // One row holds the stock: a second one would count it twice in the sheet's totals.
    const QList<QVariantList> rows = db.rows(stockRowsStatement());
    if (rows.size() == 1)
        db.run("update assets set Amount=? where rowid=?", {total, rows.first().first()});
    else if (rows.isEmpty())
        db.run("insert into assets (Code, Detail, Amount) values ('0', 'Total Stock', ?)", {total});
}
