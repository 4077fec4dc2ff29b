#pragma once

#include <QString>
#include <QStringList>

// One set of mutually exclusive choices under "O&ptions": the sub-menu, its items with
// the value each writes, and where the value is kept.
struct OptionSwitch {
    enum class Store { SettingsRow, PrintLocationFile };

    QString menu;
    QStringList captions;
    QStringList values;
    int row = 0;           // settings row, for Store::SettingsRow
    int otherwiseItem = 0; // the item checked when the stored value matches none
    Store store = Store::SettingsRow;
};
