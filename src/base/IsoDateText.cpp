/*
 * Parses stored date text by fixed positions: four year digits, dashes at positions 4 and 7,
 * two-digit month and day. Then comes either the end of the text, or a space or T at position 10
 * followed by a time that must fill the rest. Any non-ASCII digit, impossible date or time, or
 * leftover character gives an invalid result rather than a partial one.
 */
#include "base/IsoDateText.h"

namespace {

// Reads `count` ASCII digits at `pos`; -1 when any is missing.
int digitsAt(QStringView text, qsizetype pos, int count) {
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[pos + i];
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool charAt(QStringView text, qsizetype pos, char16_t expected) {
    return pos < text.size() && text[pos] == expected;
}

// "HH:mm", "HH:mm:ss" or "HH:mm:ss.f…" filling the rest of the text.
QTime parseTime(QStringView text) {
    const int hour = digitsAt(text, 0, 2);
    const int minute = charAt(text, 2, u':') ? digitsAt(text, 3, 2) : -1;
    if (hour < 0 || minute < 0)
        return {};
    int second = 0;
    int millisecond = 0;
    qsizetype pos = 5;
    if (charAt(text, pos, u':')) {
        second = digitsAt(text, pos + 1, 2);
        if (second < 0)
            return {};
        pos += 3;
        if (charAt(text, pos, u'.')) {
            const qsizetype start = ++pos;
            int scale = 100;
            // Fraction digits weigh 100, 10 and 1 milliseconds; once the scale reaches 0, further
            // digits add nothing. So ".1234567" reads as 123 ms, and ".5" reads as 500.
            while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128) {
                millisecond += (text[pos].unicode() - u'0') * scale;
                scale /= 10;
                ++pos;
            }
            if (pos == start)
                return {};
        }
    }
    if (pos != text.size())
        return {};
    // QTime rejects values such as hour 24 or minute 60, which makes the whole parse invalid.
    return QTime(hour, minute, second, millisecond);
}

} // namespace

IsoDateText IsoDateText::parse(QStringView text) {
    const int year = digitsAt(text, 0, 4);
    const int month = charAt(text, 4, u'-') ? digitsAt(text, 5, 2) : -1;
    const int day = charAt(text, 7, u'-') ? digitsAt(text, 8, 2) : -1;
    if (year < 0 || month < 0 || day < 0)
        return {};
    const QDate date(year, month, day);
    // The digit checks do not catch impossible days, so QDate refuses dates such as 2023-02-29
    // here.
    if (!date.isValid())
        return {};
    // Exactly ten characters is a date alone. "2024-01-02 " with a trailing separator passes an
    // empty time to parseTime, which fails.
    if (text.size() == 10)
        return {date, QTime(0, 0)};
    if (text[10] != u' ' && text[10] != u'T')
        return {};
    const QTime time = parseTime(text.mid(11));
    if (!time.isValid())
        return {};
    return {date, time};
}
