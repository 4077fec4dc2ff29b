/*
 * Describes one report column and turns its values into text, either formatted through the
 * column's picture for display or in fixed plain forms. The factories build on one another, so
 * money starts as a number column and keeps its total flag.
 */
#include "printing/ReportColumn.h"

#include "base/FormatPattern.h"

#include <QDate>

ReportColumn ReportColumn::text(QString heading, QString field, int widthTwips) {
    ReportColumn column;
    column.heading = std::move(heading);
    column.field = std::move(field);
    column.widthTwips = widthTwips;
    return column;
}

ReportColumn ReportColumn::number(QString heading, QString field, int widthTwips, bool total) {
    ReportColumn column = text(std::move(heading), std::move(field), widthTwips);
    column.kind = Kind::Number;
    column.total = total;
    return column;
}

ReportColumn ReportColumn::money(QString heading, QString field, int widthTwips, bool total) {
    ReportColumn column = number(std::move(heading), std::move(field), widthTwips, total);
    column.kind = Kind::Money;
    return column;
}

ReportColumn ReportColumn::date(QString heading, QString field, int widthTwips, QString format) {
    ReportColumn column = text(std::move(heading), std::move(field), widthTwips);
    column.kind = Kind::Date;
    column.format = std::move(format);
    return column;
}

// An explicit format always wins; otherwise money gets two decimals, dates day-month-year, and
// text and number columns no picture.
QString ReportColumn::picture() const {
    if (!format.isEmpty())
        return format;
    switch (kind) {
    case Kind::Money:
        return QStringLiteral("0.00");
    case Kind::Date:
        return QStringLiteral("dd-mm-yyyy");
    case Kind::Text:
    case Kind::Number:
        break;
    }
    return {};
}

// Counts the 0 or # right after the first point: "#,##0.00" gives 2, "0" gives 0, and a number
// column without a picture gives none.
std::optional<int> ReportColumn::shownDecimals() const {
    const QString shown = picture();
    // A percent picture shows the value a hundred times over; left as read.
    if (!isNumeric() || shown.isEmpty() || shown.contains('%'))
        return std::nullopt;
    const qsizetype point = shown.indexOf('.');
    if (point < 0)
        return 0;
    int decimals = 0;
    for (qsizetype at = point + 1; at < shown.size() && (shown[at] == '0' || shown[at] == '#');
         ++at)
        ++decimals;
    return decimals;
}

ReportControl::Align ReportColumn::align() const {
    return isNumeric() ? ReportControl::Align::Right : ReportControl::Align::Left;
}

// Dates and timestamps give their day; anything else is read from its first ten characters as ISO,
// so a timestamp string keeps only its day part.
QDate ReportColumn::dateOf(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QString ReportColumn::text(const QVariant& value) const {
    // Null numeric values show as zero in the picture; null values of other columns show as empty
    // text.
    if (value.isNull() || !value.isValid())
        return isNumeric() ? FormatPattern::apply(0, picture()) : QString();
    if (kind == Kind::Date) {
        const QDate date = dateOf(value);
        // A value that is not a readable date is shown as read.
        return date.isValid() ? FormatPattern::apply(date, picture()) : value.toString();
    }
    if (isNumeric())
        return FormatPattern::apply(value.toDouble(), picture());
    return value.toString();
}

// Plain forms ignore the picture: dates in ISO, money always with two decimals, numbers without a
// pattern, null numbers as zero.
QString ReportColumn::plainText(const QVariant& value) const {
    switch (kind) {
    case Kind::Date: {
        const QDate date = dateOf(value);
        return date.isValid() ? date.toString(Qt::ISODate) : value.toString();
    }
    case Kind::Money:
        return FormatPattern::apply(value.isNull() ? 0.0 : value.toDouble(), "0.00");
    case Kind::Number:
        return FormatPattern::apply(value.isNull() ? 0.0 : value.toDouble(), QString());
    case Kind::Text:
        break;
    }
    return value.toString();
}
