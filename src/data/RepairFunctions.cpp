#include "data/RepairFunctions.h"

#include "base/Rounding.h"
#include "data/Database.h"
#include "data/RepairSuspect.h"

#include <sqlite3.h>

namespace {

// "Two-decimal value": the value as its text with two decimals, halves away from zero.
// Whole numbers, texts and empty values come back as they are.
void repairMoneyFunction(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_FLOAT)
        sqlite3_result_double(context,
                              Rounding::formattedValue(sqlite3_value_double(values[0]), 2));
    else
        sqlite3_result_value(context, values[0]);
}

// "Whole": rounded to a whole number, halves to even.
void repairWholeFunction(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_FLOAT)
        sqlite3_result_double(context, Rounding::rounded(sqlite3_value_double(values[0])));
    else
        sqlite3_result_value(context, values[0]);
}

bool repairPadded(const unsigned char* text, int bytes) {
    return bytes > 0 && (text[0] == ' ' || text[bytes - 1] == ' ');
}

// Whether a value may be changed by a rule of the given kind (RepairSuspect).
bool repairSuspect(char kind, sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return kind != char(RepairSuspect::Padded);
    if (type == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_value_text(value);
        const int bytes = sqlite3_value_bytes(value);
        switch (RepairSuspect(kind)) {
        case RepairSuspect::Padded:
            return repairPadded(text, bytes);
        case RepairSuspect::Text:
            // Bytes: a text of more than 40 characters has more than 40 bytes.
            return bytes == 0 || bytes > 40 || repairPadded(text, bytes);
        default:
            return bytes == 0;
        }
    }
    if (type == SQLITE_FLOAT) {
        const double number = sqlite3_value_double(value);
        switch (RepairSuspect(kind)) {
        case RepairSuspect::Money:
            return Rounding::formattedValue(number, 2) != number;
        case RepairSuspect::PositiveMoney:
            return number <= 0 || Rounding::formattedValue(number, 2) != number;
        case RepairSuspect::Whole:
            return Rounding::rounded(number) != number;
        default:
            return false;
        }
    }
    if (type == SQLITE_INTEGER)
        return kind == char(RepairSuspect::PositiveMoney) && sqlite3_value_int64(value) <= 0;
    return false;
}

// datacheck_repairSuspect(kinds, value, ...): whether any value may be changed by its rule, the
// n-th character of `kinds` naming the kind of the n-th value's rule.
void repairSuspectFunction(sqlite3_context* context, int count, sqlite3_value** values) {
    const char* kinds = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const int length = sqlite3_value_bytes(values[0]);
    for (int i = 1; i < count; ++i) {
        // A value without a kind of its own is always looked at.
        if (i > length || repairSuspect(kinds[i - 1], values[i]))
            return sqlite3_result_int(context, 1);
    }
    sqlite3_result_int(context, 0);
}

} // namespace

// Defining a function again expires the connection's prepared statements, and fails while
// one of them is being stepped: defined once per connection.
void RepairFunctions::define(const Database& db) {
    // A server has them among the shop's functions (ServerFunctions).
    sqlite3* handle = db.handle();
    if (!handle)
        return;
    if (db.tryRun("select datacheck_suspect('E', 1)"))
        return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(handle, "datacheck_money", 1, flags, nullptr, repairMoneyFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "datacheck_whole", 1, flags, nullptr, repairWholeFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "datacheck_suspect", -1, flags, nullptr,
                               repairSuspectFunction, nullptr, nullptr, nullptr);
}
