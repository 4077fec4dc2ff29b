#pragma once

struct sqlite3;

// The functions that the program's statements and typed statements use and that the
// engine lacks: month, year, day, format, cstr, cint, val, left, right, len, ucase, lcase.
class SqlFunctions {
public:
    static bool registerAll(sqlite3* db);
};
