#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// An item, customer or party that a ledger code look-up found: the code the ledger reads by
// (an item code, or an account number) and the name, with the texts its pick list row shows.
struct LedgerEntry {
    QVariant code;
    QString name;
    QStringList texts;
};
