#pragma once

#include "data/GridContent.h"

#include <QString>
#include <QVariantList>

class Database;

// The texts of a result grid from a statement. Column 0 is "S.NO", the record's serial
// counted from 1; the other headings are the field names as the statement gives them
// (`as [Date:]` heads its column "Date:"). An empty value shows as "0", numbers as their
// plain text (3.0 as "3"). Errors pass to the caller as SqlError.
class GridFill {
public:
    // `firstSerial` numbers the first record: a page read from the middle of a list goes
    // on counting where the page before it ended.
    static GridContent content(const Database& db, const QString& sql,
                               const QVariantList& params = {}, int firstSerial = 1);
};
