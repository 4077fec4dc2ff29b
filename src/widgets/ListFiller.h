#pragma once

#include <QString>
#include <QVariantList>

class Database;
class QComboBox;
class QListWidget;

// Fills a combo box or a list from a statement (see ListFill) and selects the first entry.
// A statement that gives no row leaves the control as it was and returns false.
class ListFiller {
public:
    static bool fill(QComboBox* box, const Database& db, const QString& sql,
                     const QVariantList& params, bool twoColumns, bool blankFirst);
    static bool fill(QListWidget* list, const Database& db, const QString& sql,
                     const QVariantList& params, bool twoColumns, bool blankFirst);
};
