#pragma once

#include <QString>

// Settings values read once at start-up and kept for the session. Windows that change
// these rows update the kept value at the same time; other changes count from the next start.
struct KeptSettings {
    int reverseFeedLines = 0;     // row 62
    QString adminPassword;        // row 50
    int printerFontSize = 0;      // row 10
    QString printerFontName;      // row 34
    int lineHeightTwips = 0;      // row 35
    int printStyle = 0;           // row 37
    int endingHeight = 0;         // row 39
    int screenSaverSeconds = 100; // row 12, 60 when empty
    int firstUnsavedSlot = 0;     // session count modulo 4
    bool remotePrinter = false;   // first line of the print location file
    QString currentPrinter;       // page printouts go here; empty for the system default
    QString localPasswordLine;    // first line of the local password file
};
