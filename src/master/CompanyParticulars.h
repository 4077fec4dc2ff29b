#pragma once

#include <QString>

// The shop's heading lines and the invoice end note, as the company information window
// shows and saves them.
struct CompanyParticulars {
    QString name;              // row 14: the proprietor
    QString company;           // row 1
    QString address;           // row 15
    QString telephone;         // row 16
    bool printEndNote = false; // row 1, `Valu2`
    QString endNote;           // row 2, `Valu2`
};
