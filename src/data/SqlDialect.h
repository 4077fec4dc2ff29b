#pragma once

#include <QString>

// Turns the statement forms that the shop's SQL has always used into ones the engine
// reads: `left(`/`right(` calls (join keywords to the engine) become quoted function
// names, `#date#` literals become ISO date texts, and "delete column" becomes
// "drop column". Text inside quotes is left alone.
class SqlDialect {
public:
    static QString translate(const QString& sql);
};
