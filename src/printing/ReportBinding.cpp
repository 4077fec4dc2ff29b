#include "printing/ReportBinding.h"

#include "data/Database.h"
#include "data/RecordAccess.h"
#include "data/SqlError.h"
#include "printing/ReportLayout.h"
#include "printing/ReportOutput.h"
#include "printing/ReportRenderer.h"

#include <QSqlQuery>

void ReportBinding::bindFromSql(ReportLayout& layout, const Database& db, const QString& sql,
                                const QVariantList& params) {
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
        QSqlQuery rows =
            db.run("select valu from info where nbr=1 or nbr=15 or nbr=16 order by nbr");
        while (rows.next())
            values << rows.value(0).toString();
    } catch (const SqlError&) {
        return;
    }
    QList<ReportControl>& controls = layout.section(ReportSectionId::ReportHeader).controls;
    for (int i = 0; i < values.size() && i + 1 < controls.size(); ++i) {
        ReportControl& control = controls[i + 1];
        if (control.kind == ReportControl::Kind::Label)
            control.caption = values[i];
    }
}

void ReportBinding::setReportHeadingsByName(ReportLayout& layout, const Database& db) {
    const QList<QPair<QString, int>> labels = {{"Lbcomp", 1}, {"Lbadd", 15}, {"LbTel", 16}};
    for (const auto& [name, nbr] : labels) {
        const QVariant value = RecordAccess::lookupField(db, "info", "valu", "nbr=?", {nbr});
        layout.setCaption(ReportSectionId::ReportHeader, name, value.toString());
    }
}
