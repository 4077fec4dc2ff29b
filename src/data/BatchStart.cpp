#include "data/BatchStart.h"

#include "base/StockArithmetic.h"
#include "data/Database.h"

QString BatchStart::statement() {
    // An item's stock is its first row's, as the sale and the books check read it.
    const QString units =
        "coalesce(Stock, 0) * " + StockArithmetic::unitsPerPackSql("UNT") + " + coalesce(strp, 0)";
    return "insert into StockBatch (Itemcode, Batch, Exp_Date, Units) select Itemcode, "
           "coalesce(Batch, ''), EXP_Date, " +
           units +
           " from stock t where t.rowid = (select min(f.rowid) from stock f"
           " where f.Itemcode = t.Itemcode) and " +
           units + " <> 0";
}

void BatchStart::fromItems(const Database& db) {
    db.run(statement());
}
