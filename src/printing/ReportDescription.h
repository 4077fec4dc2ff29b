#pragma once

#include "printing/ReportAsk.h"
#include "printing/ReportColumn.h"
#include "printing/ReportDocument.h"
#include "printing/ReportLayout.h"
#include "printing/ReportParameters.h"
#include "printing/ReportResult.h"

#include <QVariantList>
#include <atomic>
#include <functional>

class Clock;
class Database;

// A statement with its bound values.
struct ReportStatement {
    QString sql;
    QVariantList values;
};

// A report without a screen: its title, what it asks for, its statement with bound values,
// its columns, and its layout's own captions. The report window shows any description; a
// window of its own may read one and show its rows in a grid. One read (`read`) feeds both
// the grid and the printout (`document`), whose detail is generated from the columns.
struct ReportDescription {
    QString name; // the layout's name ("CashTran")
    std::function<QString(const ReportParameters&)> title;
    QList<ReportAsk> asks;
    ReportParameters defaults;
    QList<ReportColumn> columns;
    std::function<ReportStatement(const ReportParameters&)> statement;
    // The rows read, set out afresh before the columns take them (a list printed in several
    // columns side by side); none: as read.
    std::function<ReportData(ReportData)> arrange;
    // A fresh layout with its headings and captions placed for these parameters and rows
    // (reading what else it needs, the shop's heading lines say); its column headings,
    // detail and totals are added from `columns`. Without one, a plain layout of the title.
    std::function<ReportLayout(const Database& db, const ReportParameters& parameters,
                               const ReportResult& rows)>
        layout;

    QString titleFor(const ReportParameters& parameters) const;
    // Runs the statement and reads every row. A `stop` set before or after fails the read (the
    // caller's StatementStop ends a running statement). Errors pass to the caller as SqlError.
    ReportResult read(const Database& db, const ReportParameters& parameters,
                      const std::atomic<bool>* stop = nullptr) const;
    // The layout for these rows, its detail generated and the rows, shared, its data.
    ReportLayout layoutFor(const Database& db, const ReportParameters& parameters,
                           const ReportResult& rows) const;
    // The printout: its pages' breaks worked out now, each page laid out when painted.
    ReportDocument document(const Database& db, const ReportParameters& parameters,
                            const ReportResult& rows, const Clock& clock) const;
    // A plain layout: the title over the page, the date and page number in the page footer.
    static ReportLayout plainLayout(const QString& name, const QString& title);
};
