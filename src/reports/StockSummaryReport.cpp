/*
 * Builds the StkSmry description. The statement reads the code, name and stock of every item that
 * has a code. arrange then folds those rows into three name-and-stock column pairs before the
 * layout sees them.
 */
#include "reports/StockSummaryReport.h"

#include "layouts/StockReportLayouts.h"

ReportStatement StockSummaryReport::statement(bool presentOnly) {
    QString sql = "select Itemcode, itemname, Stock as Qty from stock where Itemcode is not null";
    if (presentOnly)
        sql += " and Stock<>0";
    return {sql + " order by itemname", {}};
}

ReportData StockSummaryReport::arrange(const ReportData& items) {
    ReportData made;
    made.columns = {"Part1", "N1", "Part2", "N2", "Part3", "N3"};
    const long long count = items.rows.size();
    const long long each = count / 3;
    const long long first = each + count % 3;
    made.rows.reserve(first);
    for (long long row = 0; row < first; ++row) {
        QVariantList line(6);
        for (int part = 0; part < 3; ++part) {
            const long long item = part == 0 ? row : first + (part - 1) * each + row;
            // Once a line passes each, the second and third columns are both used up, so the rest
            // of the line stays empty.
            if (part > 0 && row >= each)
                break;
            const QVariantList& read = items.rows[item];
            line[2 * part] = read.value(1).toString().toUpper();
            // The quantity as its text, so that a place without an item prints nothing.
            line[2 * part + 1] = read.value(2).isNull() ? QString() : read.value(2).toString();
        }
        made.rows << line;
    }
    return made;
}

ReportDescription StockSummaryReport::description(bool presentOnly) {
    ReportDescription made;
    made.name = Name;
    made.title = [](const ReportParameters&) { return QString(Title); };
    for (int part = 1; part <= 3; ++part) {
        made.columns << ReportColumn::text("Item Name", QString("Part%1").arg(part), 2600);
        made.columns << ReportColumn::text("Stock", QString("N%1").arg(part), 800);
    }
    made.statement = [presentOnly](const ReportParameters&) { return statement(presentOnly); };
    made.arrange = [](ReportData items) { return arrange(items); };
    made.layout = [](const Database&, const ReportParameters&, const ReportResult& rows) {
        return StockReportLayouts::stockSummary(rows.columns);
    };
    return made;
}
