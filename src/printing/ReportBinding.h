#pragma once

#include "printing/ReportDocument.h"

#include <QVariantList>

class Clock;
class Database;
class ReportLayout;
class ReportOutput;

// The shared report routines that bind a layout to a statement and put the shop's
// heading lines (the settings rows of the company name, address and telephone) on it.
// They take the report connection's Database; values travel as bound parameters.
class ReportBinding {
public:
    // Reads the statement's rows whole and makes them the layout's data; the text fields of
    // the detail section ("Section1") are bound in their order to the statement's columns in
    // theirs. Errors pass to the caller as SqlError, the layout left as it was.
    static void bindFromSql(ReportLayout& layout, const Database& db, const QString& sql,
                            const QVariantList& params = {});

    // ShowReportFromSql: binds as above, lays the report out and shows it on the output.
    static ReportDocument showReportFromSql(ReportLayout& layout, const Database& db,
                                            const QString& sql, const QVariantList& params,
                                            ReportOutput& output, const Clock& clock);

    // SetReportHeadingsByPosition: the second, third and fourth controls of the report
    // heading ("Section4"), when they are labels, receive the company name, address and
    // telephone rows in that order.
    static void setReportHeadingsByPosition(ReportLayout& layout, const Database& db);
    // SetReportHeadingsByName: the report heading's labels `Lbcomp`, `Lbadd` and `LbTel`
    // receive the company name, address and telephone rows.
    static void setReportHeadingsByName(ReportLayout& layout, const Database& db);
};
