/*
 * Feeds SQL rows and the shop's settings rows into a report layout; showReportFromSql chains
 * binding, rendering with the given clock and showing on an output.
 */
#include "printing/ReportBinding.h"

#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "printing/ReportLayout.h"
#include "printing/ReportOutput.h"
#include "printing/ReportRenderer.h"

#include <QSqlQuery>

void ReportBinding::bindFromSql(ReportLayout& layout, const Database& db, const QString& sql,
                                const QVariantList& params) {
    // fromSql runs before setData, so a SqlError thrown while reading leaves the layout's data
    // untouched; binding follows once the columns are known.
    layout.setData(ReportData::fromSql(db, sql, params));
    layout.bindDetailInOrder();
}

ReportDocument ReportBinding::showReportFromSql(ReportLayout& layout, const Database& db,
                                                const QString& sql, const QVariantList& params,
                                                ReportOutput& output, const Clock& clock) {
    bindFromSql(layout, db, sql, params);
    ReportDocument document = ReportRenderer::render(layout, clock);
    output.show(document);
    return document;
}

void ReportBinding::setReportHeadingsByPosition(ReportLayout& layout, const Database& db) {
    QStringList values;
    try {
        using namespace SettingsRow;
        // Rows come back ordered by nbr, not in argument order, and a missing row shifts later
        // values up one control.
        QSqlQuery rows = db.run("select valu from info where nbr=? or nbr=? or nbr=? order by nbr",
                                {CompanyName, ShopAddress, ShopTelephone});
        while (rows.next())
            values << rows.value(0).toString();
    } catch (const SqlError&) {
        // On a query error the heading is left unchanged.
        return;
    }
    QList<ReportControl>& controls = layout.section(ReportSectionId::ReportHeader).controls;
    // Control 0 is skipped; a heading with fewer controls takes fewer values, and a non-label at a
    // position still uses up its value.
    for (int i = 0; i < values.size() && i + 1 < controls.size(); ++i) {
        ReportControl& control = controls[i + 1];
        if (control.kind == ReportControl::Kind::Label)
            control.caption = values[i];
    }
}

void ReportBinding::setReportHeadingsByName(ReportLayout& layout, const Database& db) {
    using namespace SettingsRow;
    const QList<QPair<QString, int>> labels = {
        {"Lbcomp", CompanyName}, {"Lbadd", ShopAddress}, {"LbTel", ShopTelephone}};
    const SettingsStore settings(db);
    for (const auto& [name, row] : labels)
        layout.setCaption(ReportSectionId::ReportHeader, name, settings.text(row));
}
