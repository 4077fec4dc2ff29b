#include "invoicing/StockValue.h"

#include "base/Rounding.h"
#include "data/Database.h"
#include "data/StockValueTotal.h"

void StockValue::post(const Database& db) {
    const double total = Rounding::formattedValue(StockValueTotal::total(db), 2);
    // One row holds the stock: a second one would count it twice in the sheet's totals.
    const char* const stockRows = " from assets where upper(Code) in ('0', 'STK')";
    const long long rows = db.value(QString("select count(*)") + stockRows).toLongLong();
    if (rows == 1)
        db.run(QString("update assets set Amount=? where rowid in (select rowid") + stockRows + ")",
               {total});
    else if (rows == 0)
        db.run("insert into assets (Code, Detail, Amount) values ('0', 'Total Stock', ?)", {total});
}
