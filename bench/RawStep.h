#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <sqlite3.h>

// Binds values to a prepared statement in order and steps it, straight through the C API:
// the bulk fills of the benchmark files and the floors that the routines are measured
// against. A failure ends the run, as a measure on a broken file means nothing.
class RawStep {
public:
    // Binds, steps once and resets: for statements that write.
    template <class... Values> static void exec(sqlite3_stmt* statement, const Values&... values) {
        query(statement, values...);
        sqlite3_reset(statement);
    }

    // Binds and steps once; the caller reads the row, if any, and resets.
    template <class... Values> static bool query(sqlite3_stmt* statement, const Values&... values) {
        int index = 0;
        (bind(statement, ++index, values), ...);
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            qFatal("%s", sqlite3_errmsg(sqlite3_db_handle(statement)));
        return rc == SQLITE_ROW;
    }

private:
    // Texts stay alive until the step that reads them; every step rebinds every value.
    static void bind(sqlite3_stmt* s, int i, int value) { sqlite3_bind_int(s, i, value); }
    static void bind(sqlite3_stmt* s, int i, long long value) { sqlite3_bind_int64(s, i, value); }
    static void bind(sqlite3_stmt* s, int i, double value) { sqlite3_bind_double(s, i, value); }
    static void bind(sqlite3_stmt* s, int i, const QByteArray& text) {
        sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_STATIC);
    }
};
