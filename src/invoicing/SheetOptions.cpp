#include "invoicing/SheetOptions.h"

#include "data/Database.h"
#include "data/SqlError.h"

#include <QSet>

SheetOptions SheetOptions::read(const Database& db) {
    SheetOptions options;
    try {
        QSqlQuery query = db.run("select Nbr, valu from info where Nbr in (5, 8, 9, 61)");
        QSet<int> seen; // the first of two rows of one number counts, as everywhere else
        while (query.next()) {
            const int row = query.value(0).toInt();
            const QString value = query.value(1).toString();
            if (seen.contains(row))
                continue;
            seen.insert(row);
            if (row == 5)
                options.doubleEntriesAllowed = value == "Y";
            else if (row == 8)
                options.profitShown = value == "1";
            else if (row == 9)
                options.directInvoicing = value == "1";
            else if (row == 61)
                options.discountFromData = value == "1";
        }
    } catch (const SqlError&) {
    }
    return options;
}
