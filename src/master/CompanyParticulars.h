#pragma once

#include <QString>

// The shop's heading lines and the invoice end note, as the company information window
// shows and saves them.
struct CompanyParticulars {
    QString name; // the proprietor
    QString company;
    QString address;
    QString telephone;
    bool printEndNote = false;
    QString endNote;
};
