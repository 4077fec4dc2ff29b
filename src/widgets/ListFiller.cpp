/*
 * Fills a combo box or a list widget with the entries ListFill reads for a statement; both
 * overloads do the same, replacing the old entries only once the read has succeeded.
 */
#include "widgets/ListFiller.h"

#include "data/ListFill.h"

#include <QComboBox>
#include <QListWidget>

bool ListFiller::fill(QComboBox* box, const Database& db, const QString& sql,
                      const QVariantList& params, bool twoColumns, bool blankFirst) {
    const std::optional<QStringList> entries =
        ListFill::entries(db, sql, params, twoColumns, blankFirst);
    if (!entries)
        return false;
    // The old items are cleared only here, so a failed read never empties the control.
    box->clear();
    box->addItems(*entries);
    box->setCurrentIndex(0);
    return true;
}

bool ListFiller::fill(QListWidget* list, const Database& db, const QString& sql,
                      const QVariantList& params, bool twoColumns, bool blankFirst) {
    const std::optional<QStringList> entries =
        ListFill::entries(db, sql, params, twoColumns, blankFirst);
    if (!entries)
        return false;
    list->clear();
    list->addItems(*entries);
    list->setCurrentRow(0);
    return true;
}
