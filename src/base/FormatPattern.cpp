/*
 * Formats a value through a picture. readPicture marks each pattern character as literal or not.
 * kindOf makes it a number picture when any unquoted 0 or # appears, or a date picture when any of
 * d, m, y, h, n, s appears. apply then reads the value as a double or a date and hands it to
 * formatNumber or formatDate. A value that cannot be read as the picture's kind, or a picture of
 * neither kind, falls back to plainText. Date pictures are first split into tokens, and short m
 * runs become minutes next to hours or seconds.
 */
#include "base/FormatPattern.h"

#include "base/IsoDateText.h"
#include "base/Rounding.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>
#include <cmath>
#include <optional>

namespace {

const char* const MonthNames[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
// Both tables are indexed from zero: month() - 1 for months, and dayOfWeek() - 1 for days, since
// Qt counts Monday as 1 and Sunday as 7.
const char* const DayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                "Friday", "Saturday", "Sunday"};

// Characters outside quotes, with backslash escapes and quoted text as literals.
struct PictureChar {
    QChar c;
    bool literal = false;
};

// The quotes themselves are dropped, and an unclosed quote makes the rest of the pattern literal.
// A trailing backslash with nothing after it stays an ordinary character. For example 0.0" kg"
// gives 0, . and 0 as picture characters and space, k and g as literals.
QList<PictureChar> readPicture(const QString& pattern) {
    QList<PictureChar> chars;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            for (++i; i < pattern.size() && pattern[i] != u'"'; ++i)
                chars.append({pattern[i], true});
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            chars.append({pattern[++i], true});
        } else {
            chars.append({c, false});
        }
    }
    return chars;
}

enum class PictureKind { Number, Date, None };

// Any 0 or # makes a number picture whatever came before it, so "0 days" formats a number even
// though d, y and s are date letters. Date letters count in either case.
PictureKind kindOf(const QList<PictureChar>& picture) {
    bool dateLetters = false;
    for (const PictureChar& pc : picture) {
        if (pc.literal)
            continue;
        if (pc.c == u'0' || pc.c == u'#')
            return PictureKind::Number;
        if (QStringLiteral("dmyhns").contains(pc.c.toLower()))
            dateLetters = true;
    }
    return dateLetters ? PictureKind::Date : PictureKind::None;
}

// Bool counts as a number, so true formats as 1 under a number picture. apply also uses this to
// keep numbers out of date pictures.
bool isNumberType(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Texts are trimmed before parsing, so " 12.5 " reads as 12.5. A text that parses to infinity or
// NaN is refused and is later returned as plain text.
std::optional<double> numberOf(const QVariant& value) {
    if (isNumberType(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(number))
            return number;
    }
    return std::nullopt;
}

// A QDate becomes midnight of that day. A QDateTime gives the date and time it reports itself. A
// text must match IsoDateText::parse in full.
std::optional<IsoDateText> dateOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return IsoDateText{value.toDate(), QTime(0, 0)};
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return IsoDateText{dateTime.date(), dateTime.time()};
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const IsoDateText parsed = IsoDateText::parse(value.toString());
        if (parsed.isValid())
            return parsed;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// The text of a value with no picture: whole doubles without ".0", dates in ISO form.
QString plainText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // The 1e15 bound keeps the cast to long long in range and whole values exact, so 5.0 gives
        // "5" and -3.0 gives "-3". Other doubles print with 15 significant digits, such as "0.1"
        // or "1e+20".
        if (std::trunc(number) == number && std::fabs(number) < 1e15)
            return QString::number(static_cast<long long>(number));
        return QString::number(number, 'g', 15);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return value.toString();
    }
}

// A comma goes before each digit that has a multiple of three digits left counting itself. So
// "1234567" gives "1,234,567", "123" stays as it is, and an empty text stays empty.
QString groupThousands(const QString& digits) {
    QString grouped;
    const qsizetype count = digits.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return grouped;
}

// The outermost digit placeholders, widened to a point just before them, bound the number.
// Characters outside that span are copied as prefix and suffix. For example "#,##0.00" gives one
// minimum integer digit, grouping, two decimals and two minimum decimals, so 1234.5 becomes
// "1,234.50".
QString formatNumber(double number, const QList<PictureChar>& picture) {
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        if (!picture[i].literal && (picture[i].c == u'0' || picture[i].c == u'#')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // ".00" starts at its point.
    if (first > 0 && !picture[first - 1].literal && picture[first - 1].c == u'.')
        --first;
    QString prefix;
    QString suffix;
    bool percent = false;
    int minIntegerDigits = 0;
    int decimals = 0;
    int minDecimals = 0;
    bool grouping = false;
    bool afterPoint = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const PictureChar& pc = picture[i];
        // A % in the prefix or suffix scales the number by 100. Literals inside the span are
        // skipped and do not appear in the result.
        if (i < first || i > last) {
            if (!pc.literal && pc.c == u'%')
                percent = true;
            (i < first ? prefix : suffix) += pc.c;
        } else if (pc.literal) {
            continue;
        } else if (pc.c == u'.') {
            afterPoint = true;
        } else if (pc.c == u',') {
            // Only a comma before the point turns on grouping; a comma after it has no effect.
            grouping = grouping || !afterPoint;
        } else if (pc.c == u'0' || pc.c == u'#') {
            // minDecimals is the position of the last 0 after the point. So "0.0#" keeps one to
            // two decimals, while "0.#0" always keeps two.
            if (afterPoint) {
                ++decimals;
                if (pc.c == u'0')
                    minDecimals = decimals;
            } else if (pc.c == u'0') {
                // A # before the point adds no minimum digits, and integer digits are never cut,
                // whatever the picture's width.
                ++minIntegerDigits;
            }
        }
    }

    // Percent scaling happens before rounding. For example 0.1234 with "0.0%" scales to 12.34,
    // rounds to 12.3 and prints "12.3%".
    const double rounded = Rounding::formattedValue(percent ? number * 100 : number, decimals);
    // The digits come from the absolute value, so the sign is written only once, at the front. 'f'
    // gives exactly `decimals` digits after the point, which is why the integer part is the text
    // minus those digits and the point.
    const QString digits = QString::number(std::fabs(rounded), 'f', decimals);
    QString integerPart = decimals > 0 ? digits.left(digits.size() - decimals - 1) : digits;
    QString fraction = decimals > 0 ? digits.right(decimals) : QString();
    // Zeros past the required decimals are dropped. With "0.##", 2.5 gives "2.5" and 2.0 gives
    // "2".
    while (fraction.size() > minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // With no required integer digit, a lone 0 disappears, so "#.00" turns 0.5 into ".50".
    if (integerPart == u"0" && minIntegerDigits == 0)
        integerPart.clear();
    if (integerPart.size() < minIntegerDigits)
        integerPart = QString(minIntegerDigits - integerPart.size(), u'0') + integerPart;
    if (grouping)
        integerPart = groupThousands(integerPart);
    // When both parts came out empty, for example 0 under "#.##", the result is "0" rather than an
    // empty text.
    if (integerPart.isEmpty() && fraction.isEmpty())
        integerPart = QStringLiteral("0");

    // The minus sign goes before the prefix, so "$#,##0" with -5 gives "-$5".
    QString text = rounded < 0 ? QStringLiteral("-") : QString();
    text += prefix + integerPart;
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return text + suffix;
}

// rightJustified only pads and never truncates. So padded(2024, 2) stays "2024", and a width of 1
// leaves any number as it is.
QString padded(int number, int width) {
    return QString::number(number).rightJustified(width, u'0');
}

enum class Part { Literal, Day, Month, Year, Hour, Minute, Second, AmPm };

// length is the size of a run of one letter, so "yyyy" gives a Year token of length 4.
struct DateToken {
    Part part = Part::Literal;
    int length = 0;
    QString text; // the literal, or the AM/PM picture as written
};

// Only unquoted characters match, compared lower-cased, so "AM/PM" and "am/pm" both match. `word`
// has to be given in lower case.
bool startsWithAt(const QList<PictureChar>& picture, qsizetype pos, QStringView word) {
    if (pos + word.size() > picture.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (picture[pos + i].literal || picture[pos + i].c.toLower() != word[i])
            return false;
    }
    return true;
}

// "am/pm" is tried before "a/p". The result is 5, 3, or 0 when neither starts here.
qsizetype amPmLengthAt(const QList<PictureChar>& picture, qsizetype pos) {
    for (QStringView word : {QStringView(u"am/pm"), QStringView(u"a/p")}) {
        if (startsWithAt(picture, pos, word))
            return word.size();
    }
    return 0;
}

// AM/PM is tested first at each position so that its m is not read as a month. A run of one letter
// in either case forms a single token, and adjacent literal characters merge into one Literal
// token.
QList<DateToken> readDateTokens(const QList<PictureChar>& picture) {
    QList<DateToken> tokens;
    for (qsizetype i = 0; i < picture.size();) {
        if (const qsizetype length = amPmLengthAt(picture, i)) {
            QString written;
            for (qsizetype k = 0; k < length; ++k)
                written += picture[i + k].c;
            tokens.append({Part::AmPm, int(length), written});
            i += length;
            continue;
        }
        const PictureChar& pc = picture[i];
        const QChar lower = pc.c.toLower();
        // The letter's place in "dmyhns" indexes the parts table below, which keeps the same
        // order.
        const qsizetype index = QStringView(u"dmyhns").indexOf(lower);
        if (pc.literal || index < 0) {
            if (!tokens.isEmpty() && tokens.last().part == Part::Literal)
                tokens.last().text += pc.c;
            else
                tokens.append({Part::Literal, 0, QString(pc.c)});
            ++i;
            continue;
        }
        int length = 0;
        while (i < picture.size() && !picture[i].literal && picture[i].c.toLower() == lower) {
            ++length;
            ++i;
        }
        static const Part parts[] = {Part::Day,  Part::Month,  Part::Year,
                                     Part::Hour, Part::Minute, Part::Second};
        tokens.append({parts[index], length, {}});
    }

    // "m" and "mm" mean minutes right after an hour or right before seconds.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].part != Part::Month || tokens[i].length > 2)
            continue;
        // Looks past literals in the direction of `step`. So in "hh:mm" the Hour two tokens back
        // still makes the mm a Minute, while "mm/dd/yy" keeps its month.
        auto neighbour = [&](qsizetype step) {
            for (qsizetype k = i + step; k >= 0 && k < tokens.size(); k += step) {
                if (tokens[k].part != Part::Literal)
                    return tokens[k].part;
            }
            return Part::Literal;
        };
        if (neighbour(-1) == Part::Hour || neighbour(1) == Part::Second)
            tokens[i].part = Part::Minute;
    }
    return tokens;
}

QString formatDate(const IsoDateText& value, const QList<PictureChar>& picture) {
    // Any AM/PM token anywhere in the picture switches every hour in it to the 12-hour clock.
    const QList<DateToken> tokens = readDateTokens(picture);
    bool twelveHour = false;
    for (const DateToken& token : tokens)
        twelveHour = twelveHour || token.part == Part::AmPm;

    const QDate& date = value.date;
    const QTime& time = value.time;
    QString text;
    for (const DateToken& token : tokens) {
        const int n = token.length;
        switch (token.part) {
        case Part::Literal:
            text += token.text;
            break;
        case Part::Day:
            // One or two letters give the padded number, three give the abbreviated name, and four
            // or more give the full name. The month case below works the same way.
            if (n <= 2)
                text += padded(date.day(), n);
            else if (n == 3)
                text += QString::fromLatin1(DayNames[date.dayOfWeek() - 1]).left(3);
            else
                text += QString::fromLatin1(DayNames[date.dayOfWeek() - 1]);
            break;
        case Part::Month:
            if (n <= 2)
                text += padded(date.month(), n);
            else if (n == 3)
                text += QString::fromLatin1(MonthNames[date.month() - 1]).left(3);
            else
                text += QString::fromLatin1(MonthNames[date.month() - 1]);
            break;
        case Part::Year:
            // A single y gives the day of the year, so 2024-03-05 gives 65. "yy" and "yyy" give
            // two digits, and four or more give four.
            if (n == 1)
                text += QString::number(date.dayOfYear());
            else if (n <= 3)
                text += padded(date.year() % 100, 2);
            else
                text += padded(date.year(), 4);
            break;
        case Part::Hour: {
            int hour = time.hour();
            if (twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            // The width is capped at two, so "hhh" pads like "hh".
            text += padded(hour, std::min(n, 2));
            break;
        }
        case Part::Minute:
            text += padded(time.minute(), std::min(n, 2));
            break;
        case Part::Second:
            text += padded(time.second(), std::min(n, 2));
            break;
        case Part::AmPm: {
            // The half is taken as written in the picture, with the part before the slash used
            // before noon. So "am/pm" gives "pm" and "A/P" gives "P" in the afternoon.
            const bool pm = time.hour() >= 12;
            const QStringList halves = token.text.split(u'/');
            text += halves.value(pm ? 1 : 0);
            break;
        }
        }
    }
    return text;
}

} // namespace

// An invalid or null value gives an empty text whatever the picture. A text that does not read as
// a number under a number picture comes back unchanged through plainText.
QString FormatPattern::apply(const QVariant& value, const QString& pattern) {
    if (!value.isValid() || value.isNull())
        return {};
    const QList<PictureChar> picture = readPicture(pattern);
    switch (kindOf(picture)) {
    case PictureKind::Number:
        if (const auto number = numberOf(value))
            return formatNumber(*number, picture);
        break;
    case PictureKind::Date:
        // Numbers are never read as dates, so 5 under "dd" gives "5".
        if (!isNumberType(value)) {
            if (const auto date = dateOf(value))
                return formatDate(*date, picture);
        }
        break;
    case PictureKind::None:
        break;
    }
    return plainText(value);
}
