#pragma once

#include <QDate>
#include <QString>

// A month as the stock card shows and takes it, "Mar-2027": an English three-letter month
// name in any case, a dash and a four-digit year, with no blanks inside.
class MonthText {
public:
    // The first day of that month; an invalid date for anything else. Blanks around the
    // text are ignored. Reads what QDate::fromString(text, "MMM-yyyy") reads, without its
    // general parser, which cost a stock card save more than its writes.
    static QDate parse(const QString& text);
};
