#pragma once

#include "printing/ReportControl.h"

#include <QString>
#include <QVariant>
#include <optional>

// One column of a report as the grid, the printout and the spreadsheet show it: its heading,
// the data column it shows, its width, how its values read and whether it is totalled.
struct ReportColumn {
    enum class Kind {
        Text,
        Number, // a count or quantity, shown as it is ("3", "2.5")
        Money,  // two decimals
        Date,   // a stored date (ISO text), shown as `format` says
    };

    QString heading;
    QString field; // the statement's column by name; empty: the column at the same position
    int widthTwips = 1500;
    Kind kind = Kind::Text;
    QString format; // a FormatPattern picture; empty: the kind's own
    bool total = false;
    // The name of its total in the printout's report footer, for a layout whose window names
    // it; empty: `Total<n>`, n the column's number.
    QString totalName;
    // The size in points its heading, values and total print in.
    double points = 9;
    // Printed across the page on a line of its own above the row's other columns (the names
    // of a list on a narrow roll); the grid and the spreadsheet show it as any other.
    bool ownLine = false;

    static ReportColumn text(QString heading, QString field, int widthTwips);
    static ReportColumn number(QString heading, QString field, int widthTwips, bool total = false);
    static ReportColumn money(QString heading, QString field, int widthTwips, bool total = false);
    static ReportColumn date(QString heading, QString field, int widthTwips,
                             QString format = QStringLiteral("dd-mm-yyyy"));

    bool isNumeric() const { return kind == Kind::Number || kind == Kind::Money; }
    // The picture the grid and the printout use.
    QString picture() const;
    // The decimals a number is shown with, when its picture fixes them.
    std::optional<int> shownDecimals() const;
    ReportControl::Align align() const;
    // The value as the grid and the printout show it.
    QString text(const QVariant& value) const;
    // The value as a spreadsheet reads it: numbers without thousands separators, dates as
    // yyyy-MM-dd.
    QString plainText(const QVariant& value) const;
    // A stored date value (ISO text or a date) as a date; invalid for anything else.
    static QDate dateOf(const QVariant& value);
};
