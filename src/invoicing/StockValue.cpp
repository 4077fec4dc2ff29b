#include "invoicing/StockValue.h"

#include "base/Rounding.h"
#include "data/Database.h"
#include "data/StockValueTotal.h"

void StockValue::post(const Database& db) {
    const double total = Rounding::formattedValue(StockValueTotal::total(db), 2);
    const long long rows = db.value("select count(*) from assets where code='0'").toLongLong();
    if (rows == 1)
        db.run("update assets set Amount=? where code='0'", {total});
    else if (rows == 0)
        db.run("insert into assets (Code, Detail, Amount) values ('0', 'Total Stock', ?)", {total});
}
