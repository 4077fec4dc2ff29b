/*
 * Reads the month by hand: it checks the length and the dash, matches the first three letters
 * against twelve names, and builds the year from the last four digits.
 */
#include "base/MonthText.h"

QDate MonthText::parse(const QString& text) {
    const QStringView month = QStringView(text).trimmed();
    if (month.size() != 8 || month[3] != '-')
        return {};
    static constexpr const char* Names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                            "jul", "aug", "sep", "oct", "nov", "dec"};
    int number = 0;
    for (int m = 0; m < 12 && number == 0; ++m)
        if (month.first(3).compare(QLatin1String(Names[m]), Qt::CaseInsensitive) == 0)
            number = m + 1;
    int year = 0;
    // "Mar-2027" gives number 3 and year 2027, so the result is 1 March 2027.
    for (const QChar digit : month.sliced(4)) {
        if (digit < '0' || digit > '9')
            return {};
        year = year * 10 + digit.digitValue();
    }
    return number == 0 ? QDate() : QDate(year, number, 1);
}
