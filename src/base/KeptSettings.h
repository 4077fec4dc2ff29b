#pragma once

#include <QString>

// Settings values read once at start-up and kept for the session. Windows that change
// these rows update the kept value at the same time; other changes count from the next start.
// Each row is named like its value in SettingsRow.
struct KeptSettings {
    int reverseFeedLines = 0;
    QString adminPassword;
    int printerFontSize = 0;
    QString printerFontName;
    int lineHeightTwips = 0;
    int printStyle = 0;
    int endingHeight = 0;
    int screenSaverSeconds = 100; // 60 when the row is empty
    int firstUnsavedSlot = 0;     // session count modulo 4
    bool remotePrinter = false;   // first line of the print location file
    QString currentPrinter;       // page printouts go here; empty for the system default
    QString localPasswordLine;    // first line of the local password file
};
