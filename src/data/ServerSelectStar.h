#pragma once

#include <QString>

// On the server every table has a `rowid` column of its own, which SQLite keeps hidden: a
// `select *` there would give one column more, first. This names the columns instead: `*`
// and `t.*` over the shop's own tables become their columns in the layout's order, as
// SQLite gives them. A `*` over anything else (a sub-query, a table the program does not
// make) is left as written; `count(*)` is not a column list and is never touched.
class ServerSelectStar {
public:
    static QString expand(const QString& sql);
};
