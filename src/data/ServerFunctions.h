#pragma once

#include <QStringList>

// The SQL that makes, on a server database, the functions the program's statements and
// typed statements use: month, year, day, format, cstr, cint, val, left, right, len, ucase,
// lcase, with the results SqlFunctions gives on SQLite. Each takes a text, a whole number or
// a double, as the engine's values come. `left`, `right` and `format` are the server's own
// names, so ours are `shop_left`, `shop_right` and `shop_format`; SQLite's `strftime` and
// `date`, in the forms the statements use, are `shop_strftime` and `shop_date_text`
// (ServerDialect calls them all). `iif` is rewritten by ServerDialect and needs no
// function. Run once by `init`, in order; every statement can be run again.
class ServerFunctions {
public:
    static QStringList statements();
};
