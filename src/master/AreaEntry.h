#pragma once

#include <QString>

// An entry of the customer's area list: the area code, then its name ("3      North").
class AreaEntry {
public:
    // What the list shows while there is no area yet.
    static QString general() { return QStringLiteral("0     General"); }
    // The statement that fills the list, code and name in two columns.
    static QString listSql() { return QStringLiteral("select SNo,Area from Terr order by SNO"); }

    // The number the entry starts with; 0 when it starts with none.
    static long long code(const QString& entry);
    // The rest of the entry after the code, trimmed.
    static QString name(const QString& entry);

private:
    static qsizetype codeLength(const QString& entry);
};
