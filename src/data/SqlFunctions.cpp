/*
 * Implements BASIC-style scalar functions for the file engine as C callbacks and registers them on
 * a connection. Each callback reads its sqlite3_value arguments through shared helpers: text as
 * UTF-8, values as QVariant for FormatPattern, and numbers only when a text is wholly numeric.
 * Each callback then sets one result, which is a value, NULL, or an error message in BASIC's
 * words. A NULL first argument gives NULL for every function but format and val, and val gives 0.
 */
#include "data/SqlFunctions.h"

#include "base/FormatPattern.h"
#include "base/IsoDateText.h"
#include "base/Rounding.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace {

void resultText(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, since `utf8` is freed on return.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString textArgument(sqlite3_value* value) {
    // sqlite3_value_text is called before sqlite3_value_bytes so that the byte count is that of
    // the UTF-8 form.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

QVariant variantOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qlonglong>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_NULL:
        return {};
    // Texts and blobs both arrive here and are read as text.
    default:
        return textArgument(value);
    }
}

// The text of a value as BASIC gives it: whole doubles without ".0".
QString plainText(sqlite3_value* value) {
    return FormatPattern::apply(variantOf(value), {});
}

// A number, or a text that is wholly a number; nothing otherwise.
std::optional<double> numberOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT: {
        bool ok = false;
        // Only a text that is wholly a number after trimming counts: " 12 " gives 12, "12a" gives
        // nothing; a non-finite result is refused too.
        const double number = textArgument(value).trimmed().toDouble(&ok);
        if (ok && std::isfinite(number))
            return number;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool fitsInteger(double number) {
    // About ±9.2e18 stays inside the range of a 64-bit integer, whose limit is about 9.22e18, so
    // the casts that follow this check cannot overflow.
    return number >= -9.2e18 && number <= 9.2e18;
}

void resultNumber(sqlite3_context* context, double number) {
    // Whole values go back as integers and the rest as doubles: 3.0 gives 3, 2.5 stays 2.5.
    if (std::trunc(number) == number && fitsInteger(number))
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(number));
    else
        sqlite3_result_double(context, number);
}

void datePart(sqlite3_context* context, sqlite3_value* value, int (QDate::*part)() const) {
    // Only texts are read as dates; a number or NULL gives NULL, and so does a text that
    // IsoDateText cannot parse.
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return sqlite3_result_null(context);
    const IsoDateText parsed = IsoDateText::parse(textArgument(value));
    if (!parsed.isValid())
        return sqlite3_result_null(context);
    // The member pointer picks month, year or day from the same parsed date.
    sqlite3_result_int(context, (parsed.date.*part)());
}

void monthFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    datePart(context, argv[0], &QDate::month);
}

void yearFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    datePart(context, argv[0], &QDate::year);
}

void dayFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    datePart(context, argv[0], &QDate::day);
}

void formatFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    // A NULL pattern passes an empty pattern, the same one plainText uses.
    const QString pattern =
        sqlite3_value_type(argv[1]) == SQLITE_NULL ? QString() : textArgument(argv[1]);
    resultText(context, FormatPattern::apply(variantOf(argv[0]), pattern));
}

void cstrFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    resultText(context, plainText(argv[0]));
}

void cintFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    // Integers pass unchanged, avoiding a round trip through double that would lose precision
    // beyond 2^53.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
    const auto number = numberOf(argv[0]);
    if (!number)
        return sqlite3_result_error(context, "Type mismatch", -1);
    // A double or numeric text is rounded by Rounding::rounded; a non-numeric text is a type
    // mismatch, and a result beyond the integer range is an overflow.
    const double whole = Rounding::rounded(*number);
    if (!fitsInteger(whole))
        return sqlite3_result_error(context, "Overflow", -1);
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(whole));
}

// The number that a text starts with: sign, digits, point, digits, exponent.
double leadingNumber(const QByteArray& text) {
    // Worked: " -12.5e3kg" gives -12500; "1e" gives 1, since an exponent with no digits is left
    // off; "abc", "." and "-" give 0 because no digit was seen.
    qsizetype pos = 0;
    auto isDigit = [&](qsizetype at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    const qsizetype start = pos;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        ++pos;
    bool digits = false;
    while (isDigit(pos)) {
        ++pos;
        digits = true;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (isDigit(pos)) {
            ++pos;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        qsizetype exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+'))
            ++exponent;
        if (isDigit(exponent)) {
            pos = exponent;
            while (isDigit(pos))
                ++pos;
        }
    }
    bool ok = false;
    const double number = text.mid(start, pos - start).toDouble(&ok);
    // A text that does not convert to a finite number, such as "1e999", gives 0.
    return ok && std::isfinite(number) ? number : 0;
}

void valFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // Numbers come back as they are, keeping their integer or real type.
        return sqlite3_result_value(context, argv[0]);
    case SQLITE_NULL:
        return sqlite3_result_int(context, 0);
    default: {
        // The bytes are read after sqlite3_value_text so their count matches the UTF-8 form.
        const QByteArray text(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                              sqlite3_value_bytes(argv[0]));
        resultNumber(context, leadingNumber(text));
    }
    }
}

// The character count of left/right; false when the result is already set (NULL or error).
bool characterCount(sqlite3_context* context, sqlite3_value* value, qsizetype* count) {
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return false;
    }
    const auto number = numberOf(value);
    if (!number) {
        sqlite3_result_error(context, "Type mismatch", -1);
        return false;
    }
    const double whole = Rounding::rounded(*number);
    // A negative count is an invalid call, as in BASIC; a count past the integer range is refused
    // the same way.
    if (whole < 0 || !fitsInteger(whole)) {
        sqlite3_result_error(context, "Invalid procedure call or argument", -1);
        return false;
    }
    *count = static_cast<qsizetype>(std::min(whole, 2e9));
    return true;
}

// Texts are cut by characters, not by UTF-16 units, so no pair is ever split.
void leftOrRight(sqlite3_context* context, sqlite3_value** argv, bool fromLeft) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    qsizetype count = 0;
    if (!characterCount(context, argv[1], &count))
        return;
    // The value is first turned into its BASIC text, so left(12.0, 1) sees "12" and gives "1"; it
    // is then split into code points so that a surrogate pair counts as one character.
    const QList<uint> characters = plainText(argv[0]).toUcs4();
    // A count at or above the length returns the whole text; a count of 0 gives an empty text.
    if (count >= characters.size())
        return resultText(context, plainText(argv[0]));
    const QList<uint> part = fromLeft ? characters.first(count) : characters.last(count);
    resultText(context,
               QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size()));
}

void leftFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    leftOrRight(context, argv, true);
}

void rightFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    leftOrRight(context, argv, false);
}

void lenFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    // Counts the code points of the BASIC text: len(12.0) is 2.
    sqlite3_result_int64(context, plainText(argv[0]).toUcs4().size());
}

void ucaseFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    resultText(context, plainText(argv[0]).toUpper());
}

void lcaseFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    resultText(context, plainText(argv[0]).toLower());
}

// One registration: the engine's name, the exact argument count, and the callback; a name is
// registered for that argument count alone.
struct Function {
    const char* name;
    int arguments;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
};

// None of these names may be one of the engine's own (date, replace, ...). "format" is the
// engine's alias of printf since 3.38; ours takes over its two-argument form only.
constexpr Function Functions[] = {
    {"month", 1, monthFunction},   {"year", 1, yearFunction},   {"day", 1, dayFunction},
    {"format", 2, formatFunction}, {"cstr", 1, cstrFunction},   {"cint", 1, cintFunction},
    {"val", 1, valFunction},       {"left", 2, leftFunction},   {"right", 2, rightFunction},
    {"len", 1, lenFunction},       {"ucase", 1, ucaseFunction}, {"lcase", 1, lcaseFunction},
};

} // namespace

bool SqlFunctions::registerAll(sqlite3* db) {
    // A null connection counts as a failure.
    if (db == nullptr)
        return false;
    // All are pure functions of their arguments, safe in views, indexes and triggers.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // Stops at the first failure, leaving the functions already registered on the connection.
    for (const Function& function : Functions) {
        if (sqlite3_create_function_v2(db, function.name, function.arguments, flags, nullptr,
                                       function.call, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}
