#pragma once

#include <QString>

// What the log says as the program starts and ends, with windows or for a command.
class RunLogTexts {
public:
    // `command` is empty for the windows.
    static QString started(const QString& command, const QString& where);
    static QString ended(const QString& command, int code);
};
