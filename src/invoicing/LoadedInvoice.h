#pragma once

#include <QDate>
#include <QList>
#include <QString>

// A saved invoice loaded into the sheet to be amended. The sheet keeps its saved lines
// so that a line with goods returned is not overwritten and a deleted line gives its
// quantity back.
struct LoadedInvoice {
    struct SavedLine {
        QString code;
        int quantity = 0; // sold less returned
        int returned = 0;
    };

    bool active = false;
    QDate date;
    QList<SavedLine> savedLines;

    bool isSavedLine(int index) const { return active && index >= 0 && index < savedLines.size(); }
};
