/*
 * Reads a report's rows and builds its printout. `read` runs the statement and wraps the rows in a
 * ReportResult, either as value lists handed to `arrange` or streamed into a ReportTable.
 * `layoutFor` makes the layout, refits the columns to the page and generates the detail from them.
 * `document` renders that layout.
 */
#include "printing/ReportDescription.h"

#include "data/Database.h"
#include "data/SqlError.h"
#include "printing/ReportColumnFit.h"
#include "printing/ReportDetail.h"
#include "printing/ReportRenderer.h"

QString ReportDescription::titleFor(const ReportParameters& parameters) const {
    return title ? title(parameters) : name;
}

ReportResult ReportDescription::read(const Database& db, const ReportParameters& parameters,
                                     const std::atomic<bool>* stop) const {
    const ReportStatement made = statement(parameters);
    // Throws SqlError naming the statement when `stop` is set. It is checked before the statement
    // runs and again once every row is read, so a stop set during the read takes effect only after
    // it.
    const auto stopped = [&] {
        if (stop && stop->load())
            throw SqlError(QStringLiteral("The report was stopped."), made.sql);
    };
    stopped();
    // With `arrange`, every row is held as a list of values so that `arrange` can set them out
    // afresh; the result pairs the arranged data with the description's columns.
    if (arrange) {
        ReportData data;
        data.rows = db.rows(made.sql, made.values, data.columns);
        stopped();
        return ReportResult::of(columns, arrange(std::move(data)));
    }
    // Kept compact row by row: a million rows never stand as lists of values.
    ReportTable table;
    db.eachRow(made.sql, made.values, table.columns,
               [&table](const QVariantList& row) { table.append(row); });
    stopped();
    // `finish` is called once the last row has been appended and before the table is handed to the
    // result.
    table.finish();
    return ReportResult::ofTable(columns, std::move(table));
}

ReportLayout ReportDescription::plainLayout(const QString& name, const QString& title) {
    // An A4 layout: a centred 14-point bold title across the content width in a 480-twip heading,
    // with a 360-twip page footer holding the date at the left and the page number right-aligned
    // in the last 3000 twips.
    ReportLayout made(name, title, ReportPage::a4());
    const int width = made.page().contentWidth();
    ReportSection& heading = made.section(ReportSectionId::ReportHeader);
    heading.label(QStringLiteral("LbTitle"), title, QRect(0, 0, width, 400),
                  ReportControl::Align::Centre, ReportFont::of(14, true));
    heading.height = 480;
    ReportSection& footer = made.section(ReportSectionId::PageFooter);
    footer.label(QStringLiteral("LbDate"), QStringLiteral("%d"), QRect(0, 60, 3000, 240));
    footer.label(QStringLiteral("LbPage"), QStringLiteral("Page %p of %P"),
                 QRect(width - 3000, 60, 3000, 240), ReportControl::Align::Right);
    footer.height = 360;
    return made;
}

ReportLayout ReportDescription::layoutFor(const Database& db, const ReportParameters& parameters,
                                          const ReportResult& rows) const {
    // The layout is made first from the unsized rows, because its page gives the content width the
    // columns are fitted to.
    ReportLayout made =
        layout ? layout(db, parameters, rows) : plainLayout(name, titleFor(parameters));
    // The columns sized for what they print; the layout made again where it places captions
    // by them.
    if (std::optional<QList<ReportColumn>> fitted =
            ReportColumnFit::fitted(rows, made.page().contentWidth())) {
        ReportResult sized = rows;
        sized.columns = std::move(*fitted);
        // A layout of its own is made again with the sized columns, since it may place captions by
        // them (for example, up to `firstTotalLeft`). The plain layout does not depend on the
        // columns, so it is kept.
        if (layout)
            made = layout(db, parameters, sized);
        ReportDetail::generate(made, sized.columns);
    } else {
        ReportDetail::generate(made, rows.columns);
    }
    // The rows are the same either way; the fitting changes only the columns.
    made.setRows(rows.shownRows());
    return made;
}

ReportDocument ReportDescription::document(const Database& db, const ReportParameters& parameters,
                                           const ReportResult& rows, const Clock& clock) const {
    return ReportRenderer::renderPaged(layoutFor(db, parameters, rows), clock);
}
