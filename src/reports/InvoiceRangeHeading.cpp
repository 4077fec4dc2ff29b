#include "reports/InvoiceRangeHeading.h"

#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"

InvoiceRangeHeading InvoiceRangeHeading::read(const Database& db, const InvoiceRange& range) {
    return {SettingsStore(db).text(SettingsRow::CompanyName), range, territoryOf(db, range.area)};
}

QString InvoiceRangeHeading::territoryOf(const Database& db, long long area) {
    const std::optional<QVariantList> row =
        db.firstRow("select Area from Terr where sno=? order by rowid", {area});
    if (!row)
        return QStringLiteral("Unknown");
    return row->value(0).toString();
}
