#pragma once

#include <QString>

// A password typed at the console: not shown as it is typed, never taken from the command
// line (where every user of the computer could read it in the process list). From a pipe
// it is the first line.
class ConsolePassword {
public:
    static QString read(const QString& prompt);
};
