#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class Database;

// The entries of a pick list from a statement: the first column of each row, or with
// `twoColumns` the first and second columns six spaces apart (a code and its name).
// `blankFirst` puts an entry of eight spaces on top, for "none chosen".
class ListFill {
public:
    static constexpr int blankWidth = 8;
    static constexpr int columnGap = 6;

    // Nothing when the statement gives no row, so that the caller can leave its list
    // as it was. NULLs read as empty texts. Errors pass to the caller as SqlError.
    static std::optional<QStringList> entries(const Database& db, const QString& sql,
                                              const QVariantList& params, bool twoColumns,
                                              bool blankFirst);
};
