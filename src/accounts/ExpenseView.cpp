/*
 * Builds an ExpenseView for each kind, parses entries of the head list and the month list into
 * views, and converts a view to report parameters and back. Dated kinds hold their first and last
 * day, both inclusive. All and Head leave both dates as default, invalid QDates.
 */
#include "accounts/ExpenseView.h"

#include <QLocale>

ExpenseView ExpenseView::onDate(const QDate& day) {
    return {Kind::Date, day, day, 0};
}

ExpenseView ExpenseView::all() {
    return {Kind::All, {}, {}, 0};
}

// addMonths(1) followed by addDays(-1) lands on the month's real last day. Example: today
// 2024-02-17 gives 2024-02-01 to 2024-02-29.
ExpenseView ExpenseView::thisMonth(const QDate& today) {
    const QDate first(today.year(), today.month(), 1);
    return {Kind::ThisMonth, first, first.addMonths(1).addDays(-1), 0};
}

ExpenseView ExpenseView::head(long long code) {
    return {Kind::Head, {}, {}, code};
}

ExpenseView ExpenseView::month(int year, int month) {
    const QDate first(year, month, 1);
    return {Kind::Month, first, first.addMonths(1).addDays(-1), 0};
}

ExpenseView ExpenseView::year(int year) {
    return {Kind::Year, QDate(year, 1, 1), QDate(year, 12, 31), 0};
}

// At most 18 digits are taken, and 18 digits always fit in a long long. Example: "12    Rent"
// gives 12.
long long ExpenseView::leadingNumber(const QString& entry) {
    const QString trimmed = entry.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && digits < 18 && trimmed.at(digits).isDigit())
        ++digits;
    return trimmed.left(digits).toLongLong();
}

// The two fixed words are compared without regard to case before any number is read, so "ALL"
// gives the All view.
ExpenseView ExpenseView::ofHeadEntry(const QString& entry, const QDate& today) {
    const QString trimmed = entry.trimmed();
    if (trimmed.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0)
        return all();
    if (trimmed.compare(QLatin1String("This month"), Qt::CaseInsensitive) == 0)
        return thisMonth(today);
    return head(leadingNumber(trimmed));
}

// The entry needs exactly one comma, a whole year from 100 to 9999, and a full or short English
// month name in any case. Example: "Mar , 2026" gives March 2026.
std::optional<ExpenseView> ExpenseView::ofMonthEntry(const QString& entry) {
    const QStringList parts = entry.split(',');
    if (parts.size() != 2)
        return std::nullopt;
    const QString name = parts[0].trimmed();
    bool isYear = false;
    const int year = parts[1].trimmed().toInt(&isYear);
    if (!isYear || year < 100 || year > 9999)
        return std::nullopt;
    const QLocale english(QLocale::English);
    for (int month = 1; month <= 12; ++month)
        if (name.compare(english.standaloneMonthName(month), Qt::CaseInsensitive) == 0 ||
            name.compare(english.standaloneMonthName(month, QLocale::ShortFormat),
                         Qt::CaseInsensitive) == 0)
            return ExpenseView::month(year, month);
    return std::nullopt;
}

ReportParameters ExpenseView::parameters() const {
    ReportParameters made;
    // The kind travels as its enum integer, so reordering Kind changes which view a stored choice
    // number means.
    made.choice = static_cast<int>(kind);
    made.period = ReportPeriod::range(from, to);
    made.code = code;
    return made;
}

// The cast back assumes choice holds a valid Kind value.
ExpenseView ExpenseView::of(const ReportParameters& parameters) {
    return {static_cast<Kind>(parameters.choice), parameters.period.from, parameters.period.to,
            parameters.code.toLongLong()};
}
