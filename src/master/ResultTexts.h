#pragma once

#include "data/GridContent.h"

#include <QString>
#include <QVariantList>

class Database;

// A statement's result as texts, the way a grid bound to it shows them: the field names
// as headings and the values as they stand, an empty value as an empty text. Errors pass
// to the caller as SqlError.
class ResultTexts {
public:
    static GridContent read(const Database& db, const QString& sql, const QVariantList& params);
};
